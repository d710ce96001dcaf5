#pragma once

// Clicking a column title sorts the grid's rows by that column, ascending, and a click on the same
// title again descending. The grid shows its record set through a sorting proxy: the rows in memory
// keep their order (no statement runs) and the current row stays on its record. The title shows the
// sort; the rows of a new opening come in their own order again.

#include <QSortFilterProxyModel>
#include <vector>

class QTableView;

namespace qalta::db {
class RecordSetModel;
}

namespace qalta::framework {

// Sorts by the record set's own order of a field's values (db::RecordSet::rowRanks): numbers and
// dates by value, texts as the user's language sorts them, nulls first; equal values keep their
// order. The ranks are taken once per sort, not per comparison.
class RecordSetSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    RecordSetSortModel(db::RecordSetModel* rows, QObject* parent);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    db::RecordSetModel* rows_;
    std::vector<int> ranks_;
};

// Shows `model` in the grid through a RecordSetSortModel that the title clicks sort.
void sortRowsOnTitleClick(QTableView* grid, db::RecordSetModel* model);

} // namespace qalta::framework
