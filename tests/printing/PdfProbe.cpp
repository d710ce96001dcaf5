#include "PdfProbe.h"

#include "printing/ReportDocument.h"

#include <QProcess>
#include <QRegularExpression>

namespace qalta::printing::test {

namespace {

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
    return std::max(0, static_cast<int>(lines.size()) - 2); // two heading lines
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
