#include "framework/GridSort.h"

#include "db/RecordSetModel.h"
#include "framework/Guard.h"
#include "framework/WaitCursor.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QTableView>

namespace qalta::framework {

namespace {

class TitleSort : public QObject {
public:
    TitleSort(QTableView* grid, db::RecordSetModel* model) : QObject(grid), grid_(grid), model_(model) {
        QHeaderView* header = grid->horizontalHeader();
        header->setSortIndicatorShown(true);
        header->setSortIndicator(-1, Qt::AscendingOrder);
        // The header turns the indicator on a click: ascending first, then the other way.
        connectGuarded(header, &QHeaderView::sortIndicatorChanged, this, &TitleSort::sort);
        connectGuarded(model, &QAbstractItemModel::modelReset, this, &TitleSort::forgetOnNewRows);
    }

private:
    void sort(int column, Qt::SortOrder order) {
        const db::Field* field = column < 0 ? nullptr : model_->fieldOfColumn(column);
        if (field == nullptr || model_->recordSet() == nullptr)
            return;
        const WaitCursor wait;
        sorting_ = true;
        const auto done = qScopeGuard([this] { sorting_ = false; });
        model_->recordSet()->sortRows(field->index(), order);
        grid_->scrollTo(grid_->currentIndex());
    }

    void forgetOnNewRows() {
        if (!sorting_)
            grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }

    QTableView* grid_;
    db::RecordSetModel* model_;
    bool sorting_ = false;
};

} // namespace

void sortRowsOnTitleClick(QTableView* grid, db::RecordSetModel* model) {
    new TitleSort(grid, model);
}

} // namespace qalta::framework
