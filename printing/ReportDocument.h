#pragma once

// Pagination of a Report, computed once and kept: pages are laid out incrementally on demand (the preview
// shows page 1 before later pages exist) and drawn on demand on any paint device (screen image, printer,
// PDF). Text is wrapped once against device-independent metrics so every device shows the same lines.

#include "printing/Report.h"

#include <QDateTime>
#include <QPainter>
#include <memory>

namespace qalta::printing {

struct PlacedItem {
    enum class Type { Text, System, Line, Box, Image };
    Type type = Type::Text;
    QRectF rect; // mm on the page
    QStringList lines;
    FontSpec font;
    Align align = Align::Left;
    QColor color;
    bool clip = false;
    double lineHeight = 0;
    SystemValue system = SystemValue::PageNumber;
    LineStyle lineStyle = LineStyle::Thin;
    QImage image;
    ImageMode imageMode = ImageMode::Stretch;
};

struct PlacedPage {
    std::vector<PlacedItem> items;
};

class ReportDocument {
public:
    // The report and its row source must outlive the document.
    explicit ReportDocument(Report& report);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // Lays out pages until `count` pages are complete or the report ends; returns the complete pages.
    int ensurePages(int count);
    // Lays out the whole report.
    int pageCount();
    bool isComplete() const;
    int completePages() const;

    QSizeF paperSize() const { return paper_; }
    QDateTime printedAt() const { return printedAt_; }
    const PlacedPage& page(int index);

    // Paints page `index` (0-based) with its top left at the painter's origin, at the given resolution.
    void drawPage(QPainter& painter, int index, double dpiX, double dpiY);
    // The page as an image at a resolution (dots per inch), white paper.
    QImage renderPage(int index, double dpi);

    Report& report() { return report_; }

private:
    class Paginator;
    Report& report_;
    QSizeF paper_;
    QDateTime printedAt_;
    std::vector<PlacedPage> pages_;
    std::unique_ptr<Paginator> paginator_;
};

// Writes every page to a PDF file; returns the page count.
int writePdf(ReportDocument& document, const QString& path);

} // namespace qalta::printing
