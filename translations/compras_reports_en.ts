<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>RelatorioHistoricoConsumo</name>
    <message>
        <source>Entradas</source>
        <translation>Receipts</translation>
    </message>
    <message>
        <source>Saídas</source>
        <translation>Issues</translation>
    </message>
    <message>
        <source>Média Trimestral</source>
        <translation>Quarterly Average</translation>
    </message>
    <message>
        <source>Estoque no Fim do Mês</source>
        <translation>Stock at Month End</translation>
    </message>
    <message>
        <source>Histórico de consumo</source>
        <translation>Consumption history</translation>
    </message>
    <message>
        <source>Mês</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Sugestão de compra atual</source>
        <translation>Current purchase suggestion</translation>
    </message>
</context>
<context>
    <name>RelatorioObservacaoMaterial</name>
    <message>
        <source>Observação de Material</source>
        <translation>Material Notes</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Detalhe</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Notes</translation>
    </message>
</context>
<context>
    <name>ReportDocument</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>ReportOutput</name>
    <message>
        <source>Não foi possível imprimir o relatório: a impressora escolhida não está disponível.</source>
        <translation>The report could not be printed: the chosen printer is not available.</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório na impressora &quot;%1&quot;.</source>
        <translation>The report could not be printed on printer &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o relatório no arquivo &quot;%1&quot;: a pasta &quot;%2&quot; não existe ou não aceita gravação.</source>
        <translation>The report could not be saved to file &quot;%1&quot;: folder &quot;%2&quot; does not exist or cannot be written to.</translation>
    </message>
    <message>
        <source>Salvar relatório</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Documento PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta &quot;%1&quot; para gravar o relatório.</source>
        <translation>Folder &quot;%1&quot; could not be created to save the report.</translation>
    </message>
</context>
<context>
    <name>ReportViewer</name>
    <message>
        <source>Relatório sem páginas</source>
        <translation>Report has no pages</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Página %1</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Sa&amp;lva</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salvar o relatório em arquivo</source>
        <translation>Save the report to a file</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Exibe o relatório no vídeo</source>
        <translation>Shows the report on screen</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>Pre&amp;view</translation>
    </message>
    <message>
        <source>Imprime o relatório</source>
        <translation>Prints the report</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Closes the window</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TF_Rel_Solicitacao_Material_Compra</name>
    <message>
        <source>Solicitação de Materiais de Compra</source>
        <translation>Material Purchase Requests</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Solicitações</source>
        <translation>Requests</translation>
    </message>
    <message>
        <source>Processo de Compra</source>
        <translation>Purchase Process</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Atendidos</source>
        <translation>Fulfilled</translation>
    </message>
    <message>
        <source>Não Atendidos</source>
        <translation>Unfulfilled</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Não Baixadas</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>&lt;TODOS&gt;</source>
        <translation>&lt;ALL&gt;</translation>
    </message>
    <message>
        <source>&lt;TODAS&gt;</source>
        <translation>&lt;ALL&gt;</translation>
    </message>
    <message>
        <source>Solicitante Inválido !</source>
        <translation>Invalid Requester !</translation>
    </message>
    <message>
        <source>Material Inválido !</source>
        <translation>Invalid Material !</translation>
    </message>
    <message>
        <source>Empresa Inválida !</source>
        <translation>Invalid Company !</translation>
    </message>
    <message>
        <source>Almoxarifado Inválido !</source>
        <translation>Invalid Warehouse !</translation>
    </message>
    <message>
        <source>Família Inválida !</source>
        <translation>Invalid Family !</translation>
    </message>
    <message>
        <source>Grupo Inválido !</source>
        <translation>Invalid Group !</translation>
    </message>
    <message>
        <source>Data(s) Inválidas !</source>
        <translation>Invalid Date(s) !</translation>
    </message>
    <message>
        <source>Data Inicial não pode ser maior que Data Final !</source>
        <translation>Start Date cannot be later than End Date !</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; is not a valid whole number</translation>
    </message>
    <message>
        <source>A janela de pesquisa não está disponível</source>
        <translation>The lookup window is not available</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default</name>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Solicitacao_Compra</name>
    <message>
        <source>Janeiro</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Fevereiro</source>
        <translation>February</translation>
    </message>
    <message>
        <source>Março</source>
        <translation>March</translation>
    </message>
    <message>
        <source>Abril</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Maio</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Junho</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Julho</source>
        <translation>July</translation>
    </message>
    <message>
        <source>Agosto</source>
        <translation>August</translation>
    </message>
    <message>
        <source>Setembro</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Outubro</source>
        <translation>October</translation>
    </message>
    <message>
        <source>Novembro</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Dezembro</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Solicitação de Compras</source>
        <translation>Purchase Request</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Data de Necessidade:</source>
        <translation>Date Required:</translation>
    </message>
    <message>
        <source>Quantidade:</source>
        <translation>Quantity:</translation>
    </message>
    <message>
        <source>Solicitante:</source>
        <translation>Requester:</translation>
    </message>
    <message>
        <source>Material:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>Família:</source>
        <translation>Family:</translation>
    </message>
    <message>
        <source>Grupo:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>ICMS Entrada:</source>
        <translation>ICMS In:</translation>
    </message>
    <message>
        <source>IPI Entrada:</source>
        <translation>IPI In:</translation>
    </message>
    <message>
        <source>ICMS Saída:</source>
        <translation>ICMS Out:</translation>
    </message>
    <message>
        <source>IPI Saída:</source>
        <translation>IPI Out:</translation>
    </message>
    <message>
        <source>Observação:</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <source>Consumo nos últimos 3 meses</source>
        <translation>Consumption in the last 3 months</translation>
    </message>
    <message>
        <source>Média de Consumo:</source>
        <translation>Avg. Consumption:</translation>
    </message>
    <message>
        <source>Est. Mínimo:</source>
        <translation>Min. Stock:</translation>
    </message>
    <message>
        <source>Qtd Estoque:</source>
        <translation>On Hand:</translation>
    </message>
    <message>
        <source>Sugestão:</source>
        <translation>Reorder:</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Solicitacao_Material_Compra</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Qtde.</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Solicitações de Compra </source>
        <translation>Purchase Requests </translation>
    </message>
    <message>
        <source>Prazo de
Entrega</source>
        <translation>Delivery
Date</translation>
    </message>
    <message>
        <source>Solicitante:</source>
        <translation>Requester:</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>TOTAL GERAL</source>
        <translation>GRAND TOTAL</translation>
    </message>
</context>
<context>
    <name>TRelatorioInconsistencia</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Posting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
</TS>
