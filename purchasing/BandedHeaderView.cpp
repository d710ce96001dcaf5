/*
 * Paints a second header row over groups of columns and keeps those groups together when the user
 * moves columns. Bands are stored by logical column index, so they stay valid while visual places
 * change. Painting, tooltips and the shown caption go through the same style option, which makes
 * them agree on where a band lies and how its caption is cut. The band rectangle spans from its
 * leftmost to its rightmost visible column, which is why a move that would split a band is
 * corrected afterwards.
 */
#include "purchasing/BandedHeaderView.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace qalta::purchasing {

BandedHeaderView::BandedHeaderView(QWidget* parent) : GridHeader(Qt::Horizontal, parent) {
    setDefaultAlignment(Qt::AlignCenter);
    setHighlightSections(false);
}

// The pointer leads into bands_, so it must not be kept across setBands. If bands overlap, the
// first one wins.
const BandedHeaderView::Band* BandedHeaderView::bandOf(int logicalIndex) const {
    for (const Band& band : bands_)
        if (logicalIndex >= band.firstColumn && logicalIndex <= band.lastColumn)
            return &band;
    return nullptr;
}

std::pair<int, int> BandedHeaderView::visualSpan(const Band& band, int leaving) const {
    // Both start values lie outside the real range, so a band with no other column yields
    // {count(), -1}, which callers recognise by last being negative.
    int first = count();
    int last = -1;
    for (int column = band.firstColumn; column <= band.lastColumn && column < count(); ++column) {
        if (column != leaving) {
            first = std::min(first, visualIndex(column));
            last = std::max(last, visualIndex(column));
        }
    }
    return {first, last};
}

// Runs with the column already at its new place and moves it again if needed. With columns 0-2 in
// one band and 3-5 in the next, dropping column 0 at place 4 leaves columns 1 and 2 at places 0
// and 1, so it goes back to place 2.
void BandedHeaderView::sectionMovedByUser(int logicalIndex, int, int newVisualIndex) {
    const Band* own = bandOf(logicalIndex);
    if (own != nullptr) {
        // Beside the band's other columns, which stay side by side.
        const auto [first, last] = visualSpan(*own, logicalIndex);
        if (last >= 0) {
            // Taking the column out from the left shifts the band one place down, so first - 1
            // puts it directly before the band.
            if (newVisualIndex < first - 1)
                moveSection(newVisualIndex, first - 1);
            else if (newVisualIndex > last + 1)
                moveSection(newVisualIndex, last + 1);
            return;
        }
    }
    // A column alone under its band, or under none, does not split another band.
    for (const Band& band : bands_) {
        const auto [first, last] = visualSpan(band, logicalIndex);
        if (&band != own && newVisualIndex > first && newVisualIndex < last) {
            // With the band at places 2, 4 and 5 and the column at 3, moving it to 2 pushes the
            // band to 3-5, whole again.
            moveSection(newVisualIndex, first);
            return;
        }
    }
}

void BandedHeaderView::setBands(QList<Band> bands) {
    bands_ = std::move(bands);
    updateGeometries();
    viewport()->update();
}

int BandedHeaderView::bandRowHeight() const {
    // The base class is named explicitly, since the override below returns the doubled height.
    return QHeaderView::sizeHint().height();
}

QSize BandedHeaderView::sizeHint() const {
    QSize hint = QHeaderView::sizeHint();
    hint.setHeight(hint.height() * 2);
    return hint;
}

void BandedHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // The upper half belongs to the band drawn over it in paintEvent; the column caption takes the lower.
    QRect lower = rect;
    lower.setTop(rect.top() + bandRowHeight());
    GridHeader::paintSection(painter, lower, logicalIndex);
}

QRect BandedHeaderView::bandRect(const Band& band) const {
    if (band.firstColumn >= count() || band.lastColumn >= count())
        return {};
    // Columns may be reordered inside the band, so its first column need not be leftmost. With 50
    // px columns 2-4 shown as 3, 4, 2 from x = 100, the start values are 200 and 200, and the loop
    // widens them to 100 and 250.
    int left = sectionViewportPosition(band.firstColumn);
    int right = sectionViewportPosition(band.lastColumn) + sectionSize(band.lastColumn);
    for (int column = band.firstColumn; column <= band.lastColumn; ++column) {
        if (!isSectionHidden(column)) {
            left = std::min(left, sectionViewportPosition(column));
            right = std::max(right, sectionViewportPosition(column) + sectionSize(column));
        }
    }
    return {left, 0, right - left, bandRowHeight()};
}

QStyleOptionHeader BandedHeaderView::bandOption(const Band& band) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    // The rectangle must be set before the style is asked for the label area, whose width decides
    // where the caption is cut.
    option.rect = bandRect(band);
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    option.section = band.firstColumn;
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    option.text = fitTitle(band.caption, label.width());
    return option;
}

QString BandedHeaderView::shownCaption(int band) const {
    return band >= 0 && band < bands_.size() ? bandOption(bands_.at(band)).text : QString();
}

void BandedHeaderView::paintBand(QPainter& painter, const Band& band) const {
    const QStyleOptionHeader option = bandOption(band);
    if (option.rect.isEmpty())
        return;
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
}

void BandedHeaderView::paintEvent(QPaintEvent* event) {
    // The sections are painted first, so that the bands end up on top of them.
    GridHeader::paintEvent(event);
    QPainter painter(viewport());
    for (const Band& band : bands_) {
        paintBand(painter, band);
    }
}

QString BandedHeaderView::toolTipAt(const QPoint& at) const {
    if (at.y() >= bandRowHeight())
        return GridHeader::toolTipAt(at);
    for (const Band& band : bands_) {
        const QStyleOptionHeader option = bandOption(band);
        // A caption that fits needs no tooltip; only a cut one differs from the original text.
        if (option.rect.contains(at))
            return option.text == band.caption ? QString() : band.caption;
    }
    return {};
}

} // namespace qalta::purchasing
