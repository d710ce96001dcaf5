-- Demo data: registers (companies, users, budget, families, groups, warehouses).
-- Deterministic: every value is arithmetic on generate_series; dates are relative to
-- current_date so the demo always looks current.

-- A 48 x 16 PNG (a blue band with a white bar) as the logo of the first two companies.
INSERT INTO qalta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, logotipo) VALUES
    (1, 'Qalta Indústria Metalúrgica S.A.', 'Qalta Metalúrgica', '12.345.678/0001-90',
     decode('iVBORw0KGgoAAAANSUhEUgAAADAAAAAQCAIAAADfzGvmAAAAKklEQVR42mMQsekZVIhh1EGjDqKmg/4PEBh10KiDRo6DRsuhUQcNBwcBABf2ky0twHhrAAAAAElFTkSuQmCC', 'base64')),
    (2, 'Qalta Filial Nordeste Ltda.', 'Qalta Nordeste', '12.345.678/0002-71',
     decode('iVBORw0KGgoAAAANSUhEUgAAADAAAAAQCAIAAADfzGvmAAAAKklEQVR42mMQsekZVIhh1EGjDqKmg/4PEBh10KiDRo6DRsuhUQcNBwcBABf2ky0twHhrAAAAAElFTkSuQmCC', 'base64')),
    (3, 'Comercial Horizonte Ltda.', 'Horizonte', '98.765.432/0001-10', NULL);

-- Company 2 is a branch of company 1.
INSERT INTO qalta_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2);

INSERT INTO qalta.config_qalta (id_config, utiliza_baixa_solicit_compra, utiliza_lead_time,
                                utiliza_grupo_contas, plano_contas_unificado, utiliza_replicacao_dados)
VALUES (1, 1, 0, 0, 0, 0);

INSERT INTO qalta_mat.parametro_materiais (id_parametro, visualiza_sugestao_compra) VALUES (1, 0);

-- Demo users: the login that loaded the data (the cluster's superuser in tests and demo),
-- the application login and the module's role.
CREATE TEMP TABLE demo_usuario AS
SELECT u.usuario, u.ordem
  FROM (VALUES (current_user::text, 1), ('qalta_app', 2), ('qalta_user', 3)) AS u(usuario, ordem)
 WHERE u.ordem = 1 OR u.usuario <> current_user::text;

-- Users may work with companies 1 and 2, not with company 3.
INSERT INTO qalta.usuario_empresa (usuario, codigo_empresa)
SELECT u.usuario, e.codigo_empresa FROM demo_usuario u CROSS JOIN (VALUES (1), (2)) e(codigo_empresa);

INSERT INTO qalta_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
    (10, 'Produção - Linha 1', 1),
    (20, 'Produção - Linha 2', 1),
    (30, 'Manutenção Industrial', 1),
    (40, 'Administração', 1),
    (50, 'Almoxarifado Central', 1),
    (60, 'Filial Nordeste', 1),
    (70, 'Projeto Encerrado', 0),
    (80, 'Qualidade', 1);

INSERT INTO qalta_rh.funcionario (codigo_funcionario, nome, username, codigo_objeto_custo,
                                  alterar_empenho_solicit_compra)
SELECT u.ordem,
       CASE u.ordem WHEN 1 THEN 'Ana Paula Ferreira' WHEN 2 THEN 'Bruno Carvalho Lima'
                    ELSE 'Carla Mendes Rocha' END,
       u.usuario,
       CASE u.ordem WHEN 1 THEN 30 WHEN 2 THEN 10 ELSE 40 END,
       CASE u.ordem WHEN 3 THEN 0 ELSE 1 END
  FROM demo_usuario u;
INSERT INTO qalta_rh.funcionario (codigo_funcionario, nome, username, codigo_objeto_custo,
                                  alterar_empenho_solicit_compra) VALUES
    (11, 'Diego Souza Martins', 'dsouza', 20, 0),
    (12, 'Eduarda Ribeiro Alves', 'eribeiro', 30, 1),
    (13, 'Fernando Gomes Pereira', 'fgomes', 50, 0),
    (14, 'Gabriela Nunes Costa', NULL, 80, 0);

INSERT INTO qalta_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario)
SELECT oc, f.codigo_funcionario
  FROM qalta_rh.funcionario f
 CROSS JOIN (VALUES (10), (30), (70), (80)) o(oc)
 WHERE f.codigo_funcionario IN (1, 2, 3, 12);

-- Chart of accounts of company 1 (its branch, company 2, uses it) and of company 3.
-- Synthetic accounts 1, 11, 3, 31 are parents; the four-digit accounts are leaves.
INSERT INTO qalta_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, descricao,
                                      codigo_conta_contabil_pai, possui_centro_custo, ativo) VALUES
    (100, 1, 1, 'Ativo', NULL, 0, 1),
    (110, 11, 1, 'Estoques', 100, 0, 1),
    (111, 1101, 1, 'Estoque de Materiais de Consumo', 110, 0, 1),
    (112, 1102, 1, 'Estoque de Peças de Manutenção', 110, 0, 1),
    (113, 1103, 1, 'Estoque de Materiais de Escritório', 110, 0, 1),
    (300, 3, 1, 'Despesas', NULL, 0, 1),
    (310, 31, 1, 'Despesas Operacionais', 300, 0, 1),
    (311, 3101, 1, 'Material de Consumo', 310, 1, 1),
    (312, 3102, 1, 'Manutenção de Máquinas', 310, 1, 1),
    (313, 3103, 1, 'Material de Escritório', 310, 0, 1),
    (314, 3104, 1, 'Ferramentas', 310, 1, 1),
    (315, 3105, 1, 'Conta Desativada', 310, 0, 0),
    (900, 9, 3, 'Despesas Horizonte', NULL, 0, 1),
    (911, 9101, 3, 'Material de Consumo Horizonte', 900, 1, 1);

-- 3101: one allowed cost object; 3102: two; 3104: none registered.
INSERT INTO qalta_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) VALUES
    (311, 10),
    (312, 30), (312, 20),
    (911, 60);

-- Commitments: 1001-1006 for the chart that is not unified; 1101-3104 and 9101 are
-- account numbers for the unified chart.
INSERT INTO qalta_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, valor) VALUES
    (1001, 'Verba de Consumo 2024', 1, 1, 150000),
    (1002, 'Verba de Manutenção', 1, 1, 90000),
    (1003, 'Verba de Investimento', 1, 0, 500000),
    (1004, 'Verba Encerrada', 0, 1, 10000),
    (1005, 'Verba de Escritório', 1, 1, 20000),
    (1006, 'Verba da Qualidade', 1, 1, 30000),
    (1101, 'Estoque de Materiais de Consumo', 1, 1, NULL),
    (1102, 'Estoque de Peças de Manutenção', 1, 1, NULL),
    (1103, 'Estoque de Materiais de Escritório', 1, 1, NULL),
    (31, 'Despesas Operacionais', 1, 1, NULL),
    (3101, 'Material de Consumo', 1, 1, NULL),
    (3102, 'Manutenção de Máquinas', 1, 1, NULL),
    (3103, 'Material de Escritório', 1, 1, NULL),
    (3104, 'Ferramentas', 1, 1, NULL),
    (3105, 'Conta Desativada', 0, 1, NULL),
    (9101, 'Material de Consumo Horizonte', 1, 1, NULL);

INSERT INTO qalta_man.ordem_servico (sequencial_ordem_servico, descricao_ordem_servico, data_abertura,
                                     data_pre_encerramento, data_encerramento) VALUES
    (501, 'Troca de rolamentos da prensa 3', current_date - 40, NULL, NULL),
    (502, 'Revisão do compressor de ar', current_date - 25, NULL, NULL),
    (503, 'Reforma do telhado do galpão B', current_date - 90, current_date - 10, NULL),
    (504, 'Manutenção preventiva da empilhadeira', current_date - 120, current_date - 60, current_date - 55),
    (505, 'Substituição de lâmpadas do pátio', current_date - 5, NULL, NULL),
    (506, 'Ajuste do torno CNC 2', current_date - 2, NULL, NULL);

INSERT INTO qalta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
    ('UN', 'Unidade'), ('PC', 'Peça'), ('KG', 'Quilograma'), ('M', 'Metro'), ('L', 'Litro'),
    ('CX', 'Caixa'), ('PAR', 'Par'), ('RL', 'Rolo'), ('M2', 'Metro quadrado'), ('GL', 'Galão');

INSERT INTO qalta_mat.identificacao (codigo_identificacao, descricao, confirma, compra) VALUES
    (1, 'Material de consumo', 0, 1),
    (2, 'Material de manutenção', 1, 1),
    (3, 'Material de uso controlado', 2, 1),
    (4, 'Material obsoleto', 0, 0),
    (5, 'Material de escritório', NULL, 1);

INSERT INTO qalta_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, codigo_objeto_custo, ativo) VALUES
    (1, 'Almoxarifado Central', 1, 50, 1),
    (2, 'Almoxarifado de Manutenção', 1, 30, 1),
    (3, 'Almoxarifado Filial Recife', 2, 60, 1),
    (4, 'Almoxarifado Desativado', 1, NULL, 0),
    (5, 'Depósito Horizonte', 3, NULL, 1);

-- Pending accounting entries: document 7001 is fine, 7002 is unbalanced and posts to a
-- synthetic account.
INSERT INTO qalta_fis.lancamento_contabil (codigo_empresa, data, chave, especie, documento,
                                           codigo_conta_contabil, valor_debito, valor_credito) VALUES
    (1, current_date - 1, 7001, 'NF Entrada', 'NF 45.120', 311, 1250.00, 0),
    (1, current_date - 1, 7001, 'NF Entrada', 'NF 45.120', 111, 0, 1250.00),
    (1, current_date, 7002, 'Requisição', 'REQ 889', 310, 300.00, 0),
    (1, current_date, 7002, 'Requisição', 'REQ 889', 112, 0, 280.00);
