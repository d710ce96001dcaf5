// The module's three exports and its load and unload work. Nothing else of the module is visible to the
// host (see exports.map).
#include "framework/Guard.h"
#include "module/Module.h"

#include <cstdint>
#include <libpq-fe.h>

#define QALTA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// An exception must not unwind into the host's C frames: it goes to the application-wide handler.
template <class F> void boundary(F&& action) noexcept {
    qalta::guarded(std::forward<F>(action));
}

__attribute__((constructor)) void moduleLoaded() {
    boundary([] { qalta::module::load(); });
}

__attribute__((destructor)) void moduleUnloaded() {
    boundary([] { qalta::module::unload(); });
}

} // namespace

QALTA_EXPORT void DBSync(std::uintptr_t /*first*/, PGconn* handle, std::uintptr_t /*third*/) {
    boundary([handle] { qalta::module::DBSync(handle); });
}

QALTA_EXPORT void ex_solicitacao_compra_direta(std::uintptr_t /*first*/, unsigned char modal) {
    boundary([modal] { qalta::module::openConsole(modal != 0); });
}

QALTA_EXPORT void LibExit() {
    boundary([] { qalta::module::LibExit(); });
}
