/*
 * Turns the refusals and save outcomes of a request line into a message kind and a translated
 * text. The constants hold the source texts, which are looked up in the translator only when a
 * message is built, so the language installed at that moment applies. One entry point maps a
 * refusal reason and always gives a message; the other maps a save outcome and may give none. Both
 * go through small helpers that share one translation context.
 */
#include "purchasing/MensagensLinhaSolicitacao.h"

#include "db/Field.h"

#include <QCoreApplication>

namespace qalta::purchasing {

namespace {

// The runtime lookup uses this name, while the QT_TRANSLATE_NOOP entries repeat it as a literal
// because lupdate collects contexts from the source text. If the two differ, translate() finds no
// entry and returns the Portuguese source.
const char* const kContexto = "TF_Detalhe_Solicitacao_Direta";

const char* const kMsgNaoLiberado = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! ");
const char* const kMsgQuantidade =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "É necessario digitar a quantidade !");
const char* const kMsgQuantidadeLimite = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta", "Quantidade inválida: o máximo é 99.999.999.999,9999 !");
const char* const kMsgAlmoxarifadoEmpresa =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Almoxarifado não pertence a empresa selecionada!");
const char* const kMsgAlmoxarifadoInvalido = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "Código de almoxarifado inválido! Informe o número do almoxarifado, sem letras nem sinais.");
const char* const kMsgContaInexistente =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Conta contábil inexistente !");
const char* const kMsgEmpenhoInexistente =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Empenho Inexistente !");
const char* const kMsgEmpenhoDesativado =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Empenho Desativado!!");
const char* const kMsgContaEmpresa =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Conta contábil inválida para esta empresa");
const char* const kMsgContaNaoExiste =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Código conta contábil informado não existe");
const char* const kMsgObjetoInativo =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta", "Objeto de Custo não esta Ativo!!");
const char* const kMsgObjetoDaConta =
    QT_TRANSLATE_NOOP("TF_Detalhe_Solicitacao_Direta",
                      "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
const char* const kMsgContaInvalida = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
    "necessário configurá-la no cadastro de Plano de Contas! ");

// In this text and the save messages after it, %1 is the request number and %2 its year; a
// translation has to keep both places.
const char* const kMsgNumeroEmUso = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "O número de solicitação %1/%2 já pertence a outra solicitação de compra. Nada foi gravado nem "
    "alterado. Remova esta linha e adicione o material novamente para obter um novo número.");
const char* const kMsgGravadaAposQueda = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta", "A solicitação %1/%2 foi gravada; a conexão caiu depois da gravação.");
const char* const kMsgNaoGravada = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "A solicitação %1/%2 não foi gravada: a conexão com o banco de dados caiu antes de a gravação terminar. "
    "Nada foi alterado; grave novamente.");
const char* const kMsgDesfechoDesconhecido = QT_TRANSLATE_NOOP(
    "TF_Detalhe_Solicitacao_Direta",
    "A conexão com o banco de dados caiu durante a gravação da solicitação %1/%2 e ainda não se sabe se ela "
    "foi gravada. Isso será verificado quando a conexão voltar, antes de gravar de novo.");

// For texts without placeholders; those with a number and year go through daSolicitacao().
MensagemDaLinha mensagem(MessageKind tipo, const char* texto) {
    return {tipo, QCoreApplication::translate(kContexto, texto)};
}

// The request's number in full, then its year: never a floating-point form of either.
MensagemDaLinha daSolicitacao(MessageKind tipo, const char* texto, double ano, double numero) {
    // The parameters come as year, number, but the text reads number/year, so the number is filled
    // in first: chained arg() calls replace the lowest remaining place each time. Number 12 of
    // 2024 reads "12/2024".
    return {
        tipo,
        QCoreApplication::translate(kContexto, texto).arg(db::wholeNumber(numero)).arg(db::wholeNumber(ano))};
}

} // namespace

MensagemDaLinha mensagemDa(Recusa motivo, const QString& material, const QString& grupo) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a reason is added to Recusa.
    switch (motivo) {
    case Recusa::QuantidadeAusente:
        return mensagem(MessageKind::Information, kMsgQuantidade);
    case Recusa::QuantidadeExcessiva:
        return mensagem(MessageKind::Information, kMsgQuantidadeLimite);
    case Recusa::AlmoxarifadoInvalido:
        return mensagem(MessageKind::Error, kMsgAlmoxarifadoInvalido);
    case Recusa::AlmoxarifadoDeOutraEmpresa:
        return mensagem(MessageKind::Plain, kMsgAlmoxarifadoEmpresa);
    case Recusa::MaterialNaoLiberado:
        return mensagem(MessageKind::Error, kMsgNaoLiberado);
    case Recusa::EmpenhoInexistente:
        return mensagem(MessageKind::Error, kMsgEmpenhoInexistente);
    case Recusa::ContaInexistente:
        return mensagem(MessageKind::Error, kMsgContaInexistente);
    case Recusa::EmpenhoDesativado:
        return mensagem(MessageKind::Warning, kMsgEmpenhoDesativado);
    case Recusa::ContaNaoExiste:
        return mensagem(MessageKind::Warning, kMsgContaNaoExiste);
    case Recusa::ContaDeOutraEmpresa:
        return mensagem(MessageKind::Warning, kMsgContaEmpresa);
    case Recusa::ContaForaDoGrupo:
        // This is the one refusal that uses both names. Passing them in a single arg() call
        // replaces both places at once, so a material name that itself contains "%2" is not filled
        // with the group. The context is a literal here so that lupdate can extract the text.
        return {MessageKind::Warning,
                QCoreApplication::translate(
                    "TF_Detalhe_Solicitacao_Direta",
                    "Conta contábil inválida para o material informado (Material: %1).\r"
                    "Só serão permitidas o uso das contas contábeis configuradas na aba \"Consumo\" do "
                    "cadastro do grupo deste material(Grupo: %2).")
                    .arg(material, grupo)};
    case Recusa::ContaInvalida:
        return mensagem(MessageKind::Error, kMsgContaInvalida);
    case Recusa::ObjetoInativo:
        return mensagem(MessageKind::Warning, kMsgObjetoInativo);
    case Recusa::ObjetoNaoPermitido:
        return mensagem(MessageKind::Error, kMsgObjetoDaConta);
    }
    // A value without a case ends here with the defaults: kind Error and an empty text.
    return {};
}

std::optional<MensagemDaLinha> mensagemDo(RegrasLinhaSolicitacao::Desfecho desfecho, double ano,
                                          double numero) {
    using Desfecho = RegrasLinhaSolicitacao::Desfecho;
    switch (desfecho) {
    case Desfecho::GravadaAposQueda:
        return daSolicitacao(MessageKind::Information, kMsgGravadaAposQueda, ano, numero);
    case Desfecho::NaoGravada:
        return daSolicitacao(MessageKind::Warning, kMsgNaoGravada, ano, numero);
    case Desfecho::NumeroEmUso:
        return daSolicitacao(MessageKind::Error, kMsgNumeroEmUso, ano, numero);
    // The outcome is still open, so this is a warning that announces a later check and claims
    // neither success nor failure.
    case Desfecho::Desconhecido:
        return daSolicitacao(MessageKind::Warning, kMsgDesfechoDesconhecido, ano, numero);
    // These outcomes are listed one by one, not under a default, so that a new outcome stands out
    // to the compiler instead of silently giving no message.
    case Desfecho::Gravada:
    case Desfecho::JaGravada:
    case Desfecho::Ausente:
        break;
    }
    return std::nullopt;
}

} // namespace qalta::purchasing
