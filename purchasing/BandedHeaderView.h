#pragma once

#include "framework/Grids.h"

#include <QList>
#include <utility>

namespace qalta::purchasing {

// A horizontal header of two rows: the upper row groups neighbouring columns under a band caption, the
// lower row holds each column's own caption. Both rows are centred; a caption wider than its band or
// column is cut with "…" and shown whole in its tooltip, as in every grid header. The user moves columns
// as in every grid, each within its band: a column dropped beyond its band's edge stays at that edge.
class BandedHeaderView : public framework::GridHeader {
    Q_OBJECT
public:
    struct Band {
        QString caption;
        int firstColumn = 0;
        int lastColumn = 0;
    };

    explicit BandedHeaderView(QWidget* parent = nullptr);

    void setBands(QList<Band> bands);
    const QList<Band>& bands() const { return bands_; }
    // The band's caption as painted over its columns' width.
    QString shownCaption(int band) const;

protected:
    QSize sizeHint() const override;
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QString toolTipAt(const QPoint& at) const override;
    void sectionMovedByUser(int logicalIndex, int oldVisualIndex, int newVisualIndex) override;

private:
    int bandRowHeight() const;
    // The band's rectangle in the viewport (empty when its columns are not all there).
    QRect bandRect(const Band& band) const;
    // The band of a column, or null when it is under none.
    const Band* bandOf(int logicalIndex) const;
    // The first and last visual places of the band's columns, but for `leaving` (last -1: none).
    std::pair<int, int> visualSpan(const Band& band, int leaving) const;
    QStyleOptionHeader bandOption(const Band& band) const;
    void paintBand(QPainter& painter, const Band& band) const;

    QList<Band> bands_;
};

} // namespace qalta::purchasing
