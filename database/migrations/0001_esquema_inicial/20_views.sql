-- Warehouses in use: inactive ones are invisible to the purchasing screens.
CREATE OR REPLACE VIEW qalta_mat.v_almoxarifado AS
SELECT a.codigo_almoxarifado,
       a.nome,
       a.codigo_empresa,
       a.codigo_objeto_custo,
       a.ativo
  FROM qalta_mat.almoxarifado a
 WHERE a.ativo = 1;
