// The request line editor's fields: the exit check of each field, the budget fields (commitment and cost
// object) with what the save derives for them, and the lookups.

#include "core/Qalta.h"
#include "db/DataSet.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "purchasing/ConsoleDaLinha.h"
#include "purchasing/Detalhe_Solicitacao_Direta.h"
#include "purchasing/MensagensLinhaSolicitacao.h"
#include "purchasing/PesquisasLinhaSolicitacao.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QToolButton>

namespace qalta::purchasing {

namespace {

// The message texts are only marked for extraction here and are translated when shown, so the
// context named here must stay equal to the one passed to translate, or the user gets the
// untranslated text.
const char* const kMsgIncompativel = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "Material imcompatível com o tipo de solicitação\r"
    "Para o tipo de soliticação:\r"
    "1) ESTOQUE: somente serão aceitos materiais de estoque\r"
    "2) APLICAÇÃO DIRETA: somente materiais \"marcados\" no cadastro como aplicação direta");
const char* const kMsgOrdemServico =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Ordem de Serviço Inexistente ou Encerrada!");
const char* const kMsgObjetoInexistente =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Objeto de Custo Inexistente !");

} // namespace

// --- field exits -------------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::DBEdit1Exit() {
    // The company goes into the row first: the name lookup and the stock derivation below read the
    // row, not the edit, and would otherwise still work with the previous company.
    vinculo_.grava(ui.DBEdit1);
    ui.Label8->setText(
        descricao("QALTA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", valor("CODIGO_EMPRESA")).toString());
    derivaVerbaDeEstoque(); // the stock account is the company's
}

void TF_Detalhe_Solicitacao_Direta::KestroDBDateTimeEdit1Exit() {
    vinculo_.grava(ui.KestroDBDateTimeEdit1);
    // While this flag is off, DBEdit14Exit skips the existence check and leaves its description
    // label as it is. DBEdit12Exit turns the flag on again.
    verifica_empenho = false;
    DBEdit2Exit();
}

void TF_Detalhe_Solicitacao_Direta::DBEdit2Exit() {
    // This message does not end the exit: once the user has closed it, the release check below
    // still runs for the same material.
    if (!RegrasLinhaSolicitacao::materialCompativel(tipo(), materialDaLinha_.aplicacaoDireta)) {
        showMessage(MessageKind::Error,
                    QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgIncompativel),
                    MessageButtons::Ok, {}, this);
    }
    const QVariant material = inteiroDigitado(ui.DBEdit2->text());
    // The material field never takes the focus: the user stays in the request date.
    verificaNoCampo(podeReceberFoco(ui.DBEdit2) ? static_cast<QWidget*>(ui.DBEdit2)
                                                : ui.KestroDBDateTimeEdit1,
                    [&] { regras().verificaLiberacaoDeCompra(material); });
}

void TF_Detalhe_Solicitacao_Direta::DBEdit3Exit() {
    // The quantity is checked as it stands in the row, so the typed text has to be written before
    // the check reads it.
    vinculo_.grava(ui.DBEdit3);
    verificaNoCampo(ui.DBEdit3, [this] { RegrasLinhaSolicitacao::verificaQuantidade(valor("QUANTIDADE")); });
}

// Unlike the other exits, this one does not write through the binding: it looks the typed text up
// for the row's company and stores the code found. The company must therefore be in the row before
// this runs.
void TF_Detalhe_Solicitacao_Direta::DBEdit13Exit() {
    AlmoxarifadoDaLinha almoxarifado;
    verificaNoCampo(ui.DBEdit13, [&] {
        almoxarifado = regras().almoxarifado(valor("CODIGO_EMPRESA"), ui.DBEdit13->text());
    });
    // There can be no warehouse to show and still be a code: that code is then stored beside an
    // empty label, and without one the field becomes null. Nothing is derived in either case.
    if (almoxarifado.nenhum()) {
        ui.Label29->clear();
        setCampo("CODIGO_ALMOXARIFADO", almoxarifado.codigo ? QVariant(*almoxarifado.codigo) : QVariant());
        return;
    }
    setCampo("CODIGO_ALMOXARIFADO", *almoxarifado.codigo);
    ui.Label29->setText(almoxarifado.nome);
    // The warehouse supplies a stock line's cost object, so a new warehouse has to derive it
    // again, after its code is in the row.
    derivaVerbaDeEstoque();
}

// A closed or unknown service order is told, not refused.
void TF_Detalhe_Solicitacao_Direta::edtOrdemServicoExit() {
    // The text is parsed before the write, so one that is not a whole number throws and leaves the
    // row untouched. A blank text gives null, which still gets written and clears the order.
    const QVariant sequencial = inteiroDigitado(ui.edtOrdemServico->text());
    vinculo_.grava(ui.edtOrdemServico);
    if (sequencial.isNull()) {
        ui.txtOrdemServico->clear();
        return;
    }
    const std::optional<QString> ordem = regras().ordemServicoAberta(sequencial.toLongLong());
    if (!ordem) {
        showMessage(MessageKind::Error,
                    QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgOrdemServico),
                    MessageButtons::Ok, {}, this);
        ui.txtOrdemServico->clear();
        // The number has already been written to the row above; only its description is cleared,
        // and the focus goes back so that the user can correct it.
        ui.edtOrdemServico->setFocus();
        return;
    }
    ui.txtOrdemServico->setText(*ordem);
}

// --- budget: commitment and cost object ----------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::verifica_permissao_empenho() {
    const bool pode = regras().podeAlterarEmpenho();
    // The permission goes through permite instead of straight to the controls, so that a
    // commitment derived for a stock line stays locked even for a user who may change it.
    permite(empenhoDerivado_, pode, pode);
    ui.Label15->setEnabled(pode);
}

void TF_Detalhe_Solicitacao_Direta::escolheEmpenho() {
    const std::optional<double> empenho = regras().empenhoAutomatico(
        materialDaLinha_.codigoFamilia, materialDaLinha_.codigoGrupo, tipo(), console_.empresaSelecionada());
    // Without an automatic commitment the field keeps what it has. With one, the ordinary exit
    // runs as if the user had typed it; that exit reads the edit's text, so the binding must show
    // the new value first.
    if (!empenho) {
        return;
    }
    setCampo("CODIGO_EMPENHO", *empenho);
    DBEdit14Exit();
}

ObjetoDaConta TF_Detalhe_Solicitacao_Direta::verifica_conta_contabil(double codigo_empenho) {
    const ObjetoDaConta conta = regras().objetoDaConta(codigo_empenho, valor("CODIGO_EMPRESA"));
    // The row enters edit state even when the rule below changes no field, so merely calling this
    // method makes B_SairClick ask before leaving.
    if (!emEdicao()) {
        linha().edit();
    }
    // One object is written and locked, a free account leaves the current value and lets the user
    // choose, and an account without objects clears the field. The two locked cases keep the edit
    // enabled but read-only and switch off just its lookup button.
    switch (conta.regra()) {
    case ObjetoDaConta::Regra::Unico:
        setCampo("CODIGO_OBJETO_CUSTO_ORCAMENTO", conta.objetoUnico);
        ui.Label17->setText(conta.descricaoObjeto);
        permite(objetoDerivado_, true, false);
        ui.DBEdit12->setReadOnly(true);
        break;
    case ObjetoDaConta::Regra::Livre:
        permite(objetoDerivado_, true, true);
        ui.DBEdit12->setReadOnly(false);
        break;
    case ObjetoDaConta::Regra::Nenhum:
        setCampo("CODIGO_OBJETO_CUSTO_ORCAMENTO", QVariant());
        ui.Label17->clear();
        permite(objetoDerivado_, true, false);
        ui.DBEdit12->setReadOnly(true);
        break;
    }
    return conta;
}

std::pair<double, double> TF_Detalhe_Solicitacao_Direta::familiaGrupoDoMaterial() {
    return regras().familiaGrupo(inteiroDigitado(ui.DBEdit2->text()));
}

// Writes the commitment, then checks it in steps: existence and description while verifica_empenho
// is on, the account's cost object rule under the unified chart, and whether it is active. The
// last step depends on the chart: the old one may fill in the cost object, the unified one checks
// the account against the material for direct application.
void TF_Detalhe_Solicitacao_Direta::DBEdit14Exit() {
    const QVariant digitado = inteiroDigitado(ui.DBEdit14->text());
    vinculo_.grava(ui.DBEdit14);
    if (digitado.isNull()) {
        return;
    }
    const qint64 codigo = digitado.toLongLong();
    const bool unificado = plano_contas_unificado == 1;
    if (verifica_empenho) {
        if (unificado) {
            verifica_conta_contabil(valor("CODIGO_EMPENHO"));
        }
        if (!regras().empenhoExiste(codigo)) {
            // The label is cleared before the refusal, so that the description of an earlier
            // commitment does not stay beside the refused code.
            ui.Label18->clear();
            recusa(ui.DBEdit14, unificado ? Recusa::ContaInexistente : Recusa::EmpenhoInexistente);
        }
        ui.Label18->setText(descricao("QALTA_GER.EMPENHO", "descricao", "codigo_empenho", codigo).toString());
    }
    if (unificado) {
        verifica_conta_contabil(valor("CODIGO_EMPENHO"));
    }
    verificaNoCampo(ui.DBEdit14, [&] { regras().verificaEmpenhoAtivo(codigo); });
    if (!unificado) {
        const auto [familia, grupo] = familiaGrupoDoMaterial();
        if (const std::optional<double> objeto = regras().objetoDoGrupo(familia, grupo, codigo)) {
            setCampo("CODIGO_OBJETO_CUSTO_ORCAMENTO", *objeto);
            // Running the cost object's exit gives the suggested object the same checks as a typed
            // one, and also turns verifica_empenho back on.
            DBEdit12Exit();
        }
    } else if (tipo() == kTipoAplicacaoDireta) {
        const auto [familia, grupo] = familiaGrupoDoMaterial();
        // The refusal is caught here because the description has to be cleared before the reason
        // is passed on to the field.
        try {
            regras().verificaContaDoMaterial(console_.empresaSelecionada(), familia, grupo, codigo);
        } catch (const LinhaRecusada& recusada) {
            ui.Label18->clear();
            recusa(ui.DBEdit14, recusada.motivo());
        }
    }
}

// An unknown cost object is told, and then refused as inactive.
void TF_Detalhe_Solicitacao_Direta::DBEdit12Exit() {
    // This is set before anything can return or throw, so even a blank cost object restores the
    // full commitment check.
    verifica_empenho = true;
    const QVariant digitado = inteiroDigitado(ui.DBEdit12->text());
    vinculo_.grava(ui.DBEdit12);
    if (digitado.isNull()) {
        return;
    }
    const qint64 codigo = digitado.toLongLong();
    if (regras().objetoExiste(codigo)) {
        ui.Label17->setText(descricao("QALTA_GER.OBJETO_CUSTO", "descricao", "codigo_objeto_custo",
                                      static_cast<double>(codigo))
                                .toString());
    } else {
        showMessage(MessageKind::Error,
                    QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", kMsgObjetoInexistente),
                    MessageButtons::Ok, {}, this);
        ui.Label17->clear();
    }
    verificaNoCampo(ui.DBEdit12, [&] { regras().verificaObjetoAtivo(codigo); });
}

// --- lookups -----------------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Direta::selecionaCampo(QLineEdit* edit, const QVariant& value,
                                                   void (TF_Detalhe_Solicitacao_Direta::*exit)()) {
    // A lookup closed without a choice gives no value: the row stays as it was and the exit does
    // not run.
    if (value.isNull() || !value.isValid()) {
        return;
    }
    setCampo(vinculo_.campoDe(edit).toLatin1().constData(), value.toDouble());
    (this->*exit)();
}

void TF_Detalhe_Solicitacao_Direta::b_EmpresaClick() {
    tomaCampoEmEdicao(ui.DBEdit1);
    selecionaCampo(ui.DBEdit1, pesquisaGlobal2(pesquisas::empresas(), 1, 2, 1),
                   &TF_Detalhe_Solicitacao_Direta::DBEdit1Exit);
}

void TF_Detalhe_Solicitacao_Direta::B_AlmoxarifadoClick() {
    tomaCampoEmEdicao(ui.DBEdit13);
    const QString sql = pesquisas::almoxarifados(db::wholeNumber(valor("CODIGO_EMPRESA")));
    const QVariant escolhido = pesquisaGlobal2(sql, 1, 2, 1);
    if (escolhido.isNull() || !escolhido.isValid()) {
        return;
    }
    // The choice goes into the edit and not into the row, because DBEdit13Exit looks up the edit's
    // text and stores the code itself.
    ui.DBEdit13->setText(QString::number(escolhido.toLongLong()));
    DBEdit13Exit();
}

void TF_Detalhe_Solicitacao_Direta::btnOrdemServicoClick() {
    tomaCampoEmEdicao(ui.edtOrdemServico);
    saidas_.executaSemSaida([this] { ui.edtOrdemServico->setFocus(); });
    selecionaCampo(ui.edtOrdemServico, pesquisaGlobal2(pesquisas::ordensServico(), 1, 3, 3),
                   &TF_Detalhe_Solicitacao_Direta::edtOrdemServicoExit);
}

// Under the unified chart the lookup offers only the cost objects the account allows, when it names any.
void TF_Detalhe_Solicitacao_Direta::SpeedButton4Click() {
    tomaCampoEmEdicao(ui.DBEdit12);
    saidas_.executaSemSaida([this] { ui.DBEdit12->setFocus(); });
    QStringList sql = pesquisas::objetosCusto();
    QVariantMap params{{QStringLiteral("username"), CurrentUser()}};
    if (plano_contas_unificado == 1) {
        const ObjetoDaConta conta = verifica_conta_contabil(valor("CODIGO_EMPENHO"));
        // The filter and its parameter go in together. An account with three objects narrows the
        // list to those three; with a count of one or zero the query stays unfiltered.
        if (conta.objetos > 1) {
            sql << pesquisas::objetosDaConta();
            params.insert(QStringLiteral("codigo_conta_contabil"), conta.contaContabil);
        }
    }
    selecionaCampo(ui.DBEdit12, pesquisaGlobal(sql, params, 2), &TF_Detalhe_Solicitacao_Direta::DBEdit12Exit);
}

void TF_Detalhe_Solicitacao_Direta::SpeedButton5Click() {
    tomaCampoEmEdicao(ui.DBEdit14);
    saidas_.executaSemSaida([this] { ui.DBEdit14->setFocus(); });
    const auto [familia, grupo] = familiaGrupoDoMaterial();
    const QStringList sql =
        pesquisas::empenhos(plano_contas_unificado == 1, db::wholeNumber(valor("CODIGO_EMPRESA")),
                            db::wholeNumber(familia), db::wholeNumber(grupo));
    selecionaCampo(ui.DBEdit14, pesquisaGlobal(sql, {}, 2), &TF_Detalhe_Solicitacao_Direta::DBEdit14Exit);
}

void TF_Detalhe_Solicitacao_Direta::verificaOrcamentoNaGravacao() {
    // This call may set or clear the row's cost object, so the copy to be checked has to be taken
    // after it.
    const ObjetoDaConta conta = verifica_conta_contabil(valor("CODIGO_EMPENHO"));
    LinhaSolicitacao verificada = linhaDoRegistro(linha());
    try {
        regras().verificaOrcamento(verificada, conta);
    } catch (const LinhaRecusada& recusada) {
        avisa(mensagemDa(recusada.motivo()));
        throw Abort{};
    }
    // The check works on the copy. If that ends up without a cost object, the row's is cleared
    // too, so that the save does not write one the check left out.
    if (!verificada.objetoCusto) {
        setCampo("CODIGO_OBJETO_CUSTO_ORCAMENTO", QVariant());
    }
}

// A stock line takes its commitment from the material group's stock account and its cost object from the
// warehouse, whenever those exist. The fields show them as soon as they are known and take no other value
// meanwhile, so that the save never replaces what the user picked.
void TF_Detalhe_Solicitacao_Direta::derivaVerbaDeEstoque() {
    // The derivation reads the row, so company and warehouse must be there already. A part that is
    // not found leaves its field's value alone and just releases the lock below.
    const VerbaDeEstoque verba = regras().verbaDeEstoque(linhaDoRegistro(linha()));
    if (verba.conta) {
        setCampo("CODIGO_EMPENHO", *verba.conta);
        // No exit runs for a derived value, so its description is set here, with a suffix that
        // tells the user where it came from.
        ui.Label18->setText(
            QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", "%1 (conta do grupo)")
                .arg(descricao("QALTA_GER.EMPENHO", "descricao", "codigo_empenho", *verba.conta).toString()));
    }
    if (verba.objeto) {
        setCampo("CODIGO_OBJETO_CUSTO_ORCAMENTO", *verba.objeto);
        ui.Label17->setText(
            QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", "%1 (do almoxarifado)")
                .arg(descricao("QALTA_GER.OBJETO_CUSTO", "descricao", "codigo_objeto_custo", *verba.objeto)
                         .toString()));
    }
    // Under the unified chart a stock line's budget group is hidden: nothing to hold there.
    const bool visivel = plano_contas_unificado != 1;
    // Each field is held on its own: with a stock account but no warehouse object, the commitment
    // locks and the cost object stays open. Under the unified chart both are released, although
    // the values above were still written.
    marcaDerivado(empenhoDerivado_, visivel && verba.conta.has_value());
    marcaDerivado(objetoDerivado_, visivel && verba.objeto.has_value());
}

void TF_Detalhe_Solicitacao_Direta::marcaDerivado(CampoDerivado& campo, bool derivado) {
    campo.derivado = derivado;
    // Both conditions must hold: ending the derivation does not open a field the user has no
    // permission for, and a permission does not open a derived one.
    campo.edit->setEnabled(!derivado && campo.editHabilitado);
    campo.botao->setEnabled(!derivado && campo.botaoHabilitado);
    campo.edit->setToolTip(
        derivado ? QCoreApplication::translate("TF_Detalhe_Solicitacao_Direta", campo.motivo) : QString());
}

// What the field's own rules allow (the user's permission, the account's cost object rule). A field that
// shows a derived value keeps it for when it stops doing so.
void TF_Detalhe_Solicitacao_Direta::permite(CampoDerivado& campo, bool edit, bool botao) {
    campo.editHabilitado = edit;
    campo.botaoHabilitado = botao;
    // Allowing a field while it is derived changes nothing on screen, but the stored flags open it
    // once marcaDerivado is called with false.
    marcaDerivado(campo, campo.derivado);
}

} // namespace qalta::purchasing
