-- Warehouses in use: inactive ones are invisible to the purchasing screens.
CREATE OR REPLACE VIEW qalta_mat.v_almoxarifado AS
SELECT a.codigo_almoxarifado,
       a.nome,
       a.codigo_empresa,
       a.codigo_objeto_custo,
       a.ativo
  FROM qalta_mat.almoxarifado a
 WHERE a.ativo = 1;

-- One row per purchase request line with what the request summary prints.
CREATE OR REPLACE VIEW qalta_mat.v_historico_consumo_compra AS
SELECT s.codigo_empresa,
       s.ano_solicitacao,
       s.numero_solicitacao,
       s.data,
       s.previsao_entrega,
       s.quantidade,
       s.codigo_unidade_medida,
       f.nome AS solicitante,
       s.codigo_material,
       m.nome AS material,
       fa.nome AS familia,
       g.nome AS grupo,
       m.icms_entrada,
       m.ipi_entrada,
       m.icms_saida,
       m.ipi_saida,
       s.observacao,
       s.codigo_almoxarifado,
       s.aprovado,
       s.tipo
  FROM qalta_mat.solicitacao_compra s
  JOIN qalta_mat.material m ON m.codigo_material = s.codigo_material
  JOIN qalta_mat.familia fa ON fa.codigo_familia = m.codigo_familia
  JOIN qalta_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
  LEFT JOIN qalta_rh.funcionario f ON f.codigo_funcionario = s.codigo_funcionario;
