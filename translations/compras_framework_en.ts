<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>ColumnTitles</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>CÓDIGO</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>DESCRIÇÃO</source>
        <translation>DESCRIPTION</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Código Empresa</source>
        <translation>Company Code</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Solicitar Compra</source>
        <translation>Request Purchase</translation>
    </message>
    <message>
        <source>NUMERO</source>
        <translation>NUMBER</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Inativo</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <translation>Employee</translation>
    </message>
    <message>
        <source>Data Abertura</source>
        <translation>Opening Date</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumption</translation>
    </message>
</context>
<context>
    <name>DataSet</name>
    <message>
        <source>Não é possível %1: o conjunto de dados está fechado</source>
        <translation>Cannot %1: the dataset is closed</translation>
    </message>
    <message>
        <source>editar</source>
        <translation>edit</translation>
    </message>
    <message>
        <source>inserir</source>
        <translation>insert</translation>
    </message>
    <message>
        <source>excluir</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>Não é possível excluir: o conjunto de dados está vazio</source>
        <translation>Cannot delete: the dataset is empty</translation>
    </message>
    <message>
        <source>esvaziar</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>aplicar as alterações</source>
        <translation>apply the changes</translation>
    </message>
    <message>
        <source>cancelar as alterações</source>
        <translation>cancel the changes</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>de data</source>
        <translation>date</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor %2 válido</source>
        <translation>&apos;%1&apos; is not a valid %2 value</translation>
    </message>
    <message>
        <source>de ponto flutuante</source>
        <translation>floating-point</translation>
    </message>
    <message>
        <source>inteiro</source>
        <translation>integer</translation>
    </message>
    <message>
        <source>lógico</source>
        <translation>Boolean</translation>
    </message>
    <message>
        <source>O conjunto de dados não está em modo de edição ou inserção (campo &apos;%1&apos;)</source>
        <translation>The dataset is not in edit or insert mode (field &apos;%1&apos;)</translation>
    </message>
</context>
<context>
    <name>FieldSearchLookup</name>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
</context>
<context>
    <name>GridExport</name>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;.</source>
        <translation>The file &quot;%1&quot; could not be saved.</translation>
    </message>
    <message>
        <source>Exportar…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Pasta de trabalho do Excel (*.xlsx);;CSV separado por ponto e vírgula (*.csv)</source>
        <translation>Excel Workbook (*.xlsx);;CSV separated by semicolons (*.csv)</translation>
    </message>
    <message>
        <source>Planilha</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>A grade não tem dados.</source>
        <translation>The grid has no data.</translation>
    </message>
</context>
<context>
    <name>GridLayout</name>
    <message>
        <source>Restaurar layout</source>
        <translation>Restore layout</translation>
    </message>
</context>
<context>
    <name>LookupDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MessageService</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>Qalta</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
</context>
<context>
    <name>ReadServerStatus</name>
    <message>
        <source>Servidor de leitura fora do ar: as consultas estão sendo feitas no servidor principal.</source>
        <translation>Read server down: queries are running on the main server.</translation>
    </message>
    <message>
        <source>Servidor de leitura atrasado: as consultas estão sendo feitas no servidor principal.</source>
        <translation>Read server lagging behind: queries are running on the main server.</translation>
    </message>
</context>
<context>
    <name>RecordSet</name>
    <message>
        <source>Campo &apos;%1&apos; não encontrado</source>
        <translation>Field &apos;%1&apos; not found</translation>
    </message>
    <message>
        <source>Não há registro corrente</source>
        <translation>There is no current record</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5_Buttons</name>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show the details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query chart</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Graph</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida.
Repita a operação: a conexão será refeita.</source>
        <translation>The connection to the database was lost.
Repeat the operation: the connection will be restored.</translation>
    </message>
    <message>
        <source>****** Mensagem Exibida ******</source>
        <translation>****** Displayed Message ******</translation>
    </message>
    <message>
        <source>****** Mensagem Técnica ******</source>
        <translation>****** Technical Message ******</translation>
    </message>
    <message>
        <source>O login no banco de dados falhou.
Motivo: %1</source>
        <translation>The login to the database failed.
Reason: %1</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search mode:</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches for the text anywhere in the field</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches for the text at the start of the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches for the text at the end of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Uppercase</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Lo&amp;wercase</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Uppercase</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Lo&amp;wercase</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Uppercase</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Lo&amp;wercase</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the statuses, &quot;Active&quot; or &quot;Inactive&quot; !</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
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
        <source>%1 a %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form</name>
    <message>
        <source>&amp;Salir</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5_Buttons</name>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form_Buttons</name>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Closes the window</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>VersaoBanco</name>
    <message>
        <source>O banco de dados não contém os objetos do módulo de compras.
Peça ao administrador do banco que execute: qalta-db install</source>
        <translation>The database does not hold the purchasing module&apos;s objects.
Ask the database administrator to run: qalta-db install</translation>
    </message>
    <message>
        <source>O banco de dados está na versão %1 e este módulo precisa da versão %2.
Peça ao administrador do banco que execute: qalta-db upgrade</source>
        <translation>The database is at version %1 and this module needs version %2.
Ask the database administrator to run: qalta-db upgrade</translation>
    </message>
    <message>
        <source>O banco de dados está na versão %1, mais nova que a versão %2 deste módulo.
Peça a atualização do módulo (pacote qalta-compras).</source>
        <translation>The database is at version %1, newer than this module&apos;s version %2.
Ask for the module to be updated (package qalta-compras).</translation>
    </message>
    <message>
        <source>Os números do período são de um mês anterior e estão sendo lidos pelo caminho lento (mesmos valores, consulta mais demorada). A rotina mensal não está agendada: peça ao administrador do banco que execute qalta-db schedule.</source>
        <translation>The period figures are of an earlier month and are being read the slow way (same figures, slower query). The monthly job is not scheduled: ask the database administrator to run qalta-db schedule.</translation>
    </message>
    <message>
        <source>Os números do período ainda não foram atualizados neste mês e estão sendo lidos pelo caminho lento (mesmos valores, consulta mais demorada).</source>
        <translation>The period figures have not been moved to this month yet and are being read the slow way (same figures, slower query).</translation>
    </message>
    <message>
        <source>A rotina mensal dos números do período não está agendada: a partir do dia 1º eles serão lidos pelo caminho lento. Peça ao administrador do banco que execute qalta-db schedule.</source>
        <translation>The monthly job of the period figures is not scheduled: from the 1st they will be read the slow way. Ask the database administrator to run qalta-db schedule.</translation>
    </message>
</context>
</TS>
