#include "printing/ReportOutput.h"

#include "printing/ReportDocument.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace qalta::printing {

namespace {

void preparePrinter(ReportDocument& document, QPrinter& printer) {
    printer.setDocName(document.report().documentName);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), document.report().orientation,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

} // namespace

int printDocument(ReportDocument& document, QPrinter& printer) {
    const int pages = document.pageCount();
    int from = 1;
    int to = pages;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(pages, printer.toPage() > 0 ? printer.toPage() : pages);
    }
    if (pages == 0 || from > to) {
        return 0;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return 0;
    }
    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    for (int page = from; page <= to; ++page) {
        if (page > from) {
            printer.newPage();
        }
        document.drawPage(painter, page - 1, dpiX, dpiY);
    }
    painter.end();
    return to - from + 1;
}

bool printWithDialog(ReportDocument& document, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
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
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Salvar relatório"), QString(),
                                                QStringLiteral("Documento PDF (*.pdf)"), &chosenFilter);
    if (path.isEmpty()) {
        return false;
    }
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        path += QLatin1String(".pdf");
    }
    writePdf(document, path);
    return true;
}

} // namespace qalta::printing
