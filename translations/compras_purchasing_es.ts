<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>DateEdit</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; no es una fecha válida</translation>
    </message>
</context>
<context>
    <name>InclusaoDeMarcados</name>
    <message>
        <source>material bloqueado</source>
        <translation>material bloqueado</translation>
    </message>
    <message>
        <source>não liberado para compra</source>
        <translation>no liberado para compra</translation>
    </message>
    <message>
        <source>a identificação não permite a compra</source>
        <translation>la identificación no permite la compra</translation>
    </message>
    <message>
        <source>pulado pelo usuário</source>
        <translation>omitido por el usuario</translation>
    </message>
    <message>
        <source>inclusão parada pelo usuário</source>
        <translation>inclusión detenida por el usuario</translation>
    </message>
    <message>
        <source>inclusão interrompida por um erro</source>
        <translation>inclusión interrumpida por un error</translation>
    </message>
    <message>
        <source>Linhas adicionadas: %1.</source>
        <translation>Líneas agregadas: %1.</translation>
    </message>
    <message>
        <source>Materiais sem linha:</source>
        <translation>Materiales sin línea:</translation>
    </message>
</context>
<context>
    <name>MaterialGridModel</name>
    <message>
        <source>Média %1 × Lead Time %2 / 30</source>
        <translation>Promedio %1 × Plazo de entrega %2 / 30</translation>
    </message>
    <message>
        <source>
Já solicitado e pendente: %1 — não descontado da sugestão</source>
        <translation>
Ya solicitado y pendiente: %1 — no descontado de la sugerencia</translation>
    </message>
    <message>
        <source>Consumo Ressuprimentos %1 = %2</source>
        <translation>Consumo en reposición %1 = %2</translation>
    </message>
    <message>
        <source>Disponível %1 = Saldo %2 + OC pendente %3 %4 %5</source>
        <translation>Disponible %1 = Existencia %2 + OC pendiente %3 %4 %5</translation>
    </message>
    <message>
        <source>Sugestão %1: material sem Estoque Mínimo</source>
        <translation>Sugerencia %1: material sin Stock Mínimo</translation>
    </message>
    <message>
        <source>Sugestão %1 = Máximo %2 %3 Disponível %4 (Disponível abaixo do Mínimo %5)</source>
        <translation>Sugerencia %1 = Máximo %2 %3 Disponible %4 (Disponible por debajo del Mínimo %5)</translation>
    </message>
    <message>
        <source>Sugestão %1: Disponível %2 não está abaixo do Mínimo %3</source>
        <translation>Sugerencia %1: Disponible %2 no está por debajo del Mínimo %3</translation>
    </message>
</context>
<context>
    <name>Module</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha y hora del servidor son muy diferentes de las de este equipo.</translation>
    </message>
</context>
<context>
    <name>TF_Detalhe_Solicitacao_Direta</name>
    <message>
        <source>Detalhe Solicitacao Compra</source>
        <translation>Detalle Solicitud de Compra</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación Directa</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Familia</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Prev. Entrega</source>
        <translation>Fecha Entrega</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Orden Servicio</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Uso Interno</translation>
    </message>
    <message>
        <source>Prioridade de Compra?</source>
        <translation>¿Compra Prioritaria?</translation>
    </message>
    <message>
        <source>Verba Orçamentária</source>
        <translation>Partida Presupuestaria</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Partida</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Centro Costo</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumo</translation>
    </message>
    <message>
        <source>Mês atual</source>
        <translation>Mes actual</translation>
    </message>
    <message>
        <source>Mês anterior</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Consumo Médio</source>
        <translation>Promedio</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Solicitudes Pendientes</translation>
    </message>
    <message>
        <source>Ordens Pendentes</source>
        <translation>Órdenes Pendientes</translation>
    </message>
    <message>
        <source>Preço da última compra</source>
        <translation>Precio última compra</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar esta tela</source>
        <translation>Cerrar esta pantalla</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Material imcompatível com o tipo de solicitação<byte value="xd"/>Para o tipo de soliticação:<byte value="xd"/>1) ESTOQUE: somente serão aceitos materiais de estoque<byte value="xd"/>2) APLICAÇÃO DIRETA: somente materiais &quot;marcados&quot; no cadastro como aplicação direta</source>
        <translation>Material incompatible con el tipo de solicitud<byte value="xd"/>Para el tipo de solicitud:<byte value="xd"/>1) STOCK: solo se aceptan materiales de stock<byte value="xd"/>2) APLICACIÓN DIRECTA: solo materiales &quot;marcados&quot; en el registro como aplicación directa</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>ATENCIÓN: Según la identificación de este material, no está liberado para compra ! </translation>
    </message>
    <message>
        <source>É necessario digitar a quantidade !</source>
        <translation>Es necesario ingresar la cantidad !</translation>
    </message>
    <message>
        <source>Quantidade inválida: o máximo é 99.999.999.999,9999 !</source>
        <translation>Cantidad inválida: el máximo es 99.999.999.999,9999 !</translation>
    </message>
    <message>
        <source>Almoxarifado não pertence a empresa selecionada!</source>
        <translation>El almacén no pertenece a la empresa seleccionada!</translation>
    </message>
    <message>
        <source>Código de almoxarifado inválido! Informe o número do almoxarifado, sem letras nem sinais.</source>
        <translation>Código de almacén inválido! Ingrese el número del almacén, sin letras ni signos.</translation>
    </message>
    <message>
        <source>Ordem de Serviço Inexistente ou Encerrada!</source>
        <translation>Orden de Servicio Inexistente o Cerrada!</translation>
    </message>
    <message>
        <source>Conta contábil inexistente !</source>
        <translation>Cuenta contable inexistente !</translation>
    </message>
    <message>
        <source>Empenho Inexistente !</source>
        <translation>Partida Inexistente !</translation>
    </message>
    <message>
        <source>Empenho Desativado!!</source>
        <translation>Partida Desactivada!!</translation>
    </message>
    <message>
        <source>O número de solicitação %1/%2 já pertence a outra solicitação de compra. Nada foi gravado nem alterado. Remova esta linha e adicione o material novamente para obter um novo número.</source>
        <translation>El número de solicitud %1/%2 ya pertenece a otra solicitud de compra. No se guardó ni modificó nada. Elimine esta línea y agregue el material de nuevo para obtener un número nuevo.</translation>
    </message>
    <message>
        <source>Conta contábil inválida para esta empresa</source>
        <translation>Cuenta contable inválida para esta empresa</translation>
    </message>
    <message>
        <source>Código conta contábil informado não existe</source>
        <translation>El código de cuenta contable ingresado no existe</translation>
    </message>
    <message>
        <source>Objeto de Custo Inexistente !</source>
        <translation>Centro de Costo Inexistente !</translation>
    </message>
    <message>
        <source>Objeto de Custo não esta Ativo!!</source>
        <translation>Centro de Costo no está Activo!!</translation>
    </message>
    <message>
        <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
        <translation>Centro de Costo no permitido para esta Cuenta Contable! Verificar Tabla de Prorrateo! </translation>
    </message>
    <message>
        <source>Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>Cuenta Contable inválida, no pertenece a la empresa o no es visible en el Módulo Financiero! Es necesario configurarla en el registro del Plan de Cuentas! </translation>
    </message>
    <message>
        <source>Já existem Solicitações de Compra/Ordens de Compra pendentes deste material. Realmente deseja continuar? </source>
        <translation>Ya existen Solicitudes de Compra/Órdenes de Compra pendientes de este material. ¿Realmente desea continuar? </translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea guardar el registro?</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cta. Contable</translation>
    </message>
    <message>
        <source>Conta contábil inválida para o material informado (Material: %1).<byte value="xd"/>Só serão permitidas o uso das contas contábeis configuradas na aba &quot;Consumo&quot; do cadastro do grupo deste material(Grupo: %2).</source>
        <translation>Cuenta contable inválida para el material ingresado (Material: %1).<byte value="xd"/>Solo se permite usar las cuentas contables configuradas en la pestaña &quot;Consumo&quot; del registro del grupo de este material(Grupo: %2).</translation>
    </message>
    <message>
        <source>Linha de estoque: a conta de estoque do grupo do material, gravada com a linha</source>
        <translation>Línea de stock: la cuenta de stock del grupo del material, grabada con la línea</translation>
    </message>
    <message>
        <source>Linha de estoque: o objeto de custo do almoxarifado, gravado com a linha</source>
        <translation>Línea de stock: el centro de costo del almacén, grabado con la línea</translation>
    </message>
    <message>
        <source>Restam %1</source>
        <translation>Quedan %1</translation>
    </message>
    <message>
        <source>%1 (conta do grupo)</source>
        <translation>%1 (cuenta del grupo)</translation>
    </message>
    <message>
        <source>%1 (do almoxarifado)</source>
        <translation>%1 (del almacén)</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 foi gravada; a conexão caiu depois da gravação.</source>
        <translation>La solicitud %1/%2 fue grabada; la conexión se cayó después de la grabación.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 não foi gravada: a conexão com o banco de dados caiu antes de a gravação terminar. Nada foi alterado; grave novamente.</source>
        <translation>La solicitud %1/%2 no fue grabada: la conexión con la base de datos se cayó antes de que terminara la grabación. No se modificó nada; grabe nuevamente.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu durante a gravação da solicitação %1/%2 e ainda não se sabe se ela foi gravada. Isso será verificado quando a conexão voltar, antes de gravar de novo.</source>
        <translation>La conexión con la base de datos se cayó durante la grabación de la solicitud %1/%2 y todavía no se sabe si fue grabada. Se verificará cuando vuelva la conexión, antes de grabar de nuevo.</translation>
    </message>
    <message>
        <source>A linha deste material não foi gravada.
Pular este material e seguir com o próximo marcado, ou parar aqui?</source>
        <translation>La línea de este material no se guardó.
¿Omitir este material y seguir con el próximo marcado, o detenerse aquí?</translation>
    </message>
    <message>
        <source>&amp;Pular material</source>
        <translation>&amp;Omitir material</translation>
    </message>
    <message>
        <source>Pa&amp;rar aqui</source>
        <translation>&amp;Detenerse aquí</translation>
    </message>
    <message>
        <source>Histórico de consumo</source>
        <translation>Historial de consumo</translation>
    </message>
</context>
<context>
    <name>TF_Historico_Consumo</name>
    <message>
        <source>Histórico de consumo</source>
        <translation>Historial de consumo</translation>
    </message>
    <message>
        <source>Grava os valores mês a mês em uma planilha</source>
        <translation>Graba los valores mes a mes en una planilla</translation>
    </message>
    <message>
        <source>E&amp;xportar…</source>
        <translation>E&amp;xportar…</translation>
    </message>
    <message>
        <source>Imprime o gráfico e os valores</source>
        <translation>Imprime el gráfico y los valores</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Sugestão de compra atual</source>
        <translation>Sugerencia de compra actual</translation>
    </message>
    <message>
        <source>Entradas</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Saídas</source>
        <translation>Salidas</translation>
    </message>
    <message>
        <source>Média trimestral</source>
        <translation>Promedio trimestral</translation>
    </message>
    <message>
        <source>Estoque no fim do mês</source>
        <translation>Stock al fin del mes</translation>
    </message>
    <message>
        <source>Estoque mínimo</source>
        <translation>Stock mínimo</translation>
    </message>
    <message>
        <source>Estoque máximo</source>
        <translation>Stock máximo</translation>
    </message>
    <message>
        <source>Mês</source>
        <translation>Mes</translation>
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
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>O material não está na lista da consulta: sem sugestão calculada.</source>
        <translation>El material no está en la lista de la consulta: sin sugerencia calculada.</translation>
    </message>
    <message>
        <source>Empresa: %1     Almoxarifado: %2</source>
        <translation>Empresa: %1     Almacén: %2</translation>
    </message>
</context>
<context>
    <name>TF_Solicitacao_Compra_Direta</name>
    <message>
        <source>Solicitação de Compra por Consumo e Período</source>
        <translation>Solicitud de Compra por Consumo y Período</translation>
    </message>
    <message>
        <source>Exibe filtro para relatório</source>
        <translation>Muestra el filtro del informe</translation>
    </message>
    <message>
        <source>&amp;Relatório</source>
        <translation>&amp;Informe</translation>
    </message>
    <message>
        <source>Imprime Resumo</source>
        <translation>Imprime Resumen</translation>
    </message>
    <message>
        <source>&amp;Imprime Resumo</source>
        <translation>Imprime Res&amp;umen</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Ca&amp;ncela</source>
        <translation>Ca&amp;ncelar</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Identificação</source>
        <translation>Identificación</translation>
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
        <source>Critérios de Seleção: </source>
        <translation>Criterios de Selección: </translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Materiais que atingiram estoque mínimo</source>
        <translation>Materiales que alcanzaron el stock mínimo</translation>
    </message>
    <message>
        <source> Classificação XYZ </source>
        <translation> Clasificación XYZ </translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Fecha Base</translation>
    </message>
    <message>
        <source>Executa a consulta</source>
        <translation>Ejecuta la consulta</translation>
    </message>
    <message>
        <source>Materiais</source>
        <translation>Materiales</translation>
    </message>
    <message>
        <source>Detalhes do Material:</source>
        <translation>Detalles del Material:</translation>
    </message>
    <message>
        <source>Consumo Mês Anterior</source>
        <translation>Consumo Mes Anterior</translation>
    </message>
    <message>
        <source>Custo Médio</source>
        <translation>Costo Promedio</translation>
    </message>
    <message>
        <source>Ordem Compra Pendente</source>
        <translation>OC Pendiente</translation>
    </message>
    <message>
        <source>Solicitação Pendente</source>
        <translation>Solicitud Pendiente</translation>
    </message>
    <message>
        <source>Estoque Máximo</source>
        <translation>Stock Máximo</translation>
    </message>
    <message>
        <source>Entradas no Mês</source>
        <translation>Entradas del Mes</translation>
    </message>
    <message>
        <source>Cobetura</source>
        <translation>Cobertura</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>S&amp;elecionar tudo</source>
        <translation>S&amp;eleccionar todo</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>Eli&amp;mina</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>A&amp;ltera</source>
        <translation>Mo&amp;difica</translation>
    </message>
    <message>
        <source>&amp;Todas OBS</source>
        <translation>&amp;Todas OBS</translation>
    </message>
    <message>
        <source>S&amp;olicitação de Compra</source>
        <translation>S&amp;olicitud de Compra</translation>
    </message>
    <message>
        <source>ATENÇÃO: A empresa conectada é ZERO, mude a conexão para <byte value="xd"/>
acessar os dados !</source>
        <translation>ATENCIÓN: La empresa conectada es CERO, cambie la conexión para <byte value="xd"/>
acceder a los datos !</translation>
    </message>
    <message>
        <source>Material inexistente!</source>
        <translation>Material inexistente!</translation>
    </message>
    <message>
        <source>Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão &quot;Solicitar Compra&quot; no cadastro de grupos de Família!</source>
        <translation>El usuario conectado no tiene permiso para solicitar compra de este Material. Verificar el permiso &quot;Solicitar Compra&quot; en el registro de grupos de Familia!</translation>
    </message>
    <message>
        <source>Grupo inexistente !</source>
        <translation>Grupo inexistente !</translation>
    </message>
    <message>
        <source>Usuário conectado não tem permissão para solicitar compra deste grupo de família!</source>
        <translation>El usuario conectado no tiene permiso para solicitar compra de este grupo de familia!</translation>
    </message>
    <message>
        <source>Almoxarifado não cadastrado ou inativo no Sistema!</source>
        <translation>Almacén no registrado o inactivo en el Sistema!</translation>
    </message>
    <message>
        <source>Período incorreto! </source>
        <translation>Período incorrecto! </translation>
    </message>
    <message>
        <source>A Data Final deve ser maior que a Inicial !</source>
        <translation>La Fecha Final debe ser mayor que la Inicial !</translation>
    </message>
    <message>
        <source>Não é possível realizar esta operação com um material bloqueado !</source>
        <translation>No es posible realizar esta operación con un material bloqueado !</translation>
    </message>
    <message>
        <source>ATENÇÃO: Este material não está liberado para compra.<byte value="xd"/>Por favor entre em contato com o Departamento de Compras.</source>
        <translation>ATENCIÓN: Este material no está liberado para compra.<byte value="xd"/>Por favor póngase en contacto con el Departamento de Compras.</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>ATENCIÓN: Según la identificación de este material, no está liberado para compra ! </translation>
    </message>
    <message>
        <source>Operação cancelada !</source>
        <translation>Operación cancelada !</translation>
    </message>
    <message>
        <source>Consulta interrompida pelo usuário.</source>
        <translation>Consulta interrumpida por el usuario.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor de ponto flutuante válido</source>
        <translation>&apos;%1&apos; no es un valor de punto flotante válido</translation>
    </message>
    <message>
        <source>0 Semanas</source>
        <translation>0 Semanas</translation>
    </message>
    <message>
        <source>Semanas</source>
        <translation>Semanas</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Unid</source>
        <translation>Unid</translation>
    </message>
    <message>
        <source>Mês Atual</source>
        <translation>Este Mes</translation>
    </message>
    <message>
        <source>Posição</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>XYZ</source>
        <translation>XYZ</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <source>Lead Time</source>
        <translation>Plazo Entr.</translation>
    </message>
    <message>
        <source>Média Trimestre</source>
        <translation>Prom. Trimestre</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Consumo Ressuprimentos</source>
        <translation>Consumo Reposición</translation>
    </message>
    <message>
        <source>Disponível</source>
        <translation>Disponible</translation>
    </message>
    <message>
        <source>Sugestão</source>
        <translation>Sugerido</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Estoque Atual</source>
        <translation>Stock Actual</translation>
    </message>
    <message>
        <source>Consumo Trimestral</source>
        <translation>Consumo Trimestral</translation>
    </message>
    <message>
        <source>Sugestão Compra</source>
        <translation>Cant. Sugerida</translation>
    </message>
    <message>
        <source>Deseja excluir o registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <source>Sair da tela</source>
        <translation>Salir de la pantalla</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Consultando materiais...</source>
        <translation>Consultando materiales...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>É necessário selecionar as solicitações !</source>
        <translation>Es necesario seleccionar las solicitudes !</translation>
    </message>
    <message>
        <source>Marcar com sugestão</source>
        <translation>Marcar los que tienen sugerencia</translation>
    </message>
    <message>
        <source>Adicionar marcados</source>
        <translation>Agregar marcados</translation>
    </message>
    <message>
        <source>Histórico de consumo</source>
        <translation>Historial de consumo</translation>
    </message>
</context>
<context>
    <name>TF_Solicitacao_Compra_Direta_Observacao</name>
    <message>
        <source>Observação de Material</source>
        <translation>Observación de Material</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
<context>
    <name>TF_SolicitacoesPendentes</name>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Solicitudes Pendientes</translation>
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
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
</context>
<context>
    <name>VinculoCampos</name>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; no es un valor numérico válido</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido</source>
        <translation>&apos;%1&apos; no es un número entero válido</translation>
    </message>
</context>
</TS>
