<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Consult_Form5_Buttons</name>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Global_Form</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5_Buttons</name>
    <message>
        <source>Fechar a tela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Single_Form_Buttons</name>
    <message>
        <source>Cerra la pantalla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
