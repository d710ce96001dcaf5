/*
 * Sorts a grid's rows by ranks computed once per sort instead of comparing cells. A title click
 * turns the header's indicator, TitleSort passes that on to RecordSetSortModel::sort(), which
 * fetches the column's ranks, and lessThan() compares only those. A reset of the source model
 * clears sort and indicator together.
 */
#include "framework/GridSort.h"

#include "db/RecordSetModel.h"
#include "framework/Guard.h"
#include "framework/WaitCursor.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableView>

namespace qalta::framework {

RecordSetSortModel::RecordSetSortModel(db::RecordSetModel* rows, QObject* parent)
    : QSortFilterProxyModel(parent), rows_(rows) {
    // Sorted once per click: edits and new rows do not move the rows under the user's eyes.
    setDynamicSortFilter(false);
    setSourceModel(rows);
}

void RecordSetSortModel::sort(int column, Qt::SortOrder order) {
    const db::Field* field = column < 0 ? nullptr : rows_->fieldOfColumn(column);
    const db::RecordSet* set = rows_->recordSet();
    // Ranks must be in place before the base class sorts, as it calls lessThan(). No field or no
    // record set leaves them empty, and -1 restores source order.
    ranks_ = field != nullptr && set != nullptr ? set->rowRanks(field->index()) : std::vector<int>{};
    QSortFilterProxyModel::sort(ranks_.empty() ? -1 : column, order);
}

bool RecordSetSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto l = static_cast<size_t>(left.row());
    const auto r = static_cast<size_t>(right.row());
    // Rows beyond the ranks, such as ones added after the sort, compare by source position.
    if (l >= ranks_.size() || r >= ranks_.size())
        return left.row() < right.row();
    return ranks_[l] < ranks_[r];
}

namespace {

class TitleSort : public QObject {
public:
    TitleSort(QTableView* grid, RecordSetSortModel* sorted) : QObject(grid), grid_(grid), sorted_(sorted) {
        QHeaderView* header = grid->horizontalHeader();
        header->setSortIndicatorShown(true);
        // Set before connecting, so it starts no sort.
        header->setSortIndicator(-1, Qt::AscendingOrder);
        // The header turns the indicator on a click: ascending first, then the other way.
        connectGuarded(header, &QHeaderView::sortIndicatorChanged, this, &TitleSort::sort);
        connectGuarded(sorted->sourceModel(), &QAbstractItemModel::modelReset, this,
                       &TitleSort::forgetOnNewRows);
    }

private:
    void sort(int column, Qt::SortOrder order) {
        if (forgetting_)
            return;
        const WaitCursor wait;
        sorted_->sort(column, order);
        // Sorting may have moved the current row out of view.
        grid_->scrollTo(grid_->currentIndex());
    }

    void forgetOnNewRows() {
        // Resetting the indicator emits sortIndicatorChanged, which would re-enter sort(); the
        // flag stops that and is restored even on an exception.
        const QScopedValueRollback<bool> forgetting(forgetting_, true);
        sorted_->sort(-1);
        grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }

    QTableView* grid_;
    RecordSetSortModel* sorted_;
    bool forgetting_ = false;
};

} // namespace

void sortRowsOnTitleClick(QTableView* grid, db::RecordSetModel* model) {
    // The grid owns both the proxy and the TitleSort.
    auto* sorted = new RecordSetSortModel(model, grid);
    grid->setModel(sorted);
    new TitleSort(grid, sorted);
}

} // namespace qalta::framework
