/*
 * Keeps an editable set of rows in memory, with two levels of undo. Field writes go straight into
 * the current rows: backup_ lets cancel() restore the one row being edited, and applied_ lets
 * cancelUpdates() restore the whole set. The state decides what may be written, and pending_
 * records changes made since the rows were last applied. Actions that move to, insert or apply
 * rows first settle an open edit through leaveEditing(), so at most one row is being edited at a
 * time.
 */
#include "db/DataSet.h"

#include "db/DatabaseError.h"

#include <QCoreApplication>

namespace qalta::db {

DataSet::DataSet(QObject* parent) : RecordSet(parent) {}

DataSet::DataSet(const QList<FieldDef>& fields, QObject* parent) : RecordSet(parent) {
    setFieldDefs(fields);
}

void DataSet::setFieldDefs(const QList<FieldDef>& fields) {
    close();
    defs_ = fields;
    // The old applied rows were laid out for the old field list, so they go with it.
    applied_ = RowStore();
    pending_ = false;
}

void DataSet::open() {
    if (isActive())
        return;
    load(defs_, applied_);
    setState(State::Browse);
    emit afterOpen();
    emit afterScroll();
}

void DataSet::close() {
    if (!isActive())
        return;
    // Set directly, not through setState(), so that stateChanged is emitted only after the rows
    // are unloaded. An open edit is dropped without afterCancel.
    state_ = State::Inactive;
    modified_ = false;
    unload();
    emit stateChanged();
    emit afterClose();
}

void DataSet::loadFrom(const RecordSet& source) {
    // Calculated fields are left out because they are registered separately, through
    // addCalculatedField.
    if (defs_.isEmpty())
        for (const QString& name : source.fieldNames())
            if (const Field& f = source.fieldByName(name); !f.isCalculated())
                defs_.append(f.def());
    QList<FieldType> types;
    for (const FieldDef& def : defs_)
        types.append(def.type);
    // The new rows are built aside, so a conversion that throws leaves the current and applied
    // rows as they were. Fields are matched by name: one that the source lacks gets a negative
    // index and its column is not filled.
    RowStore rows(types, source.recordCount());
    rows.setSharingTexts(true);
    for (qsizetype c = 0; c < defs_.size(); ++c) {
        const FieldDef& def = defs_.at(c);
        const int from = source.fieldIndex(def.name);
        for (int r = 0; from >= 0 && r < source.recordCount(); ++r)
            rows.setValue(r, static_cast<int>(c),
                          convertToFieldType(source.valueAt(r, from), def.type, def.size));
    }
    rows.setSharingTexts(false);
    // open() returns at once on an active set, so without this the old rows would stay loaded.
    close();
    applied_ = std::move(rows);
    pending_ = false;
    open();
}

// --- states

void DataSet::requireActive(const char* action) const {
    if (!isActive())
        throw DatabaseError(
            QCoreApplication::translate("DataSet", "Não é possível %1: o conjunto de dados está fechado")
                .arg(QCoreApplication::translate("DataSet", action)));
}

void DataSet::setState(State state) {
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged();
}

// Moving away from a row being edited keeps a changed row and drops an untouched one.
void DataSet::leaveEditing() {
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    if (modified_)
        post();
    else
        cancel();
}

void DataSet::edit() {
    requireActive(QT_TRANSLATE_NOOP("DataSet", "editar"));
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    // An empty set has no row to back up, so the edit becomes an append and the state ends as
    // Insert.
    if (isEmpty()) {
        append();
        return;
    }
    backup_ = rows().copyRow(currentRow());
    modified_ = false;
    setState(State::Edit);
    emit afterEdit();
}

void DataSet::insert() {
    requireActive(QT_TRANSLATE_NOOP("DataSet", "inserir"));
    leaveEditing();
    beginInsert(std::max(currentRow(), 0));
}

void DataSet::append() {
    requireActive(QT_TRANSLATE_NOOP("DataSet", "inserir"));
    // Must run before recordCount() is read, since it may remove a row. With three rows plus an
    // untouched new one, the count drops from 4 to 3 and the next row goes in at 3; the earlier
    // count would point past the end.
    leaveEditing();
    beginInsert(recordCount());
}

void DataSet::beginInsert(int at) {
    rows().insertRows(at);
    emit rowInserted(at);
    modified_ = false;
    setState(State::Insert);
    setCurrent(at, false);
    resetNavigationFlags();
    emit afterInsert();
    emit afterScroll();
}

void DataSet::post() {
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    // Handlers run while the state still allows field writes, so the calculated fields are worked
    // out after them.
    emit beforePost();
    recalculate(currentRow());
    modified_ = false;
    pending_ = true;
    setState(State::Browse);
    emit rowChanged(currentRow());
    emit afterPost();
}

void DataSet::cancel() {
    if (state_ == State::Edit) {
        rows().restoreRow(currentRow(), backup_);
        modified_ = false;
        setState(State::Browse);
        emit rowChanged(currentRow());
        emit afterCancel();
        return;
    }
    if (state_ != State::Insert)
        return;
    const int row = currentRow();
    rows().removeRow(row);
    emit rowRemoved(row);
    modified_ = false;
    setState(State::Browse);
    setCurrent(row, true);
    emit afterCancel();
}

void DataSet::deleteRow() {
    requireActive(QT_TRANSLATE_NOOP("DataSet", "excluir"));
    // A row still being inserted was never posted, so dropping it leaves pending_ alone and emits
    // afterCancel, not afterDelete.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (isEmpty())
        throw DatabaseError(
            QCoreApplication::translate("DataSet", "Não é possível excluir: o conjunto de dados está vazio"));
    const int row = currentRow();
    modified_ = false;
    setState(State::Browse);
    rows().removeRow(row);
    pending_ = true;
    emit rowRemoved(row);
    setCurrent(row, true);
    resetNavigationFlags();
    emit afterDelete();
}

void DataSet::emptyDataSet() {
    requireActive(QT_TRANSLATE_NOOP("DataSet", "esvaziar"));
    modified_ = false;
    setState(State::Browse);
    const bool hadRows = !isEmpty();
    rows().clear();
    pending_ = pending_ || hadRows;
    setCurrent(-1, true);
    resetNavigationFlags();
    emit rowsReset();
}

void DataSet::applyUpdates() {
    requireActive(QT_TRANSLATE_NOOP("DataSet", "aplicar as alterações"));
    // This may post the open row and set pending_, so the flag is cleared last.
    leaveEditing();
    applied_ = rows();
    pending_ = false;
}

void DataSet::cancelUpdates() {
    requireActive(QT_TRANSLATE_NOOP("DataSet", "cancelar as alterações"));
    // An open edit needs no cancel() of its own, because all rows are replaced below.
    modified_ = false;
    setState(State::Browse);
    replaceRows(applied_);
    pending_ = false;
    recalculateAll();
    setCurrent(0, true);
    resetNavigationFlags();
    emit rowsReset();
}

// --- fields

bool DataSet::canWriteField(const Field& field) const {
    if (field.isCalculated())
        return insideCalcHook();
    return state_ == State::Edit || state_ == State::Insert;
}

void DataSet::writeCurrentValue(int column, const QVariant& value) {
    RecordSet::writeCurrentValue(column, value);
    // Writes from the calculation hook stop here: going on would mark the row as modified and
    // start another recalculation from inside the running one.
    if (insideCalcHook())
        return;
    modified_ = true;
    recalculate(currentRow());
    emit dataChanged(currentRow(), column);
}

// --- navigation

void DataSet::first() {
    // Posting and cancelling work on the current row, so they must finish before the base class
    // moves away from it.
    leaveEditing();
    RecordSet::first();
}

void DataSet::next() {
    leaveEditing();
    RecordSet::next();
}

void DataSet::prior() {
    leaveEditing();
    RecordSet::prior();
}

void DataSet::last() {
    leaveEditing();
    RecordSet::last();
}

void DataSet::setRecNo(int recNo) {
    // Cancelling an untouched insert shifts the rows after it, and the number counts without that
    // row. With A, B, C and a new row before B, the third row is C, not B.
    leaveEditing();
    RecordSet::setRecNo(recNo);
}

} // namespace qalta::db
