#pragma once

// The two grid kinds the keyboard conventions tell apart. Promote a QTableView in a .ui file to one of
// them (header "framework/Grids.h"):
// - DBGrid: the plain data grid. Enter moves its current column one to the right (wrapping to the
//   first) and the grid still receives the key.
// - CxGrid: the multi-view grid. Family 1 windows move the focus on; family 5 windows leave Enter to it.

#include <QTableView>

namespace qalta::framework {

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    // Makes the next visible column current, wrapping from the last to the first.
    void selectNextColumn();
};

class CxGrid : public QTableView {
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

} // namespace qalta::framework
