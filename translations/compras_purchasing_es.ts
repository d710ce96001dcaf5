<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Detalhe_Solicitacao_Direta</name>
    <message>
        <source>Detalhe Solicitacao Compra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>font-weight: bold; color: navy;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Familia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Observação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marca</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prev. Entrega</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prioridade de Compra?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verba Orçamentária</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0,00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>font-family: Arial; font-weight: bold;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mês atual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mês anterior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consumo Médio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordens Pendentes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preço da última compra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fechar esta tela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Solicitacao_Compra_Direta</name>
    <message>
        <source>Solicitação de Compra por Consumo e Período</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exibe filtro para relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprime Resumo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime Resumo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ca&amp;ncela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identificação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Família</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critérios de Seleção: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Período</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Materiais que atingiram estoque mínimo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Classificação XYZ </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executa a consulta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Materiais</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detalhes do Material:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consumo Mês Anterior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custo Médio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordem Compra Pendente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solicitação Pendente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estoque Máximo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entradas no Mês</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cobetura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Observação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;elecionar tudo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;ltera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Todas OBS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;olicitação de Compra</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Solicitacao_Compra_Direta_Observacao</name>
    <message>
        <source>Observação de Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_SolicitacoesPendentes</name>
    <message>
        <source>Solicitações Pendentes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
