<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>RelatorioHistoricoConsumo</name>
    <message>
        <source>Entradas</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Saídas</source>
        <translation>Salidas</translation>
    </message>
    <message>
        <source>Média Trimestral</source>
        <translation>Promedio Trimestral</translation>
    </message>
    <message>
        <source>Estoque no Fim do Mês</source>
        <translation>Stock al Fin del Mes</translation>
    </message>
    <message>
        <source>Histórico de consumo</source>
        <translation>Historial de consumo</translation>
    </message>
    <message>
        <source>Mês</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Sugestão de compra atual</source>
        <translation>Sugerencia de compra actual</translation>
    </message>
</context>
<context>
    <name>RelatorioObservacaoMaterial</name>
    <message>
        <source>Observação de Material</source>
        <translation>Observación de Material</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Detalhe</source>
        <translation>Detalle</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
<context>
    <name>ReportDocument</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>ReportOutput</name>
    <message>
        <source>Não foi possível imprimir o relatório: a impressora escolhida não está disponível.</source>
        <translation>No fue posible imprimir el informe: la impresora elegida no está disponible.</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório na impressora &quot;%1&quot;.</source>
        <translation>No fue posible imprimir el informe en la impresora &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o relatório no arquivo &quot;%1&quot;: a pasta &quot;%2&quot; não existe ou não aceita gravação.</source>
        <translation>No fue posible guardar el informe en el archivo &quot;%1&quot;: la carpeta &quot;%2&quot; no existe o no admite escritura.</translation>
    </message>
    <message>
        <source>Salvar relatório</source>
        <translation>Guardar informe</translation>
    </message>
    <message>
        <source>Documento PDF (*.pdf)</source>
        <translation>Documento PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta &quot;%1&quot; para gravar o relatório.</source>
        <translation>No fue posible crear la carpeta &quot;%1&quot; para guardar el informe.</translation>
    </message>
</context>
<context>
    <name>ReportViewer</name>
    <message>
        <source>Relatório sem páginas</source>
        <translation>Informe sin páginas</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Página %1</source>
        <translation>Página %1</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Completa</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Sa&amp;lva</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Salvar o relatório em arquivo</source>
        <translation>Guardar el informe en un archivo</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form</name>
    <message>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Exibe o relatório no vídeo</source>
        <translation>Muestra el informe en pantalla</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Vista Previa</translation>
    </message>
    <message>
        <source>Imprime o relatório</source>
        <translation>Imprime el informe</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Cierra la ventana</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_Rel_Solicitacao_Material_Compra</name>
    <message>
        <source>Solicitação de Materiais de Compra</source>
        <translation>Solicitudes de Compra de Materiales</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Solicitações</source>
        <translation>Solicitudes</translation>
    </message>
    <message>
        <source>Processo de Compra</source>
        <translation>Proceso de Compra</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Atendidos</source>
        <translation>Atendidas</translation>
    </message>
    <message>
        <source>Não Atendidos</source>
        <translation>No Atendidas</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Cerradas</translation>
    </message>
    <message>
        <source>Não Baixadas</source>
        <translation>No Cerradas</translation>
    </message>
    <message>
        <source>&lt;TODOS&gt;</source>
        <translation>&lt;TODOS&gt;</translation>
    </message>
    <message>
        <source>&lt;TODAS&gt;</source>
        <translation>&lt;TODAS&gt;</translation>
    </message>
    <message>
        <source>Solicitante Inválido !</source>
        <translation>Solicitante No Válido !</translation>
    </message>
    <message>
        <source>Material Inválido !</source>
        <translation>Material No Válido !</translation>
    </message>
    <message>
        <source>Empresa Inválida !</source>
        <translation>Empresa No Válida !</translation>
    </message>
    <message>
        <source>Almoxarifado Inválido !</source>
        <translation>Almacén No Válido !</translation>
    </message>
    <message>
        <source>Família Inválida !</source>
        <translation>Familia No Válida !</translation>
    </message>
    <message>
        <source>Grupo Inválido !</source>
        <translation>Grupo No Válido !</translation>
    </message>
    <message>
        <source>Data(s) Inválidas !</source>
        <translation>Fecha(s) No Válida(s) !</translation>
    </message>
    <message>
        <source>Data Inicial não pode ser maior que Data Final !</source>
        <translation>La Fecha Inicial no puede ser posterior a la Fecha Final !</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; no es un valor entero válido</translation>
    </message>
    <message>
        <source>A janela de pesquisa não está disponível</source>
        <translation>La ventana de búsqueda no está disponible</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default</name>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Solicitacao_Compra</name>
    <message>
        <source>Janeiro</source>
        <translation>Enero</translation>
    </message>
    <message>
        <source>Fevereiro</source>
        <translation>Febrero</translation>
    </message>
    <message>
        <source>Março</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>Abril</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>Maio</source>
        <translation>Mayo</translation>
    </message>
    <message>
        <source>Junho</source>
        <translation>Junio</translation>
    </message>
    <message>
        <source>Julho</source>
        <translation>Julio</translation>
    </message>
    <message>
        <source>Agosto</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>Setembro</source>
        <translation>Septiembre</translation>
    </message>
    <message>
        <source>Outubro</source>
        <translation>Octubre</translation>
    </message>
    <message>
        <source>Novembro</source>
        <translation>Noviembre</translation>
    </message>
    <message>
        <source>Dezembro</source>
        <translation>Diciembre</translation>
    </message>
    <message>
        <source>Solicitação de Compras</source>
        <translation>Solicitud de Compra</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Data de Necessidade:</source>
        <translation>Fecha de Necesidad:</translation>
    </message>
    <message>
        <source>Quantidade:</source>
        <translation>Cantidad:</translation>
    </message>
    <message>
        <source>Solicitante:</source>
        <translation>Solicitante:</translation>
    </message>
    <message>
        <source>Material:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>Família:</source>
        <translation>Familia:</translation>
    </message>
    <message>
        <source>Grupo:</source>
        <translation>Grupo:</translation>
    </message>
    <message>
        <source>ICMS Entrada:</source>
        <translation>ICMS Compra:</translation>
    </message>
    <message>
        <source>IPI Entrada:</source>
        <translation>IPI Compra:</translation>
    </message>
    <message>
        <source>ICMS Saída:</source>
        <translation>ICMS Venta:</translation>
    </message>
    <message>
        <source>IPI Saída:</source>
        <translation>IPI Venta:</translation>
    </message>
    <message>
        <source>Observação:</source>
        <translation>Observación:</translation>
    </message>
    <message>
        <source>Consumo nos últimos 3 meses</source>
        <translation>Consumo en los últimos 3 meses</translation>
    </message>
    <message>
        <source>Média de Consumo:</source>
        <translation>Consumo Medio:</translation>
    </message>
    <message>
        <source>Est. Mínimo:</source>
        <translation>Stock Mín.:</translation>
    </message>
    <message>
        <source>Qtd Estoque:</source>
        <translation>Existencias:</translation>
    </message>
    <message>
        <source>Sugestão:</source>
        <translation>Sugerido:</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Solicitacao_Material_Compra</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Qtde.</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Solicitações de Compra </source>
        <translation>Solicitudes de Compra </translation>
    </message>
    <message>
        <source>Prazo de
Entrega</source>
        <translation>Plazo de
Entrega</translation>
    </message>
    <message>
        <source>Solicitante:</source>
        <translation>Solicitante:</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>TOTAL GERAL</source>
        <translation>TOTAL GENERAL</translation>
    </message>
</context>
<context>
    <name>TRelatorioInconsistencia</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias Contables</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
</TS>
