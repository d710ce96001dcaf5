/*
 * Builds and wires the console where materials are looked up and gathered into purchase request
 * lines. Q_Material feeds the upper grid and the figures under it; Q_Solicitacao_Compra, a data
 * set with field definitions but no statement here, holds the lines being prepared. The
 * constructor creates the data sets and models first, then the grids, the signal connections and
 * the texts, and runs FormCreate last. From then on record set signals drive the details and the
 * buttons, while showing, activation and language changes refresh the filters. The line editor
 * reaches the console only through the ConsoleParaDetalhe adapter.
 */
#include "purchasing/Solicitacao_Compra_Direta.h"

#include "core/Clock.h"
#include "core/Qalta.h"
#include "db/DatabaseError.h"
#include "db/DisplayFormat.h"
#include "db/Field.h"
#include "framework/Component.h"
#include "framework/CurrentRowDisplay.h"
#include "framework/GridSort.h"
#include "framework/GridSync.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/ReadServerStatus.h"
#include "framework/Shared.h"
#include "framework/UserSettings.h"
#include "framework/WaitCursor.h"
#include "purchasing/BandedHeaderView.h"
#include "purchasing/BotoesSolicitacao.h"
#include "purchasing/ConsoleDaLinha.h"
#include "purchasing/Detalhe_Solicitacao_Direta.h"
#include "purchasing/MaterialQuery.h"
#include "purchasing/Rel_Solicitacao_Material_Compra.h"
#include "purchasing/Relatorio_Observacao_Material.h"
#include "purchasing/Relatorio_Solicitacao_Compra.h"
#include "purchasing/Solicitacao_Compra_Direta_Observacao.h"
#include "purchasing/Solicitacao_Compra_Direta_p.h"
#include "purchasing/SugestaoExplicada.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qalta::purchasing {

namespace {

// Console built or activated last, which F_Solicitacao_Compra_Direta() hands out. QPointer turns
// null by itself when the widget is destroyed, so no stale address stays here.
QPointer<TF_Solicitacao_Compra_Direta> currentConsole;

// --- statements of the console -----------------------------------------------------------------------

const QStringList kEmpresaSql = {
    QStringLiteral("select /*PRG# 2075*/ * from("),
    QStringLiteral("select codigo_empresa,"),
    QStringLiteral("       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social"),
    QStringLiteral("from qalta_fis.empresa"),
    QStringLiteral("where qalta.permissao_empresa(empresa.codigo_empresa) = 1"),
    QStringLiteral("union all"),
    QStringLiteral("select 0, cast(:todas as varchar)"),
    QStringLiteral(")empresas order by razao_social"),
};

// Yields a row only if the material's group is active and the session user holds SOLICITA_COMPRA =
// 1 for that same family and group. An empty result therefore does not tell an unknown material
// from one the user may not request. A null aplicacao_direta comes back as 0.
const QStringList kValidacaoSql = {
    QStringLiteral("SELECT /*PRG #1597*/ M.codigo_familia, M.codigo_grupo, M.codigo_material, "
                   "M.codigo_almoxarifado, coalesce(M.aplicacao_direta,0)aplicacao_direta, M.tipo_material "
                   "FROM QALTA_MAT.Material M, QALTA_MAT.GRUPO_USUARIO U, QALTA_MAT.GRUPO G"),
    QStringLiteral("WHERE M.CODIGO_FAMILIA  = G.CODIGO_FAMILIA"),
    QStringLiteral("AND M.CODIGO_GRUPO    = G.CODIGO_GRUPO    "),
    QStringLiteral("AND G.CODIGO_GRUPO    = U.CODIGO_GRUPO  "),
    QStringLiteral("AND U.CODIGO_FAMILIA  = M.CODIGO_FAMILIA"),
    QStringLiteral("AND U.USUARIO         = TRIM(SESSION_USER)"),
    QStringLiteral("AND G.ATIVO           = 1 "),
    QStringLiteral("AND U.SOLICITA_COMPRA = 1 "),
    QStringLiteral("AND M.codigo_material = :cod_material"),
};

// With :todas = 'S' the statement returns all observations of the material; with another value
// only the one with the highest id_observacao_material. For a material with observations 4, 9 and
// 15, 'S' gives three rows and 'N' gives only 15.
const QStringList kObservacaoMaterialSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ * FROM("),
    QStringLiteral("SELECT m.codigo_material, m.nome, om.observacao"),
    QStringLiteral("FROM qalta_mat.observacao_material om, qalta_mat.material m"),
    QStringLiteral("WHERE om.codigo_material = m.codigo_material"),
    QStringLiteral(
        "AND ((om.codigo_material = :codigo_material AND :todas = 'S') OR id_observacao_material = "
        "(SELECT MAX(id_observacao_material) FROM qalta_mat.observacao_material WHERE "
        "codigo_material = :codigo_material))"),
    QStringLiteral(")observacoes"),
};

// Running this consumes a number: nextval advances the sequence at once and a rollback does not
// give the number back. Open it only when a number is really needed, and expect gaps in the
// numbering.
const QStringList kNumeroSolicitacaoSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ nextval('qalta_mat.sq_solicitacao_compra') \"NUMERO\""),
};

// --- messages ----------------------------------------------------------------------------------------

const char* const kMsgEmpresaZero =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta",
                      "ATENÇÃO: A empresa conectada é ZERO, mude a conexão para \r\nacessar os dados !");

// A filter's description: "<Todos>"/"<Todas>" while no code is chosen, kept as its source text so that a
// language change shows it again in the new language, or the chosen code's name from the data.
constexpr const char* kTextoFonte = "textoFonte";

// Acts only on labels that still carry a source text, set by mostraTodos. A label filled by
// mostraNome has none and keeps its text, since a name read from the data has no translation.
void retraduzTodos(QLabel* label) {
    const QByteArray fonte = label->property(kTextoFonte).toByteArray();
    if (!fonte.isEmpty()) {
        label->setText(QCoreApplication::translate("TF_Solicitacao_Compra_Direta", fonte.constData()));
    }
}

const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kCentro = Qt::AlignCenter;

// The shared lookup dialog with the console's fixed choices: the code is returned, the description
// searched first, "Contendo" preselected.
QVariant abrePesquisaGlobal2(const QString& sql) {
    framework::TF_PesquisaGlobal2* dialogo = framework::sharedDialogs().F_PesquisaGlobal2;
    // The dialog is shared and created elsewhere, so a missing one is reported as an error here
    // instead of being dereferenced below.
    if (dialogo == nullptr) {
        throw std::logic_error("O diálogo de pesquisa não foi criado.");
    }
    return dialogo->Open(sql, 1, 2, 1, framework::pgStyle::pgWordSearch);
}

} // namespace

namespace consoleComum {

// Reads a filter field as a number in the C locale, whatever the user's language: the decimal sign
// is a point, as in "12.5". Blanks around the number are ignored, but an empty field does not
// count as zero and throws std::invalid_argument like other unreadable text. The message quotes
// the field as typed, before trimming.
double numeroDe(const QLineEdit* field) {
    const QString text = field->text().trimmed();
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    // The conversion accepts "inf" and "nan" as numbers, so a successful parse alone is not
    // enough; without the isfinite test they would reach the callers.
    if (!ok || !std::isfinite(value)) {
        throw std::invalid_argument(
            QCoreApplication::translate("TF_Solicitacao_Compra_Direta",
                                        "'%1' não é um valor de ponto flutuante válido")
                .arg(field->text())
                .toStdString());
    }
    return value;
}

// Stores the untranslated text next to the translated one. retraduzTodos needs the source as its
// lookup key, because a text already translated cannot be looked up again. Pass a literal marked
// for translation in the TF_Solicitacao_Compra_Direta context.
void mostraTodos(QLabel* label, const char* fonte) {
    label->setProperty(kTextoFonte, QByteArray(fonte));
    label->setText(QCoreApplication::translate("TF_Solicitacao_Compra_Direta", fonte));
}

void mostraNome(QLabel* label, const QString& nome) {
    label->setProperty(kTextoFonte, QVariant());
    label->setText(nome);
}

} // namespace consoleComum

using namespace consoleComum;

// --- pure helpers ------------------------------------------------------------------------------------

JanelaTrimestre janelaTrimestre(const QDate& today) {
    // Both dates are first days of a month: the month two before the current one, and the current
    // month. For 15 January 2024 the result is 1 November 2023 and 1 January 2024; addMonths
    // carries the year over. Starting from day 1 also avoids the shortening addMonths applies to
    // days such as the 31st.
    const QDate inicioMes(today.year(), today.month(), 1);
    return {inicioMes.addMonths(-2), inicioMes};
}

// Divides the stock by the average consumption and writes the quotient with its unit in the given
// locale. A consumption of exactly zero is answered before the division, which would otherwise
// give infinity or NaN.
QString cobertura(double estoqueAtual, double consumoMedio, const QLocale& locale) {
    if (consumoMedio == 0.0) {
        return QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "0 Semanas");
    }
    const QString texto = db::DisplayFormat::generalFloat(estoqueAtual / consumoMedio, locale) +
                          QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Semanas");
    // Ten characters is the size of the calculated field "Cobertura" declared in montaComponentes;
    // change both together. A quotient written as 3,75 gives "3,75Semanas", 11 characters, and is
    // shown as "3,75Semana".
    return texto.left(10);
}

// Takes over a finished run of another query without executing the statement again. The SQL and
// the parameter values are copied along with the fields and rows, so that this query also
// describes the result it now shows.
void ConsultaMaterial::adoptResult(ConsultaMaterial& run) {
    setSql(run.sql());
    for (const QString& name : run.paramNames()) {
        param(name).setValue(run.param(name).value());
    }
    load(run.dataFieldDefs(), run.rows());
    // The signals are raised by hand after the load, so the slots tied to an ordinary opening run
    // here too and already find the new rows. afterOpen comes before afterScroll; the console
    // connects a handler to each.
    emit afterOpen();
    emit afterScroll();
}

// What the line editor sees of the console.
class ConsoleParaDetalhe final : public ConsoleDaLinha {
public:
    // The adapter keeps a reference and no state of its own, so each answer reflects the console
    // at the moment of the call. The console owns it through paraDetalhe_.
    explicit ConsoleParaDetalhe(TF_Solicitacao_Compra_Direta& console) : console_(console) {}
    db::DataSet& linhas() override { return console_.Q_Solicitacao_Compra; }
    bool linhaNova() const override { return console_.situacao_ == QStringLiteral("N"); }
    QString almoxarifadoDoFiltro() const override { return console_.ui.Edit4->text(); }
    double empresaSelecionada() const override { return console_.empresaSelecionada(); }
    RegrasLinhaSolicitacao& regras() override { return console_.regras(); }
    // inclusao_ is set only while the marked materials are being added, so the pointer itself
    // serves as the flag; FormActivate tests the same one.
    bool incluindoMarcados() const override { return console_.inclusao_ != nullptr; }
    // Only raises a flag on the console; nothing is interrupted inside this call, so the editor
    // can finish its own work first.
    void paraInclusaoDosMarcados() override { console_.paraInclusao_ = true; }
    void mostraHistoricoConsumo(double codigoMaterial, QWidget* sobre) override {
        console_.mostraHistoricoConsumo(codigoMaterial, sobre);
    }

private:
    TF_Solicitacao_Compra_Direta& console_;
};

// Returns null before the first console is built and after the registered one is gone, so callers
// must test the result.
TF_Solicitacao_Compra_Direta* F_Solicitacao_Compra_Direta() {
    return currentConsole.data();
}

// --- creation ----------------------------------------------------------------------------------------

TF_Solicitacao_Compra_Direta::TF_Solicitacao_Compra_Direta(const Configuracao& configuracao, QWidget* parent)
    : TF_Single_Form(parent), configuracao_(configuracao), regras_(configuracao) {
    setObjectName(QStringLiteral("F_Solicitacao_Compra_Direta"));
    setupContent(ui);
    addToolBarWidget(ui.ToolBarButtons);
    // The order of these steps matters. The grids need the models made in montaComponentes, and
    // ligaEventos creates detalhes_, which retraduz refreshes without a null test. retraduz also
    // sets texts for the consumption history and the marked materials, so it follows the steps
    // that build them.
    montaComponentes();
    montaGradeMateriais();
    montaGradeSolicitacao();
    ligaEventos();
    montaHistoricoConsumo();
    montaMarcados();
    retraduz();
    setWindowState(windowState() | Qt::WindowMaximized);
    currentConsole = this;
    guarded([this] { FormCreate(); });
}

TF_Solicitacao_Compra_Direta::~TF_Solicitacao_Compra_Direta() {
    guarded([this] { FormDestroy(); });
}

void TF_Solicitacao_Compra_Direta::FormCreate() {
    // The base's own creation step already ran while the base was built.
    paraDetalhe_ = std::make_unique<ConsoleParaDetalhe>(*this);
    // The editor takes the adapter by reference, so the adapter has to exist first and must not be
    // replaced while the editor is in use.
    detalhe_ = new TF_Detalhe_Solicitacao_Direta(*paraDetalhe_, this);
    framework::rememberPlacement(this);
    framework::rememberPlacement(detalhe_);
    // exec() is modal: the call returns only once the editor is closed, so code after
    // mostraDetalhe can rely on the user having finished with the line. Like the two members
    // below, it is a callable that can be exchanged without touching its callers.
    mostraDetalhe = [](TF_Detalhe_Solicitacao_Direta& editor) { editor.exec(); };
    pesquisa = [](const QString& sql) { return abrePesquisaGlobal2(sql); };
    mostraRelatorio = [this](TF_Relatorio_Solicitacao_Compra& relatorio) { relatorio.Preview(this); };
    ppReport1_ = std::make_unique<RelatorioObservacaoMaterial>(Q_Observacao_Material);
    // The status line joins the period text with the read server's state, so it is composed again
    // when that state changes, not only when the console is shown.
    framework::followReadServer(this, [this] { mostraSituacaoPeriodo(); });
}

void TF_Solicitacao_Compra_Direta::FormDestroy() {
    TF_Single_Form::FormDestroy();
    // Another console may have registered itself since, by being built or activated; its entry
    // must survive the end of this one.
    if (currentConsole == this) {
        currentConsole = nullptr;
    }
    if (detalhe_ != nullptr) {
        detalhe_->deleteLater();
        detalhe_ = nullptr;
    }
}

void TF_Solicitacao_Compra_Direta::montaComponentes() {
    framework::nameComponents(*this, {{&Q_Material, "Q_Material"},
                                      {&Q_BacMateriais, "Q_BacMateriais"},
                                      {&Q_Empresa, "Q_Empresa"},
                                      {&q_validacao, "q_validacao"},
                                      {&Q_Observacao_Material, "Q_Observacao_Material"},
                                      {&Q_Solicitacao_Compra, "Q_Solicitacao_Compra"},
                                      {&Q_Numero_Solicitacao, "Q_Numero_Solicitacao"}});

    Q_BacMateriais.setSql(materialQuerySql());
    Q_Material.setSql(materialQuerySql());
    // Cobertura is not a column of the statement: Q_MaterialCalcFields supplies it row by row
    // through the hook set below. The size of 10 matches the cut made in cobertura().
    Q_Material.addCalculatedField(QStringLiteral("Cobertura"), db::FieldType::String, 10);
    Q_Material.setCalcFieldsHook([this](db::RecordSet& row) { Q_MaterialCalcFields(row); });
    Q_Empresa.setSql(kEmpresaSql);
    q_validacao.setSql(kValidacaoSql);
    Q_Observacao_Material.setSql(kObservacaoMaterialSql);
    Q_Numero_Solicitacao.setSql(kNumeroSolicitacaoSql);
    // The request lines get their structure from these definitions instead of from a statement.
    // The grid model over them is set read-only below, so cells are not edited in place.
    Q_Solicitacao_Compra.setFieldDefs(camposLinhaSolicitacao());

    DS_Material = new MaterialGridModel(&Q_Material, this);
    DS_Material->setObjectName(QStringLiteral("DS_Material"));
    DS_Empresa = new db::QueryModel(&Q_Empresa, this);
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    DS_Empresa->setColumns({{QStringLiteral("RAZAO_SOCIAL"), {}}});
    DS_Observacao_Material = new db::QueryModel(&Q_Observacao_Material, this);
    DS_Observacao_Material->setObjectName(QStringLiteral("DS_Observacao_Material"));
    DS_Solicitacao_Compra = new db::DataSetModel(&Q_Solicitacao_Compra, this);
    DS_Solicitacao_Compra->setObjectName(QStringLiteral("DS_Solicitacao_Compra"));
    DS_Solicitacao_Compra->setReadOnly(true);

    ui.DBLookupComboBox1->setModel(DS_Empresa);
    ui.DBLookupComboBox1->setModelColumn(0);
}

void TF_Solicitacao_Compra_Direta::montaGradeMateriais() {
    auto* header = new BandedHeaderView(ui.cxGrid1);
    ui.cxGrid1->setHorizontalHeader(header);
    DS_Material->setTitleTranslation("TF_Solicitacao_Compra_Direta");
    // The order of this list is also the layout of the band above the titles: mostraFaixas places
    // "Sugestão" over indexes 11 to 14, from OC_PENDENTE to SUGESTAO_COMPRA. Inserting, moving or
    // removing a column means adjusting those indexes.
    DS_Material->setColumns({
        {QStringLiteral("CODIGO_MATERIAL"), QT_TR_NOOP("Código"), 60, kDireita},
        {QStringLiteral("NOME"), QT_TR_NOOP("Material"), 240},
        {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QT_TR_NOOP("Unid"), 46, kCentro},
        {QStringLiteral("CONSUMO_MES_ATUAL"), QT_TR_NOOP("Mês Atual"), 71, kDireita},
        {QStringLiteral("POSICAO"), QT_TR_NOOP("Posição"), 61, kDireita},
        {QStringLiteral("XYZ"), QT_TR_NOOP("XYZ"), 48, kCentro},
        {QStringLiteral("ESTOQUE_MINIMO"), QT_TR_NOOP("Mínimo"), 62, kDireita},
        {QStringLiteral("ESTOQUE_MAXIMO"), QT_TR_NOOP("Máximo"), 62, kDireita},
        {QStringLiteral("LEAD_TIME"), QT_TR_NOOP("Lead Time"), 77, kDireita},
        {QStringLiteral("MEDIA_CONSUMO"), QT_TR_NOOP("Média Trimestre"), 101, kDireita},
        {QStringLiteral("ESTOQUE_ATUAL"), QT_TR_NOOP("Saldo"), 70, kDireita},
        {QStringLiteral("OC_PENDENTE"), QT_TR_NOOP("Ordem Compra Pendente"), 141, kDireita},
        {QStringLiteral("CONSUMO_RESSUPRIMENTOS"), QT_TR_NOOP("Consumo Ressuprimentos"), 146, kDireita},
        {QStringLiteral("DISPONIVEL"), QT_TR_NOOP("Disponível"), 78, kDireita},
        {QStringLiteral("SUGESTAO_COMPRA"), QT_TR_NOOP("Sugestão"), 69, kDireita},
    });
    ui.cxGrid1->setModel(DS_Material);
    mostraFaixas();
    const auto& columns = DS_Material->columns();
    // Widths can be applied only now: until the model is set the header has no sections to size.
    // The banded header was installed earlier for the same reason, since a new header would start
    // with its own widths.
    for (int i = 0; i < columns.size(); ++i) {
        ui.cxGrid1->setColumnWidth(i, columns[i].width);
    }
    framework::sortRowsOnTitleClick(ui.cxGrid1, DS_Material);
}

void TF_Solicitacao_Compra_Direta::montaGradeSolicitacao() {
    DS_Solicitacao_Compra->setTitleTranslation("TF_Solicitacao_Compra_Direta");
    DS_Solicitacao_Compra->setColumns({
        {QStringLiteral("CODIGO_EMPRESA"), QT_TR_NOOP("Empresa"), 48, kCentro},
        {QStringLiteral("ANO_SOLICITACAO"), QT_TR_NOOP("Ano"), 50, kCentro},
        {QStringLiteral("NUMERO_SOLICITACAO"), QT_TR_NOOP("Solicitação"), 75, kCentro},
        {QStringLiteral("CODIGO_MATERIAL"), QT_TR_NOOP("Material"), 67, kCentro},
        {QStringLiteral("NOME"), QT_TR_NOOP("Nome"), 267, kCentro},
        {QStringLiteral("QUANTIDADE"), QT_TR_NOOP("Quantidade"), 76, kCentro},
        {QStringLiteral("ESTOQUE_ATUAL"), QT_TR_NOOP("Estoque Atual"), 82, kCentro},
        {QStringLiteral("MEDIA_CONSUMO"), QT_TR_NOOP("Consumo Trimestral"), 101, kCentro},
        {QStringLiteral("SUGESTAO_COMPRA"), QT_TR_NOOP("Sugestão Compra"), 110, kCentro},
    });
    ui.DBGrid2->setModel(DS_Solicitacao_Compra);
    const auto& columns = DS_Solicitacao_Compra->columns();
    for (int i = 0; i < columns.size(); ++i) {
        ui.DBGrid2->setColumnWidth(i, columns[i].width);
    }
    ui.DBGrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The summary prints the lines the user marked (Ctrl+click, Shift+click, "Selecionar tudo"), never
    // merely the line the cursor stands on.
    ui.DBGrid2->setCursorSelects(false);
    // The grid's own delete command: confirmed, and it touches the working set only.
    auto* apaga = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), ui.DBGrid2);
    // The shortcut fires only while the grid itself has the focus, so Ctrl+Delete typed in a
    // filter field keeps its usual meaning there.
    apaga->setContext(Qt::WidgetShortcut);
    connectGuarded(apaga, &QShortcut::activated, this, [this] {
        // The tests run from left to right: with the set closed or empty the question is not even
        // asked, and deleteRow is reached only after an explicit Ok.
        if (Q_Solicitacao_Compra.isActive() && !Q_Solicitacao_Compra.isEmpty() &&
            confirm(QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Deseja excluir o registro?"),
                    MessageButtons::OkCancel) == MessageAnswer::Ok) {
            Q_Solicitacao_Compra.deleteRow();
        }
    });
}

void TF_Solicitacao_Compra_Direta::ligaCampoCodigo(QLineEdit* field,
                                                   void (TF_Solicitacao_Compra_Direta::*exitHandler)(),
                                                   QToolButton* lookupButton, QLabel* nameLabel) {
    // Keyed by field, so that one routine, saiDoCampoCodigo, can serve the code fields: it finds
    // there both the check to run and the label that must follow it.
    exitHandlers_[field] = {exitHandler, nameLabel};
    saidas_.liga(
        field, [this, field] { saiDoCampoCodigo(field); }, lookupButton);
}

// Runs the field's exit check. The name beside the field follows it: a code the check refuses names
// nothing, so the name of an earlier code does not stay beside it.
void TF_Solicitacao_Compra_Direta::saiDoCampoCodigo(QLineEdit* field) {
    const auto [handler, nameLabel] = exitHandlers_.value(field);
    try {
        (this->*handler)();
    } catch (...) {
        mostraNome(nameLabel, QString());
        throw;
    }
}

void TF_Solicitacao_Compra_Direta::ligaEventos() {
    using Self = TF_Solicitacao_Compra_Direta;
    // Each call ties a code field to its exit check, its lookup button and the label for the name.
    // The five labels given here are the ones FormShow resets and retraduz translates again.
    ligaCampoCodigo(ui.Edit1, &Self::Edit1Exit, ui.b_material, ui.Label5);
    ligaCampoCodigo(ui.Edit5, &Self::Edit5Exit, ui.b_identificacao, ui.Label18);
    ligaCampoCodigo(ui.Edit2, &Self::Edit2Exit, ui.b_familia, ui.Label6);
    ligaCampoCodigo(ui.Edit3, &Self::Edit3Exit, ui.b_grupo, ui.Label7);
    ligaCampoCodigo(ui.Edit4, &Self::Edit4Exit, ui.b_almoxarifado, ui.Label8);
    connectGuarded(ui.b_material, &QToolButton::clicked, this, &Self::b_materialClick);
    connectGuarded(ui.b_identificacao, &QToolButton::clicked, this, &Self::b_identificacaoClick);
    connectGuarded(ui.b_familia, &QToolButton::clicked, this, &Self::b_familiaClick);
    connectGuarded(ui.b_grupo, &QToolButton::clicked, this, &Self::b_grupoClick);
    connectGuarded(ui.b_almoxarifado, &QToolButton::clicked, this, &Self::b_almoxarifadoClick);
    connectGuarded(ui.CheckBox2, &QCheckBox::clicked, this, &Self::CheckBox2Click);
    connectGuarded(ui.b_executa, &QToolButton::clicked, this, &Self::b_executaClick);
    connectGuarded(ui.b_adiciona, &QPushButton::clicked, this, &Self::b_adicionaClick);
    connectGuarded(ui.B_Altera, &QPushButton::clicked, this, &Self::B_AlteraClick);
    connectGuarded(ui.b_remove, &QPushButton::clicked, this, &Self::b_removeClick);
    connectGuarded(ui.b_seleciona, &QPushButton::clicked, this, &Self::b_selecionaClick);
    connectGuarded(ui.b_cancela, &QToolButton::clicked, this, &Self::b_cancelaClick);
    connectGuarded(ui.SpeedButton1, &QPushButton::clicked, this, &Self::SpeedButton1Click);
    connectGuarded(ui.b_imprime, &QToolButton::clicked, this, &Self::b_imprimeClick);
    connectGuarded(ui.b_imprime_solicitacao, &QToolButton::clicked, this, &Self::b_imprime_solicitacaoClick);

    // The company list's cursor follows the chosen entry (the line editor reads it).
    connectGuarded(ui.DBLookupComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Combo indexes start at 0 and record numbers at 1, so entry 0 is record 1. An index of -1
        // means no entry is chosen, as FormShow sets for a moment, and leaves the cursor where it
        // is.
        if (index >= 0 && Q_Empresa.isActive()) {
            Q_Empresa.setRecNo(index + 1);
        }
    });

    connectGuarded(&Q_Material, &db::RecordSet::afterOpen, this, &Self::Q_MaterialAfterOpen);
    connectGuarded(&Q_Material, &db::RecordSet::afterScroll, this, &Self::Q_MaterialAfterScroll);
    // The observation belongs to the current material; once the material list closes, it would
    // otherwise stay on screen with nothing to refer to.
    connectGuarded(&Q_Material, &db::RecordSet::afterClose, this, [this] { Q_Observacao_Material.close(); });
    framework::followRecordSet(ui.cxGrid1, DS_Material);
    mostraDetalhes();

    connectGuarded(&Q_Solicitacao_Compra, &db::RecordSet::afterOpen, this,
                   &Self::Q_Solicitacao_CompraAfterOpen);
    // The line buttons follow both lists as they change, whatever changed them.
    for (db::RecordSet* lista : std::initializer_list<db::RecordSet*>{&Q_Material, &Q_Solicitacao_Compra}) {
        for (auto signal :
             {&db::RecordSet::afterOpen, &db::RecordSet::afterClose, &db::RecordSet::rowsReset}) {
            connectGuarded(lista, signal, this, &Self::atualizaBotoes);
        }
        for (auto signal :
             {&db::RecordSet::currentRowChanged, &db::RecordSet::rowRemoved, &db::RecordSet::rowInserted}) {
            // These signals carry a row number, which atualizaBotoes does not need because it
            // reads the state of both lists afresh; the lambda only drops the argument.
            connectGuarded(lista, signal, this, [this](int) { atualizaBotoes(); });
        }
    }
    framework::followRecordSet(ui.DBGrid2, DS_Solicitacao_Compra);
}

// --- language ----------------------------------------------------------------------------------------

void TF_Solicitacao_Compra_Direta::changeEvent(QEvent* event) {
    TF_Single_Form::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        guarded([this] {
            // retranslateUi puts back the texts of the form design, so it has to run before
            // retraduz, which then sets the texts that depend on the console's state. In the
            // reverse order the design texts would win.
            ui.retranslateUi(contentArea());
            setWindowTitle(contentArea()->windowTitle());
            retraduz();
        });
    }
}

// The texts the code sets, in the language installed now.
void TF_Solicitacao_Compra_Direta::retraduz() {
    B_Sair->setToolTip(QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Sair da tela"));
    mostraFaixas();
    for (QLabel* label : {ui.Label5, ui.Label6, ui.Label7, ui.Label8, ui.Label18}) {
        retraduzTodos(label);
    }
    mostraSituacaoPeriodo();
    retraduzMarcados();
    detalhes_->refresh();
    traduzHistoricoConsumo();
}

// The current material's figures under the grid, and its observation.
void TF_Solicitacao_Compra_Direta::mostraDetalhes() {
    // Creates new display objects on each call, so it belongs to construction, where ligaEventos
    // calls it once. Later changes of language go through detalhes_->refresh() instead.
    detalhes_ = new framework::CurrentRowDisplay(&Q_Material, this);
    const std::pair<QLabel*, const char*> detalhes[] = {
        {ui.DBText1, "FAMILIA"},
        {ui.DBText2, "GRUPO"},
        {ui.DBText3, "CONSUMO_MES_ANTERIOR"},
        {ui.DBText4, "CUSTO_MEDIO"},
        {ui.DBText5, "QUANTIDADE_PENDENTE"},
        {ui.DBText6, "QUANTIDADE_SOLICITACAO"},
        {ui.DBText7, "ESTOQUE_MAXIMO"},
        {ui.DBText8, "ENTRADA_MES"},
        {ui.DBText9, "Cobertura"},
    };
    for (const auto& [label, field] : detalhes) {
        detalhes_->show(label, QString::fromLatin1(field));
    }
    auto* observacao = new framework::CurrentRowDisplay(&Q_Observacao_Material, this);
    observacao->show(ui.DBMemo1, QStringLiteral("OBSERVACAO"));
}

// The status line: said only while the period figures are read the slow way or the monthly job that
// prevents it is not scheduled, or while the read server is left aside.
void TF_Solicitacao_Compra_Direta::mostraSituacaoPeriodo() {
    QStringList linhas{textoSituacaoPeriodo(situacaoPeriodo_), framework::readServerStatusText()};
    // Either text may be empty. Removing the empty ones before the join avoids a stray blank line,
    // and with both empty the label is hidden altogether.
    linhas.removeAll(QString());
    const QString texto = linhas.join(QLatin1Char('\n'));
    ui.Label_SituacaoPeriodo->setText(texto);
    ui.Label_SituacaoPeriodo->setVisible(!texto.isEmpty());
}

void TF_Solicitacao_Compra_Direta::mostraFaixas() {
    if (auto* header = qobject_cast<BandedHeaderView*>(ui.cxGrid1->horizontalHeader())) {
        // The bands are given as first and last column index, both included: 0 to 10 without a
        // title, 11 to 14 under "Sugestão". Together they cover the 15 columns set in
        // montaGradeMateriais.
        header->setBands({{QString(), 0, 10},
                          {QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Sugestão"), 11, 14}});
    }
}

// --- showing and activation --------------------------------------------------------------------------

void TF_Solicitacao_Compra_Direta::FormShow() {
    TF_Single_Form::FormShow();
    mostraTodos(ui.Label5, QT_TR_NOOP("<Todos>"));
    mostraTodos(ui.Label6, QT_TR_NOOP("<Todas>"));
    mostraTodos(ui.Label7, QT_TR_NOOP("<Todos>"));
    mostraTodos(ui.Label8, QT_TR_NOOP("<Todos>"));
    mostraTodos(ui.Label18, QT_TR_NOOP("<Todas>"));
    ui.DateEdit3->setDate(Clock::today());
    // Closed and opened again on each showing, so that the entry with code 0, whose name is the
    // :todas parameter, is read in the language now installed.
    Q_Empresa.close();
    Q_Empresa.param(QStringLiteral("todas"))
        .setString(QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "<Todas>"));
    Q_Empresa.open();

    const int empresa = static_cast<int>(CurrentCompany().toLongLong());
    // Cleared first so that choosing the row below is a real change of index. If the combo already
    // stood on that row, currentIndexChanged would stay silent and the cursor of Q_Empresa would
    // not be moved to it.
    ui.DBLookupComboBox1->setCurrentIndex(-1);
    for (int row = 0; row < Q_Empresa.recordCount(); ++row) {
        if (Q_Empresa.valueAt(row, Q_Empresa.fieldIndex(QStringLiteral("codigo_empresa"))).toInt() ==
            empresa) {
            ui.DBLookupComboBox1->setCurrentIndex(row);
        }
    }
    // Kept apart from the combo as the answer of empresaSelecionada() when the connected company
    // is not in the list, for instance because permissao_empresa filtered it out.
    empresaChave_ = empresa;

    const bool usaBaixa = configuracao_.utilizaBaixaSolicitCompra;
    // Hiding the combo does not clear it: empresaSelecionada() still returns the entry chosen
    // above, which is then the connected company if it is listed.
    ui.DBLookupComboBox1->setVisible(usaBaixa);
    ui.Label22->setVisible(usaBaixa);
    // Stored in a member so that a language change or a change of the read server can compose the
    // line again without determining the period situation anew.
    situacaoPeriodo_ = situacaoPeriodo();
    mostraSituacaoPeriodo();
}

// Reads the code from the row at the combo's index, not from the cursor of Q_Empresa, so it does
// not depend on the cursor having been moved. With no entry chosen, the list closed or the index
// beyond its rows, the company noted by FormShow is returned.
double TF_Solicitacao_Compra_Direta::empresaSelecionada() const {
    const int index = ui.DBLookupComboBox1->currentIndex();
    if (index >= 0 && Q_Empresa.isActive() && index < Q_Empresa.recordCount()) {
        return Q_Empresa.valueAt(index, Q_Empresa.fieldIndex(QStringLiteral("codigo_empresa"))).toDouble();
    }
    return empresaChave_;
}

// Unlike numeroDe it does not throw, since it runs on activation, when the field may hold
// anything: "", "abc" and "0" give false, "12" gives true.
bool TF_Solicitacao_Compra_Direta::familiaInformada() const {
    bool ok = false;
    const double familia = QLocale::c().toDouble(ui.Edit2->text().trimmed(), &ok);
    return ok && familia != 0.0;
}

// Gathers the state of both lists and leaves the decision to botoesSolicitacao. For a closed
// request list the line fields keep the initial values of SituacaoConsole. It changes neither
// list, so it can run from any of their signals.
void TF_Solicitacao_Compra_Direta::atualizaBotoes() {
    SituacaoConsole situacao;
    situacao.materialCorrente = Q_Material.isActive() && Q_Material.currentRow() >= 0;
    if (Q_Solicitacao_Compra.isActive()) {
        situacao.linhas = Q_Solicitacao_Compra.recordCount();
        situacao.linhaCorrente = Q_Solicitacao_Compra.currentRow() >= 0;
    }
    const BotoesSolicitacao botoes = botoesSolicitacao(situacao);
    ui.b_adiciona->setEnabled(botoes.adiciona);
    ui.B_Altera->setEnabled(botoes.altera);
    ui.b_remove->setEnabled(botoes.remove);
    ui.b_imprime->setEnabled(botoes.imprime);
    ui.b_cancela->setEnabled(botoes.cancela);
}

void TF_Solicitacao_Compra_Direta::FormActivate() {
    // Registered before the early return, so F_Solicitacao_Compra_Direta() names this console even
    // while marked materials are being added.
    currentConsole = this;
    // While the marked materials are added, each editor that closes gives the console its activation
    // back between two materials, where none of this may run (it reads the company on the session). The
    // pass sets the buttons itself when it ends, and the closing of its message activates the console.
    if (inclusao_ != nullptr) {
        return;
    }
    if (!avisouEmpresaZero_ && CurrentCompany().toLongLong() == 0) {
        // Flag first: closing the message activates the console again.
        avisouEmpresaZero_ = true;
        showMessage(MessageKind::Error,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgEmpresaZero),
                    MessageButtons::Ok, {}, this);
    }
    atualizaBotoes();
    // The group narrows a family: it is open while the family field names one.
    const bool comFamilia = familiaInformada();
    ui.Edit3->setEnabled(comFamilia);
    ui.b_grupo->setEnabled(comFamilia);
    // Handles only the unchecked case, keeping both dates closed; with the box checked, their
    // state is left as it is.
    if (!ui.CheckBox2->isChecked()) {
        ui.DateEdit1->setEnabled(false);
        ui.DateEdit2->setEnabled(false);
    }
}

} // namespace qalta::purchasing
