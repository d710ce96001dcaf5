#include "purchasing/BandedHeaderView.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace qalta::purchasing {

BandedHeaderView::BandedHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setDefaultAlignment(Qt::AlignCenter);
    setSectionsMovable(false);
    setHighlightSections(false);
}

void BandedHeaderView::setBands(QList<Band> bands) {
    bands_ = std::move(bands);
    updateGeometries();
    viewport()->update();
}

int BandedHeaderView::bandRowHeight() const {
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
    QHeaderView::paintSection(painter, lower, logicalIndex);
}

void BandedHeaderView::paintBand(QPainter& painter, const Band& band) const {
    if (band.firstColumn >= count() || band.lastColumn >= count()) {
        return;
    }
    int left = sectionViewportPosition(band.firstColumn);
    int right = sectionViewportPosition(band.lastColumn) + sectionSize(band.lastColumn);
    for (int column = band.firstColumn; column <= band.lastColumn; ++column) {
        if (!isSectionHidden(column)) {
            left = std::min(left, sectionViewportPosition(column));
            right = std::max(right, sectionViewportPosition(column) + sectionSize(column));
        }
    }
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = QRect(left, 0, right - left, bandRowHeight());
    option.text = band.caption;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    option.section = band.firstColumn;
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
}

void BandedHeaderView::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    for (const Band& band : bands_) {
        paintBand(painter, band);
    }
}

} // namespace qalta::purchasing
