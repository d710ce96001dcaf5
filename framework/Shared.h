#pragma once

// The shared dialogs, created once when the module loads and reused by every window. The module's owner
// object creates them (each with a plain constructor taking a parent), puts them here and empties the
// entries again before it frees them; QPointer also empties an entry whose dialog went with its parent.
//   if (auto* lookup = qalta::framework::sharedDialogs().F_PesquisaGlobal2) lookup->Open(...);

#include <QPointer>

namespace qalta::framework {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;
class TF_Erro;

struct SharedDialogs {
    QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
    QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
    QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
    QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
    QPointer<TF_Erro> F_Erro;
};

SharedDialogs& sharedDialogs();

} // namespace qalta::framework
