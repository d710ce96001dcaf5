#pragma once

// Where "print" sends a produced report: the system print dialog and printer by default. Tests (and a
// host without printers) replace it, e.g. with a handler that writes PDF.

#include <functional>

class QWidget;

namespace qalta::printing {

class ReportDocument;

using PrintHandler = std::function<bool(ReportDocument&, QWidget* parent)>;

const PrintHandler& printHandler();
// An empty handler restores the print dialog.
void setPrintHandler(PrintHandler handler);

} // namespace qalta::printing
