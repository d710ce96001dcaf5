-- What the module's role may do, and the per-session isolation of the session tables.

GRANT USAGE ON SCHEMA qalta, qalta_mat, qalta_fis, qalta_ger, qalta_rh, qalta_man,
    pkg_qalta, pkg_erro, pkg_conta_contabil, pkg_inconsistencia_contabil, pkg_ordem_compra,
    pkg_solicitacao_compra
    TO qalta_user;

GRANT SELECT ON ALL TABLES IN SCHEMA qalta, qalta_mat, qalta_fis, qalta_ger, qalta_rh, qalta_man
    TO qalta_user;
GRANT INSERT, UPDATE, DELETE ON qalta_mat.solicitacao_compra TO qalta_user;
GRANT INSERT, UPDATE, DELETE ON qalta.qalta_session TO qalta_user;
GRANT INSERT, DELETE ON qalta_fis.inconsistencia_contabilizacao TO qalta_user;
GRANT USAGE, SELECT ON SEQUENCE qalta_mat.sq_solicitacao_compra TO qalta_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA qalta, qalta_mat, pkg_qalta, pkg_erro,
    pkg_conta_contabil, pkg_inconsistencia_contabil, pkg_ordem_compra, pkg_solicitacao_compra
    TO qalta_user;
GRANT EXECUTE ON ALL PROCEDURES IN SCHEMA qalta, qalta_mat, pkg_qalta, pkg_erro,
    pkg_conta_contabil, pkg_inconsistencia_contabil, pkg_ordem_compra, pkg_solicitacao_compra
    TO qalta_user;

-- The host's connection parameters (and the accounting inconsistencies) of one session
-- must never be read or removed by another: each row carries the session that wrote it
-- and non-superuser roles see only their own session's rows. FORCE applies the policy to
-- the table owner too.
ALTER TABLE qalta.qalta_session ENABLE ROW LEVEL SECURITY;
ALTER TABLE qalta.qalta_session FORCE ROW LEVEL SECURITY;
CREATE POLICY qalta_session_propria ON qalta.qalta_session
    USING (sessao = qalta.sessao_atual())
    WITH CHECK (sessao = qalta.sessao_atual());

ALTER TABLE qalta_fis.inconsistencia_contabilizacao ENABLE ROW LEVEL SECURITY;
ALTER TABLE qalta_fis.inconsistencia_contabilizacao FORCE ROW LEVEL SECURITY;
CREATE POLICY inconsistencia_propria ON qalta_fis.inconsistencia_contabilizacao
    USING (sessao = qalta.sessao_atual())
    WITH CHECK (sessao = qalta.sessao_atual());
