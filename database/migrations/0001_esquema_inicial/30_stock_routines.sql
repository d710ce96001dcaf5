-- Stock and consumption routines of qalta_mat.
--
-- The material query calls twelve of them for every material, so each is an inlinable
-- SQL function: LANGUAGE sql STABLE, one SELECT, RETURNS SETOF numeric, not STRICT, no
-- SET clause, not SECURITY DEFINER. Callers write them as a scalar sub-select,
--     (SELECT v FROM qalta_mat.estoque_atual(m.codigo_material, :data, a.codigo_empresa) v)
-- and PostgreSQL then plans the body in place of the call. Every one returns exactly one
-- row; a figure without movements is 0, never NULL.
--
-- Argument types: codes are double precision because the module binds every code as a
-- floating-point number (integers and numerics convert to it implicitly); the bodies
-- compare the column with code::integer so the indexes apply. Dates are timestamp, which
-- takes a date, a timestamp or an untyped literal; the bodies use date_trunc on the
-- timestamp (immutable, unlike the timestamptz form) and compare with ::date.
--
-- Where the figures come from: for a date of the current month, the period figures of
-- qalta_mat.posicao_estoque (one row per material, warehouse and company, so one index-only
-- probe); for any other date, or when something moved after the date, complete months from
-- qalta_mat.resumo_mensal_estoque, the partial months at the edges of a period from the
-- ledger qalta_mat.conta_corrente_estoque, and the stock at a date from
-- qalta_mat.posicao_estoque minus what moved after the date. Each of those slower readings
-- sits in a CASE branch, so it runs only for the rows that need it.
-- A company code of 0 stands for every company; a company's figures are those of the
-- movements of that company (the ledger's codigo_empresa, whatever the warehouse's).

-- Quantity received (p_tipo 'E') or issued ('S') by a company (0: every company) between two
-- dates, both inclusive. From the period figures of each position (warehouse and company)
-- when the period starts after its last movement, on the day of it, or on the first of its
-- figures' month (or, for issues, of one of the two months before) and nothing moved after
-- the period or after that month. Otherwise: the months lying wholly inside the period from
-- the monthly summary, the days before and after them from the ledger, each part its own
-- scalar sub-select (three index-only probes, cheaper per row than a join of aggregates).
CREATE OR REPLACE FUNCTION qalta_mat.quantidade_periodo(
    p_material double precision, p_empresa double precision, p_tipo char,
    p_inicio timestamp, p_fim timestamp)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT CASE WHEN count(*) FILTER (WHERE f.quantidade = -1) = 0 THEN coalesce(sum(f.quantidade), 0) ELSE
       coalesce((SELECT sum(CASE WHEN p_tipo = 'E' THEN x.quantidade_entrada ELSE x.quantidade_saida END)
                             FROM qalta_mat.resumo_mensal_estoque x
                            WHERE x.codigo_material = p_material::integer
                              -- first day of the first whole month ... first day after the last one
                              AND x.mes >= date_trunc('month', p_inicio - interval '1 day' + interval '1 month')::date
                              AND x.mes < date_trunc('month', p_fim + interval '1 day')::date
                              AND (p_empresa = 0 OR x.codigo_empresa = p_empresa::integer)), 0)
               -- days before the first whole month (or the whole period when it has none)
               + coalesce((SELECT sum(l.quantidade)
                             FROM qalta_mat.conta_corrente_estoque l
                            WHERE l.codigo_material = p_material::integer
                              AND l.data_saldo >= p_inicio::date
                              AND l.data_saldo <= p_fim::date
                              AND l.data_saldo < CASE WHEN date_trunc('month', p_inicio - interval '1 day' + interval '1 month')
                                                           < date_trunc('month', p_fim + interval '1 day')
                                                      THEN date_trunc('month', p_inicio - interval '1 day' + interval '1 month')::date
                                                      ELSE p_fim::date + 1 END
                              AND l.tipo_movimento = p_tipo
                              AND (p_empresa = 0 OR l.codigo_empresa = p_empresa::integer)
                              -- (no probe at all when the period starts on the first of a month)
                              AND p_inicio::date < CASE WHEN date_trunc('month', p_inicio - interval '1 day' + interval '1 month')
                                                             < date_trunc('month', p_fim + interval '1 day')
                                                        THEN date_trunc('month', p_inicio - interval '1 day' + interval '1 month')::date
                                                        ELSE p_fim::date + 1 END), 0)
               -- days after the last whole month, when there is one
               + coalesce((SELECT sum(l.quantidade)
                             FROM qalta_mat.conta_corrente_estoque l
                            WHERE l.codigo_material = p_material::integer
                              AND l.data_saldo >= date_trunc('month', p_fim + interval '1 day')::date
                              AND l.data_saldo >= p_inicio::date
                              AND l.data_saldo <= p_fim::date
                              AND l.tipo_movimento = p_tipo
                              AND (p_empresa = 0 OR l.codigo_empresa = p_empresa::integer)
                              AND date_trunc('month', p_inicio - interval '1 day' + interval '1 month')
                                  < date_trunc('month', p_fim + interval '1 day')
                              AND date_trunc('month', p_fim + interval '1 day')::date <= p_fim::date), 0)
       END
  -- Per position: its part of the figure (NULL where the readings above find no row, as they
  -- would), or -1 where it has no period figure for the period (quantities are never negative).
  FROM (SELECT CASE WHEN x.ultima_data < p_inicio::date THEN 0
                    WHEN x.ultima_data > p_fim::date THEN -1
                    -- a period without a whole month is read from the ledger alone
                    WHEN x.ultima_data = p_inicio::date
                         AND date_trunc('month', p_inicio - interval '1 day' + interval '1 month')
                             >= date_trunc('month', p_fim + interval '1 day')
                        THEN CASE WHEN p_tipo = 'E' THEN x.entrada_ultimo_dia ELSE x.saida_ultimo_dia END
                    WHEN x.ultima_data >= (x.mes + interval '1 month')::date THEN -1
                    WHEN p_inicio::date = x.mes THEN
                        CASE WHEN (x.mes + interval '1 month') <= date_trunc('month', p_fim + interval '1 day')
                             THEN CASE WHEN p_tipo = 'E' THEN x.entrada_mes ELSE x.saida_mes END
                             ELSE CASE WHEN p_tipo = 'E' THEN x.entrada_mes_razao ELSE x.saida_mes_razao END END
                    WHEN p_tipo = 'E' THEN -1
                    WHEN p_inicio::date IN ((x.mes - interval '1 month')::date, (x.mes - interval '2 months')::date)
                         AND p_fim::date >= x.mes THEN
                        CASE WHEN num_nonnulls(m.atual, x.saida_mes_1, m.anterior) > 0
                             THEN coalesce(m.atual, 0) + coalesce(x.saida_mes_1, 0) + coalesce(m.anterior, 0) END
                    ELSE -1
               END AS quantidade
          FROM qalta_mat.posicao_estoque x,
               -- the month mes as a whole or up to p_fim; the month before mes - 1 when the period has it
               LATERAL (SELECT CASE WHEN (x.mes + interval '1 month') <= date_trunc('month', p_fim + interval '1 day')
                                    THEN x.saida_mes ELSE x.saida_mes_razao END AS atual,
                               CASE WHEN p_inicio::date = (x.mes - interval '2 months')::date
                                    THEN x.saida_mes_2 END AS anterior) m
         WHERE x.codigo_material = p_material::integer
           AND (p_empresa = 0 OR x.codigo_empresa = p_empresa::integer)) f
$$;

-- The three routines below start from qalta_mat.posicao_estoque and subtract what moved after
-- p_data (later months from the summary, the rest of p_data's month from the ledger) only when
-- the position has a movement after p_data: for today that is one index probe instead of three.

-- Stock of a material in a warehouse at the end of the day p_data.
CREATE OR REPLACE FUNCTION qalta_mat.estoque_atual_almoxarifado(
    p_material double precision, p_almoxarifado double precision, p_data timestamp)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT coalesce(sum(x.quantidade), 0)
     - CASE WHEN max(x.ultima_data) > p_data::date THEN
           coalesce((SELECT sum(r.quantidade_entrada - r.quantidade_saida)
                       FROM qalta_mat.resumo_mensal_estoque r
                      WHERE r.codigo_material = p_material::integer
                        AND r.codigo_almoxarifado = p_almoxarifado::integer
                        AND r.mes > date_trunc('month', p_data)::date), 0)
         + coalesce((SELECT sum(CASE WHEN l.tipo_movimento = 'E' THEN l.quantidade ELSE -l.quantidade END)
                       FROM qalta_mat.conta_corrente_estoque l
                      WHERE l.codigo_material = p_material::integer
                        AND l.data_saldo > p_data::date
                        AND l.data_saldo < (date_trunc('month', p_data) + interval '1 month')::date
                        AND l.codigo_almoxarifado = p_almoxarifado::integer), 0)
       ELSE 0 END
  FROM qalta_mat.posicao_estoque x
 WHERE x.codigo_material = p_material::integer
   AND x.codigo_almoxarifado = p_almoxarifado::integer
$$;

-- Stock of a material in every warehouse of a company (0: every company) at the end of p_data.
CREATE OR REPLACE FUNCTION qalta_mat.estoque_atual(
    p_material double precision, p_data timestamp, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT coalesce(sum(x.quantidade), 0)
     - CASE WHEN max(x.ultima_data) > p_data::date THEN
           coalesce((SELECT sum(r.quantidade_entrada - r.quantidade_saida)
                       FROM qalta_mat.resumo_mensal_estoque r
                      WHERE r.codigo_material = p_material::integer
                        AND r.mes > date_trunc('month', p_data)::date
                        AND (p_empresa = 0 OR r.codigo_empresa = p_empresa::integer)), 0)
         + coalesce((SELECT sum(CASE WHEN l.tipo_movimento = 'E' THEN l.quantidade ELSE -l.quantidade END)
                       FROM qalta_mat.conta_corrente_estoque l
                      WHERE l.codigo_material = p_material::integer
                        AND l.data_saldo > p_data::date
                        AND l.data_saldo < (date_trunc('month', p_data) + interval '1 month')::date
                        AND (p_empresa = 0 OR l.codigo_empresa = p_empresa::integer)), 0)
       ELSE 0 END
  FROM qalta_mat.posicao_estoque x
 WHERE x.codigo_material = p_material::integer
   AND (p_empresa = 0 OR x.codigo_empresa = p_empresa::integer)
$$;

-- Average cost of a material in a company at the end of p_data: value of every receipt up
-- to that day over their quantity (0 without receipts). What was received after p_data
-- (later months, then the rest of p_data's month) is read only when the stock moved after it;
-- inside that sub-select sum(x...) are the position's totals (aggregates of the outer level).
CREATE OR REPLACE FUNCTION qalta_mat.custo_medio(
    p_material double precision, p_data timestamp, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT coalesce(CASE WHEN max(x.ultima_data) > p_data::date THEN
                    (SELECT round((sum(x.valor_entrada) - coalesce(sum(y.valor), 0))
                                  / nullif(sum(x.quantidade_entrada) - coalesce(sum(y.quantidade), 0), 0), 4)
                       FROM (SELECT r.valor_entrada AS valor, r.quantidade_entrada AS quantidade
                               FROM qalta_mat.resumo_mensal_estoque r
                              WHERE r.codigo_material = p_material::integer
                                AND r.mes > date_trunc('month', p_data)::date
                                AND (p_empresa = 0 OR r.codigo_empresa = p_empresa::integer)
                             UNION ALL
                             SELECT l.valor, l.quantidade
                               FROM qalta_mat.conta_corrente_estoque l
                              WHERE l.codigo_material = p_material::integer
                                AND l.data_saldo > p_data::date
                                AND l.data_saldo < (date_trunc('month', p_data) + interval '1 month')::date
                                AND l.tipo_movimento = 'E'
                                AND (p_empresa = 0 OR l.codigo_empresa = p_empresa::integer)) y)
                ELSE round(sum(x.valor_entrada) / nullif(sum(x.quantidade_entrada), 0), 4) END, 0)
  FROM qalta_mat.posicao_estoque x
 WHERE x.codigo_material = p_material::integer
   AND (p_empresa = 0 OR x.codigo_empresa = p_empresa::integer)
$$;

-- Weekly average consumption (issues, every company) over the twelve whole months before
-- the month of p_data; the console divides the stock by it to show the coverage in weeks.
-- From the period figures when every position of the material has them for p_data's month.
CREATE OR REPLACE FUNCTION qalta_mat.consumo_medio(
    p_material double precision, p_data timestamp)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT coalesce(round(CASE WHEN count(*) FILTER (WHERE x.mes = date_trunc('month', p_data)::date) = count(*)
                          THEN coalesce(sum(x.saida_12_meses), 0) ELSE
                          coalesce((SELECT sum(x.quantidade_saida)
                                      FROM qalta_mat.resumo_mensal_estoque x
                                     WHERE x.codigo_material = p_material::integer
                                       AND x.mes >= (date_trunc('month', p_data) - interval '12 months')::date
                                       AND x.mes < date_trunc('month', p_data)::date), 0) END * 7
                      / (date_trunc('month', p_data)::date
                         - (date_trunc('month', p_data) - interval '12 months')::date), 4), 0)
  FROM qalta_mat.posicao_estoque x
 WHERE x.codigo_material = p_material::integer
$$;

-- Issues of a material from a warehouse (every company): p_tipo 'AT' this month up to p_data,
-- 'AN' the whole month before; any other p_tipo gives 0. From the positions' period figures
-- when all of them are of p_data's month (for 'AT': and nothing moved after p_data), otherwise
-- from the ledger ('AT') or the monthly summary ('AN').
CREATE OR REPLACE FUNCTION qalta_mat.consumo_acumulado(
    p_almoxarifado double precision, p_material double precision,
    p_data timestamp, p_tipo text)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT coalesce(CASE upper(p_tipo)
                    WHEN 'AT' THEN
                        CASE WHEN count(*) = 0 THEN 0
                             WHEN count(*) FILTER (WHERE x.mes = date_trunc('month', p_data)::date) = count(*)
                                  AND max(x.ultima_data) <= p_data::date
                                 THEN sum(x.saida_mes_razao)
                             ELSE (SELECT sum(l.quantidade)
                                     FROM qalta_mat.conta_corrente_estoque l
                                    WHERE l.codigo_material = p_material::integer
                                      AND l.data_saldo >= date_trunc('month', p_data)::date
                                      AND l.data_saldo <= p_data::date
                                      AND l.tipo_movimento = 'S'
                                      AND l.codigo_almoxarifado = p_almoxarifado::integer) END
                    WHEN 'AN' THEN
                        CASE WHEN count(*) = 0 THEN 0
                             WHEN count(*) FILTER (WHERE x.mes = date_trunc('month', p_data)::date) = count(*)
                                 THEN sum(x.saida_mes_1)
                             ELSE (SELECT sum(x.quantidade_saida)
                                     FROM qalta_mat.resumo_mensal_estoque x
                                    WHERE x.codigo_material = p_material::integer
                                      AND x.codigo_almoxarifado = p_almoxarifado::integer
                                      AND x.mes = (date_trunc('month', p_data) - interval '1 month')::date) END
                END, 0)
  FROM qalta_mat.posicao_estoque x
 WHERE x.codigo_material = p_material::integer
   AND x.codigo_almoxarifado = p_almoxarifado::integer
$$;

-- Quantity received by a company (0: every company) between two dates, both inclusive.
CREATE OR REPLACE FUNCTION qalta_mat.entradas(
    p_material double precision, p_inicio timestamp, p_fim timestamp, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT q FROM qalta_mat.quantidade_periodo(p_material, p_empresa, 'E', p_inicio, p_fim) q
$$;

-- Quantity issued by a company (0: every company) between two dates, both inclusive.
CREATE OR REPLACE FUNCTION qalta_mat.saidas(
    p_material double precision, p_inicio timestamp, p_fim timestamp, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT q FROM qalta_mat.quantidade_periodo(p_material, p_empresa, 'S', p_inicio, p_fim) q
$$;

-- Monthly average of the issues of a company between two dates: the issues over the number
-- of calendar months the period touches (0 when a date is missing or the period is reversed).
CREATE OR REPLACE FUNCTION qalta_mat.consumo_medio_periodo(
    p_material double precision, p_inicio timestamp, p_fim timestamp, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT coalesce(round(q
                      / nullif(greatest((extract(year FROM p_fim) * 12 + extract(month FROM p_fim))
                                        - (extract(year FROM p_inicio) * 12 + extract(month FROM p_inicio))
                                        + 1, 0), 0), 4), 0)
  FROM qalta_mat.quantidade_periodo(p_material, p_empresa, 'S', p_inicio, p_fim) q
$$;

-- Issues (every company) between two dates divided by p_meses (0 for p_meses 0).
CREATE OR REPLACE FUNCTION qalta_mat.consumo_medio_periodo_mes(
    p_material double precision, p_inicio timestamp, p_fim timestamp, p_meses double precision)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT coalesce(round(q / nullif(p_meses, 0)::numeric, 4), 0)
  FROM qalta_mat.quantidade_periodo(p_material, 0, 'S', p_inicio, p_fim) q
$$;

-- Quantity still to be received on open purchase orders, of every company.
CREATE OR REPLACE FUNCTION pkg_ordem_compra.quantidade_pendente(p_material double precision)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT coalesce(sum(greatest(i.quantidade - i.quantidade_recebida, 0)), 0)
  FROM qalta_mat.item_ordem_compra i
  JOIN qalta_mat.ordem_compra o
    ON o.ano_ordem_compra = i.ano_ordem_compra AND o.numero_ordem_compra = i.numero_ordem_compra
 WHERE i.codigo_material = p_material::integer
   AND o.situacao = 'A'
$$;

-- The same for one company (0: every company).
CREATE OR REPLACE FUNCTION pkg_ordem_compra.quantidade_pendente(
    p_material double precision, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT coalesce(sum(greatest(i.quantidade - i.quantidade_recebida, 0)), 0)
  FROM qalta_mat.item_ordem_compra i
  JOIN qalta_mat.ordem_compra o
    ON o.ano_ordem_compra = i.ano_ordem_compra AND o.numero_ordem_compra = i.numero_ordem_compra
 WHERE i.codigo_material = p_material::integer
   AND o.situacao = 'A'
   AND (p_empresa = 0 OR o.codigo_empresa = p_empresa::integer)
$$;

-- Quantity on pending purchase requests of a material at the end of p_data, leaving out the
-- request p_ano/p_numero. Pending: dated up to p_data, approved or awaiting approval ('S',
-- 'P'), not taken into a purchase item, not written off by p_data, and its purchase
-- process without a purchase order. Warehouse 0 and company 0 stand for all; a request
-- without a warehouse counts for every warehouse.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.quantidade_solicitacao(
    p_material double precision, p_almoxarifado double precision, p_empresa double precision,
    p_data timestamp, p_ano double precision, p_numero double precision)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT coalesce(sum(s.quantidade), 0)
  FROM qalta_mat.solicitacao_compra s
 WHERE s.codigo_material = p_material::integer
   AND s.data < p_data::date + 1
   AND s.aprovado IN ('S', 'P')
   AND s.id_item_compra IS NULL
   AND (s.data_baixa IS NULL OR s.data_baixa >= p_data::date + 1)
   AND (p_almoxarifado = 0 OR coalesce(s.codigo_almoxarifado, 0) IN (0, p_almoxarifado::integer))
   AND (p_empresa = 0 OR s.codigo_empresa = p_empresa::integer)
   AND NOT (s.ano_solicitacao = coalesce(p_ano, 0)::integer
            AND s.numero_solicitacao = coalesce(p_numero, 0)::integer)
   AND NOT EXISTS (SELECT 1
                     FROM qalta_mat.ordem_compra o
                    WHERE o.ano_ordem_compra = s.ano_processo
                      AND o.numero_ordem_compra = s.numero_processo)
$$;

-- Monthly average of a company's issues over the three whole months before the month of p_data.
-- From the period figures when every position of the company has them for p_data's month.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.consumo_medio_trimestre(
    p_material double precision, p_data timestamp, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT coalesce(round(CASE WHEN count(*) FILTER (WHERE x.mes = date_trunc('month', p_data)::date) = count(*)
                          THEN coalesce(sum(coalesce(x.saida_mes_1, 0) + coalesce(x.saida_mes_2, 0)
                                            + coalesce(x.saida_mes_3, 0)), 0) ELSE
                          coalesce((SELECT sum(x.quantidade_saida)
                                      FROM qalta_mat.resumo_mensal_estoque x
                                     WHERE x.codigo_material = p_material::integer
                                       AND x.mes >= (date_trunc('month', p_data) - interval '3 months')::date
                                       AND x.mes < date_trunc('month', p_data)::date
                                       AND (p_empresa = 0 OR x.codigo_empresa = p_empresa::integer)), 0) END
                      / 3, 4), 0)
  FROM qalta_mat.posicao_estoque x
 WHERE x.codigo_material = p_material::integer
   AND (p_empresa = 0 OR x.codigo_empresa = p_empresa::integer)
$$;

-- Unit price of the latest receipt of a material by a company (0: any) up to p_data
-- (0 when there is none).
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.valor_ultima_compra(
    p_material double precision, p_data timestamp, p_empresa double precision)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
SELECT coalesce((SELECT round(l.valor / nullif(l.quantidade, 0), 4)
                   FROM qalta_mat.conta_corrente_estoque l
                  WHERE l.codigo_material = p_material::integer
                    AND l.data_saldo <= p_data::date
                    AND l.tipo_movimento = 'E'
                    AND l.quantidade > 0
                    AND (p_empresa = 0 OR l.codigo_empresa = p_empresa::integer)
                  ORDER BY l.data_saldo DESC, l.id_movimento DESC
                  LIMIT 1), 0)
$$;
