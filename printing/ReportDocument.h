#pragma once

// Pagination of a Report, computed once and kept: pages are laid out incrementally on demand (the preview
// shows page 1 before later pages exist) and drawn on demand on any paint device (screen image, printer,
// PDF). Text is wrapped once against device-independent metrics and drawn as the glyph runs measured
// there, so every device shows the same lines with every glyph where it was measured.

#include "printing/Report.h"

#include <QDateTime>
#include <QPainter>
#include <exception>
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

// One line of text as drawn on a device, in its pixels: the box that clips it (empty when nothing
// clips) and the extent of its glyphs (from the pen's start to its last advance, one line high).
struct DrawnText {
    QString text;
    QRectF box;
    QRectF extent;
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
    // An error of the row source while laying out (a missing field, a lost connection) is thrown here,
    // and again by every later call that needs more pages.
    int ensurePages(int count);
    // Lays out the whole report.
    int pageCount();
    bool isComplete() const;
    // A row failed while laying out: the error was thrown to whoever asked for the pages.
    bool failed() const { return static_cast<bool>(failure_); }
    int completePages() const;

    QSizeF paperSize() const { return paper_; }
    QDateTime printedAt() const { return printedAt_; }
    const PlacedPage& page(int index);

    // Paints page `index` (0-based) with its top left at the painter's origin, at the given resolution;
    // `drawn`, when given, receives every line of text as it was drawn.
    void drawPage(QPainter& painter, int index, double dpiX, double dpiY,
                  std::vector<DrawnText>* drawn = nullptr);
    // The page as an image at a resolution (dots per inch), white paper.
    QImage renderPage(int index, double dpi, std::vector<DrawnText>* drawn = nullptr);

    Report& report() { return report_; }

private:
    class Paginator;
    void step();

    Report& report_;
    QSizeF paper_;
    QDateTime printedAt_;
    std::vector<PlacedPage> pages_;
    std::unique_ptr<Paginator> paginator_;
    std::exception_ptr failure_;
};

// Writes every page to a PDF file; returns the page count (0 and no file for a report without pages).
// Throws OutputError (ReportOutput.h) naming the file when it cannot be written.
int writePdf(ReportDocument& document, const QString& path);

} // namespace qalta::printing
