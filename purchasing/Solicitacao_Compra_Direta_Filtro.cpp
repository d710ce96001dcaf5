// The request console's upper half: the filter's code fields with their exit checks and lookups, and the
// material query with the material's details beside the list.

#include "core/Clock.h"
#include "core/Qalta.h"
#include "db/DatabaseError.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "framework/WaitCursor.h"
#include "purchasing/MaterialQuery.h"
#include "purchasing/Relatorio_Observacao_Material.h"
#include "purchasing/Solicitacao_Compra_Direta.h"
#include "purchasing/Solicitacao_Compra_Direta_Observacao.h"
#include "purchasing/Solicitacao_Compra_Direta_p.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressDialog>
#include <memory>
#include <optional>

namespace qalta::purchasing {

using namespace consoleComum;

namespace {

// Finds no row unless a group with the material's group code is active, so a material whose group
// is inactive is answered with "Material inexistente!". The user's right to request purchases is
// not tested here; Edit1Exit asks q_validacao for it afterwards.
const QStringList kMaterialExisteSql = {
    QStringLiteral(
        "SELECT /*PRG# 2075*/ m.nome nome_material, m.codigo_familia, f.nome familia, m.codigo_grupo, "
        "g.nome grupo, g.ativo grupo_ativo FROM QALTA_MAT.FAMILIA F, QALTA_MAT.GRUPO G, "
        "QALTA_MAT.MATERIAL M, QALTA_MAT.GRUPO_USUARIO U  "),
    QStringLiteral(" WHERE G.ATIVO           = 1 "),
    QStringLiteral(" AND M.CODIGO_GRUPO = G.CODIGO_GRUPO "),
    QStringLiteral("   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL "),
};

// SOLICITA_COMPRA is selected rather than filtered on, so that Edit3Exit can tell two refusals
// apart: no row means there is no such active group for the user, and a row with 0 means the user
// lacks the purchase right. The search needs both the family and the group code.
const QStringList kGrupoSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ g.nome, g.ativo, U.SOLICITA_COMPRA FROM QALTA_MAT.GRUPO g, "
                   "QALTA_MAT.GRUPO_USUARIO U "),
    QStringLiteral(" WHERE G.CODIGO_GRUPO    = U.CODIGO_GRUPO    "),
    QStringLiteral("   AND U.USUARIO         = TRIM(SESSION_USER)  "),
    QStringLiteral("   AND G.CODIGO_FAMILIA = U.CODIGO_FAMILIA "),
    QStringLiteral(" AND G.ATIVO           = 1           "),
    QStringLiteral("   AND G.codigo_familia  = :codigo_familia "),
    QStringLiteral("   AND G.codigo_grupo    = :codigo_grupo "),
};

// Unlike kGrupoSql, this one filters on SOLICITA_COMPRA = 1, so the lookup offers only materials
// whose group the connected user may request purchases for.
const QString kPesquisaMaterialSql = QStringLiteral(
    "SELECT /*PRG# 2075*/ M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\" FROM QALTA_MAT.MATERIAL M, "
    "QALTA_MAT.GRUPO G, QALTA_MAT.GRUPO_USUARIO U WHERE M.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND "
    "M.CODIGO_GRUPO = G.CODIGO_GRUPO AND G.CODIGO_GRUPO = U.CODIGO_GRUPO AND M.CODIGO_FAMILIA = "
    "U.CODIGO_FAMILIA AND U.USUARIO = TRIM(SESSION_USER) AND G.ATIVO = 1 AND U.SOLICITA_COMPRA = 1 ORDER BY "
    "M.NOME");

const QString kPesquisaIdentificacaoSql =
    QStringLiteral("SELECT /*PRG# 2075*/ codigo_identificacao \"Código\", Descricao \"Descrição\" FROM "
                   "Qalta_mat.identificacao ORDER BY descricao");

// Lists the families without looking at the user's rights; those are tested in the group and
// material statements.
const QString kPesquisaFamiliaSql = QStringLiteral(
    "SELECT /*PRG# 2075*/ codigo_familia \"Código\", nome \"Nome\" FROM QALTA_MAT.FAMILIA ORDER BY nome");

// The %1 takes the family condition that b_grupoClick builds, or nothing when no family is given.
// In that case the same code and name may come from several families, and DISTINCT folds them into
// one row.
const QString kPesquisaGrupoSql = QStringLiteral(
    "SELECT /*PRG# 2075*/ DISTINCT g.codigo_grupo \"Código\", g.Nome \"Nome\" FROM QALTA_MAT.Grupo g, "
    "qalta_mat.grupo_usuario u WHERE g.codigo_grupo = u.codigo_grupo AND g.codigo_familia = u.codigo_familia "
    "AND U.USUARIO = TRIM(SESSION_USER) AND G.ATIVO = 1 AND U.SOLICITA_COMPRA = 1%1 ORDER BY nome");

// Reads the same view in which Edit4Exit looks up a typed warehouse code, so the list and the
// check draw on the same source.
const QString kPesquisaAlmoxarifadoSql =
    QStringLiteral("SELECT /*PRG# 2075*/ codigo_almoxarifado \"Código\", nome \"Almoxarifado\" FROM "
                   "QALTA_MAT.V_ALMOXARIFADO ORDER BY codigo_almoxarifado");

// Q_MaterialAfterOpen gives these fields the common quantity format. A quantity column added to
// the material statement needs its name here to be shown the same way. Cobertura is absent because
// it is a calculated text, not a number.
const QStringList kCamposQuantidade = {
    QStringLiteral("ESTOQUE_ATUAL"),        QStringLiteral("ESTOQUE_MINIMO"),
    QStringLiteral("ESTOQUE_MAXIMO"),       QStringLiteral("POSICAO"),
    QStringLiteral("MEDIA_CONSUMO"),        QStringLiteral("CONSUMO_PERIODO"),
    QStringLiteral("SUGESTAO_COMPRA"),      QStringLiteral("CONSUMO_MES_ATUAL"),
    QStringLiteral("CONSUMO_MES_ANTERIOR"), QStringLiteral("ENTRADA_MES"),
    QStringLiteral("QUANTIDADE_PENDENTE"),  QStringLiteral("QUANTIDADE_SOLICITACAO"),
    QStringLiteral("CUSTO_MEDIO"),          QStringLiteral("LEAD_TIME"),
    QStringLiteral("OC_PENDENTE"),          QStringLiteral("CONSUMO_RESSUPRIMENTOS"),
    QStringLiteral("DISPONIVEL"),
};

// QT_TRANSLATE_NOOP only marks the text for translation; the translation itself happens at each
// use, in the language active at that moment. The context given to translate() there must match
// the one written here, or the text stays untranslated.
const char* const kMsgMaterialInexistente =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta", "Material inexistente!");
const char* const kMsgSemPermissaoMaterial = QT_TRANSLATE_NOOP(
    "TF_Solicitacao_Compra_Direta",
    "Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão "
    "\"Solicitar Compra\" no cadastro de grupos de Família!");
const char* const kMsgGrupoInexistente =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta", "Grupo inexistente !");
const char* const kMsgSemPermissaoGrupo =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta",
                      "Usuário conectado não tem permissão para solicitar compra deste grupo de família!");
const char* const kMsgAlmoxarifado =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta", "Almoxarifado não cadastrado ou inativo no Sistema!");
const char* const kMsgPeriodoIncorreto =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta", "Período incorreto! ");
const char* const kMsgDataFinal =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta", "A Data Final deve ser maior que a Inicial !");
const char* const kMsgConsultaInterrompida =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta", "Consulta interrompida pelo usuário.");

// The key text of a code typed as a number: the whole number, or empty when the number is not one a
// code can be, which no row has.
QString chaveCodigo(double value) {
    // For example, 12 gives "12", while 12.5 and 3000000000 (above the qint32 limit of 2147483647)
    // give an empty string. Callers must test for empty before using the key.
    const std::optional<qint32> code = db::integerCode(value);
    return code ? QString::number(*code) : QString();
}

} // namespace

// --- lookups -----------------------------------------------------------------------------------------

void TF_Solicitacao_Compra_Direta::executaPesquisa(QLineEdit* field, const QString& sql) {
    field->setFocus();
    const QVariant result = pesquisa(sql);
    // A null answer means nothing was chosen: the field keeps its text and the name beside it
    // stays as it was.
    if (result.isNull() || !result.isValid()) {
        return;
    }
    field->setText(result.toString());
    // Setting the text from code is not leaving the field, so the exit is run explicitly and a
    // chosen code is checked and named just like a typed one.
    saiDoCampoCodigo(field);
}

void TF_Solicitacao_Compra_Direta::b_materialClick() {
    executaPesquisa(ui.Edit1, kPesquisaMaterialSql);
}
void TF_Solicitacao_Compra_Direta::b_identificacaoClick() {
    executaPesquisa(ui.Edit5, kPesquisaIdentificacaoSql);
}
void TF_Solicitacao_Compra_Direta::b_familiaClick() {
    executaPesquisa(ui.Edit2, kPesquisaFamiliaSql);
}
void TF_Solicitacao_Compra_Direta::b_almoxarifadoClick() {
    executaPesquisa(ui.Edit4, kPesquisaAlmoxarifadoSql);
}

void TF_Solicitacao_Compra_Direta::b_grupoClick() {
    // The family enters the text as a whole number formatted here, never as typed. One that no row can
    // have (a fraction, out of range) lists no group, as an unknown family does.
    const double familia = numeroDe(ui.Edit2);
    const QString chave = chaveCodigo(familia);
    // With family 12 the condition is " AND g.codigo_familia = 12"; with 12.5 it compares with
    // NULL, which is never true in SQL, so the list is empty; with 0 there is no condition and the
    // groups of all families are listed.
    const QString filtroFamilia = familia != 0.0 ? QStringLiteral(" AND g.codigo_familia = ") +
                                                       (chave.isEmpty() ? QStringLiteral("NULL") : chave)
                                                 : QString();
    executaPesquisa(ui.Edit3, kPesquisaGrupoSql.arg(filtroFamilia));
}

// --- exit checks -------------------------------------------------------------------------------------

void TF_Solicitacao_Compra_Direta::Edit1Exit() {
    // Zero means no restriction and ends the check at once. Any other code must pass three tests
    // in order: it can be a whole-number key, the material exists, and the user may request it.
    // The name appears only after the last one, so it never stands beside a refused code.
    const double material = numeroDe(ui.Edit1);
    if (material == 0.0) {
        mostraTodos(ui.Label5, QT_TR_NOOP("<Todos>"));
        return;
    }
    const QString codigo = chaveCodigo(material);
    if (codigo.isEmpty()) {
        // No return follows, here or at the other refusals: the steps below count on refuseField
        // leaving by an exception, otherwise the search would run with an empty key.
        refuseField(ui.Edit1,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgMaterialInexistente));
    }
    db::Query existe;
    existe.setSql(kMaterialExisteSql);
    existe.param(QStringLiteral("CODIGO_MATERIAL")).setString(codigo);
    existe.open();
    if (existe.isEmpty()) {
        refuseField(ui.Edit1,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgMaterialInexistente));
    }
    // q_validacao is a member reused at every exit, so the result for the previous material is
    // closed before the new code is set. An empty result is taken as the lack of permission.
    q_validacao.close();
    q_validacao.param(QStringLiteral("cod_material")).setFloat(material);
    q_validacao.open();
    if (q_validacao.isEmpty()) {
        refuseField(ui.Edit1,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgSemPermissaoMaterial));
    }
    mostraNome(ui.Label5, existe.fieldByName(QStringLiteral("nome_material")).asString());
}

// An unknown identification is not refused here, unlike an unknown material or warehouse: a null
// lookup result simply becomes an empty name.
void TF_Solicitacao_Compra_Direta::Edit5Exit() {
    const double identificacao = numeroDe(ui.Edit5);
    if (identificacao == 0.0) {
        mostraTodos(ui.Label18, QT_TR_NOOP("<Todos>"));
        return;
    }
    mostraNome(ui.Label18,
               LookupByCode(QStringLiteral("QALTA_MAT.IDENTIFICACAO"), QStringLiteral("Descricao"),
                            QStringLiteral("codigo_identificacao"), identificacao)
                   .toString());
}

void TF_Solicitacao_Compra_Direta::Edit2Exit() {
    const double familia = numeroDe(ui.Edit2);
    if (familia == 0.0) {
        mostraTodos(ui.Label6, QT_TR_NOOP("<Todas>"));
        return;
    }
    mostraNome(ui.Label6, LookupByCode(QStringLiteral("QALTA_MAT.FAMILIA"), QStringLiteral("Nome"),
                                       QStringLiteral("codigo_familia"), familia)
                              .toString());
    // Any family other than 0 opens the group field and its lookup and takes the user there. The
    // enabling must come before setFocus, because a disabled widget does not accept the focus.
    ui.Edit3->setEnabled(true);
    ui.b_grupo->setEnabled(true);
    ui.Edit3->setFocus();
}

void TF_Solicitacao_Compra_Direta::Edit3Exit() {
    const double codigoGrupo = numeroDe(ui.Edit3);
    if (codigoGrupo == 0.0) {
        mostraTodos(ui.Label7, QT_TR_NOOP("<Todos>"));
        return;
    }
    const QString familia = chaveCodigo(numeroDe(ui.Edit2));
    const QString chaveGrupo = chaveCodigo(codigoGrupo);
    // A code that cannot be a key gets the same message as one the database does not find, and the
    // query is spared.
    if (familia.isEmpty() || chaveGrupo.isEmpty()) {
        refuseField(ui.Edit3,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgGrupoInexistente));
    }
    db::Query grupo;
    grupo.setSql(kGrupoSql);
    grupo.param(QStringLiteral("codigo_familia")).setString(familia);
    grupo.param(QStringLiteral("codigo_grupo")).setString(chaveGrupo);
    grupo.open();
    if (grupo.isEmpty()) {
        refuseField(ui.Edit3,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgGrupoInexistente));
    }
    // A row proves that the user is linked to this active group; a 0 here says that the link does
    // not include requesting purchases, hence the separate message.
    if (grupo.fieldByName(QStringLiteral("SOLICITA_COMPRA")).asInteger() == 0) {
        refuseField(ui.Edit3,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgSemPermissaoGrupo));
    }
    mostraNome(ui.Label7, grupo.fieldByName(QStringLiteral("nome")).asString());
}

void TF_Solicitacao_Compra_Direta::Edit4Exit() {
    const double almoxarifado = numeroDe(ui.Edit4);
    if (almoxarifado == 0.0) {
        mostraTodos(ui.Label8, QT_TR_NOOP("<Todos>"));
        return;
    }
    const QVariant nome = LookupByCode(QStringLiteral("QALTA_MAT.V_ALMOXARIFADO"), QStringLiteral("Nome"),
                                       QStringLiteral("Codigo_almoxarifado"), almoxarifado);
    // The lookup's null result is the sign of a warehouse the view does not have. It is tested on
    // the QVariant, before toString would turn it into an ordinary empty text.
    if (nome.isNull()) {
        showMessage(MessageKind::Error,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgAlmoxarifado),
                    MessageButtons::Ok, {}, this);
        // The rejected code is removed so that it cannot reach the material query later. Abort
        // then leaves the handler before a name is shown.
        ui.Edit4->clear();
        throw Abort{};
    }
    mostraNome(ui.Label8, nome.toString());
}

// The dates can be edited only while the period is ticked. Unticking also clears them, so ticking
// it again starts with empty dates that validaPeriodo refuses until both are filled in.
void TF_Solicitacao_Compra_Direta::CheckBox2Click() {
    const bool periodo = ui.CheckBox2->isChecked();
    ui.DateEdit1->setEnabled(periodo);
    ui.DateEdit2->setEnabled(periodo);
    if (!periodo) {
        ui.DateEdit1->clear();
        ui.DateEdit2->clear();
    }
}

// --- the material query ------------------------------------------------------------------------------

void TF_Solicitacao_Compra_Direta::validaPeriodo() {
    if (!ui.CheckBox2->isChecked()) {
        return;
    }
    // Emptiness is tested first, since the comparison below makes sense only with two dates. The
    // refusal points to the initial date even when only the final one is missing.
    if (ui.DateEdit1->isEmpty() || ui.DateEdit2->isEmpty()) {
        refuseField(ui.DateEdit1,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgPeriodoIncorreto));
    }
    // Equal dates pass and make a period of one day: from the 10th to the 10th is accepted, from
    // the 11th to the 10th is refused at the final date.
    if (ui.DateEdit1->date() > ui.DateEdit2->date()) {
        refuseField(ui.DateEdit2, QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgDataFinal));
    }
}

// Fills a scratch query from the filter on screen without touching the list shown. The text comes
// anew from Q_BacMateriais each time, because the period filter is written into the statement and
// would otherwise remain in later runs. A field whose text is not a number raises an error here,
// which b_executaClick handles.
void TF_Solicitacao_Compra_Direta::montaConsulta(ConsultaMaterial& run) {
    const QDate hoje = Clock::today();
    const JanelaTrimestre janela = janelaTrimestre(hoje);
    run.close();
    run.setSql(Q_BacMateriais.sql());
    if (ui.CheckBox2->isChecked()) {
        ReplaceFilterMarker(run, materialFilterMarker(), materialPeriodFilterSql());
        run.param(QStringLiteral("DATA_INICIAL")).setDate(ui.DateEdit1->date());
        run.param(QStringLiteral("DATA_FINAL")).setDate(ui.DateEdit2->date());
    } else {
        // Without a period the filter text is not inserted, but both parameters still receive a
        // value; today's date fills them.
        run.param(QStringLiteral("DATA_INICIAL")).setDate(hoje);
        run.param(QStringLiteral("DATA_FINAL")).setDate(hoje);
    }
    run.param(QStringLiteral("CODIGO_MATERIAL")).setFloat(numeroDe(ui.Edit1));
    run.param(QStringLiteral("CODIGO_IDENTIFICACAO")).setFloat(numeroDe(ui.Edit5));
    run.param(QStringLiteral("CODIGO_FAMILIA")).setFloat(numeroDe(ui.Edit2));
    run.param(QStringLiteral("CODIGO_GRUPO")).setFloat(numeroDe(ui.Edit3));
    run.param(QStringLiteral("CODIGO_ALMOXARIFADO")).setFloat(numeroDe(ui.Edit4));
    run.param(QStringLiteral("CODIGO_EMPRESA")).setFloat(empresaSelecionada());
    run.param(QStringLiteral("ESTOQUE")).setInteger(ui.CheckBox1->isChecked() ? 1 : 0);
    // The quarter is taken from the same `hoje` as the rest of this run. On 15 March it goes from
    // 1 January to 31 March, whatever the base date is.
    run.param(QStringLiteral("primeira_data")).setDate(janela.primeiraData);
    run.param(QStringLiteral("terceira_data")).setDate(janela.terceiraData);
    const QDate dataBase = ui.DateEdit3->date();
    run.param(QStringLiteral("PARAMETRO_DATA")).setDate(dataBase);
    if (dataBase.isValid()) {
        // The first day of the base date's month: a base date of 17 May gives 1 May. Without a
        // valid base date no such day can be built, so the parameter becomes a null of type date.
        run.param(QStringLiteral("PARAMETRO_ENT_DATA")).setDate(QDate(dataBase.year(), dataBase.month(), 1));
    } else {
        run.param(QStringLiteral("PARAMETRO_ENT_DATA")).setNull(db::FieldType::Date);
    }
    run.param(QStringLiteral("ANO_SOLICITACAO")).setFloat(0);
    run.param(QStringLiteral("NUMERO_SOLICITACAO")).setFloat(0);
    run.param(QStringLiteral("X")).setString(ui.Check_X->isChecked() ? QStringLiteral("X") : QString());
    run.param(QStringLiteral("Y")).setString(ui.Check_Y->isChecked() ? QStringLiteral("Y") : QString());
    run.param(QStringLiteral("Z")).setString(ui.Check_Z->isChecked() ? QStringLiteral("Z") : QString());
}

void TF_Solicitacao_Compra_Direta::abreConsulta(ConsultaMaterial& run) {
    // The statement may take long: the window stays painted, a busy cursor and a progress box with
    // "Cancelar" show, and only that box takes input while the server works.
    framework::WaitCursor cursor;
    // Minimum and maximum both 0 make the bar a busy indicator, since the statement's progress
    // cannot be measured.
    QProgressDialog progresso(
        QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Consultando materiais..."),
        QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Cancelar"), 0, 0, this);
    progresso.setObjectName(QStringLiteral("ProgressoConsulta"));
    progresso.setWindowModality(Qt::WindowModal);
    // A query that ends within 400 ms never shows the box, which avoids a flash at every quick
    // run.
    progresso.setMinimumDuration(400);
    // The box counts its showing time from its first value: without one it waits its default 4 s.
    progresso.setValue(0);
    // Cancelling only asks the run to stop. The outcome arrives as QueryCancelled thrown from
    // open(), which b_executaClick turns into the "Consulta interrompida" message.
    QObject::connect(&progresso, &QProgressDialog::canceled, &run, [&run] { run.cancel(); });
    // Until the box shows, what the user does waits for the statement's end (a click on a field would
    // run its exit check on the busy session); once shown, the window-modal box takes the input, so
    // "Cancelar" works and nothing reaches the console.
    run.setCancellable(true, QEventLoop::ExcludeUserInputEvents);
    // The wait itself leaves user input in the queue, so a click on "Cancelar" is handled only by
    // this processEvents call, which takes all events. It stays idle until the box is visible,
    // because before that the input would go to the console.
    run.setWaitHook([&progresso] {
        if (progresso.isVisible()) {
            QCoreApplication::processEvents();
        }
    });
    // If this throws, hide() below is skipped; the box and the busy cursor are then removed by
    // their destructors on the way out.
    run.open();
    // Closing the box gives the console its activation back now, before the list is taken over.
    progresso.hide();
}

// Runs the filter on a scratch query and replaces the list only on success. A refused period
// leaves the list as it is, and so does a cancelled run; an unreadable code or a database error
// closes it. The period is therefore checked before anything else happens.
void TF_Solicitacao_Compra_Direta::b_executaClick() {
    validaPeriodo();
    ConsultaMaterial run;
    run.setReadOnlyWork(true);
    try {
        montaConsulta(run);
    } catch (...) {
        // A code that is not a number ends the run as it starts: without a list.
        Q_Material.close();
        throw;
    }
    try {
        abreConsulta(run);
    } catch (const db::QueryCancelled&) {
        // Q_Material has not been touched at this point, so the earlier list and its current row
        // are still there after the message.
        showMessage(MessageKind::Plain,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgConsultaInterrompida),
                    MessageButtons::Ok, {}, this);
        throw Abort{};
    } catch (...) {
        // After any other failure the list is closed, so that rows from an earlier filter are not
        // taken for the answer to this one.
        Q_Material.close();
        throw;
    }
    Q_Material.close();
    // Taking over the result signals an open, which is how the new rows get their display formats
    // without the statement running a second time.
    Q_Material.adoptResult(run);
    Limpa_Dados();
    ui.cxGrid1->setFocus();
}

// The formats belong to the fields, and adoptResult brings in those of the new run, so they must
// be set again after every open.
void TF_Solicitacao_Compra_Direta::Q_MaterialAfterOpen() {
    for (const QString& name : kCamposQuantidade) {
        Q_Material.setDisplayFormatOf(name, kFormatoQuantidade);
    }
}

void TF_Solicitacao_Compra_Direta::Q_MaterialCalcFields(db::RecordSet& row) {
    // CONSUMO_MEDIO is a different column from MEDIA_CONSUMO in the quantity list above. With a
    // stock of 100 and an average of 8 the quotient is 12.5, and "12.5Semanas" is cut to the ten
    // characters "12.5Semana" (with the locale's decimal sign).
    const double consumoMedio = row.fieldByName(QStringLiteral("CONSUMO_MEDIO")).asFloat();
    const double estoque = row.fieldByName(QStringLiteral("ESTOQUE_ATUAL")).asFloat();
    row.fieldByName(QStringLiteral("Cobertura")).setString(cobertura(estoque, consumoMedio));
}

// Keeps the observations in step with the list: each move to another row closes the query, sets
// that row's material and opens it again.
void TF_Solicitacao_Compra_Direta::Q_MaterialAfterScroll() {
    Q_Observacao_Material.close();
    Q_Observacao_Material.param(QStringLiteral("codigo_material"))
        .setFloat(Q_Material.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat());
    Q_Observacao_Material.param(QStringLiteral("todas")).setString(QStringLiteral("N"));
    Q_Observacao_Material.open();
}

void TF_Solicitacao_Compra_Direta::SpeedButton1Click() {
    auto* dialogo =
        new TF_Solicitacao_Compra_Direta_Observacao(Q_Observacao_Material, *ppReport1_, qApp->activeWindow());
    // Frees the dialog on every way out, also when the query below fails to open. Having a parent
    // does no harm: a deleted Qt object removes itself from its parent, so it is not deleted
    // twice.
    std::unique_ptr<TF_Solicitacao_Compra_Direta_Observacao> libera(dialogo);
    // The dialog works on the console's own observation query, not a copy. It is reopened here for
    // the current material with `todas` set to "S", where scrolling uses "N", and must be open
    // before the dialog is shown.
    Q_Observacao_Material.close();
    Q_Observacao_Material.param(QStringLiteral("codigo_material"))
        .setFloat(Q_Material.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat());
    Q_Observacao_Material.param(QStringLiteral("todas")).setString(QStringLiteral("S"));
    Q_Observacao_Material.open();
    dialogo->mostra();
}

} // namespace qalta::purchasing
