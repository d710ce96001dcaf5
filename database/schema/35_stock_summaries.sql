-- Keeps qalta_mat.resumo_mensal_estoque and qalta_mat.posicao_estoque equal to the totals of
-- the ledger qalta_mat.conta_corrente_estoque. Statement-level triggers with transition
-- tables: one aggregated upsert per statement, however many rows it touched.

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
                   date_trunc('month', d.data_saldo::timestamp)::date, max(d.codigo_empresa),
                   coalesce(sum(d.sinal * d.quantidade) FILTER (WHERE d.tipo_movimento = 'E'), 0),
                   coalesce(sum(d.sinal * d.quantidade) FILTER (WHERE d.tipo_movimento = 'S'), 0),
                   coalesce(sum(d.sinal * d.valor) FILTER (WHERE d.tipo_movimento = 'E'), 0)
              FROM d
             GROUP BY 1, 2, 3
            ON CONFLICT (codigo_material, codigo_almoxarifado, mes) DO UPDATE
               SET codigo_empresa = excluded.codigo_empresa,
                   quantidade_entrada = r.quantidade_entrada + excluded.quantidade_entrada,
                   quantidade_saida = r.quantidade_saida + excluded.quantidade_saida,
                   valor_entrada = r.valor_entrada + excluded.valor_entrada)
        INSERT INTO qalta_mat.posicao_estoque AS p
               (codigo_material, codigo_almoxarifado, codigo_empresa,
                quantidade, quantidade_entrada, valor_entrada, ultima_data)
        SELECT d.codigo_material, d.codigo_almoxarifado, max(d.codigo_empresa),
               coalesce(sum(d.sinal * CASE d.tipo_movimento WHEN 'E' THEN d.quantidade
                                                            ELSE -d.quantidade END), 0),
               coalesce(sum(d.sinal * d.quantidade) FILTER (WHERE d.tipo_movimento = 'E'), 0),
               coalesce(sum(d.sinal * d.valor) FILTER (WHERE d.tipo_movimento = 'E'), 0),
               max(d.data_saldo) FILTER (WHERE d.sinal = 1)
          FROM d
         GROUP BY 1, 2
        ON CONFLICT (codigo_material, codigo_almoxarifado) DO UPDATE
           SET codigo_empresa = excluded.codigo_empresa,
               quantidade = p.quantidade + excluded.quantidade,
               quantidade_entrada = p.quantidade_entrada + excluded.quantidade_entrada,
               valor_entrada = p.valor_entrada + excluded.valor_entrada,
               ultima_data = greatest(p.ultima_data, excluded.ultima_data)
    $sql$, delta);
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
           date_trunc('month', l.data_saldo::timestamp)::date, max(l.codigo_empresa),
           coalesce(sum(l.quantidade) FILTER (WHERE l.tipo_movimento = 'E'), 0),
           coalesce(sum(l.quantidade) FILTER (WHERE l.tipo_movimento = 'S'), 0),
           coalesce(sum(l.valor) FILTER (WHERE l.tipo_movimento = 'E'), 0)
      FROM qalta_mat.conta_corrente_estoque l
     GROUP BY 1, 2, 3
     ORDER BY 1, 2, 3; -- in key order: the primary key index grows at its right edge
    INSERT INTO qalta_mat.posicao_estoque
           (codigo_material, codigo_almoxarifado, codigo_empresa,
            quantidade, quantidade_entrada, valor_entrada, ultima_data)
    SELECT l.codigo_material, l.codigo_almoxarifado, max(l.codigo_empresa),
           sum(CASE l.tipo_movimento WHEN 'E' THEN l.quantidade ELSE -l.quantidade END),
           coalesce(sum(l.quantidade) FILTER (WHERE l.tipo_movimento = 'E'), 0),
           coalesce(sum(l.valor) FILTER (WHERE l.tipo_movimento = 'E'), 0),
           max(l.data_saldo)
      FROM qalta_mat.conta_corrente_estoque l
     GROUP BY 1, 2
     ORDER BY 1, 2;
END
$$;
