#pragma once

// Banded report definition: a report is a set of bands laid out in millimetres over a row source.
// ReportDocument (ReportDocument.h) paginates it once; preview, printer and PDF draw the same pages.

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace qalta::printing {

// What the engine needs of a data set: a forward walk and the display text of a field.
class RowSource {
public:
    virtual ~RowSource() = default;
    // Positions on the first row; false when there is none.
    virtual bool first() = 0;
    // Moves to the following row; false when the walk is over.
    virtual bool next() = 0;
    virtual QVariant value(const QString& field) const = 0;
    // The field's text under a display mask ("###,##0.00"); an empty mask means the field's own format.
    virtual QString displayText(const QString& field, const QString& mask) const = 0;
};

// Formats a number under a display mask, the same way data fields do (pt_BR: "1.234,56").
QString formatNumber(double value, const QString& mask);

enum class Align { Left, Right, Center };
enum class ElementKind { Label, Field, Expression, SystemValue, Sum, Line, Box, Image };
enum class SystemValue { DateTime, Date, PageNumber, PageCount, PageOfCount };
enum class LineStyle { Thin, Thick, Dotted };
enum class ImageMode { Stretch, Center };

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double points = 10;
    bool bold = false;
    bool italic = false;
};

struct Element {
    ElementKind kind = ElementKind::Label;
    QString name;
    QRectF rect; // millimetres from the band's top left
    QString text;
    QString field;
    QString mask;
    FontSpec font;
    Align align = Align::Left;
    bool wordWrap = false;
    bool stretch = false;  // the band grows with the wrapped text; otherwise the box clips it
    bool autoSize = false; // the width follows the text
    bool enabled = true;
    SystemValue system = SystemValue::PageNumber;
    LineStyle lineStyle = LineStyle::Thin;
    QColor color = Qt::black;
    QColor fill;
    QImage image;
    ImageMode imageMode = ImageMode::Stretch;
    std::function<QString(const RowSource&)> expression;
    // The element of the same band this one stands before on its line, and the room kept between them:
    // laid out, this one moves left as far as it must to end `gapBefore` mm before that one begins (a
    // longer translation, a wider font), so a line of pieces laid out from the right never runs together.
    QString standsBefore;
    double gapBefore = 0;

    // Fluent setters so that layouts read as one line per element.
    Element& named(const QString& n) { return name = n, *this; }
    Element& withFont(const FontSpec& f) { return font = f, *this; }
    Element& aligned(Align a) { return align = a, *this; }
    Element& wrapping(bool grows) { return wordWrap = true, stretch = grows, *this; }
    Element& sized() { return autoSize = true, *this; }
    Element& masked(const QString& m) { return mask = m, *this; }
    Element& before(const QString& neighbour, double gapMm) {
        return standsBefore = neighbour, gapBefore = gapMm, *this;
    }
};

Element label(const QRectF& rect, const QString& text, const FontSpec& font = {}, Align align = Align::Left);
Element field(const QRectF& rect, const QString& fieldName, const FontSpec& font = {},
              Align align = Align::Left);
Element expression(const QRectF& rect, std::function<QString(const RowSource&)> fn, const FontSpec& font = {},
                   Align align = Align::Left);
Element systemValue(const QRectF& rect, SystemValue value, const FontSpec& font = {},
                    Align align = Align::Left);
Element sum(const QRectF& rect, const QString& fieldName, const QString& mask, const FontSpec& font = {},
            Align align = Align::Right);
Element hline(double left, double top, double width, LineStyle style = LineStyle::Thin);
Element box(const QRectF& rect, const QColor& fill);
Element image(const QRectF& rect, const QImage& picture = {}, ImageMode mode = ImageMode::Stretch);

enum class BandKind { PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    QString name;
    double height = 0; // 0 with no elements: the band is absent
    QColor background;
    bool forceNewPage = false; // starts a new page unless the page body is still empty
    std::vector<Element> elements;

    bool present() const { return height > 0 || !elements.empty(); }
    Element& add(Element e);
    Element* find(const QString& elementName);
};

// A group breaks on a change of the expression's value; its footer's sums restart after each group.
struct Group {
    QString name;
    std::function<QVariant(const RowSource&)> expression;
    bool newPage = false;
    Band header{BandKind::GroupHeader, {}, 0, {}, false, {}};
    Band footer{BandKind::GroupFooter, {}, 0, {}, false, {}};
};

// Group expression over one field; "Q_Solicitacao.SOLICITANTE" names the field SOLICITANTE.
std::function<QVariant(const RowSource&)> fieldExpression(const QString& qualifiedField);

class Report {
public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString documentName = QStringLiteral("Report");
    // What the report is called where a file is named after it; empty: the document name.
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // left, top, right, bottom in mm
    bool printIfEmpty = false;

    Band pageHeader{BandKind::PageHeader, {}, 0, {}, false, {}};
    Band columnHeader{BandKind::ColumnHeader, {}, 0, {}, false, {}};
    std::vector<Group> groups;
    Band detail{BandKind::Detail, {}, 0, {}, false, {}};
    Band summary{BandKind::Summary, {}, 0, {}, false, {}};
    Band pageFooter{BandKind::PageFooter, {}, 0, {}, false, {}};

    // Called once each time the report is about to be produced.
    std::vector<std::function<void(Report&)>> beforePrint;

    void setSource(RowSource* source) { source_ = source; }
    RowSource* source() const { return source_; }

    QSizeF paperSize() const;      // A4 in the report's orientation, mm
    double printableWidth() const; // between the left and right margins
    QPageLayout pageLayout() const;
    Element* findElement(const QString& elementName);

private:
    RowSource* source_ = nullptr;
};

// Loads a picture (the company logo) into an image element once per report object: `tag` is 0 until
// then. Nothing, or a source that fails, leaves the picture empty and never stops the report.
void loadPictureOnce(Element* picture, int& tag, const std::function<std::optional<QImage>()>& source);

// The family that draws a requested one on this system (metric-compatible substitutes).
QString resolvedFamily(const QString& family);

} // namespace qalta::printing
