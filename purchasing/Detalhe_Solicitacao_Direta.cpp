/*
 * Builds the request line window, wires its keys and field exits, and fills it each time it is
 * shown. The record under edit is the current line of the console's data set: bound widgets write
 * into it through vinculo_, and the methods here read it back through campo and valor. The
 * constructor binds the widgets before wiring them, because the wiring asks which ones are bound.
 * FormShow then resets what the last showing left behind, puts the line into edit state and
 * applies the configuration, the type and the material's figures.
 */
#include "purchasing/Detalhe_Solicitacao_Direta.h"

#include "core/Qalta.h"
#include "db/DataSet.h"
#include "db/DisplayFormat.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/Shared.h"
#include "purchasing/ConsoleDaLinha.h"
#include "purchasing/MensagensLinhaSolicitacao.h"
#include "purchasing/PesquisasLinhaSolicitacao.h"
#include "purchasing/SolicitacoesPendentes.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>
#include <stdexcept>

namespace qalta::purchasing {

namespace {

using Desfecho = RegrasLinhaSolicitacao::Desfecho;

const QString kFormatoFigura = QStringLiteral("###,##0.00");
constexpr int kLargura = 774;
// Heights with and without the budget group: 660, or 660 - 94 = 566 when aplicaGrupoVerba hides
// it.
constexpr int kAlturaComVerba = 660;
constexpr int kAlturaVerba = 94;

// --- messages

const char* const kMsgEmpenhoDerivado =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta",
                      "Linha de estoque: a conta de estoque do grupo do material, gravada com a linha");
const char* const kMsgObjetoDerivado =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta",
                      "Linha de estoque: o objeto de custo do almoxarifado, gravado com a linha");

// The colour comes from the window's palette rather than the edit's, because the edit's own Base
// may have been changed by an earlier call; asking for Base again therefore restores the normal
// look.
void pintaFundo(QLineEdit* edit, QPalette::ColorRole role) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, edit->window()->palette().color(role));
    edit->setPalette(palette);
}

QVariant abrePesquisaGlobal2(const QString& sql, int resultField, int defaultField, int defaultOperator) {
    framework::TF_PesquisaGlobal2* dialog = framework::sharedDialogs().F_PesquisaGlobal2;
    if (dialog == nullptr) {
        throw std::runtime_error("A janela de pesquisa não está disponível");
    }
    return dialog->Open(sql, resultField, defaultField, defaultOperator, framework::pgStyle::pgWordSearch);
}

QVariant abrePesquisaGlobal(const QStringList& sql, const QVariantMap& params, int resultField) {
    framework::TF_PesquisaGlobal* dialog = framework::sharedDialogs().F_PesquisaGlobal;
    if (dialog == nullptr) {
        throw std::runtime_error("A janela de pesquisa não está disponível");
    }
    // The shared dialog keeps the last search's query, so it is closed and its text cleared before
    // the new lines are appended; the parameters come after the text, since they belong to that
    // statement.
    dialog->Query.close();
    dialog->Query.sql().clear();
    dialog->Query.sql() << sql;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        dialog->Query.param(it.key()).setValue(it.value());
    }
    dialog->ResultField = resultField;
    dialog->WordSearch = true;
    return dialog->Open();
}

} // namespace

// --- creation ----------------------------------------------------------------------------------------

TF_Detalhe_Solicitacao_Direta::TF_Detalhe_Solicitacao_Direta(ConsoleDaLinha& console, QWidget* parent)
    : QDialog(parent), console_(console) {
    ui.setupUi(this);
    setModal(true);
    setFixedSize(kLargura, 621);
    // Binding comes before wiring: ligaEventos gives a plain write-on-exit to each bound widget
    // without a check, and finds them through vinculo_.
    montaComponentes();
    ligaEventos();
    montaHistoricoConsumo();
    pesquisaGlobal2 = abrePesquisaGlobal2;
    pesquisaGlobal = abrePesquisaGlobal;
    mostraPendentes = [](TF_SolicitacoesPendentes& lista) { lista.exec(); };
}

TF_Detalhe_Solicitacao_Direta::~TF_Detalhe_Solicitacao_Direta() = default;

void TF_Detalhe_Solicitacao_Direta::montaComponentes() {
    empenhoDerivado_ = {ui.DBEdit14, ui.SpeedButton5, kMsgEmpenhoDerivado};
    objetoDerivado_ = {ui.DBEdit12, ui.SpeedButton4, kMsgObjetoDerivado};
    KestroDBRadioGroup1 = new QButtonGroup(this);
    KestroDBRadioGroup1->setObjectName(QStringLiteral("KestroDBRadioGroup1_Botoes"));
    KestroDBRadioGroup1->addButton(ui.RadioEstoque, kTipoEstoque);
    KestroDBRadioGroup1->addButton(ui.RadioAplicacaoDireta, kTipoAplicacaoDireta);
    ui.DBMemo1->setTabChangesFocus(true);
    ui.DBMemo2->setTabChangesFocus(true);

    vinculo_.setDataSet(&console_.linhas());
    vinculo_.liga(KestroDBRadioGroup1, QStringLiteral("TIPO"));
    const std::pair<QLineEdit*, const char*> edits[] = {
        {ui.DBEdit1, "CODIGO_EMPRESA"},
        {ui.DBEdit8, "ANO_SOLICITACAO"},
        {ui.DBEdit7, "NUMERO_SOLICITACAO"},
        {ui.DBEdit13, "CODIGO_ALMOXARIFADO"},
        {ui.DBEdit2, "CODIGO_MATERIAL"},
        {ui.DBEdit4, "NOME"},
        {ui.DBEdit5, "MARCA"},
        {ui.DBEdit3, "QUANTIDADE"},
        {ui.DBEdit10, "CODIGO_UNIDADE_MEDIDA"},
        {ui.DBEdit11, "CODIGO_FUNCIONARIO"},
        {ui.edtOrdemServico, "SEQUENCIAL_ORDEM_SERVICO"},
        {ui.DBEdit14, "CODIGO_EMPENHO"},
        {ui.DBEdit12, "CODIGO_OBJETO_CUSTO_ORCAMENTO"},
    };
    for (const auto& [edit, field] : edits) {
        vinculo_.liga(edit, QString::fromLatin1(field));
    }
    vinculo_.liga(ui.KestroDBDateTimeEdit1, QStringLiteral("DATA"));
    vinculo_.liga(ui.KestroDBDateTimeEdit2, QStringLiteral("PREVISAO_ENTREGA"));
    // The numbers are the limits that mostraEspacoRestante reads back through limiteDe for its
    // countdown.
    vinculo_.liga(ui.DBMemo1, QStringLiteral("OBSERVACAO"), 1024);
    vinculo_.liga(ui.DBMemo2, QStringLiteral("USO_INTERNO"), 200);
    vinculo_.liga(ui.cb_Prioridade, QStringLiteral("PRIORIDADE"));
}

void TF_Detalhe_Solicitacao_Direta::ligaEventos() {
    // Leaving a field writes what it holds into the line and runs its check; F3 in a field with a lookup
    // button is that button's click.
    const struct {
        QWidget* field;
        void (TF_Detalhe_Solicitacao_Direta::*exit)();
        QAbstractButton* lookup;
    } saidas[] = {
        {ui.DBEdit1, &TF_Detalhe_Solicitacao_Direta::DBEdit1Exit, nullptr},
        {ui.KestroDBDateTimeEdit1, &TF_Detalhe_Solicitacao_Direta::KestroDBDateTimeEdit1Exit, nullptr},
        {ui.DBEdit3, &TF_Detalhe_Solicitacao_Direta::DBEdit3Exit, nullptr},
        {ui.DBEdit13, &TF_Detalhe_Solicitacao_Direta::DBEdit13Exit, ui.B_Almoxarifado},
        {ui.DBEdit14, &TF_Detalhe_Solicitacao_Direta::DBEdit14Exit, ui.SpeedButton5},
        {ui.DBEdit12, &TF_Detalhe_Solicitacao_Direta::DBEdit12Exit, ui.SpeedButton4},
        {ui.edtOrdemServico, &TF_Detalhe_Solicitacao_Direta::edtOrdemServicoExit, ui.btnOrdemServico},
    };
    for (const auto& [field, handler, lookup] : saidas) {
        // The warehouse's check writes the code it finds itself.
        const bool gravaAntes = field != ui.DBEdit13;
        saidas_.liga(
            field,
            [this, field = field, handler = handler, gravaAntes] {
                if (gravaAntes) {
                    vinculo_.grava(field);
                }
                (this->*handler)();
            },
            lookup);
    }
    // The other fields of the line have no check: leaving them writes what they hold.
    for (QWidget* child : findChildren<QWidget*>()) {
        // Has to follow the loop above: ehCampo leaves out the fields already given a check, which
        // would otherwise get a second exit.
        if (vinculo_.isLigado(child) && !saidas_.ehCampo(child)) {
            saidas_.liga(child, [this, child] { vinculo_.grava(child); });
        }
    }

    // Key preview: every control of the window reports its keys to the form first.
    for (QWidget* child : findChildren<QWidget*>()) {
        // Only the widgets that exist now get the filter; one created later would need its own
        // call for Enter to move the focus from it.
        child->installEventFilter(this);
    }

    connectGuarded(KestroDBRadioGroup1, &QButtonGroup::idClicked, this, [this] {
        // The field being edited is checked before the type changes. If it refuses, the button the
        // user clicked is already shown as chosen, so the display is put back from the line.
        try {
            tomaCampoEmEdicao();
        } catch (...) {
            vinculo_.mostraCampo(QStringLiteral("TIPO")); // the type stays as the line has it
            throw;
        }
        // KestroDBRadioGroup1Click reads the type through tipo(), that is from the line, so the
        // click has to be written first.
        vinculo_.grava(KestroDBRadioGroup1);
        KestroDBRadioGroup1Click();
    });
    // clicked is emitted for the user's clicks but not for setChecked, so filling the box in
    // FormShow writes nothing into the line.
    connectGuarded(ui.cb_Prioridade, &QCheckBox::clicked, this, [this] { vinculo_.grava(ui.cb_Prioridade); });
    for (QPlainTextEdit* memo : {ui.DBMemo1, ui.DBMemo2}) {
        connectGuarded(memo, &QPlainTextEdit::textChanged, this,
                       &TF_Detalhe_Solicitacao_Direta::mostraEspacoRestante);
    }
    const std::pair<QToolButton*, void (TF_Detalhe_Solicitacao_Direta::*)()> botoes[] = {
        {ui.b_Empresa, &TF_Detalhe_Solicitacao_Direta::b_EmpresaClick},
        {ui.B_Almoxarifado, &TF_Detalhe_Solicitacao_Direta::B_AlmoxarifadoClick},
        {ui.SpeedButton5, &TF_Detalhe_Solicitacao_Direta::SpeedButton5Click},
        {ui.SpeedButton4, &TF_Detalhe_Solicitacao_Direta::SpeedButton4Click},
        {ui.btnOrdemServico, &TF_Detalhe_Solicitacao_Direta::btnOrdemServicoClick},
        {ui.B_SolicitacoesPendentes, &TF_Detalhe_Solicitacao_Direta::B_SolicitacoesPendentesClick},
        {ui.B_Sair, &TF_Detalhe_Solicitacao_Direta::B_SairClick},
        {ui.b_grava, &TF_Detalhe_Solicitacao_Direta::b_gravaClick},
    };
    for (const auto& [button, handler] : botoes) {
        connectGuarded(button, &QToolButton::clicked, this, handler);
    }
}

// F4 anywhere in the window (no field of it takes the key), or the context menu of the material's figures.
void TF_Detalhe_Solicitacao_Direta::montaHistoricoConsumo() {
    HistoricoConsumo1 = new QAction(this);
    HistoricoConsumo1->setObjectName(QStringLiteral("HistoricoConsumo1"));
    HistoricoConsumo1->setText(
        QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", "Histórico de consumo"));
    HistoricoConsumo1->setShortcut(QKeySequence(Qt::Key_F4));
    // A shortcut works only for an action that belongs to a widget; adding it to the dialog itself
    // lets F4 work from any field.
    addAction(HistoricoConsumo1);
    for (QWidget* figuras : std::initializer_list<QWidget*>{ui.GrupoEstoque, ui.GrupoConsumo}) {
        figuras->addAction(HistoricoConsumo1);
        figuras->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    connectGuarded(HistoricoConsumo1, &QAction::triggered, this,
                   &TF_Detalhe_Solicitacao_Direta::HistoricoConsumo1Click);
}

void TF_Detalhe_Solicitacao_Direta::HistoricoConsumo1Click() {
    console_.mostraHistoricoConsumo(valor("CODIGO_MATERIAL"), this);
}

QDate TF_Detalhe_Solicitacao_Direta::previsaoEntregaMostrada() const {
    return ui.KestroDBDateTimeEdit2->isEmpty() ? QDate() : ui.KestroDBDateTimeEdit2->date();
}

// --- events ------------------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; running FormShow then would reset flags and focus in the middle of an edit.
    if (!event->spontaneous()) {
        guarded([this] { FormShow(); });
    }
}

bool TF_Detalhe_Solicitacao_Direta::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        bool taken = false;
        guarded([&] { taken = FormKeyPress(static_cast<QKeyEvent*>(event)); });
        if (taken) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Receives the keys that the filter let through and the focused control didn't use, such as Enter
// with a modifier.
void TF_Detalhe_Solicitacao_Direta::keyPressEvent(QKeyEvent* event) {
    // Enter never presses a default button here; Esc leaves like "&Sair" (through reject).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        return;
    }
    QDialog::keyPressEvent(event);
}

// Replaces QDialog's own handling completely: nothing here hides the window, so it stays open
// unless B_SairClick closes it.
void TF_Detalhe_Solicitacao_Direta::reject() {
    // Closing the window asks about the altered line as "&Sair" does.
    guarded([this] { B_SairClick(); });
}

QWidget* TF_Detalhe_Solicitacao_Direta::tomaCampoEmEdicao(const QWidget* exceto) {
    return saidas_.tomaCampoEmEdicao(exceto);
}

// Enter moves the focus as Tab does, so the field being left goes through its exit. Returning true
// makes eventFilter swallow the key, and the control doesn't also act on it.
bool TF_Detalhe_Solicitacao_Direta::FormKeyPress(QKeyEvent* event) {
    QWidget* atual = focusWidget();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        if (qobject_cast<QPlainTextEdit*>(atual) != nullptr) {
            return false; // a memo keeps Enter as a line break
        }
        focusNextChild();
        return true;
    }
    return false;
}

// --- line access -------------------------------------------------------------------------------------

bool TF_Detalhe_Solicitacao_Direta::podeReceberFoco(const QWidget* widget) {
    // isHidden looks at the widget's own state, while isVisible would be false for everything
    // until the window is on screen.
    return widget->isEnabled() && !widget->isHidden() && widget->focusPolicy() != Qt::NoFocus;
}

// The description of a line's code; an empty code (0) names nothing.
QVariant TF_Detalhe_Solicitacao_Direta::descricao(const char* table, const char* field, const char* key,
                                                  double value) {
    if (value == 0.0) {
        return {};
    }
    return LookupByCode(QString::fromLatin1(table), QString::fromLatin1(field), QString::fromLatin1(key),
                        value);
}

db::DataSet& TF_Detalhe_Solicitacao_Direta::linha() const {
    return console_.linhas();
}

RegrasLinhaSolicitacao& TF_Detalhe_Solicitacao_Direta::regras() const {
    return console_.regras();
}

db::Field& TF_Detalhe_Solicitacao_Direta::campo(const char* name) const {
    return linha().fieldByName(QString::fromLatin1(name));
}

double TF_Detalhe_Solicitacao_Direta::valor(const char* name) const {
    return campo(name).asFloat();
}

bool TF_Detalhe_Solicitacao_Direta::emEdicao() const {
    return linha().state() == db::DataSet::State::Edit || linha().state() == db::DataSet::State::Insert;
}

int TF_Detalhe_Solicitacao_Direta::tipo() const {
    return static_cast<int>(campo("TIPO").asInteger());
}

void TF_Detalhe_Solicitacao_Direta::setCampo(const char* name, const QVariant& value) {
    db::Field& field = campo(name);
    // Clearing an empty field is no change, so it doesn't open the line for editing.
    if (value.isNull() && field.isNull()) {
        return;
    }
    if (!emEdicao()) {
        linha().edit();
    }
    if (value.isNull()) {
        field.clear();
    } else {
        field.setValue(value);
    }
    vinculo_.mostraCampo(QString::fromLatin1(name));
}

LinhaSolicitacao TF_Detalhe_Solicitacao_Direta::linhaMostrada() const {
    LinhaSolicitacao mostrada = linhaDoRegistro(linha());
    // These two are read from the widgets and replace the record's values, which may be older than
    // what the window shows.
    mostrada.previsaoEntrega = previsaoEntregaMostrada();
    mostrada.prioridade = ui.cb_Prioridade->isChecked();
    return mostrada;
}

// --- the rules' answers ------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::verificaNoCampo(QWidget* field,
                                                    const std::function<void()>& verificacao) {
    // Only a refusal by the rules becomes a message on the field; any other exception passes
    // through to the caller. recusa doesn't return, so a caller goes on only when the check
    // passed.
    try {
        verificacao();
    } catch (const LinhaRecusada& recusada) {
        recusa(field, recusada.motivo());
    }
}

void TF_Detalhe_Solicitacao_Direta::recusa(QWidget* field, Recusa motivo) {
    const MensagemDaLinha mensagem = mensagemDa(motivo, ui.DBEdit4->text(), ui.DBEdit9->text());
    refuseField(field, mensagem.texto, mensagem.tipo);
}

void TF_Detalhe_Solicitacao_Direta::avisa(const MensagemDaLinha& mensagem) {
    showMessage(mensagem.tipo, mensagem.texto, MessageButtons::Ok, {}, this);
}

void TF_Detalhe_Solicitacao_Direta::avisa(Desfecho desfecho, double ano, double numero) {
    if (const std::optional<MensagemDaLinha> mensagem = mensagemDo(desfecho, ano, numero)) {
        avisa(*mensagem);
    }
}

// --- showing -----------------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::FormShow() {
    // The focus moves of the show sequence are not the user leaving a field.
    const auto semSaida = saidas_.suspende();
    // The window is reused, so a field taken during the last showing must not be mistaken for one
    // being edited now.
    saidas_.esqueceTomado();
    regras().esqueceGravacaoIncertaDeOutra(valor("ANO_SOLICITACAO"), valor("NUMERO_SOLICITACAO"));
    // The marks outlive a showing, so both fields start as not derived and any mark of the line
    // edited before is dropped.
    marcaDerivado(empenhoDerivado_, false);
    marcaDerivado(objetoDerivado_, false);
    vinculo_.mostra();
    materialDaLinha_ = regras().materialDaLinha(valor("CODIGO_MATERIAL"));
    ui.DBEdit6->setText(materialDaLinha_.familia);
    ui.DBEdit9->setText(materialDaLinha_.grupo);

    // A newly inserted line is left in its Insert state; only a line that isn't open for writing
    // yet is opened.
    if (!emEdicao()) {
        linha().edit();
    }
    verifica_empenho = false;
    // Loaded before the steps below that depend on it: the warehouse, the lead time, the company
    // and the budget group.
    configuracao_ = regras().configuracao();
    plano_contas_unificado = configuracao_.planoUnificado ? 1 : 0;
    // A check that refuses here has told the user why; the rest of the window is still set up.
    try {
        escolheEmpenho();
    } catch (const Abort&) {
    }
    mostraDescricoes();
    ui.KestroDBRadioGroup1->setEnabled(true);
    ui.SpeedButton2->setEnabled(false);
    carrega_indicadores();
    // The type is the default focus. The warehouse and company steps below run later and move it
    // when they apply; when both do, the company field comes after the warehouse and takes it
    // over.
    if (QAbstractButton* marcado = KestroDBRadioGroup1->checkedButton()) {
        marcado->setFocus();
    } else {
        ui.RadioEstoque->setFocus();
    }
    ui.cb_Prioridade->setChecked(valor("PRIORIDADE") == 1.0);
    aplicaAlmoxarifadoDoConsole();
    aplicaLeadTime();
    verifica_permissao_empenho();
    aplicaReplicacao();
    if (plano_contas_unificado == 1 && emEdicao()) {
        verifica_conta_contabil(valor("CODIGO_EMPENHO"));
    }
    // The same three steps as after a click on the type, now for the type the line already has.
    aplicaGrupoVerba();
    aplicaOrdemServicoPorTipo();
    derivaVerbaDeEstoque();
}

void TF_Detalhe_Solicitacao_Direta::mostraDescricoes() {
    ui.Label8->setText(
        descricao("QALTA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", valor("CODIGO_EMPRESA")).toString());
    ui.Label17->setText(descricao("QALTA_GER.OBJETO_CUSTO", "descricao", "codigo_objeto_custo",
                                  valor("CODIGO_OBJETO_CUSTO_ORCAMENTO"))
                            .toString());
    ui.Label18->setText(
        descricao("QALTA_GER.EMPENHO", "descricao", "codigo_empenho", valor("CODIGO_EMPENHO")).toString());
    ui.Label21->setText(
        descricao("QALTA_RH.FUNCIONARIO", "nome", "codigo_funcionario", valor("CODIGO_FUNCIONARIO"))
            .toString());
    // Unlike the descriptions above, this one is left to the field's own exit handler, which is
    // run only for a line that has a service order, so an empty field isn't checked while the
    // window opens.
    if (valor("SEQUENCIAL_ORDEM_SERVICO") != 0.0) {
        edtOrdemServicoExit();
    } else {
        ui.txtOrdemServico->clear();
    }
}

void TF_Detalhe_Solicitacao_Direta::aplicaAlmoxarifadoDoConsole() {
    const bool usaBaixa = configuracao_.baixaPorAlmoxarifado;
    ui.Panel_Almoxarifado->setVisible(usaBaixa);
    ui.DBEdit13->setEnabled(usaBaixa);
    ui.B_Almoxarifado->setEnabled(usaBaixa);
    if (!usaBaixa) {
        return;
    }
    const QString filtro = console_.almoxarifadoDoFiltro().trimmed();
    // A filter of "0" leaves the field as the line has it. Otherwise setText only fills the
    // widget; DBEdit13Exit is what writes the code into the line, and its refusal is kept from
    // ending FormShow.
    if (filtro != QStringLiteral("0")) {
        ui.DBEdit13->setText(filtro);
        try {
            DBEdit13Exit();
        } catch (const Abort&) {
        }
    } else {
        ui.Label29->clear();
    }
    ui.DBEdit13->setFocus();
}

void TF_Detalhe_Solicitacao_Direta::aplicaLeadTime() {
    if (!configuracao_.leadTime) {
        ui.KestroDBDateTimeEdit2->setEnabled(true);
        return;
    }
    // When the rules give no forecast the line keeps the one it has, yet the field is locked all
    // the same: with lead time in force the user doesn't type this date.
    if (const auto previsao = regras().previsaoPeloLeadTime(linhaDoRegistro(linha()))) {
        setCampo("PREVISAO_ENTREGA", *previsao);
    }
    ui.KestroDBDateTimeEdit2->setEnabled(false);
}

void TF_Detalhe_Solicitacao_Direta::aplicaReplicacao() {
    // An altered line keeps the company its request was stored under.
    const bool replica = configuracao_.replicacao;
    // With replication on, an altered line is locked and a new one gets the focus in the company
    // field; with it off, the field stays open in both cases.
    const bool bloqueia = replica && !console_.linhaNova();
    ui.DBEdit1->setEnabled(!bloqueia);
    ui.b_Empresa->setEnabled(!bloqueia);
    pintaFundo(ui.DBEdit1, bloqueia ? QPalette::Window : QPalette::Base);
    if (replica && !bloqueia) {
        ui.DBEdit1->setFocus();
    }
}

// The budget line is an account where the chart of accounts is unified, a commitment elsewhere.
void TF_Detalhe_Solicitacao_Direta::mostraRotuloVerba() {
    ui.Label15->setText(plano_contas_unificado == 1
                            ? QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", "Conta Contábil")
                            : QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", "Empenho"));
}

void TF_Detalhe_Solicitacao_Direta::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi puts back the form's design texts, so the texts set at run time are
        // written again afterwards: the action, the budget label that depends on the chart of
        // accounts, and the countdowns.
        ui.retranslateUi(this);
        HistoricoConsumo1->setText(
            QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", "Histórico de consumo"));
        mostraRotuloVerba();
        mostraEspacoRestante();
    }
}

// Beside each memo, how many more characters its field takes.
void TF_Detalhe_Solicitacao_Direta::mostraEspacoRestante() {
    const std::pair<QPlainTextEdit*, QLabel*> memos[] = {{ui.DBMemo1, ui.DBMemo1_Restante},
                                                         {ui.DBMemo2, ui.DBMemo2_Restante}};
    for (const auto& [memo, restante] : memos) {
        // A limit of 0 or less shows no count. With a limit of 1024 and 1000 characters typed, the
        // label says 24.
        const int limite = vinculo_.limiteDe(memo);
        restante->setText(limite > 0
                              ? QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", "Restam %1")
                                    .arg(limite - memo->toPlainText().size())
                              : QString());
    }
}

void TF_Detalhe_Solicitacao_Direta::aplicaGrupoVerba() {
    const bool unificado = plano_contas_unificado == 1;
    mostraRotuloVerba();
    // Hidden in one situation only: a unified chart and a type other than direct application. The
    // window has a fixed size, so its height has to follow or the hidden group would leave a gap.
    const bool visivel = !unificado || tipo() == kTipoAplicacaoDireta;
    ui.GroupBox1->setVisible(visivel);
    setFixedSize(kLargura, visivel ? kAlturaComVerba : kAlturaComVerba - kAlturaVerba);
}

void TF_Detalhe_Solicitacao_Direta::aplicaOrdemServicoPorTipo() {
    // A stock line carries no service order, so a number left from before a change of type is
    // cleared; a line not open for editing only has its controls locked, because setCampo would
    // open it. A type that is neither value leaves the controls as they are.
    if (tipo() == kTipoEstoque) {
        ui.edtOrdemServico->setEnabled(false);
        ui.btnOrdemServico->setEnabled(false);
        pintaFundo(ui.edtOrdemServico, QPalette::Button);
        if (emEdicao()) {
            setCampo("SEQUENCIAL_ORDEM_SERVICO", QVariant());
            ui.txtOrdemServico->clear();
        }
    } else if (tipo() == kTipoAplicacaoDireta) {
        ui.edtOrdemServico->setEnabled(true);
        ui.btnOrdemServico->setEnabled(true);
        pintaFundo(ui.edtOrdemServico, QPalette::Base);
    }
}

void TF_Detalhe_Solicitacao_Direta::KestroDBRadioGroup1Click() {
    aplicaGrupoVerba();
    aplicaOrdemServicoPorTipo();
    derivaVerbaDeEstoque();
}

// --- figures panel -----------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::carrega_indicadores() {
    const LinhaSolicitacao atual = linhaDoRegistro(linha());
    // Without a material there is nothing to look up: the null pointer makes the boxes show zeros
    // and the rules aren't asked.
    if (atual.material <= 0) {
        mostraIndicadores(nullptr);
        return;
    }
    const IndicadoresMaterial figuras = regras().indicadores(atual);
    mostraIndicadores(&figuras);
}

// The figures are read by pointer to member, so a new box needs only a row in the table. A null
// argument fills every box with a literal "0.00", which doesn't pass through the number format;
// zeroMostrado accepts both separators for that reason.
void TF_Detalhe_Solicitacao_Direta::mostraIndicadores(const IndicadoresMaterial* figuras) {
    const std::pair<QLabel*, double IndicadoresMaterial::*> caixas[] = {
        {ui.stEstoqueInicial, &IndicadoresMaterial::estoqueAtual},
        {ui.stEstoqueMinimo, &IndicadoresMaterial::estoqueMinimo},
        {ui.stEstoqueMaximo, &IndicadoresMaterial::estoqueMaximo},
        {ui.stConsumoAtual, &IndicadoresMaterial::consumoMesAtual},
        {ui.stConsumoAnterior, &IndicadoresMaterial::consumoMesAnterior},
        {ui.stConsumoTrimestral, &IndicadoresMaterial::consumoMedioTrimestral},
        {ui.stSolicitacoesPendentes, &IndicadoresMaterial::solicitacoesPendentes},
        {ui.stOrdensPendentes, &IndicadoresMaterial::ordensPendentes},
        {ui.stPrecoUltimaCompra, &IndicadoresMaterial::precoUltimaCompra},
    };
    for (const auto& [caixa, figura] : caixas) {
        caixa->setText(figuras == nullptr ? QStringLiteral("0.00")
                                          : db::DisplayFormat::formatFloat(figuras->*figura, kFormatoFigura));
    }
    // The button follows the text shown, not the number: an amount that the two-decimal format
    // rounds to zero, such as 0.004, hides it too.
    ui.B_SolicitacoesPendentes->setVisible(!zeroMostrado(ui.stSolicitacoesPendentes->text()));
}

bool TF_Detalhe_Solicitacao_Direta::zeroMostrado(const QString& text) {
    return text == QStringLiteral("0,00") || text == QStringLiteral("0.00");
}

void TF_Detalhe_Solicitacao_Direta::B_SolicitacoesPendentesClick() {
    // Takes in a value still being typed, so the list is asked for with the line as the user sees
    // it; a refusal ends the click here.
    tomaCampoEmEdicao();
    // The list lives until this method returns, so a replacement for mostraPendentes mustn't keep
    // a reference to it.
    auto lista = std::make_unique<TF_SolicitacoesPendentes>(this);
    lista->atualiza_Grid(valor("CODIGO_MATERIAL"), valor("CODIGO_EMPRESA"), valor("CODIGO_ALMOXARIFADO"),
                         campo("DATA").asDateTime(), valor("ANO_SOLICITACAO"), valor("NUMERO_SOLICITACAO"));
    mostraPendentes(*lista);
}

} // namespace qalta::purchasing
