-- Session, rights, error wording and accounting routines.

-- Language parameters of the connection: ISO dates read day-first and a dot as the
-- decimal separator of to_char/to_number, whatever the server's defaults are.
CREATE OR REPLACE PROCEDURE qalta.set_nls_parameters()
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('DateStyle', 'ISO, DMY', false);
    PERFORM set_config('IntervalStyle', 'postgres', false);
    PERFORM set_config('lc_numeric', 'C', false);
    PERFORM set_config('lc_monetary', 'C', false);
END
$$;

-- Makes p_empresa the current company of this session (NULL clears it).
CREATE OR REPLACE PROCEDURE pkg_qalta.set_empresa(p_empresa double precision)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('qalta.empresa', coalesce(p_empresa::integer::text, ''), false);
END
$$;

-- Current company of this session; 0 when none was set.
CREATE OR REPLACE FUNCTION pkg_qalta.get_empresa() RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(current_setting('qalta.empresa', true), '')::integer, 0)
$$;

-- 1 when the connected user may work with the company, else 0. The user is the login
-- (session_user), not a role switched to afterwards with SET ROLE.
CREATE OR REPLACE FUNCTION qalta.permissao_empresa(p_empresa double precision) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1
                               FROM qalta.usuario_empresa u
                              WHERE upper(u.usuario) = upper(session_user::text)
                                AND u.codigo_empresa = p_empresa::integer)
                THEN 1 ELSE 0 END
$$;

-- The wording shown to the user for a raw server error text (as libpq reports it, with or
-- without the "ERROR:" prefix, SQLSTATE, DETAIL and HINT lines). Known kinds get a
-- Portuguese explanation naming the object involved; anything else returns the primary
-- message, the first line without its severity prefix.
CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_erro text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    texto    text := coalesce(p_erro, '');
    primeira text;
    nome     text;
    tabela   text;
BEGIN
    primeira := btrim(split_part(texto, E'\n', 1));
    primeira := regexp_replace(primeira, '^(ERRO|ERROR|FATAL|PANIC)\s*:\s*', '');
    primeira := regexp_replace(primeira, '^[0-9A-Z]{5}\s*:\s*', '');

    IF texto ~* 'could not connect|connection to server .* failed|server closed the connection'
       OR texto ~* 'no connection to the server|terminating connection|connection not open'
       OR texto ~* 'lost synchronization with server|SSL SYSCALL error|\m08(000|003|006|001|004)\M'
       OR texto ~ '\m57P0[123]\M' THEN
        RETURN 'A conexão com o banco de dados foi perdida. Feche a tela e conecte-se novamente.';
    END IF;

    IF texto ~* 'duplicate key value violates unique constraint' OR texto ~ '\m23505\M' THEN
        nome := substring(texto FROM 'unique constraint "([^"]+)"');
        RETURN 'Registro duplicado: já existe um registro com estes dados'
               || coalesce(' (' || nome || ').', '.');
    END IF;

    IF texto ~* 'violates foreign key constraint' OR texto ~ '\m23503\M' THEN
        nome := substring(texto FROM 'foreign key constraint "([^"]+)"');
        IF texto ~* 'update or delete on table' THEN
            tabela := substring(texto FROM 'foreign key constraint "[^"]+" on table "([^"]+)"');
            RETURN 'Não é possível excluir ou alterar este registro: existem registros que dependem dele'
                   || coalesce(' em ' || tabela, '') || coalesce(' (' || nome || ').', '.');
        END IF;
        RETURN 'Registro relacionado não encontrado: o código informado não está cadastrado'
               || coalesce(' (' || nome || ').', '.');
    END IF;

    IF texto ~* 'violates not-null constraint' OR texto ~ '\m23502\M' THEN
        nome := substring(texto FROM 'null value in column "([^"]+)"');
        RETURN 'Campo obrigatório não informado' || coalesce(': ' || nome || '.', '.');
    END IF;

    IF texto ~* 'violates check constraint' OR texto ~ '\m23514\M' THEN
        nome := substring(texto FROM 'check constraint "([^"]+)"');
        RETURN 'Valor inválido: a regra de validação ' || coalesce('"' || nome || '" ', '')
               || 'não foi satisfeita.';
    END IF;

    IF texto ~* 'permission denied|must be owner of' OR texto ~ '\m42501\M' THEN
        nome := substring(texto FROM 'permission denied for [a-z ]+ ([^\s]+)');
        RETURN 'Permissão negada: o usuário conectado não tem acesso a este recurso'
               || coalesce(' (' || nome || ').', '.');
    END IF;

    RETURN primeira;
END
$$;

-- 0 for an account without sub-accounts, 1 otherwise.
CREATE OR REPLACE FUNCTION pkg_conta_contabil.possui_filhos(p_codigo_conta_contabil double precision)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1
                               FROM qalta_fis.conta_contabil c
                              WHERE c.codigo_conta_contabil_pai = p_codigo_conta_contabil::integer)
                THEN 1 ELSE 0 END
$$;

-- Records, for the calling session, why the pending accounting entries cannot be posted:
-- entries without an account or with an unknown, inactive or synthetic (non-leaf) account,
-- and documents whose debits and credits differ.
CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia()
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM qalta_fis.inconsistencia_contabilizacao WHERE sessao = qalta.sessao_atual();

    INSERT INTO qalta_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT l.codigo_empresa, l.data, l.chave, l.especie, l.documento,
           CASE
               WHEN l.codigo_conta_contabil IS NULL THEN
                   'Conta contábil não informada no lançamento ' || l.id_lancamento || '.'
               WHEN c.codigo_conta_contabil IS NULL THEN
                   'Conta contábil ' || l.codigo_conta_contabil || ' não cadastrada.'
               WHEN c.ativo = 0 THEN
                   'Conta contábil ' || c.conta || ' - ' || c.descricao || ' está desativada.'
               ELSE
                   'Conta contábil ' || c.conta || ' - ' || c.descricao
                   || ' é sintética (possui contas filhas) e não aceita lançamentos.'
           END
      FROM qalta_fis.lancamento_contabil l
      LEFT JOIN qalta_fis.conta_contabil c ON c.codigo_conta_contabil = l.codigo_conta_contabil
     WHERE l.contabilizado = 0
       AND (c.codigo_conta_contabil IS NULL
            OR c.ativo = 0
            OR pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 1);

    INSERT INTO qalta_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT l.codigo_empresa, l.data, l.chave, l.especie, l.documento,
           'Lançamento desbalanceado: débitos ' || to_char(sum(l.valor_debito), 'FM999999999990.00')
           || ', créditos ' || to_char(sum(l.valor_credito), 'FM999999999990.00') || '.'
      FROM qalta_fis.lancamento_contabil l
     WHERE l.contabilizado = 0
     GROUP BY l.codigo_empresa, l.data, l.chave, l.especie, l.documento
    HAVING sum(l.valor_debito) <> sum(l.valor_credito);
END
$$;

-- Forgets the inconsistencies recorded for the calling session.
CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM qalta_fis.inconsistencia_contabilizacao WHERE sessao = qalta.sessao_atual();
END
$$;

-- Posts the pending entries of a company. Refuses with an error text containing
-- "CTB_ONLINE" while any pending entry is inconsistent, which makes the module list
-- the inconsistencies instead of showing the error.
CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.contabiliza(p_empresa double precision)
LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1
                 FROM qalta_fis.lancamento_contabil l
                 LEFT JOIN qalta_fis.conta_contabil c ON c.codigo_conta_contabil = l.codigo_conta_contabil
                WHERE l.contabilizado = 0
                  AND l.codigo_empresa = p_empresa::integer
                  AND (c.codigo_conta_contabil IS NULL OR c.ativo = 0
                       OR pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 1))
       OR EXISTS (SELECT 1
                    FROM qalta_fis.lancamento_contabil l
                   WHERE l.contabilizado = 0
                     AND l.codigo_empresa = p_empresa::integer
                   GROUP BY l.data, l.chave, l.especie, l.documento
                  HAVING sum(l.valor_debito) <> sum(l.valor_credito)) THEN
        RAISE EXCEPTION 'CTB_ONLINE: a contabilização on-line encontrou inconsistências contábeis.'
              USING ERRCODE = 'P0001';
    END IF;
    UPDATE qalta_fis.lancamento_contabil
       SET contabilizado = 1
     WHERE contabilizado = 0 AND codigo_empresa = p_empresa::integer;
END
$$;

-- Last day of the month of p_data, as Oracle's LAST_DAY (which the module's statements use).
CREATE OR REPLACE FUNCTION qalta.last_day(p_data timestamp) RETURNS date
LANGUAGE sql IMMUTABLE AS $$
    SELECT (date_trunc('month', p_data) + interval '1 month' - interval '1 day')::date
$$;
