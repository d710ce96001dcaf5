-- Roles are cluster-wide: create them only when missing, so every database of the
-- cluster can be loaded again without errors.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qalta_user') THEN
        -- The module switches to this role right after connecting (SET ROLE qalta_user).
        CREATE ROLE qalta_user NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qalta_app') THEN
        -- Login of the host application. No password: the test and demo clusters accept
        -- local socket connections only (trust); production sets its own authentication.
        CREATE ROLE qalta_app LOGIN;
    END IF;
END
$$;

DO $$
BEGIN
    IF NOT pg_has_role('qalta_app', 'qalta_user', 'MEMBER') THEN
        GRANT qalta_user TO qalta_app;
    END IF;
END
$$;

-- JIT compilation costs more than it saves for the short per-row sub-selects of the
-- material query. Set per role and per database: a SET clause on a function would
-- stop PostgreSQL from inlining it.
ALTER ROLE qalta_app SET jit = off;
ALTER ROLE qalta_user SET jit = off;
-- The material query sorts its rows twice (DISTINCT, GROUP BY): keep that in memory.
ALTER ROLE qalta_app SET work_mem = '64MB';
DO $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET jit = off', current_database());
END
$$;

CREATE SCHEMA IF NOT EXISTS qalta;
CREATE SCHEMA IF NOT EXISTS qalta_mat;
CREATE SCHEMA IF NOT EXISTS qalta_fis;
CREATE SCHEMA IF NOT EXISTS qalta_ger;
CREATE SCHEMA IF NOT EXISTS qalta_rh;
CREATE SCHEMA IF NOT EXISTS qalta_man;

-- One schema per stored package, so calls read package.routine(...).
CREATE SCHEMA IF NOT EXISTS pkg_qalta;
CREATE SCHEMA IF NOT EXISTS pkg_erro;
CREATE SCHEMA IF NOT EXISTS pkg_conta_contabil;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;
CREATE SCHEMA IF NOT EXISTS pkg_ordem_compra;
CREATE SCHEMA IF NOT EXISTS pkg_solicitacao_compra;
