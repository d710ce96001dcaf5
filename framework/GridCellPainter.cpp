#include "framework/GridCellPainter.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QtMath>

namespace qalta::framework {

namespace {

QPalette::ColorGroup colorGroup(const QStyleOptionViewItem& option) {
    if (!option.state.testFlag(QStyle::State_Enabled))
        return QPalette::Disabled;
    return option.state.testFlag(QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
}

// Left edge of a text `width` pixels wide in `box`, as the alignment places it (in fractions of a pixel,
// as a text layout places a line).
qreal alignedLeft(const QRect& box, qreal width, Qt::Alignment alignment) {
    if (alignment.testFlag(Qt::AlignRight))
        return box.left() + (box.width() - width);
    if (alignment.testFlag(Qt::AlignHCenter))
        return box.left() + (box.width() - width) / 2;
    return box.left();
}

// The width a line of text takes, as a text layout measures it: without its trailing spaces.
qreal textWidth(const QFontMetricsF& metrics, const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return metrics.horizontalAdvance(text.left(end));
}

// Baseline of a line of text in `box`, as the style places a laid-out line: the line as high as the
// font's ascent and descent rounded up to whole pixels, aligned in the box, and the baseline the exact
// ascent below its top.
qreal alignedBaseline(const QRect& box, const QFontMetricsF& metrics, Qt::Alignment alignment) {
    const QSize line(box.width(), qCeil(metrics.ascent() + metrics.descent()));
    return QStyle::alignedRect(Qt::LeftToRight, alignment, line, box).top() + metrics.ascent();
}

void paintFocus(QPainter* painter, const QStyleOptionViewItem& option, const QStyle* style) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, option.widget);
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    focus.backgroundColor = option.palette.color(
        group, option.state.testFlag(QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
}

// Whether a cell with these options shows nothing but a line of text.
bool isPlainText(const QStyleOptionViewItem& option) {
    const auto extras = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    return !(option.features & extras) && !option.state.testFlag(QStyle::State_Editing) &&
           !option.text.contains(QLatin1Char('\n')) && !option.text.contains(QChar::LineSeparator);
}

} // namespace

void GridCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QStyle* style = cell.widget != nullptr ? cell.widget->style() : QApplication::style();
    // The room the style leaves on both sides of an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    const QRect box = cell.rect.adjusted(margin, 0, -margin, 0);
    const QFontMetricsF metrics(cell.font);
    const qreal width = isPlainText(cell) ? textWidth(metrics, cell.text) : -1;
    if (width < 0 || width > box.width()) { // the style wraps or cuts what does not fit
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
    if (!cell.text.isEmpty()) {
        const Qt::Alignment alignment = QStyle::visualAlignment(cell.direction, cell.displayAlignment);
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(colorGroup(cell), cell.state.testFlag(QStyle::State_Selected)
                                                                 ? QPalette::HighlightedText
                                                                 : QPalette::Text));
        painter->setClipRect(cell.rect);
        painter->drawText(
            QPointF(alignedLeft(box, width, alignment), alignedBaseline(box, metrics, alignment)), cell.text);
        painter->restore();
    }
    if (cell.state.testFlag(QStyle::State_HasFocus))
        paintFocus(painter, cell, style);
}

} // namespace qalta::framework
