#pragma once

#include "printing/OutputError.h"

#include <QDate>
#include <QString>

class QPrinter;
class QWidget;

namespace qalta::printing {

class ReportDocument;

// Prints the pages the printer's range selects (all when none). Returns the pages printed; throws
// OutputError when the printer refuses the job.
int printDocument(ReportDocument& document, QPrinter& printer);
// The system print dialog with page range selection, then printDocument. False when cancelled.
bool printWithDialog(ReportDocument& document, QWidget* parent);
// Asks for a file, PDF offered first, and writes the document there. The file name offered is the
// report's title and the day, in the user's documents folder.
bool saveWithDialog(ReportDocument& document, QWidget* parent);

// "<title> <yyyy-MM-dd>.pdf", with characters that file systems refuse replaced by "-".
QString pdfFileName(const QString& title, const QDate& day);
// Writes the document as PDF into a folder under its own name (the day it was produced unless another
// is given); a file of that name already there is kept and " (2)", " (3)"... is added instead. Returns
// the path written; throws OutputError when the folder or the file cannot be written.
QString writePdfInto(ReportDocument& document, const QString& folder, const QDate& day = {});

} // namespace qalta::printing
