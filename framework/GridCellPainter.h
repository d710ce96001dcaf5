#pragma once

// How the grids paint their cells. A cell that shows one line of text that fits its width (most of
// them: codes, names, figures) is drawn straight away: its background and focus frame as the style
// draws them, the text aligned as the model says. The style's own item painting lays every text out
// twice (to cut it and to draw it), which makes a frame of a few hundred cells cost milliseconds while
// the grid scrolls. Any other cell (a text that does not fit, several lines, an icon, a check box, a
// cell being edited) is painted by the style as before.

#include <QStyledItemDelegate>

namespace qalta::framework {

class GridCellPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace qalta::framework
