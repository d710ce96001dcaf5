#include "framework/Grids.h"

#include <QHeaderView>

namespace qalta::framework {

DBGrid::DBGrid(QWidget* parent) : QTableView(parent) {}

void DBGrid::selectNextColumn() {
    if (model() == nullptr || model()->columnCount() == 0)
        return;
    const QHeaderView* header = horizontalHeader();
    QList<int> visibleColumns; // logical indexes in the order the user sees them
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            visibleColumns.append(logical);
    }
    if (visibleColumns.isEmpty())
        return;
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int position = current.isValid() ? visibleColumns.indexOf(current.column()) : -1;
    const int next = visibleColumns.at((position + 1) % visibleColumns.size());
    setCurrentIndex(model()->index(row, next));
}

CxGrid::CxGrid(QWidget* parent) : QTableView(parent) {}

} // namespace qalta::framework
