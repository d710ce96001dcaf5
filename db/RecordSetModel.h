#pragma once

#include "db/DataSet.h"
#include "db/Query.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

namespace qalta::db {

// One grid column over a field of a record set.
struct ColumnSpec {
    QString field;
    QString title; // empty: the field name
    int width = 0; // pixels; 0: the view decides
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString displayFormat; // empty: the field's own mask
    Qt::Alignment titleAlignment = Qt::AlignCenter;
};

// Table model over a record set. Qt::DisplayRole gives the field's display text, Qt::EditRole and
// Qt::UserRole the raw value, Qt::TextAlignmentRole the column's alignment; the header gives the
// title and, as FieldNameRole, the field's name (the views set the columns' widths). Without columns every
// field is shown, titled by its name.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A column's field name, as its header gives it (whatever language the title is shown in): what
    // the grids file a column's width and place under.
    static constexpr int FieldNameRole = Qt::UserRole + 2;

    explicit RecordSetModel(RecordSet* set, QObject* parent = nullptr);

    void setColumns(const QList<ColumnSpec>& columns);
    const QList<ColumnSpec>& columns() const { return columns_; }
    // The titles (the columns' or, without columns, the field names) are source texts of `context`: the
    // header shows them in the language installed when it is asked, and tells the views when the
    // language changes (rows, selection and widths stay as they are).
    void setTitleTranslation(const char* context);
    RecordSet* recordSet() const { return set_; }
    // The field shown in a column (null when absent, e.g. while the set is closed).
    const Field* fieldOfColumn(int column) const;
    int columnOfField(const QString& name) const; // -1 when not shown

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Makes the row current in the record set (views call it when their current index moves).
    void setCurrentRow(int row);

signals:
    // The record set's current row moved (views follow it).
    void currentRowChanged(int row);

protected:
    QPointer<RecordSet> set_;
    QList<ColumnSpec> columns_;

private:
    void connectSet();
    QString title(int column) const;
    void announceTitles();
    void reset();
    void mapColumns();
    int fieldIndexOfColumn(int column) const;
    QString displayText(int row, int column, int fieldIndex) const;

    // Row and column counts as the views last saw them: the record set changes first and tells
    // the model afterwards, so the model keeps its own counts consistent for the views.
    int rows_ = 0;
    int columnsShown_ = 0;
    // Per column shown: the field's index in the set and the mask its cells show, looked up once per
    // reset rather than once per painted cell.
    std::vector<int> fieldIndexes_;
    QStringList masks_;
    QByteArray titleContext_; // empty: titles shown as they are
};

// Read-only grid model of a query's result.
class QueryModel : public RecordSetModel {
    Q_OBJECT
public:
    explicit QueryModel(Query* query, QObject* parent = nullptr) : RecordSetModel(query, parent) {}
};

// Editable grid model of a data set: setData edits the row (edit(), write, post()).
class DataSetModel : public RecordSetModel {
    Q_OBJECT
public:
    explicit DataSetModel(DataSet* dataSet, QObject* parent = nullptr) : RecordSetModel(dataSet, parent) {}

    DataSet* dataSet() const;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A value the data set refuses leaves the row unchanged, returns false and reports the reason
    // through editFailed (no exception leaves a view's editing).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    const QString& lastError() const { return lastError_; }

signals:
    void editFailed(const QString& message);

private:
    bool readOnly_ = false;
    QString lastError_;
};

} // namespace qalta::db
