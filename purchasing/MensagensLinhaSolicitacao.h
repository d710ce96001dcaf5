#pragma once

// How the rules of a request line and its store speak to the user: the message of each refusal, and of
// each outcome of a save that is not plain, in the user's language. The texts belong to the line
// editor's translation context, the window that shows them.

#include "framework/MessageService.h"
#include "purchasing/RegrasLinhaSolicitacao.h"

#include <QString>
#include <optional>

namespace qalta::purchasing {

struct MensagemDaLinha {
    MessageKind tipo = MessageKind::Error;
    QString texto;
};

// `material` and `grupo` are the names that the refusal of an account outside the material's group gives.
MensagemDaLinha mensagemDa(Recusa motivo, const QString& material = {}, const QString& grupo = {});
// Nothing for an outcome that needs no word: written, or nothing stored while settling a lost save.
std::optional<MensagemDaLinha> mensagemDo(RegrasLinhaSolicitacao::Desfecho desfecho, double ano,
                                          double numero);

} // namespace qalta::purchasing
