-- One row per purchase request line with what the request summary prints, including what the
-- material was issued in the three calendar months ending with the request's month (oldest first),
-- in the request's company. Defined after the stock routines it calls.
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
       s.tipo,
       meses.mes_1,
       (SELECT v FROM qalta_mat.saidas(s.codigo_material, meses.mes_1,
                                       meses.mes_2 - interval '1 day', s.codigo_empresa) v) AS consumo_mes_1,
       meses.mes_2,
       (SELECT v FROM qalta_mat.saidas(s.codigo_material, meses.mes_2,
                                       meses.mes_3 - interval '1 day', s.codigo_empresa) v) AS consumo_mes_2,
       meses.mes_3,
       (SELECT v FROM qalta_mat.saidas(s.codigo_material, meses.mes_3,
                                       meses.mes_3 + interval '1 month' - interval '1 day', s.codigo_empresa) v)
           AS consumo_mes_3
  FROM qalta_mat.solicitacao_compra s
  JOIN qalta_mat.material m ON m.codigo_material = s.codigo_material
  JOIN qalta_mat.familia fa ON fa.codigo_familia = m.codigo_familia
  JOIN qalta_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
  LEFT JOIN qalta_rh.funcionario f ON f.codigo_funcionario = s.codigo_funcionario
 CROSS JOIN LATERAL (SELECT (date_trunc('month', s.data) - interval '2 month')::timestamp AS mes_1,
                            (date_trunc('month', s.data) - interval '1 month')::timestamp AS mes_2,
                            date_trunc('month', s.data)::timestamp AS mes_3) meses;
