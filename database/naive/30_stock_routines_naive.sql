-- Reference implementation of the stock routines: PL/pgSQL that sums the raw ledger on
-- every call, without the monthly summaries, the position table or inlining. Same names,
-- arguments and results as database/schema/30_stock_routines.sql, which it replaces when
-- applied after the schema. Used by the benchmark (as the slow baseline) and by the tests
-- (as the plain statement of what each figure means).

CREATE OR REPLACE FUNCTION qalta_mat.naive_movimento(
    p_material double precision, p_almoxarifado double precision, p_empresa double precision,
    p_inicio date, p_fim date, p_tipo char)
RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    total numeric;
BEGIN
    SELECT sum(CASE WHEN p_tipo = 'V' THEN l.valor ELSE l.quantidade END) INTO total
      FROM qalta_mat.conta_corrente_estoque l
     WHERE l.codigo_material = p_material::integer
       AND l.tipo_movimento = CASE WHEN p_tipo = 'V' THEN 'E' ELSE p_tipo END
       AND l.data_saldo BETWEEN p_inicio AND p_fim
       AND (p_almoxarifado IS NULL OR l.codigo_almoxarifado = p_almoxarifado::integer)
       AND (coalesce(p_empresa, 0) = 0 OR l.codigo_empresa = p_empresa::integer);
    RETURN coalesce(total, 0);
END
$$;

CREATE OR REPLACE FUNCTION qalta_mat.estoque_atual_almoxarifado(
    p_material double precision, p_almoxarifado double precision, p_data timestamp)
RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN NEXT qalta_mat.naive_movimento(p_material, p_almoxarifado, NULL, '-infinity', p_data::date, 'E')
              - qalta_mat.naive_movimento(p_material, p_almoxarifado, NULL, '-infinity', p_data::date, 'S');
END
$$;

CREATE OR REPLACE FUNCTION qalta_mat.estoque_atual(
    p_material double precision, p_data timestamp, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN NEXT qalta_mat.naive_movimento(p_material, NULL, p_empresa, '-infinity', p_data::date, 'E')
              - qalta_mat.naive_movimento(p_material, NULL, p_empresa, '-infinity', p_data::date, 'S');
END
$$;

CREATE OR REPLACE FUNCTION qalta_mat.custo_medio(
    p_material double precision, p_data timestamp, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    quantidade numeric := qalta_mat.naive_movimento(p_material, NULL, p_empresa, '-infinity', p_data::date, 'E');
    valor numeric := qalta_mat.naive_movimento(p_material, NULL, p_empresa, '-infinity', p_data::date, 'V');
BEGIN
    RETURN NEXT coalesce(round(valor / nullif(quantidade, 0), 4), 0);
END
$$;

CREATE OR REPLACE FUNCTION qalta_mat.consumo_medio(p_material double precision, p_data timestamp)
RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    fim date := date_trunc('month', p_data)::date;
    inicio date := (date_trunc('month', p_data) - interval '12 months')::date;
BEGIN
    RETURN NEXT coalesce(round(qalta_mat.naive_movimento(p_material, NULL, 0, inicio, fim - 1, 'S') * 7
                               / (fim - inicio), 4), 0);
END
$$;

CREATE OR REPLACE FUNCTION qalta_mat.consumo_acumulado(
    p_almoxarifado double precision, p_material double precision, p_data timestamp, p_tipo text)
RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    mes date := date_trunc('month', p_data)::date;
BEGIN
    IF upper(p_tipo) = 'AT' THEN
        RETURN NEXT qalta_mat.naive_movimento(p_material, p_almoxarifado, NULL, mes, p_data::date, 'S');
    ELSIF upper(p_tipo) = 'AN' THEN
        RETURN NEXT qalta_mat.naive_movimento(p_material, p_almoxarifado, NULL,
                                              (mes - interval '1 month')::date, mes - 1, 'S');
    ELSE
        RETURN NEXT 0;
    END IF;
END
$$;

CREATE OR REPLACE FUNCTION qalta_mat.entradas(
    p_material double precision, p_inicio timestamp, p_fim timestamp, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN NEXT qalta_mat.naive_movimento(p_material, NULL, p_empresa, p_inicio::date, p_fim::date, 'E');
END
$$;

CREATE OR REPLACE FUNCTION qalta_mat.saidas(
    p_material double precision, p_inicio timestamp, p_fim timestamp, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN NEXT qalta_mat.naive_movimento(p_material, NULL, p_empresa, p_inicio::date, p_fim::date, 'S');
END
$$;

CREATE OR REPLACE FUNCTION qalta_mat.consumo_medio_periodo(
    p_material double precision, p_inicio timestamp, p_fim timestamp, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    meses numeric := (extract(year FROM p_fim) * 12 + extract(month FROM p_fim))
                     - (extract(year FROM p_inicio) * 12 + extract(month FROM p_inicio)) + 1;
BEGIN
    IF meses IS NULL OR meses <= 0 THEN
        RETURN NEXT 0;
    ELSE
        RETURN NEXT round(qalta_mat.naive_movimento(p_material, NULL, p_empresa, p_inicio::date,
                                                    p_fim::date, 'S') / meses, 4);
    END IF;
END
$$;

CREATE OR REPLACE FUNCTION qalta_mat.consumo_medio_periodo_mes(
    p_material double precision, p_inicio timestamp, p_fim timestamp, p_meses double precision)
RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF coalesce(p_meses, 0) = 0 THEN
        RETURN NEXT 0;
    ELSE
        RETURN NEXT round(qalta_mat.naive_movimento(p_material, NULL, 0, p_inicio::date, p_fim::date, 'S')
                          / p_meses::numeric, 4);
    END IF;
END
$$;

CREATE OR REPLACE FUNCTION pkg_ordem_compra.quantidade_pendente(p_material double precision)
RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY SELECT coalesce(sum(greatest(i.quantidade - i.quantidade_recebida, 0)), 0)
                   FROM qalta_mat.item_ordem_compra i
                   JOIN qalta_mat.ordem_compra o ON o.ano_ordem_compra = i.ano_ordem_compra
                                                AND o.numero_ordem_compra = i.numero_ordem_compra
                  WHERE i.codigo_material = p_material::integer AND o.situacao = 'A';
END
$$;

CREATE OR REPLACE FUNCTION pkg_ordem_compra.quantidade_pendente(
    p_material double precision, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY SELECT coalesce(sum(greatest(i.quantidade - i.quantidade_recebida, 0)), 0)
                   FROM qalta_mat.item_ordem_compra i
                   JOIN qalta_mat.ordem_compra o ON o.ano_ordem_compra = i.ano_ordem_compra
                                                AND o.numero_ordem_compra = i.numero_ordem_compra
                  WHERE i.codigo_material = p_material::integer AND o.situacao = 'A'
                    AND (p_empresa = 0 OR o.codigo_empresa = p_empresa::integer);
END
$$;

CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.quantidade_solicitacao(
    p_material double precision, p_almoxarifado double precision, p_empresa double precision,
    p_data timestamp, p_ano double precision, p_numero double precision)
RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY
    SELECT coalesce(sum(s.quantidade), 0)
      FROM qalta_mat.solicitacao_compra s
     WHERE s.codigo_material = p_material::integer
       AND s.data::date <= p_data::date
       AND s.aprovado IN ('S', 'P')
       AND s.id_item_compra IS NULL
       AND (s.data_baixa IS NULL OR s.data_baixa::date > p_data::date)
       AND (p_almoxarifado = 0 OR coalesce(s.codigo_almoxarifado, 0) IN (0, p_almoxarifado::integer))
       AND (p_empresa = 0 OR s.codigo_empresa = p_empresa::integer)
       AND (s.ano_solicitacao, s.numero_solicitacao)
           IS DISTINCT FROM (coalesce(p_ano, 0)::integer, coalesce(p_numero, 0)::integer)
       AND NOT EXISTS (SELECT 1 FROM qalta_mat.ordem_compra o
                        WHERE o.ano_ordem_compra = s.ano_processo
                          AND o.numero_ordem_compra = s.numero_processo);
END
$$;

CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.consumo_medio_trimestre(
    p_material double precision, p_data timestamp, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    mes date := date_trunc('month', p_data)::date;
BEGIN
    RETURN NEXT coalesce(round(qalta_mat.naive_movimento(p_material, NULL, p_empresa,
                                                         (mes - interval '3 months')::date, mes - 1, 'S') / 3, 4), 0);
END
$$;

CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.valor_ultima_compra(
    p_material double precision, p_data timestamp, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    preco numeric;
BEGIN
    SELECT round(l.valor / l.quantidade, 4) INTO preco
      FROM qalta_mat.conta_corrente_estoque l
     WHERE l.codigo_material = p_material::integer
       AND l.data_saldo <= p_data::date
       AND l.tipo_movimento = 'E'
       AND l.quantidade > 0
       AND (p_empresa = 0 OR l.codigo_empresa = p_empresa::integer)
     ORDER BY l.data_saldo DESC, l.id_movimento DESC
     LIMIT 1;
    RETURN NEXT coalesce(preco, 0);
END
$$;
