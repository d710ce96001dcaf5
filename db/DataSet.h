#pragma once

#include "db/RecordSet.h"

namespace qalta::db {

// In-memory rows with a fixed field list and cached updates: edits, inserts and deletions change
// only the rows in memory; applyUpdates() makes the current rows the new applied state and
// cancelUpdates() goes back to it. Nothing here sends SQL.
//
// States follow Delphi's datasets: edit()/insert()/append() leave Browse, post() keeps the change,
// cancel() drops it. Moving to another row while editing posts a modified row and cancels an
// unmodified one.
class DataSet : public RecordSet {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit DataSet(QObject* parent = nullptr);
    explicit DataSet(const QList<FieldDef>& fields, QObject* parent = nullptr);

    // Fixed field list (closes the set). Calculated fields come from addCalculatedField.
    void setFieldDefs(const QList<FieldDef>& fields);
    QList<FieldDef> dataFields() const { return dataFieldDefs(); }

    // Opens with the applied rows (none at first).
    void open();
    void close();
    // Takes field list (when none is set yet) and rows of another set, e.g. a query's result, as
    // the applied state, and opens.
    void loadFrom(const RecordSet& source);

    State state() const { return state_; }
    // True while the row being edited or inserted has a changed field.
    bool isModified() const { return modified_; }
    // True when the rows differ from the applied state.
    bool updatesPending() const { return pending_; }

    void edit();
    void insert(); // new row before the current one
    void append(); // new row at the end
    void post();
    void cancel();
    void deleteRow();
    void emptyDataSet(); // removes every row (a cached change like any deletion)

    void applyUpdates(); // current rows become the applied state
    void commitUpdates() { applyUpdates(); }
    void cancelUpdates(); // back to the applied state

    bool canWriteField(const Field& field) const override;

    // Navigation that leaves edit/insert first (posting or cancelling as Delphi does).
    void first() override;
    void next() override;
    void prior() override;
    void last() override;
    void setRecNo(int recNo) override;
    // Posts or cancels a pending edit first.

signals:
    void afterInsert();
    void afterEdit();
    void beforePost();
    void afterPost();
    void afterCancel();
    void afterDelete();
    void stateChanged();
    void dataChanged(int row, int column);

protected:
    void writeCurrentValue(int column, const QVariant& value) override;

private:
    void requireActive(const char* action) const;
    void leaveEditing();
    void setState(State state);
    void beginInsert(int at);

    QList<FieldDef> defs_;
    RowStore applied_; // shares the columns that no change touched with the current rows
    State state_ = State::Inactive;
    RowStore::RowCopy backup_;
    bool modified_ = false;
    bool pending_ = false;
};

} // namespace qalta::db
