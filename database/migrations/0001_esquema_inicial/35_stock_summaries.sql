-- Keeps qalta_mat.resumo_mensal_estoque and qalta_mat.posicao_estoque equal to the totals of
-- the ledger qalta_mat.conta_corrente_estoque. Statement-level triggers with transition
-- tables: one aggregated upsert per statement, however many rows it touched, then the
-- period figures of the positions it touched worked out again. Both are keyed by the
-- movement's own company (codigo_empresa of the ledger), not by its warehouse's: a movement
-- of another company than its warehouse's has positions and monthly rows of its own.

-- Period figures of one position for the month p_mes (see qalta_mat.posicao_estoque): the
-- months from the monthly summary, the month and the day p_ultima_data from the ledger.
CREATE OR REPLACE FUNCTION qalta_mat.figuras_periodo_posicao(
    p_material integer, p_almoxarifado integer, p_empresa integer, p_ultima_data date, p_mes date)
RETURNS TABLE (mes date, entrada_mes numeric, saida_mes numeric, entrada_mes_razao numeric,
               saida_mes_razao numeric, saida_mes_1 numeric, saida_mes_2 numeric, saida_mes_3 numeric,
               saida_12_meses numeric, entrada_ultimo_dia numeric, saida_ultimo_dia numeric)
LANGUAGE sql STABLE AS $$
SELECT p_mes, r.entrada_mes, r.saida_mes, l.entrada_mes, l.saida_mes, r.saida_mes_1, r.saida_mes_2,
       r.saida_mes_3, r.saida_12_meses, l.entrada_dia, l.saida_dia
  FROM (SELECT sum(x.quantidade_entrada) FILTER (WHERE x.mes = p_mes) AS entrada_mes,
               sum(x.quantidade_saida) FILTER (WHERE x.mes = p_mes) AS saida_mes,
               sum(x.quantidade_saida) FILTER (WHERE x.mes = (p_mes - interval '1 month')::date) AS saida_mes_1,
               sum(x.quantidade_saida) FILTER (WHERE x.mes = (p_mes - interval '2 months')::date) AS saida_mes_2,
               sum(x.quantidade_saida) FILTER (WHERE x.mes = (p_mes - interval '3 months')::date) AS saida_mes_3,
               sum(x.quantidade_saida) FILTER (WHERE x.mes < p_mes) AS saida_12_meses
          FROM qalta_mat.resumo_mensal_estoque x
         WHERE x.codigo_material = p_material
           AND x.codigo_almoxarifado = p_almoxarifado
           AND x.mes >= (p_mes - interval '12 months')::date
           AND x.mes <= p_mes
           AND x.codigo_empresa = p_empresa) r,
       (SELECT sum(c.quantidade) FILTER (WHERE c.tipo_movimento = 'E' AND c.data_saldo >= p_mes
                                               AND c.data_saldo < (p_mes + interval '1 month')::date) AS entrada_mes,
               sum(c.quantidade) FILTER (WHERE c.tipo_movimento = 'S' AND c.data_saldo >= p_mes
                                               AND c.data_saldo < (p_mes + interval '1 month')::date) AS saida_mes,
               sum(c.quantidade) FILTER (WHERE c.tipo_movimento = 'E' AND c.data_saldo = p_ultima_data) AS entrada_dia,
               sum(c.quantidade) FILTER (WHERE c.tipo_movimento = 'S' AND c.data_saldo = p_ultima_data) AS saida_dia
          FROM qalta_mat.conta_corrente_estoque c
         WHERE c.codigo_material = p_material
           AND c.codigo_almoxarifado = p_almoxarifado
           AND c.codigo_empresa = p_empresa
           AND ((c.data_saldo >= p_mes AND c.data_saldo < (p_mes + interval '1 month')::date)
                OR c.data_saldo = p_ultima_data)) l
$$;

-- Works the period figures out again for the current month: for the positions given by the
-- two arrays (material and warehouse side by side: their positions of every company), or
-- without them for every position whose figures are of an earlier month. Run it at the
-- start of each month: figures of an older month stay right, but the routines then read the
-- summary and the ledger instead.
CREATE OR REPLACE PROCEDURE qalta_mat.atualiza_periodo_posicao(
    p_materiais integer[] DEFAULT NULL, p_almoxarifados integer[] DEFAULT NULL)
LANGUAGE plpgsql AS $$
DECLARE
    mes_atual constant date := date_trunc('month', current_date::timestamp)::date;
BEGIN
    IF p_materiais IS NULL THEN
        UPDATE qalta_mat.posicao_estoque p
           SET (mes, entrada_mes, saida_mes, entrada_mes_razao, saida_mes_razao, saida_mes_1, saida_mes_2,
                saida_mes_3, saida_12_meses, entrada_ultimo_dia, saida_ultimo_dia)
             = (SELECT f.* FROM qalta_mat.figuras_periodo_posicao(p.codigo_material, p.codigo_almoxarifado,
                                                                  p.codigo_empresa, p.ultima_data, mes_atual) f)
         WHERE p.mes < mes_atual;
    ELSE
        UPDATE qalta_mat.posicao_estoque p
           SET (mes, entrada_mes, saida_mes, entrada_mes_razao, saida_mes_razao, saida_mes_1, saida_mes_2,
                saida_mes_3, saida_12_meses, entrada_ultimo_dia, saida_ultimo_dia)
             = (SELECT f.* FROM qalta_mat.figuras_periodo_posicao(p.codigo_material, p.codigo_almoxarifado,
                                                                  p.codigo_empresa, p.ultima_data, mes_atual) f)
          FROM unnest(p_materiais, p_almoxarifados) k(m, a)
         WHERE p.codigo_material = k.m AND p.codigo_almoxarifado = k.a;
    END IF;
END
$$;

CREATE OR REPLACE FUNCTION qalta_mat.atualiza_resumos_estoque() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    -- Rows entering the totals count +1, rows leaving them -1. Each event names only
    -- the transition tables it has.
    novos_sql constant text := 'SELECT n.codigo_material, n.codigo_almoxarifado, n.codigo_empresa,
        n.data_saldo, n.tipo_movimento, n.quantidade, n.valor, 1 AS sinal FROM novos n';
    antigos_sql constant text := 'SELECT o.codigo_material, o.codigo_almoxarifado, o.codigo_empresa,
        o.data_saldo, o.tipo_movimento, o.quantidade, o.valor, -1 AS sinal FROM antigos o';
    delta text;
    materiais integer[];
    almoxarifados integer[];
BEGIN
    delta := CASE TG_OP WHEN 'INSERT' THEN novos_sql
                        WHEN 'DELETE' THEN antigos_sql
                        ELSE novos_sql || ' UNION ALL ' || antigos_sql END;
    EXECUTE format($sql$
        WITH d AS (%s),
        resumo AS (
            INSERT INTO qalta_mat.resumo_mensal_estoque AS r
                   (codigo_material, codigo_almoxarifado, mes, codigo_empresa,
                    quantidade_entrada, quantidade_saida, valor_entrada)
            SELECT d.codigo_material, d.codigo_almoxarifado,
                   date_trunc('month', d.data_saldo::timestamp)::date, d.codigo_empresa,
                   coalesce(sum(d.sinal * d.quantidade) FILTER (WHERE d.tipo_movimento = 'E'), 0),
                   coalesce(sum(d.sinal * d.quantidade) FILTER (WHERE d.tipo_movimento = 'S'), 0),
                   coalesce(sum(d.sinal * d.valor) FILTER (WHERE d.tipo_movimento = 'E'), 0)
              FROM d
             GROUP BY 1, 2, 3, 4
            ON CONFLICT (codigo_material, codigo_almoxarifado, mes, codigo_empresa) DO UPDATE
               SET quantidade_entrada = r.quantidade_entrada + excluded.quantidade_entrada,
                   quantidade_saida = r.quantidade_saida + excluded.quantidade_saida,
                   valor_entrada = r.valor_entrada + excluded.valor_entrada)
        INSERT INTO qalta_mat.posicao_estoque AS p
               (codigo_material, codigo_almoxarifado, codigo_empresa,
                quantidade, quantidade_entrada, valor_entrada, ultima_data)
        SELECT d.codigo_material, d.codigo_almoxarifado, d.codigo_empresa,
               coalesce(sum(d.sinal * CASE d.tipo_movimento WHEN 'E' THEN d.quantidade
                                                            ELSE -d.quantidade END), 0),
               coalesce(sum(d.sinal * d.quantidade) FILTER (WHERE d.tipo_movimento = 'E'), 0),
               coalesce(sum(d.sinal * d.valor) FILTER (WHERE d.tipo_movimento = 'E'), 0),
               max(d.data_saldo) FILTER (WHERE d.sinal = 1)
          FROM d
         GROUP BY 1, 2, 3
        ON CONFLICT (codigo_material, codigo_almoxarifado, codigo_empresa) DO UPDATE
           SET quantidade = p.quantidade + excluded.quantidade,
               quantidade_entrada = p.quantidade_entrada + excluded.quantidade_entrada,
               valor_entrada = p.valor_entrada + excluded.valor_entrada,
               ultima_data = greatest(p.ultima_data, excluded.ultima_data)
    $sql$, delta);
    EXECUTE 'SELECT array_agg(d.codigo_material), array_agg(d.codigo_almoxarifado)
               FROM (SELECT DISTINCT d.codigo_material, d.codigo_almoxarifado FROM (' || delta || ') d) d'
       INTO materiais, almoxarifados;
    IF materiais IS NOT NULL THEN
        CALL qalta_mat.atualiza_periodo_posicao(materiais, almoxarifados);
    END IF;
    RETURN NULL;
END
$$;

CREATE TRIGGER conta_corrente_estoque_insert
    AFTER INSERT ON qalta_mat.conta_corrente_estoque
    REFERENCING NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION qalta_mat.atualiza_resumos_estoque();
CREATE TRIGGER conta_corrente_estoque_update
    AFTER UPDATE ON qalta_mat.conta_corrente_estoque
    REFERENCING OLD TABLE AS antigos NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION qalta_mat.atualiza_resumos_estoque();
CREATE TRIGGER conta_corrente_estoque_delete
    AFTER DELETE ON qalta_mat.conta_corrente_estoque
    REFERENCING OLD TABLE AS antigos
    FOR EACH STATEMENT EXECUTE FUNCTION qalta_mat.atualiza_resumos_estoque();

-- Rebuilds both summaries from the ledger (after a bulk load with triggers off).
CREATE OR REPLACE PROCEDURE qalta_mat.recalcula_resumos_estoque()
LANGUAGE plpgsql AS $$
BEGIN
    -- Aggregating the whole ledger: in memory rather than spilled to disk.
    PERFORM set_config('work_mem', '256MB', true);
    TRUNCATE qalta_mat.resumo_mensal_estoque, qalta_mat.posicao_estoque;
    INSERT INTO qalta_mat.resumo_mensal_estoque
           (codigo_material, codigo_almoxarifado, mes, codigo_empresa,
            quantidade_entrada, quantidade_saida, valor_entrada)
    SELECT l.codigo_material, l.codigo_almoxarifado,
           date_trunc('month', l.data_saldo::timestamp)::date, l.codigo_empresa,
           coalesce(sum(l.quantidade) FILTER (WHERE l.tipo_movimento = 'E'), 0),
           coalesce(sum(l.quantidade) FILTER (WHERE l.tipo_movimento = 'S'), 0),
           coalesce(sum(l.valor) FILTER (WHERE l.tipo_movimento = 'E'), 0)
      FROM qalta_mat.conta_corrente_estoque l
     GROUP BY 1, 2, 3, 4
     ORDER BY 1, 2, 3, 4; -- in key order: the primary key index grows at its right edge
    -- The period figures read the summary just built and the ledger's last day of each position.
    INSERT INTO qalta_mat.posicao_estoque
           (codigo_material, codigo_almoxarifado, codigo_empresa,
            quantidade, quantidade_entrada, valor_entrada, ultima_data,
            mes, entrada_mes, saida_mes, entrada_mes_razao, saida_mes_razao, saida_mes_1, saida_mes_2,
            saida_mes_3, saida_12_meses, entrada_ultimo_dia, saida_ultimo_dia)
    SELECT t.*, f.*
      FROM (SELECT l.codigo_material, l.codigo_almoxarifado, l.codigo_empresa,
                   sum(CASE l.tipo_movimento WHEN 'E' THEN l.quantidade ELSE -l.quantidade END),
                   coalesce(sum(l.quantidade) FILTER (WHERE l.tipo_movimento = 'E'), 0),
                   coalesce(sum(l.valor) FILTER (WHERE l.tipo_movimento = 'E'), 0),
                   max(l.data_saldo) AS ultima_data
              FROM qalta_mat.conta_corrente_estoque l
             GROUP BY 1, 2, 3) t,
           qalta_mat.figuras_periodo_posicao(t.codigo_material, t.codigo_almoxarifado, t.codigo_empresa,
                                             t.ultima_data, date_trunc('month', current_date::timestamp)::date) f
     ORDER BY 1, 2, 3;
END
$$;
