/*
 * Builds the elements and bands a report is made of and answers questions about its geometry. The
 * factory functions fill the members their kind needs, and callers adjust the rest through the
 * fluent setters on the reference that Band::add returns. Names given that way are what
 * findElement later uses to reach an element, for example to set its text before printing. Number
 * formatting, picture loading and font substitution are free helpers that keep no report state of
 * their own.
 */
#include "printing/Report.h"

#include "db/DisplayFormat.h"

#include <QHash>

namespace qalta::printing {

namespace {

Element textElement(ElementKind kind, const QRectF& rect, const FontSpec& font, Align align) {
    Element e;
    e.kind = kind;
    e.rect = rect;
    e.font = font;
    e.align = align;
    return e;
}

} // namespace

Element label(const QRectF& rect, const QString& text, const FontSpec& font, Align align) {
    Element e = textElement(ElementKind::Label, rect, font, align);
    e.text = text;
    return e;
}

Element field(const QRectF& rect, const QString& fieldName, const FontSpec& font, Align align) {
    Element e = textElement(ElementKind::Field, rect, font, align);
    e.field = fieldName;
    return e;
}

Element expression(const QRectF& rect, std::function<QString(const RowSource&)> fn, const FontSpec& font,
                   Align align) {
    Element e = textElement(ElementKind::Expression, rect, font, align);
    e.expression = std::move(fn);
    return e;
}

Element systemValue(const QRectF& rect, SystemValue value, const FontSpec& font, Align align) {
    Element e = textElement(ElementKind::SystemValue, rect, font, align);
    e.system = value;
    return e;
}

Element sum(const QRectF& rect, const QString& fieldName, const QString& mask, const FontSpec& font,
            Align align) {
    Element e = textElement(ElementKind::Sum, rect, font, align);
    e.field = fieldName;
    e.mask = mask;
    return e;
}

Element hline(double left, double top, double width, LineStyle style) {
    Element e;
    e.kind = ElementKind::Line;
    e.rect = QRectF(left, top, width, 0);
    e.lineStyle = style;
    return e;
}

Element box(const QRectF& rect, const QColor& fill) {
    Element e;
    e.kind = ElementKind::Box;
    e.rect = rect;
    e.fill = fill;
    return e;
}

Element image(const QRectF& rect, const QImage& picture, ImageMode mode) {
    Element e;
    e.kind = ElementKind::Image;
    e.rect = rect;
    e.image = picture;
    e.imageMode = mode;
    return e;
}

// The reference points into the vector, so the next add to the same band may invalidate it; chain
// the setters at once rather than keeping it.
Element& Band::add(Element e) {
    elements.push_back(std::move(e));
    return elements.back();
}

// The first match wins when names repeat, and an unnamed element matches an empty name.
Element* Band::find(const QString& elementName) {
    for (Element& e : elements) {
        if (e.name == elementName) {
            return &e;
        }
    }
    return nullptr;
}

std::function<QVariant(const RowSource&)> fieldExpression(const QString& qualifiedField) {
    // Section -1 is the part after the last dot: A.B.C gives C, and a name without a dot is taken
    // whole.
    const QString name = qualifiedField.section(QLatin1Char('.'), -1);
    return [name](const RowSource& row) { return row.value(name); };
}

Report::Report() = default;
Report::~Report() = default;

QSizeF Report::paperSize() const {
    return orientation == QPageLayout::Portrait ? QSizeF(210, 297) : QSizeF(297, 210);
}

double Report::printableWidth() const {
    // An upright A4 page with the default 10 mm margins leaves 210 - 10 - 10 = 190 mm.
    return paperSize().width() - margins.left() - margins.right();
}

QPageLayout Report::pageLayout() const {
    return QPageLayout(QPageSize(QPageSize::A4), orientation, margins, QPageLayout::Millimeter);
}

Element* Report::findElement(const QString& elementName) {
    // Page-level bands are searched before the groups, so a name used in both resolves to the
    // page-level element.
    for (Band* band : {&pageHeader, &columnHeader, &detail, &summary, &pageFooter}) {
        if (Element* e = band->find(elementName)) {
            return e;
        }
    }
    for (Group& g : groups) {
        for (Band* band : {&g.header, &g.footer}) {
            if (Element* e = band->find(elementName)) {
                return e;
            }
        }
    }
    return nullptr;
}

QString formatNumber(double value, const QString& mask) {
    return mask.isEmpty() ? db::DisplayFormat::generalFloat(value)
                          : db::DisplayFormat::formatFloat(value, mask);
}

void loadPictureOnce(Element* picture, int& tag, const std::function<std::optional<QImage>()>& source) {
    // A disabled picture leaves tag at 0, so it can still be loaded if it is enabled before a
    // later call.
    if (picture == nullptr || !picture->enabled || tag != 0) {
        return;
    }
    // Set before the source is called, so a source that throws is not asked again.
    tag = 1;
    try {
        const std::optional<QImage> image = source();
        picture->image = image ? *image : QImage();
    } catch (...) {
        // A logo that cannot be read never stops the report.
    }
}

QString resolvedFamily(const QString& family) {
    static const QHash<QString, QString> substitutes{
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
    };
    // The lookup ignores case because the keys are lower case; a family without a substitute is
    // returned under its own name.
    const QString resolved = substitutes.value(family.toLower(), family);
    // A copy of its own: Qt's font cache keeps the family after the host unloads the module, and the
    // literals above go with the module.
    return QString(resolved.constData(), resolved.size());
}

} // namespace qalta::printing
