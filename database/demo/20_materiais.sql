-- Demo data: families, groups, materials, stock records, twelve months of stock movements,
-- purchase orders, purchase requests, observations and blocks.
-- Size: round(300 * :scale) materials (scale 1 = 300), about 8 movements per material and
-- month. Families grow with the size (about 2 000 materials each from 20 000 materials up).

-- The aggregations over the generated ledger run in memory.
SET work_mem = '256MB';

SELECT greatest(1, round(300 * (:scale)::numeric))::integer AS n_materiais \gset
SELECT least(99, greatest(10, :n_materiais / 2000))::integer AS n_familias \gset

CREATE TEMP TABLE demo_usuario AS
SELECT u.usuario
  FROM (VALUES (current_user::text), ('qalta_app'), ('qalta_user')) AS u(usuario)
 GROUP BY u.usuario;

INSERT INTO qalta_mat.familia (codigo_familia, nome)
SELECT f,
       (ARRAY['Ferragens', 'Elétrica', 'Hidráulica', 'Ferramentas', 'Lubrificantes',
              'Equipamentos de Proteção', 'Escritório', 'Limpeza', 'Rolamentos e Transmissão',
              'Embalagens'])[1 + (f - 1) % 10]
       || CASE WHEN f > 10 THEN ' ' || ((f - 1) / 10 + 1) ELSE '' END
  FROM generate_series(1, :n_familias) f;

-- Four groups per family; group 4 of the even families is inactive.
INSERT INTO qalta_mat.grupo (codigo_familia, codigo_grupo, nome, ativo, conta_contabil, codigo_empenho)
SELECT f.codigo_familia, g,
       left(f.nome || ' - ' || (ARRAY['Uso Geral', 'Produção', 'Manutenção', 'Descontinuados'])[g], 40),
       CASE WHEN g = 4 AND f.codigo_familia % 2 = 0 THEN 0 ELSE 1 END,
       CASE WHEN f.codigo_familia = 7 THEN 113 WHEN g = 3 THEN 112 ELSE 111 END,
       CASE WHEN f.codigo_familia = 3 AND g = 1 THEN 3101 END
  FROM qalta_mat.familia f CROSS JOIN generate_series(1, 4) g;

-- Purchase rights: every demo user on every group, but without the right to request in
-- family 9 and without any row for family 10 group 3.
INSERT INTO qalta_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, solicita_compra)
SELECT g.codigo_familia, g.codigo_grupo, u.usuario, CASE WHEN g.codigo_familia = 9 THEN 0 ELSE 1 END
  FROM qalta_mat.grupo g CROSS JOIN demo_usuario u
 WHERE NOT (g.codigo_familia = 10 AND g.codigo_grupo = 3);
INSERT INTO qalta_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, solicita_compra)
SELECT g.codigo_familia, g.codigo_grupo, 'dsouza', 1
  FROM qalta_mat.grupo g WHERE g.codigo_familia IN (1, 2);

INSERT INTO qalta_mat.grupo_conta_contabil (codigo_familia, codigo_grupo, codigo_empresa, conta_estoque)
SELECT g.codigo_familia, g.codigo_grupo, 1, CASE WHEN g.codigo_grupo = 3 THEN 112 ELSE 111 END
  FROM qalta_mat.grupo g;

INSERT INTO qalta_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo, codigo_empenho, codigo_objeto_custo) VALUES
    (1, 2, 1001, 10),
    (2, 3, 1002, 30),
    (2, 3, 3102, NULL),
    (5, 1, 1006, NULL);

-- Material i: codes run in blocks per family and, inside a family, per group (as codes are
-- usually handed out), so a family's materials sit together in every table.
-- Own warehouse: 3 (company 2) for i mod 20 = 3, 5 (company 3) for i mod 50 = 17,
-- 2 for i mod 6 = 1, otherwise 1.
INSERT INTO qalta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo,
                                codigo_identificacao, codigo_almoxarifado, xyz, aplicacao_direta,
                                tipo_material, lead_time, estoque_minimo, estoque_maximo, data_visto,
                                icms_entrada, ipi_entrada, icms_saida, ipi_saida)
SELECT i,
       (ARRAY['Parafuso sextavado', 'Porca autotravante', 'Arruela lisa', 'Cabo flexível',
              'Disjuntor termomagnético tripolar para painel de distribuição', 'Tomada industrial',
              'Registro de gaveta', 'Tubo de PVC soldável', 'Joelho de 90 graus', 'Chave combinada',
              'Alicate universal', 'Broca de aço rápido', 'Óleo lubrificante', 'Graxa de lítio',
              'Luva de vaqueta', 'Óculos de proteção', 'Capacete de segurança', 'Papel sulfite',
              'Caneta esferográfica', 'Pasta suspensa', 'Detergente neutro', 'Pano de limpeza',
              'Rolamento rígido de esferas', 'Correia em V', 'Corrente de rolos', 'Caixa de papelão',
              'Fita adesiva', 'Filme estirável', 'Lâmpada LED tubular', 'Mangueira de borracha'])[1 + i % 30]
       || ' ' || (ARRAY['aço carbono', 'inox', 'galvanizado', 'zincado', 'reforçado', 'padrão',
                        'industrial', 'leve', 'pesado', 'azul', 'preto', 'branco', 'amarelo'])[1 + (i / 30) % 13]
       || ' ' || (ARRAY['3 mm', '6 mm', '10 mm', '1/2 pol', '3/4 pol', '1 pol', '20 L', '5 kg',
                        '50 m', 'tamanho M', 'tamanho G'])[1 + (i / 390) % 11]
       || CASE WHEN i > 4290 THEN ' ref. ' || i ELSE '' END,
       (ARRAY['UN', 'PC', 'KG', 'M', 'L', 'CX', 'PAR', 'RL', 'M2', 'GL'])[1 + i % 10],
       1 + (i - 1) * :n_familias / :n_materiais,
       1 + ((i - 1) % greatest(1, :n_materiais / :n_familias)) * 4 / greatest(1, :n_materiais / :n_familias) % 4,
       CASE WHEN i % 40 = 13 THEN 4 WHEN i % 9 = 2 THEN 2 WHEN i % 23 = 5 THEN 3
            WHEN i % 11 = 7 THEN 5 ELSE 1 END,
       CASE WHEN i % 20 = 3 THEN 3 WHEN i % 50 = 17 THEN 5 WHEN i % 6 = 1 THEN 2 ELSE 1 END,
       (ARRAY['X', 'Y', 'Z'])[1 + i % 3],
       CASE WHEN i % 7 = 0 THEN 1 ELSE 0 END,
       1,
       CASE WHEN i % 13 = 0 THEN NULL ELSE (i % 7) * 10 END,
       5 + i % 20,
       3 * (5 + i % 20),
       CASE WHEN i % 50 = 7 THEN NULL ELSE current_date - 400 END,
       18, 5, 12, CASE WHEN i % 2 = 0 THEN 10 ELSE 0 END
  FROM generate_series(1, :n_materiais) i;

-- Stock record in the own warehouse (inactive for i mod 97 = 5; maximum 0 for i mod 25 = 4)
-- and, for every fifth material, a second one in warehouse 1 or 2.
INSERT INTO qalta_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo, xyz, ativo)
SELECT m.codigo_material, m.codigo_almoxarifado,
       10 + m.codigo_material % 30,
       CASE WHEN m.codigo_material % 25 = 4 THEN 0 ELSE 4 * (10 + m.codigo_material % 30) END,
       (ARRAY['X', 'Y', 'Z'])[1 + (m.codigo_material / 3) % 3],
       CASE WHEN m.codigo_material % 97 = 5 THEN 0 ELSE 1 END
  FROM qalta_mat.material m;
INSERT INTO qalta_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo, xyz, ativo)
SELECT m.codigo_material, CASE WHEN m.codigo_almoxarifado = 1 THEN 2 ELSE 1 END, 5, 20,
       (ARRAY['X', 'Y', 'Z'])[1 + (m.codigo_material / 7) % 3], 1
  FROM qalta_mat.material m
 WHERE m.codigo_material % 5 = 0;

-- Ledger: in each of the last twelve months (this one up to today) eight movements per
-- material, receipts at j = 1 and 5 and issues otherwise, issuing a little more than is
-- received; about 4 % (a share of the receipts) go to a second warehouse. Then an opening
-- receipt 13 months ago sized so that today's stock in the own warehouse ends between half
-- and three times its minimum (a third of the materials at or below it).
-- Bulk-loaded without per-row checks and triggers (the values are consistent by
-- construction); the summaries are rebuilt once afterwards.
SET session_replication_role = replica;

INSERT INTO qalta_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, codigo_empresa,
                                              data_saldo, tipo_movimento, quantidade, valor)
SELECT v.codigo_material, v.almoxarifado, a.codigo_empresa, v.data, v.tipo, v.quantidade,
       CASE WHEN v.tipo = 'E' THEN round(v.quantidade * (5 + v.codigo_material % 200 + v.k * 0.5), 2) ELSE 0 END
  FROM (SELECT m.codigo_material, k, j,
               CASE WHEN j = 5 AND (m.codigo_material + k) % 3 = 0
                    THEN CASE WHEN m.codigo_almoxarifado = 1 THEN 2 ELSE 1 END
                    ELSE m.codigo_almoxarifado END AS almoxarifado,
               mk.mes + (m.codigo_material * 7 + j * 4 + k * 3) % 28 AS data,
               CASE WHEN j IN (1, 5) THEN 'E' ELSE 'S' END AS tipo,
               (1 + m.codigo_material % 3)
               * CASE WHEN j IN (1, 5) THEN 10 + (m.codigo_material + k) % 10
                      ELSE 1 + (m.codigo_material + j * 3 + k) % 11 END AS quantidade
          FROM qalta_mat.material m
         CROSS JOIN (SELECT k, (date_trunc('month', current_date::timestamp) - make_interval(months => k))::date AS mes
                       FROM generate_series(0, 11) k) mk
         CROSS JOIN generate_series(1, 8) j) v
  JOIN qalta_mat.almoxarifado a ON a.codigo_almoxarifado = v.almoxarifado
 WHERE v.data <= current_date;

INSERT INTO qalta_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, codigo_empresa,
                                              data_saldo, tipo_movimento, quantidade, valor)
SELECT o.codigo_material, o.codigo_almoxarifado, o.codigo_empresa, o.data, 'E', o.quantidade,
       round(o.quantidade * (5 + o.codigo_material % 200) * 0.95, 2)
  FROM (SELECT m.codigo_material, m.codigo_almoxarifado, a.codigo_empresa,
               (date_trunc('month', current_date) - interval '13 months')::date + (m.codigo_material % 20) AS data,
               greatest(0, e.estoque_minimo * (0.5 + (m.codigo_material % 6) * 0.5)
                           - coalesce(l.saldo, 0)) AS quantidade
          FROM qalta_mat.material m
          JOIN qalta_mat.almoxarifado a ON a.codigo_almoxarifado = m.codigo_almoxarifado
          JOIN qalta_mat.estoque e ON e.codigo_material = m.codigo_material
                                  AND e.codigo_almoxarifado = m.codigo_almoxarifado
          LEFT JOIN (SELECT c.codigo_material, c.codigo_almoxarifado,
                            sum(CASE c.tipo_movimento WHEN 'E' THEN c.quantidade ELSE -c.quantidade END) AS saldo
                       FROM qalta_mat.conta_corrente_estoque c
                      GROUP BY 1, 2) l
            ON l.codigo_material = m.codigo_material AND l.codigo_almoxarifado = m.codigo_almoxarifado) o
 WHERE o.quantidade > 0;

RESET session_replication_role;
CALL qalta_mat.recalcula_resumos_estoque();

-- Purchase orders: an open one for i mod 10 = 2 (partly received for some), a closed one
-- for i mod 10 = 6, each of one item.
INSERT INTO qalta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data, situacao)
SELECT extract(year FROM current_date)::integer, m.codigo_material, a.codigo_empresa,
       current_date - (m.codigo_material % 40),
       CASE WHEN m.codigo_material % 10 = 2 THEN 'A' ELSE 'F' END
  FROM qalta_mat.material m
  JOIN qalta_mat.almoxarifado a ON a.codigo_almoxarifado = m.codigo_almoxarifado
 WHERE m.codigo_material % 10 IN (2, 6);
INSERT INTO qalta_mat.item_ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencia, codigo_material,
                                         quantidade, quantidade_recebida, valor_unitario)
SELECT o.ano_ordem_compra, o.numero_ordem_compra, 1, o.numero_ordem_compra,
       20 + o.numero_ordem_compra % 30,
       CASE WHEN o.situacao = 'F' THEN 20 + o.numero_ordem_compra % 30 ELSE (o.numero_ordem_compra % 3) * 5 END,
       5 + o.numero_ordem_compra % 200
  FROM qalta_mat.ordem_compra o;

-- Purchase requests for i mod 8 = 2: approved, awaiting approval or refused; some written
-- off; those with i mod 40 = 2 already have a purchase order for their purchase process.
INSERT INTO qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empenho, codigo_objeto_custo,
                                          codigo_objeto_custo_orcamento, ano_processo, numero_processo,
                                          previsao_entrega, data, codigo_empresa, observacao,
                                          codigo_unidade_medida, codigo_funcionario, codigo_material,
                                          quantidade, aprovado, marca, tipo, forma, prioridade,
                                          codigo_almoxarifado, sequencial_ordem_servico, data_baixa)
SELECT extract(year FROM current_date)::integer,
       row_number() OVER (ORDER BY m.codigo_material)::integer,
       CASE WHEN m.aplicacao_direta = 1 THEN 1001 END,
       CASE WHEN m.aplicacao_direta = 1 THEN 10 END,
       CASE WHEN m.aplicacao_direta = 1 THEN 10 ELSE 50 END,
       CASE WHEN m.codigo_material % 40 = 2 THEN extract(year FROM current_date)::integer END,
       CASE WHEN m.codigo_material % 40 = 2 THEN m.codigo_material END,
       current_date + 15 + m.codigo_material % 20,
       (current_date - (m.codigo_material % 30))::timestamp + interval '9 hours',
       a.codigo_empresa,
       CASE WHEN m.codigo_material % 3 = 0 THEN 'Reposição de estoque mínimo' END,
       m.codigo_unidade_medida,
       (ARRAY[1, 2, 11, 12])[1 + m.codigo_material % 4],
       m.codigo_material,
       5 + m.codigo_material % 25,
       (ARRAY['S', 'S', 'P', 'N'])[1 + (m.codigo_material / 8) % 4],
       CASE WHEN m.codigo_material % 16 = 2 THEN 'Tramontina' END,
       1 + m.aplicacao_direta,
       1,
       CASE WHEN m.codigo_material % 32 = 2 THEN 1 ELSE 0 END,
       CASE WHEN m.codigo_material % 24 = 18 THEN 0 ELSE m.codigo_almoxarifado END,
       CASE WHEN m.aplicacao_direta = 1 THEN 501 END,
       CASE WHEN m.codigo_material % 24 = 10 THEN current_date - 1 END
  FROM qalta_mat.material m
  JOIN qalta_mat.almoxarifado a ON a.codigo_almoxarifado = m.codigo_almoxarifado
 WHERE m.codigo_material % 8 = 2;

SELECT setval('qalta_mat.sq_solicitacao_compra',
              greatest(1000, (SELECT coalesce(max(numero_solicitacao), 0) + 1 FROM qalta_mat.solicitacao_compra)),
              false);

-- Observations: one to three for every fifth material, the latest being the highest id.
INSERT INTO qalta_mat.observacao_material (codigo_material, data, observacao)
SELECT m.codigo_material, (current_date - 30 * (4 - o))::timestamp,
       (ARRAY['Conferir a especificação com a engenharia antes de comprar.',
              'Fornecedor habitual com prazo de entrega de 15 dias.',
              'Material sujeito a inspeção de recebimento pela qualidade; exigir certificado de '
              || 'análise do lote e laudo do fabricante. Não aceitar entregas parciais sem '
              || 'autorização do comprador responsável. Em caso de divergência, devolver o '
              || 'material e registrar a ocorrência no sistema de qualidade com fotos.'])[o]
  FROM qalta_mat.material m
 CROSS JOIN generate_series(1, 3) o
 WHERE m.codigo_material % 5 = 1
   AND o <= 1 + m.codigo_material % 3;

-- Blocks: blocked for i mod 60 = 11; blocked and released again for i mod 60 = 23.
INSERT INTO qalta_mat.historico_bloqueio_material (codigo_material, data, tipo, motivo)
SELECT m.codigo_material, localtimestamp(0) - interval '10 days', 'B', 'Bloqueado pela qualidade'
  FROM qalta_mat.material m WHERE m.codigo_material % 60 = 11
UNION ALL
SELECT m.codigo_material, localtimestamp(0) - interval '30 days', 'B', 'Revisão de cadastro'
  FROM qalta_mat.material m WHERE m.codigo_material % 60 = 23
UNION ALL
SELECT m.codigo_material, localtimestamp(0) - interval '5 days', 'D', 'Cadastro revisado'
  FROM qalta_mat.material m WHERE m.codigo_material % 60 = 23;
