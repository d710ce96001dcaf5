#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace qalta::printing {

class ReportDocument;

// Prints the pages the printer's range selects (all when none). Returns the pages printed.
int printDocument(ReportDocument& document, QPrinter& printer);
// The system print dialog with page range selection, then printDocument. False when cancelled.
bool printWithDialog(ReportDocument& document, QWidget* parent);
// Asks for a file, PDF offered first, and writes the document there.
bool saveWithDialog(ReportDocument& document, QWidget* parent);

} // namespace qalta::printing
