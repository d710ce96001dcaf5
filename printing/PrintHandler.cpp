/*
 * Keeps the single print handler in a function-local static, created on first use, so callers
 * always find printWithDialog or its replacement.
 */
#include "printing/PrintHandler.h"

#include "printing/ReportOutput.h"

namespace qalta::printing {

namespace {

PrintHandler& current() {
    static PrintHandler handler = printWithDialog;
    return handler;
}

} // namespace

const PrintHandler& printHandler() {
    return current();
}

void setPrintHandler(PrintHandler handler) {
    current() = handler ? std::move(handler) : PrintHandler(printWithDialog);
}

} // namespace qalta::printing
