/*
 * Lets the user filter purchase requests and shows or prints them as a report. Six code fields, a
 * period and radio choices make up the filter. Leaving a code field runs its check, which puts a
 * name, or the word for "all", in the label beside it, and a lookup writes its answer into the
 * field and runs that same check. Previewing first stops on a refused field, then validates the
 * period, copies one of three template statements into Q_Solicitacao, binds the filters and opens
 * it, and only then builds the report on that query. A filter code of 0 means no restriction in
 * each template.
 */
#include "purchasing/Rel_Solicitacao_Material_Compra.h"

#include "core/Qalta.h"
#include "framework/Component.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/PesquisaGlobal5Report.h"
#include "framework/Shared.h"
#include "framework/SqlText.h"
#include "printing/NumEdit.h"
#include "purchasing/Relatorio_Solicitacao_Material_Compra.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace qalta::purchasing {

namespace {

// --- template statements -----------------------------------------------------------------------------
// The stock at a warehouse is an outer join: a material without stock rows still lists under the
// warehouse of its own register.

QStringList processoDeCompra(const QString& anoProcesso, const QString& numeroProcesso) {
    // The two conditions passed in are the whole difference between the requests with a purchase
    // process and those without. DISTINCT matters because the join to ESTOQUE repeats a request
    // for each stock row of its material: three warehouses give three equal rows, which collapse
    // into one since no ESTOQUE column is selected. VALOR_UNITARIO is the result of CUSTO_MEDIO
    // times the quantity, so 2.50 for a quantity of 4 gives 10.00.
    return {
        QStringLiteral("SELECT DISTINCT SOLICITACAO_COMPRA.DATA, SOLICITACAO_COMPRA.NUMERO_SOLICITACAO, "
                       "SOLICITACAO_COMPRA.CODIGO_MATERIAL,"),
        QStringLiteral(
            "       SOLICITACAO_COMPRA.QUANTIDADE, SOLICITACAO_COMPRA.PREVISAO_ENTREGA PRAZO_ENTREGA,"),
        QStringLiteral("       FUNCIONARIO.NOME SOLICITANTE, MATERIAL.NOME MATERIAL, "
                       "SOLICITACAO_COMPRA.CODIGO_EMPRESA,"),
        QStringLiteral(
            "       ((SELECT v FROM QALTA_MAT.CUSTO_MEDIO(SOLICITACAO_COMPRA.CODIGO_MATERIAL, "
            "localtimestamp, "
            "SOLICITACAO_COMPRA.CODIGO_EMPRESA) v) * SOLICITACAO_COMPRA.QUANTIDADE) VALOR_UNITARIO"),
        QStringLiteral("FROM QALTA_MAT.SOLICITACAO_COMPRA LEFT JOIN QALTA_MAT.ESTOQUE"),
        QStringLiteral(
            "       ON SOLICITACAO_COMPRA.CODIGO_MATERIAL = ESTOQUE.CODIGO_MATERIAL, QALTA_RH.FUNCIONARIO,"),
        QStringLiteral("     QALTA_MAT.MATERIAL"),
        QStringLiteral("WHERE SOLICITACAO_COMPRA.CODIGO_FUNCIONARIO = FUNCIONARIO.CODIGO_FUNCIONARIO"),
        QStringLiteral("AND SOLICITACAO_COMPRA.CODIGO_MATERIAL = MATERIAL.CODIGO_MATERIAL"),
        QStringLiteral("AND ") + anoProcesso,
        QStringLiteral("AND ") + numeroProcesso,
        QStringLiteral(
            "AND (((:funcionario <> 0) AND (SOLICITACAO_COMPRA.CODIGO_FUNCIONARIO=:funcionario)) OR "
            "((:funcionario = 0) AND (SOLICITACAO_COMPRA.CODIGO_FUNCIONARIO <> 0)))"),
        QStringLiteral("AND (((:material <> 0) AND (SOLICITACAO_COMPRA.CODIGO_MATERIAL=:material)) OR "
                       "((:material = 0) AND (SOLICITACAO_COMPRA.CODIGO_MATERIAL <> 0)))"),
        QStringLiteral(
            "AND (((:codigo_empresa <> 0) AND (SOLICITACAO_COMPRA.CODIGO_EMPRESA=:codigo_empresa)) OR "
            "((:codigo_empresa = 0) AND (SOLICITACAO_COMPRA.CODIGO_EMPRESA <> 0)))"),
        QStringLiteral("AND SOLICITACAO_COMPRA.DATA BETWEEN :data_inicial AND :data_final"),
        QStringLiteral(
            "AND COALESCE(ESTOQUE.CODIGO_ALMOXARIFADO,MATERIAL.CODIGO_ALMOXARIFADO) = CASE :ALMOXARIFADO "
            "WHEN 0 THEN COALESCE(ESTOQUE.CODIGO_ALMOXARIFADO,MATERIAL.CODIGO_ALMOXARIFADO) ELSE "
            ":ALMOXARIFADO END"),
        QStringLiteral(
            "AND MATERIAL.CODIGO_FAMILIA = CASE :CODIGO_FAMILIA WHEN 0 THEN MATERIAL.CODIGO_FAMILIA ELSE "
            ":CODIGO_FAMILIA END"),
        QStringLiteral(
            "AND MATERIAL.CODIGO_GRUPO = CASE :CODIGO_GRUPO WHEN 0 THEN MATERIAL.CODIGO_GRUPO ELSE "
            ":CODIGO_GRUPO END"),
        QStringLiteral("AND qalta.permissao_empresa(SOLICITACAO_COMPRA.CODIGO_EMPRESA) = 1"),
        QStringLiteral("ORDER BY FUNCIONARIO.NOME, MATERIAL.NOME, SOLICITACAO_COMPRA.DATA"),
    };
}

// Selects by whether DATA_BAIXA is filled: BAIXADA 'S' wants it set, 'N' wants it null, and
// another value returns no row. The output columns carry the same names as those of
// processoDeCompra, so one report can read either result, but the employee and material parameters
// are named differently, and preparaConsulta binds them separately. The first line is an SQL
// comment that ends at its line break, so the lines must not be joined into one.
const QStringList kVirtualSql = {
    QStringLiteral("--virtual"),
    QStringLiteral("SELECT DISTINCT S.DATA, S.NUMERO_SOLICITACAO, S.CODIGO_MATERIAL, S.QUANTIDADE, "
                   "S.PREVISAO_ENTREGA PRAZO_ENTREGA,"),
    QStringLiteral("       F.NOME SOLICITANTE, M.NOME MATERIAL, S.CODIGO_EMPRESA,"),
    QStringLiteral("       ((SELECT v FROM QALTA_MAT.CUSTO_MEDIO(S.CODIGO_MATERIAL, localtimestamp, "
                   "S.CODIGO_EMPRESA) v) "
                   "* S.QUANTIDADE) VALOR_UNITARIO"),
    QStringLiteral("FROM QALTA_MAT.SOLICITACAO_COMPRA S LEFT JOIN QALTA_MAT.ESTOQUE E"),
    QStringLiteral("       ON S.CODIGO_MATERIAL    = E.CODIGO_MATERIAL, QALTA_RH.FUNCIONARIO F,"),
    QStringLiteral("     QALTA_MAT.MATERIAL M"),
    QStringLiteral("WHERE S.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO"),
    QStringLiteral("AND S.CODIGO_MATERIAL    = M.CODIGO_MATERIAL"),
    QStringLiteral(
        "AND S.CODIGO_FUNCIONARIO  = CASE :CODIGO_FUNCIONARIO WHEN 0 THEN S.CODIGO_FUNCIONARIO ELSE "
        ":CODIGO_FUNCIONARIO END"),
    QStringLiteral("AND S.CODIGO_MATERIAL     = CASE :CODIGO_MATERIAL WHEN 0 THEN S.CODIGO_MATERIAL ELSE "
                   ":CODIGO_MATERIAL END"),
    QStringLiteral("AND S.CODIGO_EMPRESA      = CASE :codigo_empresa WHEN 0 THEN S.CODIGO_EMPRESA ELSE "
                   ":codigo_empresa END"),
    QStringLiteral("AND S.DATA BETWEEN :data_inicial AND :data_final"),
    QStringLiteral(
        "AND COALESCE(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO) = CASE :ALMOXARIFADO WHEN 0 THEN "
        "COALESCE(E.CODIGO_ALMOXARIFADO,M.CODIGO_ALMOXARIFADO) ELSE :ALMOXARIFADO END"),
    QStringLiteral(
        "AND M.CODIGO_FAMILIA = CASE :CODIGO_FAMILIA WHEN 0 THEN M.CODIGO_FAMILIA ELSE :CODIGO_FAMILIA END"),
    QStringLiteral(
        "AND M.CODIGO_GRUPO = CASE :CODIGO_GRUPO WHEN 0 THEN M.CODIGO_GRUPO ELSE :CODIGO_GRUPO END"),
    QStringLiteral(
        "AND ((:BAIXADA = 'S' AND (DATA_BAIXA IS NOT NULL)) OR (:BAIXADA = 'N' AND (DATA_BAIXA IS NULL)))"),
    QStringLiteral("AND qalta.permissao_empresa(S.CODIGO_EMPRESA) = 1"),
    QStringLiteral("ORDER BY F.NOME, M.NOME, S.DATA"),
};

// --- lookup statements -------------------------------------------------------------------------------

const QStringList kPesquisaSolicitanteSql = {
    QStringLiteral("Select nome \"Funcionário\", codigo_funcionario \"Código\" From Qalta_RH.Funcionario"),
    QStringLiteral("Where nome like :WordSearch"),
};
// The code is the second column, which is why the click handler asks for result field 2;
// reordering the columns means changing that number too.
const QStringList kPesquisaMaterialSql = {
    QStringLiteral("Select nome \"Material\", codigo_material \"Código\" From Qalta_MAT.Material"),
    QStringLiteral("Where nome like :WordSearch"),
};
// Lists only companies that permissao_empresa grants, the same test the report statements apply to
// each request.
const QString kPesquisaEmpresaSql = QStringLiteral(
    "select codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from qalta_fis.empresa  "
    "where qalta.permissao_empresa(empresa.codigo_empresa) = 1 ");
// The code must stay the first column: b_almoxarifadoClick takes the first value of the chosen
// row.
const QString kPesquisaAlmoxarifadoSql =
    QStringLiteral("select codigo_almoxarifado \"Código\", nome \"Almoxarifado\" , ativo from "
                   "QALTA_MAT.ALMOXARIFADO order by nome");
const QString kPesquisaFamiliaSql =
    QStringLiteral("select codigo_familia \"Código\", nome \"Nome\" from QALTA_MAT.FAMILIA order by nome");
// %1: the family as a number formatted here, never as typed.
const QString kPesquisaGrupoSql = QStringLiteral(
    "select distinct codigo_grupo \"Código\", Nome \"Nome\" from QALTA_MAT.Grupo where codigo_familia "
    "= CASE %1 WHEN 0 THEN codigo_familia ELSE %1 END order by nome");

// --- messages ----------------------------------------------------------------------------------------

// Source texts; texto() gives them in the current language, in the context of the dialog's form.
constexpr const char* kTodos = QT_TRANSLATE_NOOP("TF_Rel_Solicitacao_Material_Compra", "<TODOS>");
// Feminine form, used for the family label; the other labels use kTodos.
constexpr const char* kTodas = QT_TRANSLATE_NOOP("TF_Rel_Solicitacao_Material_Compra", "<TODAS>");
constexpr const char* kMsgSolicitante =
    QT_TRANSLATE_NOOP("TF_Rel_Solicitacao_Material_Compra", "Solicitante Inválido !");
constexpr const char* kMsgMaterial =
    QT_TRANSLATE_NOOP("TF_Rel_Solicitacao_Material_Compra", "Material Inválido !");
constexpr const char* kMsgEmpresa =
    QT_TRANSLATE_NOOP("TF_Rel_Solicitacao_Material_Compra", "Empresa Inválida !");
constexpr const char* kMsgAlmoxarifado =
    QT_TRANSLATE_NOOP("TF_Rel_Solicitacao_Material_Compra", "Almoxarifado Inválido !");
constexpr const char* kMsgFamilia =
    QT_TRANSLATE_NOOP("TF_Rel_Solicitacao_Material_Compra", "Família Inválida !");
constexpr const char* kMsgGrupo = QT_TRANSLATE_NOOP("TF_Rel_Solicitacao_Material_Compra", "Grupo Inválido !");
constexpr const char* kMsgDatas =
    QT_TRANSLATE_NOOP("TF_Rel_Solicitacao_Material_Compra", "Data(s) Inválidas !");
constexpr const char* kMsgPeriodo = QT_TRANSLATE_NOOP("TF_Rel_Solicitacao_Material_Compra",
                                                      "Data Inicial não pode ser maior que Data Final !");
// %1 receives the text exactly as it stands in the field, before trimming.
constexpr const char* kMsgInteiro =
    QT_TRANSLATE_NOOP("TF_Rel_Solicitacao_Material_Compra", "'%1' não é um valor inteiro válido");
// Thrown as an exception when the shared search dialog has not been created.
constexpr const char* kMsgSemPesquisa =
    QT_TRANSLATE_NOOP("TF_Rel_Solicitacao_Material_Compra", "A janela de pesquisa não está disponível");

// Translates at each call, so a change of language shows the next time a text is asked for. The
// context must equal the one in the QT_TRANSLATE_NOOP marks above, or the lookup finds nothing and
// the Portuguese source comes back.
QString texto(const char* source) {
    return QCoreApplication::translate("TF_Rel_Solicitacao_Material_Compra", source);
}

// --- helpers -----------------------------------------------------------------------------------------

// A code field's text as an integer, 0 when empty; any other text is a conversion error.
int inteiroDe(const printing::TNumEdit* field) {
    const QString text = field->text().trimmed();
    // Empty becomes 0, the value the statements read as "all".
    if (text.isEmpty()) {
        return 0;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt fails on a number too large for an int as well as on letters: "12" gives 12, while
    // "12a" and "3000000000" both end here.
    if (!ok) {
        throw std::invalid_argument(texto(kMsgInteiro).arg(field->text()).toStdString());
    }
    return value;
}

// The position in this list is the item index used below, so the meaning of 0 and 1 depends on the
// order in which the form adds its buttons. Nested boxes are left out, since only direct children
// count.
QList<QRadioButton*> itens(const QGroupBox* group) {
    return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

// The chosen item of a radio group, -1 for none.
int itemIndex(const QGroupBox* group) {
    const QList<QRadioButton*> buttons = itens(group);
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) {
            return i;
        }
    }
    return -1;
}

// Chooses an item; -1 clears the choice (which exclusive buttons do not allow by themselves).
void setItemIndex(QGroupBox* group, int index) {
    const QList<QRadioButton*> buttons = itens(group);
    for (int i = 0; i < buttons.size(); ++i) {
        // Qt keeps the checked button of an exclusive set checked, so exclusivity is lifted around
        // each change. With button 1 checked and index 0 asked for, button 0 is checked first
        // without clearing button 1, which is then unchecked on its own turn; at the end just one
        // is checked, or none for -1.
        buttons[i]->setAutoExclusive(false);
        buttons[i]->setChecked(i == index);
        buttons[i]->setAutoExclusive(true);
    }
}

// Runs the shared search dialog with the given statement and returns its answer. resultField tells
// the dialog which column to return.
QVariant abrePesquisaGlobal(const QStringList& sql, int resultField) {
    framework::TF_PesquisaGlobal* dialog = framework::sharedDialogs().F_PesquisaGlobal;
    if (dialog == nullptr) {
        throw std::runtime_error(texto(kMsgSemPesquisa).toStdString());
    }
    // The dialog is shared, so its query may still hold another caller's statement: it is closed
    // and emptied before the new lines go in, otherwise they would be appended to the old ones.
    dialog->Query.close();
    dialog->Query.sql().clear();
    dialog->Query.sql() << sql;
    dialog->ResultField = resultField;
    dialog->WordSearch = true;
    return dialog->Open();
}

// Takes a finished statement with no parameters to bind, which is why b_grupoClick writes the
// family number into the text beforehand.
QVariant abrePesquisaGlobal2(const QString& sql) {
    framework::TF_PesquisaGlobal2* dialog = framework::sharedDialogs().F_PesquisaGlobal2;
    if (dialog == nullptr) {
        throw std::runtime_error(texto(kMsgSemPesquisa).toStdString());
    }
    return dialog->Open(sql, 1, 2, 1, framework::pgStyle::pgWordSearch);
}

// Gives back a row of texts instead of a single value; no value at all means there is no row to
// use, and the caller has to test for that.
std::optional<QStringList> abrePesquisaRelatorio(const QString& sql) {
    framework::TF_PesquisaGlobal5Report* dialog = framework::sharedDialogs().F_PesquisaGlobal5Report;
    if (dialog == nullptr) {
        throw std::runtime_error(texto(kMsgSemPesquisa).toStdString());
    }
    dialog->parametrosPesquisa.Sql = sql;
    return dialog->Open();
}

// An invalid and a null answer both count as none. An empty text that is not null still counts as
// an answer.
bool respondeu(const QVariant& answer) {
    return answer.isValid() && !answer.isNull();
}

} // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid.
// Process year and number must both be filled here and both be null in sqlNaoAtendidas; a request
// with just one of them falls in neither list.
const QStringList& sqlAtendidas() {
    static const QStringList sql =
        processoDeCompra(QStringLiteral("SOLICITACAO_COMPRA.ANO_PROCESSO is not null"),
                         QStringLiteral("SOLICITACAO_COMPRA.NUMERO_PROCESSO is not null"));
    return sql;
}

const QStringList& sqlNaoAtendidas() {
    static const QStringList sql =
        processoDeCompra(QStringLiteral("SOLICITACAO_COMPRA.ANO_PROCESSO is null"),
                         QStringLiteral("SOLICITACAO_COMPRA.NUMERO_PROCESSO is null"));
    return sql;
}

// Returns a constant set up at program start, unlike the two functions above, which build theirs
// on demand; it must not be called from a static initialiser of another source file.
const QStringList& sqlVirtual() {
    return kVirtualSql;
}

// --- creation ----------------------------------------------------------------------------------------

TF_Rel_Solicitacao_Material_Compra::TF_Rel_Solicitacao_Material_Compra(QWidget* parent)
    : TF_Print_Form(parent) {
    setObjectName(QStringLiteral("F_Rel_Solicitacao_Material_Compra"));
    // Has to run first: the two steps after it use the widgets that ui points to.
    setupContent(ui);
    montaComponentes();
    ligaEventos();
    // The click handlers call the lookups through these members and not the helper functions
    // directly, so another callable can take their place.
    pesquisaGlobal = abrePesquisaGlobal;
    pesquisaGlobal2 = abrePesquisaGlobal2;
    pesquisaRelatorio = abrePesquisaRelatorio;
    visualiza = [this](TF_Relatorio_Solicitacao_Material_Compra& relatorio) { relatorio.Preview(this); };
}

TF_Rel_Solicitacao_Material_Compra::~TF_Rel_Solicitacao_Material_Compra() = default;

void TF_Rel_Solicitacao_Material_Compra::montaComponentes() {
    framework::nameComponents(*this, {{&Q_Solicitacao, "Q_Solicitacao"},
                                      {&Q_Atendidas, "Q_Atendidas"},
                                      {&Q_Nao_Atendidas, "Q_Nao_Atendidas"},
                                      {&Q_Virtual, "Q_Virtual"}});
    Q_Solicitacao.setReadOnlyWork(true);
    // These three hold statement text and are not opened here; preparaConsulta copies one of them
    // into Q_Solicitacao.
    Q_Atendidas.setSql(sqlAtendidas());
    Q_Nao_Atendidas.setSql(sqlNaoAtendidas());
    Q_Virtual.setSql(sqlVirtual());
    // Design text only: every run replaces it with one of the templates.
    Q_Solicitacao.setSql(sqlAtendidas());

    // Codes are later parsed from the field's text by toInt and toLongLong, which reject a
    // grouping mark or decimals: a code shown as "1.234" would be refused, so both are switched
    // off.
    for (printing::TNumEdit* code : {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6}) {
        code->setDecimals(0);
        code->setShowSeparator(false);
        code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Ties a code field to its exit check and lookup button. The check arrives as a member pointer and
// is wrapped together with this, so saidas_ can run the same method that the lookups call
// directly.
void TF_Rel_Solicitacao_Material_Compra::ligaCampoCodigo(
    printing::TNumEdit* field, void (TF_Rel_Solicitacao_Material_Compra::*exitHandler)(),
    QToolButton* lookupButton) {
    saidas_.liga(
        field, [this, exitHandler] { (this->*exitHandler)(); }, lookupButton);
}

void TF_Rel_Solicitacao_Material_Compra::ligaEventos() {
    using Self = TF_Rel_Solicitacao_Material_Compra;
    ligaCampoCodigo(ui.Edit1, &Self::Edit1Exit, ui.b_solicitante);
    ligaCampoCodigo(ui.Edit2, &Self::Edit2Exit, ui.b_material);
    ligaCampoCodigo(ui.Edit3, &Self::Edit3Exit, ui.b_empresa);
    ligaCampoCodigo(ui.Edit4, &Self::Edit4Exit, ui.b_almoxarifado);
    ligaCampoCodigo(ui.Edit5, &Self::Edit5Exit, ui.b_familia);
    ligaCampoCodigo(ui.Edit6, &Self::Edit6Exit, ui.b_grupo);
    // The group's name depends on the family, so it is refreshed while the family is being typed
    // and not just when the field is left.
    connectGuarded(ui.Edit5, &QLineEdit::textChanged, this, &Self::Edit5Change);
    connectGuarded(ui.b_solicitante, &QToolButton::clicked, this, &Self::b_solicitanteClick);
    connectGuarded(ui.b_material, &QToolButton::clicked, this, &Self::b_materialClick);
    connectGuarded(ui.b_empresa, &QToolButton::clicked, this, &Self::b_empresaClick);
    connectGuarded(ui.b_almoxarifado, &QToolButton::clicked, this, &Self::b_almoxarifadoClick);
    connectGuarded(ui.b_familia, &QToolButton::clicked, this, &Self::b_familiaClick);
    connectGuarded(ui.b_grupo, &QToolButton::clicked, this, &Self::b_grupoClick);
    // clicked is emitted once, by the button the user pressed; toggled would also come from the
    // button losing its check and run the handler twice. The handler reads the group's state, so
    // both buttons can share it.
    connectGuarded(ui.RadioProcessoCompra, &QRadioButton::clicked, this, &Self::RadioGroup1Click);
    connectGuarded(ui.RadioSituacao, &QRadioButton::clicked, this, &Self::RadioGroup1Click);
}

// Names the group again each time the form is activated, provided both family and group are
// filled; a group alone cannot be looked up.
void TF_Rel_Solicitacao_Material_Compra::FormActivate() {
    if (ui.Edit5->value() > 0 && ui.Edit6->value() > 0) {
        descreveGrupo();
    }
}

void TF_Rel_Solicitacao_Material_Compra::retranslate() {
    ui.retranslateUi(contentArea());
    // A label that stands for "all" (its code left empty) follows the language; a name found stays.
    const std::pair<printing::TNumEdit*, QLabel*> codigos[] = {
        {ui.Edit1, ui.Label5}, {ui.Edit2, ui.Label6}, {ui.Edit3, ui.Label8}, {ui.Edit4, ui.Label10}};
    for (const auto& [field, label] : codigos) {
        // A label that is still empty has not been described yet and stays empty, so no "all"
        // appears before a check has put it there.
        if (field->text().trimmed().isEmpty() && !label->text().isEmpty()) {
            label->setText(texto(kTodos));
        }
    }
    // Family and group are tested by value and not by text because their exit checks treat a typed
    // 0 like an empty field; the four codes above mean "all" only when left empty.
    if (ui.Edit5->value() == 0 && !ui.Label13->text().isEmpty()) {
        ui.Label13->setText(texto(kTodas));
    }
    if (ui.Edit6->value() == 0 && !ui.Label14->text().isEmpty()) {
        ui.Label14->setText(texto(kTodos));
    }
    TF_Print_Form::retranslate();
}

// Item 1 of RadioGroup1 selects by situation, otherwise the choice is by purchase process. The box
// that applies is enabled with its first item chosen, and the other is disabled with none, so
// preparaConsulta finds a choice in the one it reads.
void TF_Rel_Solicitacao_Material_Compra::RadioGroup1Click() {
    const bool situacao = itemIndex(ui.RadioGroup1) == 1;
    ui.RadioGroup2->setEnabled(!situacao);
    setItemIndex(ui.RadioGroup2, situacao ? -1 : 0);
    ui.RadioGroup3->setEnabled(situacao);
    setItemIndex(ui.RadioGroup3, situacao ? 0 : -1);
}

// --- field checks ------------------------------------------------------------------------------------

void TF_Rel_Solicitacao_Material_Compra::recusa(QWidget* field, const QString& text) {
    refuseField(field, text);
}

// Shared check of the employee, material, company and warehouse codes: empty means "all", a code
// that finds a name shows it, and anything else is refused with the given message.
void TF_Rel_Solicitacao_Material_Compra::descreveCodigo(printing::TNumEdit* field, QLabel* label,
                                                        const QString& table, const QString& shown,
                                                        const QString& key, const QString& refusal) {
    const QString code = field->text().trimmed();
    if (code.isEmpty()) {
        label->setText(texto(kTodos));
        return;
    }
    // Only a whole number can be a code: any other text (pasted, say) is refused before a statement.
    bool number = false;
    // "12" is looked up as code 12; "12x" leaves number false, skips the lookup and ends with an
    // empty name, so it takes the same refusal as an unknown code.
    const qlonglong typed = code.toLongLong(&number);
    const QString name =
        number ? LookupByCode(table, shown, key, static_cast<double>(typed)).toString() : QString();
    // The label is written before the refusal, so the name of the previous code does not stay
    // beside a code that was rejected.
    label->setText(name);
    if (name.isEmpty()) {
        recusa(field, refusal);
    }
}

void TF_Rel_Solicitacao_Material_Compra::Edit1Exit() {
    descreveCodigo(ui.Edit1, ui.Label5, QStringLiteral("QALTA_RH.Funcionario"), QStringLiteral("nome"),
                   QStringLiteral("codigo_funcionario"), texto(kMsgSolicitante));
}

void TF_Rel_Solicitacao_Material_Compra::Edit2Exit() {
    descreveCodigo(ui.Edit2, ui.Label6, QStringLiteral("QALTA_MAT.Material"), QStringLiteral("nome"),
                   QStringLiteral("codigo_material"), texto(kMsgMaterial));
}

void TF_Rel_Solicitacao_Material_Compra::Edit3Exit() {
    descreveCodigo(ui.Edit3, ui.Label8, QStringLiteral("QALTA_FIS.Empresa"), QStringLiteral("Razao_Social"),
                   QStringLiteral("codigo_empresa"), texto(kMsgEmpresa));
}

void TF_Rel_Solicitacao_Material_Compra::Edit4Exit() {
    descreveCodigo(ui.Edit4, ui.Label10, QStringLiteral("QALTA_MAT.ALMOXARIFADO"), QStringLiteral("Nome"),
                   QStringLiteral("Codigo_almoxarifado"), texto(kMsgAlmoxarifado));
}

void TF_Rel_Solicitacao_Material_Compra::Edit5Exit() {
    // Families between 0 and 100, both excluded, are looked up, and 0 means all. The rest is
    // refused, including a value that is not a number, for which each comparison is false.
    const double familia = ui.Edit5->value();
    if (familia > 0 && familia < 100) {
        ui.Label13->setText(LookupValue(QStringLiteral("QALTA_MAT.FAMILIA"), QStringLiteral("Nome"),
                                        QStringLiteral("codigo_familia"), {},
                                        framework::numberLiteral(familia))
                                .toString());
        // The group widgets are enabled before the focus moves, because Qt does not give focus to
        // a disabled widget.
        for (QWidget* grupo : std::initializer_list<QWidget*>{ui.Edit6, ui.b_grupo, ui.Label14}) {
            grupo->setEnabled(true);
        }
        ui.Edit6->setFocus();
    } else if (familia == 0) {
        ui.Label13->setText(texto(kTodas));
        // Without a family there is no group to choose, so its widgets are disabled and the focus
        // goes to the warehouse instead.
        for (QWidget* grupo : std::initializer_list<QWidget*>{ui.Edit6, ui.b_grupo, ui.Label14}) {
            grupo->setEnabled(false);
        }
        ui.Edit4->setFocus();
    } else {
        recusa(ui.Edit5, texto(kMsgFamilia));
    }
}

void TF_Rel_Solicitacao_Material_Compra::descreveGrupo() {
    // While the family is being typed it may be no number a statement can hold (say "1e400"); its own
    // exit refuses it.
    if (!std::isfinite(ui.Edit5->value())) {
        // Clears the old name, which belonged to the family as it stood before this typing.
        ui.Label14->clear();
        return;
    }
    // A group is named only under its own family: one of another family shows no name.
    ui.Label14->setText(
        LookupValue(QStringLiteral("QALTA_MAT.GRUPO"), QStringLiteral("Nome"), QStringLiteral("codigo_grupo"),
                    QStringLiteral("codigo_familia = ") + framework::numberLiteral(ui.Edit5->value()),
                    framework::numberLiteral(ui.Edit6->value()))
            .toString());
}

void TF_Rel_Solicitacao_Material_Compra::Edit6Exit() {
    // Uses the same limits as the family: 1 to 99 is named by descreveGrupo, 0 means all and the
    // rest is refused. Besides the field's own exit, Edit5Change and b_grupoClick run it.
    const double grupo = ui.Edit6->value();
    if (grupo > 0 && grupo < 100) {
        descreveGrupo();
    } else if (grupo == 0) {
        ui.Label14->setText(texto(kTodos));
    } else {
        recusa(ui.Edit6, texto(kMsgGrupo));
    }
}

void TF_Rel_Solicitacao_Material_Compra::Edit5Change() {
    // Runs at each change of the family's text: with group 3 filled, typing "12" looks up group 3
    // of family 1 and then of family 12. An empty group needs no lookup.
    if (ui.Edit6->value() > 0) {
        Edit6Exit();
    }
}

// --- lookups -----------------------------------------------------------------------------------------

void TF_Rel_Solicitacao_Material_Compra::focaCampo(QWidget* field) {
    // The field being edited is taken first: a refusal there ends this action too.
    saidas_.tomaCampoEmEdicao(field);
    field->setFocus();
}

void TF_Rel_Solicitacao_Material_Compra::escreveResposta(
    printing::TNumEdit* field, const QVariant& answer,
    void (TF_Rel_Solicitacao_Material_Compra::*exitHandler)()) {
    // A search closed without a choice leaves the field and its label as they were.
    if (!respondeu(answer)) {
        return;
    }
    // Writing the text from code is not an exit from the field, so the check is called by hand to
    // refresh the label. For the family, the new text also emits textChanged, and a group already
    // filled is named again under the new family.
    field->setText(answer.toString());
    (this->*exitHandler)();
}

void TF_Rel_Solicitacao_Material_Compra::b_solicitanteClick() {
    escreveResposta(ui.Edit1, pesquisaGlobal(kPesquisaSolicitanteSql, 2),
                    &TF_Rel_Solicitacao_Material_Compra::Edit1Exit);
}

void TF_Rel_Solicitacao_Material_Compra::b_materialClick() {
    escreveResposta(ui.Edit2, pesquisaGlobal(kPesquisaMaterialSql, 2),
                    &TF_Rel_Solicitacao_Material_Compra::Edit2Exit);
}

void TF_Rel_Solicitacao_Material_Compra::b_empresaClick() {
    // The focus moves before the search opens, so a refusal in the field being edited comes up
    // first and no search is shown.
    focaCampo(ui.Edit3);
    escreveResposta(ui.Edit3, pesquisaGlobal2(kPesquisaEmpresaSql),
                    &TF_Rel_Solicitacao_Material_Compra::Edit3Exit);
}

void TF_Rel_Solicitacao_Material_Compra::b_almoxarifadoClick() {
    focaCampo(ui.Edit4);
    const std::optional<QStringList> row = pesquisaRelatorio(kPesquisaAlmoxarifadoSql);
    // No row, or a row without values, leaves the field alone; testing this first also keeps
    // first() from being called on an empty list.
    if (!row || row->isEmpty()) {
        return;
    }
    escreveResposta(ui.Edit4, row->first(), &TF_Rel_Solicitacao_Material_Compra::Edit4Exit);
}

void TF_Rel_Solicitacao_Material_Compra::b_familiaClick() {
    focaCampo(ui.Edit5);
    escreveResposta(ui.Edit5, pesquisaGlobal2(kPesquisaFamiliaSql),
                    &TF_Rel_Solicitacao_Material_Compra::Edit5Exit);
}

void TF_Rel_Solicitacao_Material_Compra::b_grupoClick() {
    focaCampo(ui.Edit6);
    // The family goes into the statement as a literal, so it must be finite. No return follows the
    // refusal: this step depends on the refusal itself ending the handler.
    if (!std::isfinite(ui.Edit5->value())) {
        recusa(ui.Edit5, texto(kMsgFamilia));
    }
    // arg() fills both places marked %1. Family 7 gives CASE 7 WHEN 0 THEN codigo_familia ELSE 7
    // END, which keeps the groups of family 7; with 0 each row is compared with its own family, so
    // the groups of all families are listed.
    const QVariant answer =
        pesquisaGlobal2(kPesquisaGrupoSql.arg(framework::numberLiteral(ui.Edit5->value())));
    if (!respondeu(answer)) {
        return;
    }
    // The answer is set as a number, and Edit6Exit then names it under the family now in Edit5.
    ui.Edit6->setValue(answer.toDouble());
    Edit6Exit();
}

// --- preview and print -------------------------------------------------------------------------------

void TF_Rel_Solicitacao_Material_Compra::validaPeriodo() {
    // Both dates must be present before they can be compared.
    if (ui.DateEdit1->isEmpty() || ui.DateEdit2->isEmpty()) {
        refuseField(ui.DateEdit1, texto(kMsgDatas));
    }
    // BETWEEN with a start after its end matches nothing, so a reversed period would give an empty
    // report without a word. Equal dates pass.
    if (ui.DateEdit2->date() < ui.DateEdit1->date()) {
        refuseField(ui.DateEdit1, texto(kMsgPeriodo));
    }
}

// Chooses the template, copies its text into Q_Solicitacao, binds the filters and leaves the query
// open for the report.
void TF_Rel_Solicitacao_Material_Compra::preparaConsulta() {
    const bool situacao = itemIndex(ui.RadioGroup1) == 1;
    // In the process branch, item 0 of RadioGroup2 picks the requests with a process, and any
    // other state, no choice included, picks those without.
    const db::Query& modelo =
        situacao ? Q_Virtual : (itemIndex(ui.RadioGroup2) == 0 ? Q_Atendidas : Q_Nao_Atendidas);
    // The text has to be in place before the parameters are set, because the templates do not
    // share all their parameter names.
    Q_Solicitacao.setSql(modelo.sql());
    Q_Solicitacao.close();
    Q_Solicitacao.param(QStringLiteral("data_inicial")).setDate(ui.DateEdit1->date());
    Q_Solicitacao.param(QStringLiteral("data_final")).setDate(ui.DateEdit2->date());
    if (situacao) {
        // An empty field should reach these as 0, which makes each CASE compare the column with
        // itself and so drops the filter.
        Q_Solicitacao.param(QStringLiteral("CODIGO_FUNCIONARIO")).setFloat(ui.Edit1->value());
        Q_Solicitacao.param(QStringLiteral("CODIGO_MATERIAL")).setFloat(ui.Edit2->value());
        Q_Solicitacao.param(QStringLiteral("codigo_empresa")).setFloat(ui.Edit3->value());
        Q_Solicitacao.param(QStringLiteral("ALMOXARIFADO")).setFloat(ui.Edit4->value());
        Q_Solicitacao.param(QStringLiteral("CODIGO_FAMILIA")).setFloat(ui.Edit5->value());
        Q_Solicitacao.param(QStringLiteral("CODIGO_GRUPO")).setFloat(ui.Edit6->value());
        // Item 0 of RadioGroup3 asks for rows with DATA_BAIXA filled, otherwise those where it is
        // null.
        Q_Solicitacao.param(QStringLiteral("BAIXADA"))
            .setString(itemIndex(ui.RadioGroup3) == 0 ? QStringLiteral("S") : QStringLiteral("N"));
    } else {
        // inteiroDe throws on text that is no integer, so a bad code stops the run before the
        // query is opened.
        Q_Solicitacao.param(QStringLiteral("funcionario")).setInteger(inteiroDe(ui.Edit1));
        Q_Solicitacao.param(QStringLiteral("material")).setInteger(inteiroDe(ui.Edit2));
        Q_Solicitacao.param(QStringLiteral("codigo_empresa")).setInteger(inteiroDe(ui.Edit3));
        Q_Solicitacao.param(QStringLiteral("ALMOXARIFADO")).setFloat(inteiroDe(ui.Edit4));
        // A negative value is raised to 0 and so means "all": -3 binds 0, while 12 stays 12.
        Q_Solicitacao.param(QStringLiteral("CODIGO_FAMILIA")).setFloat(std::max(ui.Edit5->value(), 0.0));
        Q_Solicitacao.param(QStringLiteral("CODIGO_GRUPO")).setFloat(std::max(ui.Edit6->value(), 0.0));
    }
    Q_Solicitacao.open();
}

// Serves both preview and print, with the sender deciding between them only at the end, so both go
// through the same checks and the same query.
void TF_Rel_Solicitacao_Material_Compra::B_VisualizaClick(QObject* sender) {
    // The guard moved the focus out of the field being edited; its check may have refused it.
    if (saidas_.consomeRecusa()) {
        // Stops before the period check and the query, so a code that was just refused never
        // reaches the statement.
        throw Abort{};
    }
    // The period is checked before the query is opened, and the query is open before the report is
    // built on it.
    validaPeriodo();
    preparaConsulta();
    // The report is a local object and is gone when this method returns, so neither the preview
    // nor the print may keep using it afterwards.
    TF_Relatorio_Solicitacao_Material_Compra relatorio(Q_Solicitacao);
    // Any sender other than B_Visualiza prints.
    if (sender == B_Visualiza) {
        visualiza(relatorio);
    } else {
        relatorio.Print(this);
    }
}

void TF_Rel_Solicitacao_Material_Compra::B_ImprimeClick(QObject* sender) {
    // The sender is passed on unchanged, since B_VisualizaClick needs it to tell printing from
    // previewing.
    B_VisualizaClick(sender);
}

} // namespace qalta::purchasing
