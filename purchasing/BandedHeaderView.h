#pragma once

#include <QHeaderView>
#include <QList>

namespace qalta::purchasing {

// A horizontal header of two rows: the upper row groups neighbouring columns under a band caption, the
// lower row holds each column's own caption. Both rows are centred.
class BandedHeaderView : public QHeaderView {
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

protected:
    QSize sizeHint() const override;
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int bandRowHeight() const;
    void paintBand(QPainter& painter, const Band& band) const;

    QList<Band> bands_;
};

} // namespace qalta::purchasing
