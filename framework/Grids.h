#pragma once

// The two grid kinds the keyboard conventions tell apart. Promote a QTableView in a .ui file to one of
// them (header "framework/Grids.h"):
// - DBGrid: the plain data grid. Enter moves its current column one to the right (wrapping to the
//   first) and the grid still receives the key.
// - CxGrid: the multi-view grid. Family 1 windows move the focus on; family 5 windows leave Enter to it.
// Both carry a GridHeader: every grid of the module shows its column titles by the same rule. Both
// export to a spreadsheet (framework/GridExport.h): "Exportar…" in their context menu and Ctrl+E. The
// actions a window adds to a grid (QWidget::addAction) head its context menu.

#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <functional>

namespace qalta::db {
class Field;
}

namespace qalta::framework {

// The type of every grid, its cells and its titles. The windows' column widths were designed for the
// original's 8-point interface font: Arial's metrics (Liberation Sans, Arial itself where it is the
// system's) at 10 pixels keep each Portuguese title within its designed width, bold as a highlighted
// title is painted too. Pixels, not points: the widths are pixels, whatever the screen's resolution.
QFont gridFont();

// Column titles keep the widths they are given: a title wider than its column is cut at the right
// with "…", and its tooltip shows it whole. Headers of their own (banded ones) derive from it.
// The user may resize and move the columns with the mouse; the grid remembers them (framework/
// GridLayout.h), and the titles' context menu offers "Restaurar layout" and "Exportar…".
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The title of a column as the model gives it, and as the header paints it in the column's width.
    QString title(int logicalIndex) const;
    QString shownTitle(int logicalIndex) const;
    // What the tooltip over the column shows: the model's own tooltip, else the whole title when it
    // is cut, else nothing.
    QString titleToolTip(int logicalIndex) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Cuts `text` to what fits `width` pixels of a title, "…" marking the cut.
    QString fitTitle(const QString& text, int width) const;
    // The tooltip for a point of the viewport (a header with bands answers for them).
    virtual QString toolTipAt(const QPoint& at) const;
    // The user moved a column with the mouse, from one visual place to another; a header may move it
    // again (a banded header keeps it under its band) before the grid keeps the layout.
    virtual void sectionMovedByUser(int logicalIndex, int oldVisualIndex, int newVisualIndex);

private:
    QTableView* grid() const;

    // Between a press and its release of the mouse: whether a column was resized or moved meanwhile.
    bool mouseDown_ = false;
    bool changedByMouse_ = false;
};

// What both kinds share: the title header, the cell painter, the export, the remembered layout and the
// cell menu.
class GridBase : public QTableView {
    Q_OBJECT
public:
    void setModel(QAbstractItemModel* model) override;

protected:
    explicit GridBase(QWidget* parent);
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class DBGrid : public GridBase {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    // Makes the next visible column current, wrapping from the last to the first.
    void selectNextColumn();
    // Off: the rows a user marks are the selection and the cursor alone marks nothing. A plain click
    // or arrow key moves the cursor and clears the marks, Ctrl+click marks or unmarks a row, Shift
    // marks a range; a cursor moved by the program leaves the marks as they are.
    void setCursorSelects(bool selects) { cursorSelects_ = selects; }

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    bool cursorSelects_ = true;
};

class CxGrid : public GridBase {
    Q_OBJECT
public:
    explicit CxGrid(QWidget* parent = nullptr);
};

// The grid of the given kind that holds the widget (the grid itself or its cell editor), if any.
template <class Grid> Grid* enclosingGrid(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (auto* grid = qobject_cast<Grid*>(w))
            return grid;
    return nullptr;
}

// How many characters a field shows: a text's declared size, a number's or a date's usual length;
// 0 for texts of unbounded size, whose width comes from their values.
int fieldDisplayWidth(const db::Field& field);

// Sizes each column that shows a field to the field's display width in the grid's font (at least its
// title's width), never wider than `maximum` pixels. Columns without a field keep their width.
void sizeColumnsToFields(QTableView* grid, const std::function<const db::Field*(int column)>& fieldOfColumn,
                         int maximum);

} // namespace qalta::framework
