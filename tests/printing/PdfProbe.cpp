/*
 * Renders a report to one PDF in the probe's temporary folder and reads it back through poppler's
 * command line tools. The render step removes the previous file, writes the document, and reads
 * text and images back when at least one page was written. The static readers also work alone on a
 * given PDF path, with one tool process per call.
 */
#include "PdfProbe.h"

#include "printing/ReportDocument.h"

#include <QProcess>
#include <QRegularExpression>

namespace qalta::printing::test {

namespace {

// Blocks for up to 60 seconds. A tool that cannot start gives an empty string, which callers see
// as no text, images or words.
QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

PdfReadback PdfProbe::render(Report& report) {
    QFile::remove(path());
    ReportDocument document(report);
    PdfReadback out;
    out.pages = writePdf(document, path());
    if (out.pages > 0) {
        QString all = text(path());
        // pdftotext ends a page with a form feed, so two pages arrive as "a\fb\f"; without the
        // chop the split would give an empty third entry.
        if (all.endsWith(QLatin1Char('\f'))) {
            all.chop(1);
        }
        out.pageTexts = all.split(QLatin1Char('\f'));
        out.images = imageCount(path());
    }
    return out;
}

QString PdfProbe::text(const QString& pdfPath) {
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

int PdfProbe::imageCount(const QString& pdfPath) {
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Empty output gives 0 - 2, which the max raises to 0.
    return std::max(0, static_cast<int>(lines.size()) - 2); // two heading lines
}

std::vector<PdfWord> PdfProbe::words(const QString& pdfPath) {
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const QString xhtml =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    std::vector<PdfWord> out;
    int page = -1;
    for (auto it = tag.globalMatch(xhtml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        // The ampersand is decoded last, so "&amp;lt;" ends as the literal "&lt;" instead of "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        out.push_back({page, text, QRectF(topLeft, bottomRight)});
    }
    return out;
}

QStringList squeezedLines(const QString& pageText) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QStringList out;
    for (const QString& line : pageText.split(QLatin1Char('\n'))) {
        const QString squeezed = line.simplified();
        if (!squeezed.isEmpty()) {
            out << squeezed;
        }
    }
    return out;
}

} // namespace qalta::printing::test
