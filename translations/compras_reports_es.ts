<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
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
    <message>
        <source>Paginação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Última página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;|</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>25%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>75%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>150%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Print_Form</name>
    <message>
        <source>Relatorio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exibe o relatório no vídeo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprime o relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Rel_Solicitacao_Material_Compra</name>
    <message>
        <source>Solicitação de Materiais de Compra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Período</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material</source>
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
        <source>Solicitações</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processo de Compra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Situação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atendidos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não Atendidos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não Baixadas</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
