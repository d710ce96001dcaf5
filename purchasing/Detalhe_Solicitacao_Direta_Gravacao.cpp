// The request line editor's ways out: leaving, with or without saving the line, and the save itself with
// the settling of a save whose answer the connection lost.

#include "db/DataSet.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "purchasing/ConsoleDaLinha.h"
#include "purchasing/Detalhe_Solicitacao_Direta.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace qalta::purchasing {

namespace {

using Desfecho = RegrasLinhaSolicitacao::Desfecho;

const char* const kMsgPendencias = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta", "Já existem Solicitações de Compra/Ordens de Compra pendentes "
                                     "deste material. Realmente deseja continuar? ");
const char* const kMsgDadosAlterados =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Dados alterados. Deseja gravar o registro?");
const char* const kMsgPulaOuPara = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "A linha deste material não foi gravada.\nPular este material e seguir com o próximo marcado, ou "
    "parar aqui?");
const char* const kBotaoPula = QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "&Pular material");
const char* const kBotaoPara = QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Pa&rar aqui");

} // namespace

// --- leaving -----------------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::fecha() {
    QDialog::done(QDialog::Accepted);
}

// Leaving asks first; only "Yes" takes the field being edited and saves, so no field check stands
// between the user and a "No".
void TF_Detalhe_Solicitacao_Direta::B_SairClick() {
    if (!emEdicao()) {
        fecha();
        return;
    }
    if (console_.linhaNova() && console_.incluindoMarcados()) {
        saiDaInclusao();
        return;
    }
    switch (confirm(QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgDadosAlterados),
                    MessageButtons::YesNoCancel, {}, this)) {
    case MessageAnswer::Yes:
        grava(tomaCampoEmEdicao());
        break;
    case MessageAnswer::No:
        saidas_.executaSemSaida([this] { descarta(); });
        break;
    default:
        break;
    }
}

// Leaving a new line while the console adds its marked materials one by one: the line goes, as with "No",
// and the user says whether the console goes on with the next material (Enter) or stops there (Esc).
void TF_Detalhe_Solicitacao_Direta::saiDaInclusao() {
    MessageRequest pergunta;
    pergunta.kind = MessageKind::Confirmation;
    pergunta.text = QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgPulaOuPara);
    pergunta.buttons = MessageButtons::YesNo;
    pergunta.parent = this;
    pergunta.captions = {QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kBotaoPula),
                         QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kBotaoPara)};
    if (messageService().show(pergunta) != MessageAnswer::Yes) {
        console_.paraInclusaoDosMarcados();
    }
    saidas_.executaSemSaida([this] { descarta(); });
}

// "No": a new line leaves the working set; an altered line gets back what is stored for it, and the
// stored request stays as it was.
void TF_Detalhe_Solicitacao_Direta::descarta() {
    // A lost save that the server did store is the line's stored request now: the line keeps it.
    if (regras().gravacaoIncerta() && verificaGravacaoIncerta() == Desfecho::GravadaAposQueda) {
        linha().post();
        fecha();
        return;
    }
    if (console_.linhaNova()) {
        fecha();
        linha().deleteRow();
        linha().first();
        return;
    }
    linha().cancel();
    vinculo_.mostra();
    fecha();
}

// --- saving ------------------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::b_gravaClick() {
    grava(tomaCampoEmEdicao());
}

// `verificado`: the field whose exit the click has just run; a step that would run that same exit again
// on the same text relies on it instead.
void TF_Detalhe_Solicitacao_Direta::grava(const QWidget* verificado) {
    // A save whose answer was lost is settled before anything else runs for the line.
    std::optional<LinhaSolicitacao> jaGravada;
    if (regras().gravacaoIncerta()) {
        const LinhaSolicitacao escrita = regras().gravacaoIncerta()->linha;
        if (resolveGravacaoIncerta()) {
            jaGravada = escrita;
        }
    }
    // A commitment derived for a stock line is replaced below anyway: nothing to check in it.
    if (verificado != ui.DBEdit14 && !empenhoDerivado_.derivado && !ui.DBEdit14->text().trimmed().isEmpty()) {
        DBEdit14Exit();
    }
    if (plano_contas_unificado == 1 && !ui.GroupBox1->isHidden()) {
        verificaOrcamentoNaGravacao();
    }
    if (tipo() == kTipoEstoque) {
        derivaVerbaDeEstoque();
    }
    confirmaPendencias();
    focaMarca();
    if (verificado != ui.DBEdit13 && configuracao_.baixaPorAlmoxarifado) {
        DBEdit13Exit();
    }
    gravaLinha(jaGravada);
    if (emEdicao()) {
        linha().post();
    }
    fecha();
}

void TF_Detalhe_Solicitacao_Direta::confirmaPendencias() {
    if (zeroMostrado(ui.stSolicitacoesPendentes->text()) && zeroMostrado(ui.stOrdensPendentes->text())) {
        return;
    }
    if (confirm(QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgPendencias),
                MessageButtons::YesNo, {}, this) != MessageAnswer::Yes) {
        throw Abort{};
    }
}

void TF_Detalhe_Solicitacao_Direta::focaMarca() {
    if (!podeReceberFoco(ui.DBEdit5)) {
        return;
    }
    // What the focused field holds is in the line already unless an earlier step of the save changed it.
    tomaCampoEmEdicao();
    saidas_.executaSemSaida([this] { ui.DBEdit5->setFocus(); });
}

void TF_Detalhe_Solicitacao_Direta::gravaLinha(const std::optional<LinhaSolicitacao>& jaGravada) {
    const LinhaSolicitacao gravada = linhaMostrada();
    const Desfecho desfecho = regras().grava(gravada, jaGravada);
    avisa(desfecho, gravada.ano, gravada.numero);
    if (!RegrasLinhaSolicitacao::estaGravada(desfecho)) {
        throw Abort{};
    }
}

// Asks the server how a save whose answer was lost ended, and tells the user what is not plain.
Desfecho TF_Detalhe_Solicitacao_Direta::verificaGravacaoIncerta() {
    const LinhaSolicitacao incerta = regras().gravacaoIncerta()->linha;
    const Desfecho desfecho = regras().verificaGravacaoIncerta();
    avisa(desfecho, incerta.ano, incerta.numero);
    return desfecho;
}

// The outcome a save needs: true when the row is stored as it was being saved, false when nothing of it
// is; any other outcome ends the click.
bool TF_Detalhe_Solicitacao_Direta::resolveGravacaoIncerta() {
    switch (verificaGravacaoIncerta()) {
    case Desfecho::GravadaAposQueda:
        return true;
    case Desfecho::Ausente:
        return false;
    default:
        throw Abort{};
    }
}

} // namespace qalta::purchasing
