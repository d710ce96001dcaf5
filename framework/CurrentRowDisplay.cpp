/*
 * Feeds widgets from a record set through a model and a mapper. Each field shown becomes a model
 * column, and the mapper ties that column to the widget at the same position. Signals of the set
 * lead to one method, which either moves the mapper to the current row or empties the widgets.
 */
#include "framework/CurrentRowDisplay.h"

#include "db/RecordSetModel.h"
#include "framework/Guard.h"

#include <QDataWidgetMapper>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>

namespace qalta::framework {

namespace {

// A memo has no "text" property, so setting one would change nothing on screen.
void showText(QWidget* widget, const QString& text) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        memo->setPlainText(text);
    else
        widget->setProperty("text", text);
}

// The text the grids show, not the raw value; nothing is ever written back.
class DisplayTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        showText(editor, index.data(Qt::DisplayRole).toString());
    }
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
};

} // namespace

CurrentRowDisplay::CurrentRowDisplay(db::RecordSet* set, QObject* parent)
    : QObject(parent), set_(set), model_(new db::RecordSetModel(set, this)),
      mapper_(new QDataWidgetMapper(this)) {
    mapper_->setModel(model_);
    mapper_->setItemDelegate(new DisplayTextDelegate(mapper_));
    // The mapper's default policy submits when a widget loses the focus.
    mapper_->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    for (auto signal : {&db::RecordSet::afterOpen, &db::RecordSet::afterClose, &db::RecordSet::afterScroll,
                        &db::RecordSet::rowsReset})
        connectGuarded(set, signal, this, &CurrentRowDisplay::follow);
    connectGuarded(set, &db::RecordSet::currentRowChanged, this, &CurrentRowDisplay::follow);
}

// Every call rebuilds all columns and mappings, since a column's number is its index in both
// lists: the first field shown is column 0, the second column 1. The widgets are kept as plain
// pointers and must live as long as rows are followed.
void CurrentRowDisplay::show(QWidget* widget, const QString& field) {
    fields_.append(field);
    widgets_.append(widget);
    QList<db::ColumnSpec> columns;
    for (const QString& name : fields_)
        columns.append({name});
    model_->setColumns(columns);
    mapper_->clearMapping();
    for (int column = 0; column < widgets_.size(); ++column)
        mapper_->addMapping(widgets_.at(column), column);
    follow();
}

void CurrentRowDisplay::follow() {
    const int row = set_.isNull() || !set_->isActive() ? -1 : set_->currentRow();
    // The mapper ignores an index outside the model and would leave the previous row's texts
    // standing, so they are cleared by hand. A destroyed or closed set counts as row -1.
    if (row < 0 || row >= model_->rowCount()) {
        for (QWidget* widget : widgets_)
            showText(widget, {});
        return;
    }
    mapper_->setCurrentIndex(row);
    mapper_->revert(); // the same row with other values (a new opening) shows them too
}

} // namespace qalta::framework
