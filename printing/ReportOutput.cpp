/*
 * Sends a laid out report to paper or to a PDF file. The two dialog functions collect the user's
 * choice and then hand over to printDocument or writePdf, while writePdfInto picks a free file
 * name without asking. Printing needs the page total first, so it lays out the whole report before
 * the painter opens the job. A cancelled dialog is reported as false, whereas a refused printer or
 * folder is thrown as an OutputError carrying a message for the user.
 */
#include "printing/ReportOutput.h"

#include "framework/UserSettings.h"
#include "printing/ReportDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace qalta::printing {

namespace {

// A title of blanks only counts as missing, and the document name takes its place.
QString reportTitle(ReportDocument& document) {
    const Report& report = document.report();
    return report.title.trimmed().isEmpty() ? report.documentName : report.title;
}

void preparePrinter(ReportDocument& document, QPrinter& printer) {
    printer.setDocName(document.report().documentName);
    // Full page with zero margins puts the painter's origin at the corner of the paper, which is
    // where drawPage expects the top left of the page.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), document.report().orientation,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

// A printer that writes a file is named by its file; a printer the system does not know has lost its
// name (Qt forgets it) and is called unavailable.
QString printerRefusal(const QPrinter& printer) {
    if (!printer.outputFileName().isEmpty()) {
        return fileRefusal(printer.outputFileName());
    }
    if (!printer.isValid() || printer.printerName().isEmpty()) {
        return QCoreApplication::translate(
            "ReportOutput",
            "Não foi possível imprimir o relatório: a impressora escolhida não está disponível.");
    }
    return QCoreApplication::translate("ReportOutput",
                                       "Não foi possível imprimir o relatório na impressora \"%1\".")
        .arg(printer.printerName());
}

} // namespace

int printDocument(ReportDocument& document, QPrinter& printer) {
    const int pages = document.pageCount();
    int from = 1;
    int to = pages;
    // A range is cut to the pages that exist: with 10 pages, 8 to 20 prints 8 to 10 and returns 3.
    // A missing end means the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(pages, printer.toPage() > 0 ? printer.toPage() : pages);
    }
    // Leaves before the painter begins, so an empty selection (12 to 15 of 10 pages) starts no
    // job.
    if (pages == 0 || from > to) {
        return 0;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw OutputError(printerRefusal(printer));
    }
    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    for (int page = from; page <= to; ++page) {
        // The painter already starts on a fresh sheet, so a new one is requested only from the
        // second page on.
        if (page > from && !printer.newPage()) {
            painter.end();
            throw OutputError(printerRefusal(printer));
        }
        document.drawPage(painter, page - 1, dpiX, dpiY);
    }
    // Closing the job can still fail after every page was drawn, so success is known only here.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        throw OutputError(printerRefusal(printer));
    }
    return to - from + 1;
}

bool printWithDialog(ReportDocument& document, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    // Comes before the dialog, which then opens with A4 and the report's orientation already set.
    preparePrinter(document, printer);
    const int pages = document.pageCount();
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, std::max(1, pages));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    printDocument(document, printer);
    return true;
}

bool saveWithDialog(ReportDocument& document, QWidget* parent) {
    QString chosenFilter;
    const QString suggested = QDir(framework::fileDialogFolder())
                                  .filePath(pdfFileName(reportTitle(document), document.printedAt().date()));
    framework::prepareFileDialogFolder(suggested);
    QString path = QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("ReportOutput", "Salvar relatório"), suggested,
        QCoreApplication::translate("ReportOutput", "Documento PDF (*.pdf)"), &chosenFilter);
    if (path.isEmpty()) {
        return false;
    }
    // Runs before writing, so the folder is remembered even when writePdf throws.
    framework::rememberFileDialogFolder(path);
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        path += QLatin1String(".pdf");
    }
    writePdf(document, path);
    return true;
}

QString pdfFileName(const QString& title, const QDate& day) {
    QString name;
    for (const QChar c : title.trimmed()) {
        const bool refused =
            c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += refused ? QLatin1Char('-') : c;
    }
    // A leading dot would make a hidden file on Unix systems; ".x" becomes "Relatorio.x" and an
    // empty title becomes "Relatorio".
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) {
        name.prepend(QStringLiteral("Relatorio"));
    }
    return name + QLatin1Char(' ') + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
}

QString writePdfInto(ReportDocument& document, const QString& folder, const QDate& day) {
    if (!QDir().mkpath(folder)) {
        throw OutputError(
            QCoreApplication::translate("ReportOutput",
                                        "Não foi possível criar a pasta \"%1\" para gravar o relatório.")
                .arg(QDir::toNativeSeparators(folder)));
    }
    const QString name =
        pdfFileName(reportTitle(document), day.isValid() ? day : document.printedAt().date());
    QString path = QDir(folder).filePath(name);
    // Cuts the four characters of ".pdf" and puts the number before a new one, counting up from 2
    // until no file has that name.
    for (int copy = 2; QFileInfo::exists(path); ++copy) {
        path = QDir(folder).filePath(name.chopped(4) + QStringLiteral(" (%1).pdf").arg(copy));
    }
    writePdf(document, path);
    return path;
}

} // namespace qalta::printing
