#include "framework/GridSync.h"

#include "db/RecordSetModel.h"
#include "framework/Guard.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace qalta::framework {

namespace {

void showCurrentOfSet(QTableView* view, db::RecordSetModel* model) {
    const db::RecordSet* set = model->recordSet();
    if (set == nullptr || set->currentRow() < 0 || model->columnCount() == 0) {
        view->setCurrentIndex({});
        return;
    }
    const int column = view->currentIndex().isValid() ? view->currentIndex().column() : 0;
    const QModelIndex target = model->index(set->currentRow(), column);
    if (view->currentIndex() != target)
        view->setCurrentIndex(target);
}

} // namespace

void followRecordSet(QTableView* view, db::RecordSetModel* model) {
    view->setModel(model);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     [model](const QModelIndex& current) {
                         guarded([&] {
                             if (current.isValid() && model->recordSet() != nullptr &&
                                 model->recordSet()->currentRow() != current.row())
                                 model->setCurrentRow(current.row());
                         });
                     });
    QObject::connect(model, &db::RecordSetModel::currentRowChanged, view,
                     [view, model] { showCurrentOfSet(view, model); });
    QObject::connect(model, &QAbstractItemModel::modelReset, view,
                     [view, model] { showCurrentOfSet(view, model); });
}

} // namespace qalta::framework
