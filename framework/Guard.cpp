#include "framework/Guard.h"

#include "framework/MessageService.h"

#include <stdexcept>

namespace qalta {
namespace {

UnhandledErrorHandler& installedHandler() {
    static UnhandledErrorHandler handler;
    return handler;
}

void showDefaultMessage(const QString& text) noexcept {
    try {
        showMessage(MessageKind::Error, text);
    } catch (...) {
        // Nowhere left to report to; the event loop must survive.
    }
}

} // namespace

void setUnhandledErrorHandler(UnhandledErrorHandler handler) {
    installedHandler() = std::move(handler);
}

void reportUnhandledError(const std::exception& error) noexcept {
    try {
        if (auto& handler = installedHandler()) {
            handler(error);
            return;
        }
    } catch (...) {
        // The handler itself failed: fall through to the plain message of the original error.
    }
    showDefaultMessage(QString::fromUtf8(error.what()));
}

void reportUnknownError() noexcept {
    static const std::runtime_error unknown("Erro desconhecido.");
    reportUnhandledError(unknown);
}

} // namespace qalta
