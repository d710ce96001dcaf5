<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ColumnTitles</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>CÓDIGO</source>
        <translation>CÓDIGO</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>DESCRIÇÃO</source>
        <translation>DESCRIPCIÓN</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Objeto Costo</translation>
    </message>
    <message>
        <source>Código Empresa</source>
        <translation>Código Empresa</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Solicitar Compra</source>
        <translation>Solicitar Compra</translation>
    </message>
    <message>
        <source>NUMERO</source>
        <translation>NÚMERO</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Inativo</source>
        <translation>Inactivo</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <translation>Empleado</translation>
    </message>
    <message>
        <source>Data Abertura</source>
        <translation>Fecha Apertura</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumo</translation>
    </message>
</context>
<context>
    <name>DataSet</name>
    <message>
        <source>Não é possível %1: o conjunto de dados está fechado</source>
        <translation>No es posible %1: el conjunto de datos está cerrado</translation>
    </message>
    <message>
        <source>editar</source>
        <translation>editar</translation>
    </message>
    <message>
        <source>inserir</source>
        <translation>insertar</translation>
    </message>
    <message>
        <source>excluir</source>
        <translation>eliminar</translation>
    </message>
    <message>
        <source>Não é possível excluir: o conjunto de dados está vazio</source>
        <translation>No es posible eliminar: el conjunto de datos está vacío</translation>
    </message>
    <message>
        <source>esvaziar</source>
        <translation>vaciar</translation>
    </message>
    <message>
        <source>aplicar as alterações</source>
        <translation>aplicar los cambios</translation>
    </message>
    <message>
        <source>cancelar as alterações</source>
        <translation>cancelar los cambios</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>de data</source>
        <translation>de fecha</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor %2 válido</source>
        <translation>&apos;%1&apos; no es un valor %2 válido</translation>
    </message>
    <message>
        <source>de ponto flutuante</source>
        <translation>de coma flotante</translation>
    </message>
    <message>
        <source>inteiro</source>
        <translation>entero</translation>
    </message>
    <message>
        <source>lógico</source>
        <translation>lógico</translation>
    </message>
    <message>
        <source>O conjunto de dados não está em modo de edição ou inserção (campo &apos;%1&apos;)</source>
        <translation>El conjunto de datos no está en modo de edición o inserción (campo &apos;%1&apos;)</translation>
    </message>
</context>
<context>
    <name>FieldSearchLookup</name>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina en</translation>
    </message>
</context>
<context>
    <name>GridExport</name>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;.</source>
        <translation>No se pudo guardar el archivo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Exportar…</source>
        <translation>Exportar…</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Pasta de trabalho do Excel (*.xlsx);;CSV separado por ponto e vírgula (*.csv)</source>
        <translation>Libro de Excel (*.xlsx);;CSV separado por punto y coma (*.csv)</translation>
    </message>
    <message>
        <source>Planilha</source>
        <translation>Hoja</translation>
    </message>
    <message>
        <source>A grade não tem dados.</source>
        <translation>La cuadrícula no tiene datos.</translation>
    </message>
</context>
<context>
    <name>GridLayout</name>
    <message>
        <source>Restaurar layout</source>
        <translation>Restaurar diseño</translation>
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
        <translation>Cancelar</translation>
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
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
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
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
</context>
<context>
    <name>Qalta</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
</context>
<context>
    <name>ReadServerStatus</name>
    <message>
        <source>Servidor de leitura fora do ar: as consultas estão sendo feitas no servidor principal.</source>
        <translation>Servidor de lectura fuera de servicio: las consultas se están haciendo en el servidor principal.</translation>
    </message>
    <message>
        <source>Servidor de leitura atrasado: as consultas estão sendo feitas no servidor principal.</source>
        <translation>Servidor de lectura atrasado: las consultas se están haciendo en el servidor principal.</translation>
    </message>
</context>
<context>
    <name>RecordSet</name>
    <message>
        <source>Campo &apos;%1&apos; não encontrado</source>
        <translation>Campo &apos;%1&apos; no encontrado</translation>
    </message>
    <message>
        <source>Não há registro corrente</source>
        <translation>No hay registro actual</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5_Buttons</name>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar los detalles del ítem seleccionado</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida.
Repita a operação: a conexão será refeita.</source>
        <translation>Se perdió la conexión con la base de datos.
Repita la operación: la conexión se restablecerá.</translation>
    </message>
    <message>
        <source>****** Mensagem Exibida ******</source>
        <translation>****** Mensaje Mostrado ******</translation>
    </message>
    <message>
        <source>****** Mensagem Técnica ******</source>
        <translation>****** Mensaje Técnico ******</translation>
    </message>
    <message>
        <source>O login no banco de dados falhou.
Motivo: %1</source>
        <translation>Falló el inicio de sesión en la base de datos.
Motivo: %1</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de búsqueda:</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Busca el texto en cualquier parte del campo</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Busca el texto al inicio del campo</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Busca el texto al final del campo</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Indique una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot; !</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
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
        <translation>Especie</translation>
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
        <source>%1 a %2</source>
        <translation>%1 a %2</translation>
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
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5_Buttons</name>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form_Buttons</name>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Cierra la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>VersaoBanco</name>
    <message>
        <source>O banco de dados não contém os objetos do módulo de compras.
Peça ao administrador do banco que execute: qalta-db install</source>
        <translation>La base de datos no contiene los objetos del módulo de compras.
Pida al administrador de la base que ejecute: qalta-db install</translation>
    </message>
    <message>
        <source>O banco de dados está na versão %1 e este módulo precisa da versão %2.
Peça ao administrador do banco que execute: qalta-db upgrade</source>
        <translation>La base de datos está en la versión %1 y este módulo necesita la versión %2.
Pida al administrador de la base que ejecute: qalta-db upgrade</translation>
    </message>
    <message>
        <source>O banco de dados está na versão %1, mais nova que a versão %2 deste módulo.
Peça a atualização do módulo (pacote qalta-compras).</source>
        <translation>La base de datos está en la versión %1, más nueva que la versión %2 de este módulo.
Pida la actualización del módulo (paquete qalta-compras).</translation>
    </message>
    <message>
        <source>Os números do período são de um mês anterior e estão sendo lidos pelo caminho lento (mesmos valores, consulta mais demorada). A rotina mensal não está agendada: peça ao administrador do banco que execute qalta-db schedule.</source>
        <translation>Las cifras del período son de un mes anterior y se están leyendo por el camino lento (mismos valores, consulta más lenta). La rutina mensual no está programada: pida al administrador de la base que ejecute qalta-db schedule.</translation>
    </message>
    <message>
        <source>Os números do período ainda não foram atualizados neste mês e estão sendo lidos pelo caminho lento (mesmos valores, consulta mais demorada).</source>
        <translation>Las cifras del período aún no se han actualizado este mes y se están leyendo por el camino lento (mismos valores, consulta más lenta).</translation>
    </message>
    <message>
        <source>A rotina mensal dos números do período não está agendada: a partir do dia 1º eles serão lidos pelo caminho lento. Peça ao administrador do banco que execute qalta-db schedule.</source>
        <translation>La rutina mensual de las cifras del período no está programada: a partir del día 1 se leerán por el camino lento. Pida al administrador de la base que ejecute qalta-db schedule.</translation>
    </message>
</context>
</TS>
