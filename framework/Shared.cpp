/*
 * Holds the one set of shared dialog pointers, built empty on the first call and returned by
 * reference.
 */
#include "framework/Shared.h"

#include "framework/Erro.h"
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/PesquisaGlobal5.h"
#include "framework/PesquisaGlobal5Report.h"

namespace qalta::framework {

SharedDialogs& sharedDialogs() {
    static SharedDialogs dialogs;
    return dialogs;
}

} // namespace qalta::framework
