-- Whether the period figures are of the current month, and where the monthly job that brings them
-- there is scheduled.

-- The monthly job and the status checks look for positions of an earlier month: with this index
-- that is a short index scan even when no position is behind. A movement changes its position's
-- mes only on its first posting of a new month, so the triggers' other updates stay HOT.
CREATE INDEX posicao_estoque_mes ON qalta_mat.posicao_estoque (mes);

-- True when every position's period figures are of the current month; false after the month
-- turned until CALL qalta_mat.atualiza_periodo_posicao() runs (the routines then read the slow
-- way: the monthly summary and the ledger, with the same results).
CREATE FUNCTION qalta_mat.periodo_posicao_em_dia() RETURNS boolean
LANGUAGE sql STABLE AS $$
SELECT NOT EXISTS (SELECT 1
                     FROM qalta_mat.posicao_estoque p
                    WHERE p.mes < date_trunc('month', current_date::timestamp)::date)
$$;

-- The jobs that qalta-db scheduled for this database, as it scheduled them: the module reads them
-- here, as the job list itself lives in the scheduler's own database.
CREATE TABLE qalta.rotina_agendada (
    rotina       text PRIMARY KEY,
    agenda       text NOT NULL,
    agendador    text NOT NULL,
    agendada_em  timestamptz NOT NULL DEFAULT now()
);

GRANT EXECUTE ON FUNCTION qalta_mat.periodo_posicao_em_dia() TO qalta_user;
GRANT SELECT ON qalta.rotina_agendada, qalta.versao_esquema TO qalta_user;
