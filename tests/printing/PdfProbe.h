#pragma once

// Renders reports to PDF in a temporary folder and reads them back with poppler's tools.

#include "printing/Report.h"

#include <QStringList>
#include <QTemporaryDir>

namespace qalta::printing::test {

struct PdfReadback {
    int pages = 0;         // pages the engine wrote
    QStringList pageTexts; // `pdftotext -layout`, one entry per page
    int images = 0;        // images placed in the file (`pdfimages -list`)
};

class PdfProbe {
public:
    PdfReadback render(Report& report);
    QString path() const { return dir_.filePath(QStringLiteral("report.pdf")); }

    static QString text(const QString& pdfPath);
    static int imageCount(const QString& pdfPath);

private:
    QTemporaryDir dir_;
};

// Lines of a page text that are not blank, trimmed and with runs of spaces squeezed to one.
QStringList squeezedLines(const QString& pageText);

} // namespace qalta::printing::test
