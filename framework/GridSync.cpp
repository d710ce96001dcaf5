/*
 * Two signal paths meet here: the view's selection model moves the set, and the model's own row
 * changes and resets move the view. Both compare rows before acting, so a move from one side ends
 * there instead of bouncing back. Row numbers cross between view and set through the two mapping
 * helpers.
 */
#include "framework/GridSync.h"

#include "db/RecordSetModel.h"
#include "framework/Guard.h"

#include <QAbstractProxyModel>
#include <QItemSelectionModel>
#include <QTableView>

namespace qalta::framework {

namespace {

// The view's index of a record set's row, through the proxy the view may show the model through.
QModelIndex viewIndex(const QTableView* view, const db::RecordSetModel* model, int row, int column) {
    const QModelIndex index = model->index(row, column);
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(view->model());
    return proxy == nullptr ? index : proxy->mapFromSource(index);
}

// With set row 3 sorted to the top, view row 0 gives 3; without a proxy the row passes unchanged.
int setRow(const QModelIndex& viewIndex) {
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(viewIndex.model());
    return proxy == nullptr ? viewIndex.row() : proxy->mapToSource(viewIndex).row();
}

void showCurrentOfSet(QTableView* view, db::RecordSetModel* model) {
    const db::RecordSet* set = model->recordSet();
    if (set == nullptr || set->currentRow() < 0 || model->columnCount() == 0) {
        // Clearing reports an invalid index, which the selection handler ignores, so the set is
        // not moved.
        view->setCurrentIndex({});
        return;
    }
    // Keeps the user's column while the row changes; column 0 when nothing is current.
    const int column = view->currentIndex().isValid() ? view->currentIndex().column() : 0;
    const QModelIndex target = viewIndex(view, model, set->currentRow(), column);
    if (view->currentIndex() != target)
        view->setCurrentIndex(target);
}

bool showsThroughProxy(const QTableView* view, const db::RecordSetModel* model) {
    // Sees one proxy layer only.
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(view->model());
    return proxy != nullptr && proxy->sourceModel() == model;
}

} // namespace

void followRecordSet(QTableView* view, db::RecordSetModel* model) {
    if (view->model() != model && !showsThroughProxy(view, model))
        view->setModel(model);
    // Must follow setModel, which gives the view a new selection model.
    if (db::RecordSet* set = model->recordSet())
        set->setSelectionModel(view->selectionModel());
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     [model](const QModelIndex& current) {
                         guarded([&] {
                             if (current.isValid() && model->recordSet() != nullptr &&
                                 model->recordSet()->currentRow() != setRow(current))
                                 model->setCurrentRow(setRow(current));
                         });
                     });
    QObject::connect(model, &db::RecordSetModel::currentRowChanged, view,
                     [view, model] { showCurrentOfSet(view, model); });
    // Connected after the view has its model, so the view's own reset handling runs first.
    QObject::connect(model, &QAbstractItemModel::modelReset, view,
                     [view, model] { showCurrentOfSet(view, model); });
}

} // namespace qalta::framework
