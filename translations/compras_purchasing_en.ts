<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>DateEdit</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
</context>
<context>
    <name>InclusaoDeMarcados</name>
    <message>
        <source>material bloqueado</source>
        <translation>material blocked</translation>
    </message>
    <message>
        <source>não liberado para compra</source>
        <translation>not released for purchase</translation>
    </message>
    <message>
        <source>a identificação não permite a compra</source>
        <translation>its identification does not allow purchasing</translation>
    </message>
    <message>
        <source>pulado pelo usuário</source>
        <translation>skipped by the user</translation>
    </message>
    <message>
        <source>inclusão parada pelo usuário</source>
        <translation>stopped by the user</translation>
    </message>
    <message>
        <source>inclusão interrompida por um erro</source>
        <translation>stopped by an error</translation>
    </message>
    <message>
        <source>Linhas adicionadas: %1.</source>
        <translation>Lines added: %1.</translation>
    </message>
    <message>
        <source>Materiais sem linha:</source>
        <translation>Materials without a line:</translation>
    </message>
</context>
<context>
    <name>MaterialGridModel</name>
    <message>
        <source>Média %1 × Lead Time %2 / 30</source>
        <translation>Average %1 × Lead Time %2 / 30</translation>
    </message>
    <message>
        <source>
Já solicitado e pendente: %1 — não descontado da sugestão</source>
        <translation>
Already requested and pending: %1 — not deducted from the suggestion</translation>
    </message>
    <message>
        <source>Consumo Ressuprimentos %1 = %2</source>
        <translation>Consumption during lead time %1 = %2</translation>
    </message>
    <message>
        <source>Disponível %1 = Saldo %2 + OC pendente %3 %4 %5</source>
        <translation>Available %1 = Stock on hand %2 + Open PO %3 %4 %5</translation>
    </message>
    <message>
        <source>Sugestão %1: material sem Estoque Mínimo</source>
        <translation>Suggestion %1: material without Minimum Stock</translation>
    </message>
    <message>
        <source>Sugestão %1 = Máximo %2 %3 Disponível %4 (Disponível abaixo do Mínimo %5)</source>
        <translation>Suggestion %1 = Maximum %2 %3 Available %4 (Available below the Minimum %5)</translation>
    </message>
    <message>
        <source>Sugestão %1: Disponível %2 não está abaixo do Mínimo %3</source>
        <translation>Suggestion %1: Available %2 is not below the Minimum %3</translation>
    </message>
</context>
<context>
    <name>Module</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date and time are too far from this computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>TF_Detalhe_Solicitacao_Direta</name>
    <message>
        <source>Detalhe Solicitacao Compra</source>
        <translation>Purchase Request Detail</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct Use</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Familia</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Prev. Entrega</source>
        <translation>Delivery Date</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Service Order</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Internal Use</translation>
    </message>
    <message>
        <source>Prioridade de Compra?</source>
        <translation>Priority Purchase?</translation>
    </message>
    <message>
        <source>Verba Orçamentária</source>
        <translation>Budget Allocation</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>On hand</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumption</translation>
    </message>
    <message>
        <source>Mês atual</source>
        <translation>This month</translation>
    </message>
    <message>
        <source>Mês anterior</source>
        <translation>Last month</translation>
    </message>
    <message>
        <source>Consumo Médio</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Pending Requests</translation>
    </message>
    <message>
        <source>Ordens Pendentes</source>
        <translation>Pending Orders</translation>
    </message>
    <message>
        <source>Preço da última compra</source>
        <translation>Last purchase price</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>Fechar esta tela</source>
        <translation>Close this window</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Material imcompatível com o tipo de solicitação<byte value="xd"/>Para o tipo de soliticação:<byte value="xd"/>1) ESTOQUE: somente serão aceitos materiais de estoque<byte value="xd"/>2) APLICAÇÃO DIRETA: somente materiais &quot;marcados&quot; no cadastro como aplicação direta</source>
        <translation>Material not compatible with the request type<byte value="xd"/>For the request type:<byte value="xd"/>1) STOCK: only stock materials are accepted<byte value="xd"/>2) DIRECT USE: only materials &quot;marked&quot; in the material file as direct use</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>WARNING: According to this material&apos;s identification, it is not released for purchase ! </translation>
    </message>
    <message>
        <source>É necessario digitar a quantidade !</source>
        <translation>The quantity must be entered !</translation>
    </message>
    <message>
        <source>Quantidade inválida: o máximo é 99.999.999.999,9999 !</source>
        <translation>Invalid quantity: the maximum is 99.999.999.999,9999 !</translation>
    </message>
    <message>
        <source>Almoxarifado não pertence a empresa selecionada!</source>
        <translation>The warehouse does not belong to the selected company!</translation>
    </message>
    <message>
        <source>Código de almoxarifado inválido! Informe o número do almoxarifado, sem letras nem sinais.</source>
        <translation>Invalid warehouse code! Enter the warehouse number, without letters or signs.</translation>
    </message>
    <message>
        <source>Ordem de Serviço Inexistente ou Encerrada!</source>
        <translation>Service Order does not exist or is closed!</translation>
    </message>
    <message>
        <source>Conta contábil inexistente !</source>
        <translation>Ledger account does not exist !</translation>
    </message>
    <message>
        <source>Empenho Inexistente !</source>
        <translation>Commitment does not exist !</translation>
    </message>
    <message>
        <source>Empenho Desativado!!</source>
        <translation>Commitment Deactivated!!</translation>
    </message>
    <message>
        <source>O número de solicitação %1/%2 já pertence a outra solicitação de compra. Nada foi gravado nem alterado. Remova esta linha e adicione o material novamente para obter um novo número.</source>
        <translation>Request number %1/%2 already belongs to another purchase request. Nothing was saved or changed. Remove this line and add the material again to get a new number.</translation>
    </message>
    <message>
        <source>Conta contábil inválida para esta empresa</source>
        <translation>Ledger account not valid for this company</translation>
    </message>
    <message>
        <source>Código conta contábil informado não existe</source>
        <translation>The ledger account code entered does not exist</translation>
    </message>
    <message>
        <source>Objeto de Custo Inexistente !</source>
        <translation>Cost Object does not exist !</translation>
    </message>
    <message>
        <source>Objeto de Custo não esta Ativo!!</source>
        <translation>Cost Object is not Active!!</translation>
    </message>
    <message>
        <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
        <translation>Cost Object not allowed for this Ledger Account! Check the Allocation Table! </translation>
    </message>
    <message>
        <source>Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>Ledger Account invalid, not belonging to the company or not visible in the Finance Module! It must be set up in the Chart of Accounts! </translation>
    </message>
    <message>
        <source>Já existem Solicitações de Compra/Ordens de Compra pendentes deste material. Realmente deseja continuar? </source>
        <translation>There are already pending Purchase Requests/Purchase Orders for this material. Do you really want to continue? </translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Data changed. Do you want to save the record?</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Acct.</translation>
    </message>
    <message>
        <source>Conta contábil inválida para o material informado (Material: %1).<byte value="xd"/>Só serão permitidas o uso das contas contábeis configuradas na aba &quot;Consumo&quot; do cadastro do grupo deste material(Grupo: %2).</source>
        <translation>Ledger account not valid for the material entered (Material: %1).<byte value="xd"/>Only the ledger accounts set up on the &quot;Consumption&quot; tab of this material&apos;s group may be used(Group: %2).</translation>
    </message>
    <message>
        <source>Linha de estoque: a conta de estoque do grupo do material, gravada com a linha</source>
        <translation>Stock line: the material group&apos;s stock account, saved with the line</translation>
    </message>
    <message>
        <source>Linha de estoque: o objeto de custo do almoxarifado, gravado com a linha</source>
        <translation>Stock line: the warehouse&apos;s cost object, saved with the line</translation>
    </message>
    <message>
        <source>Restam %1</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>%1 (conta do grupo)</source>
        <translation>%1 (group&apos;s account)</translation>
    </message>
    <message>
        <source>%1 (do almoxarifado)</source>
        <translation>%1 (from the warehouse)</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 foi gravada; a conexão caiu depois da gravação.</source>
        <translation>Request %1/%2 was saved; the connection dropped after saving.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 não foi gravada: a conexão com o banco de dados caiu antes de a gravação terminar. Nada foi alterado; grave novamente.</source>
        <translation>Request %1/%2 was not saved: the database connection dropped before saving finished. Nothing was changed; save again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a gravação da solicitação %1/%2 e ainda não se sabe se ela foi gravada. Isso será verificado quando a conexão voltar, antes de gravar de novo.</source>
        <translation>The database connection dropped while request %1/%2 was being saved, and it is not yet known whether it was saved. This will be checked when the connection is back, before saving again.</translation>
    </message>
    <message>
        <source>A linha deste material não foi gravada.
Pular este material e seguir com o próximo marcado, ou parar aqui?</source>
        <translation>This material&apos;s line was not saved.
Skip this material and go on with the next marked one, or stop here?</translation>
    </message>
    <message>
        <source>&amp;Pular material</source>
        <translation>&amp;Skip material</translation>
    </message>
    <message>
        <source>Pa&amp;rar aqui</source>
        <translation>S&amp;top here</translation>
    </message>
    <message>
        <source>Histórico de consumo</source>
        <translation>Consumption history</translation>
    </message>
</context>
<context>
    <name>TF_Historico_Consumo</name>
    <message>
        <source>Histórico de consumo</source>
        <translation>Consumption history</translation>
    </message>
    <message>
        <source>Grava os valores mês a mês em uma planilha</source>
        <translation>Saves the month-by-month figures to a spreadsheet</translation>
    </message>
    <message>
        <source>E&amp;xportar…</source>
        <translation>E&amp;xport…</translation>
    </message>
    <message>
        <source>Imprime o gráfico e os valores</source>
        <translation>Prints the chart and the figures</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Sugestão de compra atual</source>
        <translation>Current purchase suggestion</translation>
    </message>
    <message>
        <source>Entradas</source>
        <translation>Receipts</translation>
    </message>
    <message>
        <source>Saídas</source>
        <translation>Issues</translation>
    </message>
    <message>
        <source>Média trimestral</source>
        <translation>Quarterly average</translation>
    </message>
    <message>
        <source>Estoque no fim do mês</source>
        <translation>Stock at month end</translation>
    </message>
    <message>
        <source>Estoque mínimo</source>
        <translation>Minimum stock</translation>
    </message>
    <message>
        <source>Estoque máximo</source>
        <translation>Maximum stock</translation>
    </message>
    <message>
        <source>Mês</source>
        <translation>Month</translation>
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
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>O material não está na lista da consulta: sem sugestão calculada.</source>
        <translation>The material is not in the query's list: no suggestion was computed.</translation>
    </message>
    <message>
        <source>Empresa: %1     Almoxarifado: %2</source>
        <translation>Company: %1     Warehouse: %2</translation>
    </message>
</context>
<context>
    <name>TF_Solicitacao_Compra_Direta</name>
    <message>
        <source>Solicitação de Compra por Consumo e Período</source>
        <translation>Purchase Request by Consumption and Period</translation>
    </message>
    <message>
        <source>Exibe filtro para relatório</source>
        <translation>Shows the report filter</translation>
    </message>
    <message>
        <source>&amp;Relatório</source>
        <translation>&amp;Report</translation>
    </message>
    <message>
        <source>Imprime Resumo</source>
        <translation>Print Summary</translation>
    </message>
    <message>
        <source>&amp;Imprime Resumo</source>
        <translation>&amp;Print Summary</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ca&amp;ncela</source>
        <translation>Ca&amp;ncel</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Identificação</source>
        <translation>Identification</translation>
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
        <source>Critérios de Seleção: </source>
        <translation>Selection Criteria: </translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Materiais que atingiram estoque mínimo</source>
        <translation>Materials that reached minimum stock</translation>
    </message>
    <message>
        <source> Classificação XYZ </source>
        <translation> XYZ Classification </translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Base Date</translation>
    </message>
    <message>
        <source>Executa a consulta</source>
        <translation>Runs the query</translation>
    </message>
    <message>
        <source>Materiais</source>
        <translation>Materials</translation>
    </message>
    <message>
        <source>Detalhes do Material:</source>
        <translation>Material Details:</translation>
    </message>
    <message>
        <source>Consumo Mês Anterior</source>
        <translation>Last Month Consumption</translation>
    </message>
    <message>
        <source>Custo Médio</source>
        <translation>Average Cost</translation>
    </message>
    <message>
        <source>Ordem Compra Pendente</source>
        <translation>Open Purchase Order</translation>
    </message>
    <message>
        <source>Solicitação Pendente</source>
        <translation>Pending Request</translation>
    </message>
    <message>
        <source>Estoque Máximo</source>
        <translation>Maximum Stock</translation>
    </message>
    <message>
        <source>Entradas no Mês</source>
        <translation>Receipts this Month</translation>
    </message>
    <message>
        <source>Cobetura</source>
        <translation>Coverage</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>S&amp;elecionar tudo</source>
        <translation>Select a&amp;ll</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>Re&amp;move</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Edits the current record</translation>
    </message>
    <message>
        <source>A&amp;ltera</source>
        <translation>Ed&amp;it</translation>
    </message>
    <message>
        <source>&amp;Todas OBS</source>
        <translation>All no&amp;tes</translation>
    </message>
    <message>
        <source>S&amp;olicitação de Compra</source>
        <translation>Purchase Re&amp;quest</translation>
    </message>
    <message>
        <source>ATENÇÃO: A empresa conectada é ZERO, mude a conexão para <byte value="xd"/>
acessar os dados !</source>
        <translation>WARNING: The connected company is ZERO, change the connection to <byte value="xd"/>
access the data !</translation>
    </message>
    <message>
        <source>Material inexistente!</source>
        <translation>Material does not exist!</translation>
    </message>
    <message>
        <source>Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão &quot;Solicitar Compra&quot; no cadastro de grupos de Família!</source>
        <translation>The connected user is not allowed to request purchase of this Material. Check the &quot;Request Purchase&quot; permission in the Family groups file!</translation>
    </message>
    <message>
        <source>Grupo inexistente !</source>
        <translation>Group does not exist !</translation>
    </message>
    <message>
        <source>Usuário conectado não tem permissão para solicitar compra deste grupo de família!</source>
        <translation>The connected user is not allowed to request purchase for this family group!</translation>
    </message>
    <message>
        <source>Almoxarifado não cadastrado ou inativo no Sistema!</source>
        <translation>Warehouse not registered or inactive in the System!</translation>
    </message>
    <message>
        <source>Período incorreto! </source>
        <translation>Incorrect period! </translation>
    </message>
    <message>
        <source>A Data Final deve ser maior que a Inicial !</source>
        <translation>The End Date must be later than the Start Date !</translation>
    </message>
    <message>
        <source>Não é possível realizar esta operação com um material bloqueado !</source>
        <translation>This operation is not possible with a blocked material !</translation>
    </message>
    <message>
        <source>ATENÇÃO: Este material não está liberado para compra.<byte value="xd"/>Por favor entre em contato com o Departamento de Compras.</source>
        <translation>WARNING: This material is not released for purchase.<byte value="xd"/>Please contact the Purchasing Department.</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>WARNING: According to this material&apos;s identification, it is not released for purchase ! </translation>
    </message>
    <message>
        <source>Operação cancelada !</source>
        <translation>Operation cancelled !</translation>
    </message>
    <message>
        <source>Consulta interrompida pelo usuário.</source>
        <translation>Query interrupted by the user.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor de ponto flutuante válido</source>
        <translation>&apos;%1&apos; is not a valid floating point value</translation>
    </message>
    <message>
        <source>0 Semanas</source>
        <translation>0 Weeks</translation>
    </message>
    <message>
        <source>Semanas</source>
        <translation>Weeks</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Unid</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Mês Atual</source>
        <translation>This Mth</translation>
    </message>
    <message>
        <source>Posição</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>XYZ</source>
        <translation>XYZ</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Lead Time</source>
        <translation>Lead Time</translation>
    </message>
    <message>
        <source>Média Trimestre</source>
        <translation>Quarter Avg</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>On Hand</translation>
    </message>
    <message>
        <source>Consumo Ressuprimentos</source>
        <translation>Lead Time Usage</translation>
    </message>
    <message>
        <source>Disponível</source>
        <translation>Available</translation>
    </message>
    <message>
        <source>Sugestão</source>
        <translation>Suggested</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Estoque Atual</source>
        <translation>On Hand</translation>
    </message>
    <message>
        <source>Consumo Trimestral</source>
        <translation>Quarterly Use</translation>
    </message>
    <message>
        <source>Sugestão Compra</source>
        <translation>Suggested Qty</translation>
    </message>
    <message>
        <source>Deseja excluir o registro?</source>
        <translation>Do you want to delete the record?</translation>
    </message>
    <message>
        <source>Sair da tela</source>
        <translation>Leave the window</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Consultando materiais...</source>
        <translation>Querying materials...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>É necessário selecionar as solicitações !</source>
        <translation>The requests must be selected !</translation>
    </message>
    <message>
        <source>Marcar com sugestão</source>
        <translation>Mark those with a suggestion</translation>
    </message>
    <message>
        <source>Adicionar marcados</source>
        <translation>Add marked</translation>
    </message>
    <message>
        <source>Histórico de consumo</source>
        <translation>Consumption history</translation>
    </message>
</context>
<context>
    <name>TF_Solicitacao_Compra_Direta_Observacao</name>
    <message>
        <source>Observação de Material</source>
        <translation>Material Notes</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>TF_SolicitacoesPendentes</name>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Pending Requests</translation>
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
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
</context>
<context>
    <name>VinculoCampos</name>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; is not a valid numeric value</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido</source>
        <translation>&apos;%1&apos; is not a valid whole number</translation>
    </message>
</context>
</TS>
