#pragma once

// Renders reports to PDF in a temporary folder and reads them back with poppler's tools.

#include "printing/Report.h"

#include <QRectF>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace qalta::printing::test {

struct PdfReadback {
    int pages = 0;         // pages the engine wrote
    QStringList pageTexts; // `pdftotext -layout`, one entry per page
    int images = 0;        // images placed in the file (`pdfimages -list`)
};

// A word as poppler finds it on a page, with its box in points from the page's top left.
struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;
};

class PdfProbe {
public:
    PdfReadback render(Report& report);
    QString path() const { return dir_.filePath(QStringLiteral("report.pdf")); }

    static QString text(const QString& pdfPath);
    static int imageCount(const QString& pdfPath);
    // Every word of the file with its box (`pdftotext -bbox`).
    static std::vector<PdfWord> words(const QString& pdfPath);

private:
    QTemporaryDir dir_;
};

// Lines of a page text that are not blank, trimmed and with runs of spaces squeezed to one.
QStringList squeezedLines(const QString& pageText);

} // namespace qalta::printing::test
