/*
 * Keeps a query result in memory: Field objects that describe the columns, a RowStore with the
 * values, and a current row with its begin and end flags. load() builds the fields, takes over the
 * rows and then runs the calculation hook once per row, moving the current row so that the hook
 * reads and writes the right record. The navigation methods set the flags themselves and leave
 * moving and signalling to setCurrent(). Sorting never reorders the rows: rowRanks() gives a
 * number per row to compare instead. The selection lives in an outside selection model, so row
 * numbers are translated through its proxy models in both directions.
 */
#include "db/RecordSet.h"

#include "db/DatabaseError.h"
#include "db/DisplayFormat.h"

#include <QAbstractProxyModel>
#include <QCollator>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <algorithm>
#include <numeric>

namespace qalta::db {

RecordSet::RecordSet(QObject* parent) : QObject(parent) {}

RecordSet::~RecordSet() = default;

// --- fields

Field& RecordSet::field(int index) {
    // A bad index throws std::out_of_range; a negative one becomes a huge size_t and is caught as
    // well.
    return *fields_.at(static_cast<size_t>(index));
}

const Field& RecordSet::field(int index) const {
    return *fields_.at(static_cast<size_t>(index));
}

Field* RecordSet::findField(const QString& name) {
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : fields_[static_cast<size_t>(i)].get();
}

const Field* RecordSet::findField(const QString& name) const {
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : fields_[static_cast<size_t>(i)].get();
}

Field& RecordSet::fieldByName(const QString& name) {
    if (Field* f = findField(name))
        return *f;
    throw DatabaseError(QCoreApplication::translate("RecordSet", "Campo '%1' não encontrado").arg(name));
}

const Field& RecordSet::fieldByName(const QString& name) const {
    if (const Field* f = findField(name))
        return *f;
    throw DatabaseError(QCoreApplication::translate("RecordSet", "Campo '%1' não encontrado").arg(name));
}

// The first match wins, and load() puts calculated fields after the data fields, so a data column
// hides a calculated one of the same name.
int RecordSet::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->name().compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QList<Field*> RecordSet::fields() {
    QList<Field*> list;
    for (auto& f : fields_)
        list.append(f.get());
    return list;
}

QStringList RecordSet::fieldNames() const {
    QStringList names;
    for (const auto& f : fields_)
        names.append(f->name());
    return names;
}

// Only notes the definition; the column comes into being at the next load().
void RecordSet::addCalculatedField(const QString& name, FieldType type, int size) {
    calculatedDefs_.append(FieldDef{name, type, size, true});
}

// Rows already loaded keep their calculated values until they are recalculated.
void RecordSet::setCalcFieldsHook(CalcFieldsHook hook) {
    calcHook_ = std::move(hook);
}

QString RecordSet::displayFormatOf(const QString& fieldName) const {
    const auto it = displayFormats_.find(fieldName.toUpper());
    return it == displayFormats_.end() ? QString() : it->second;
}

// Kept by upper-cased name and not in the Field, so a mask outlives rebuildFields() and may be set
// before the field exists.
void RecordSet::setDisplayFormatOf(const QString& fieldName, const QString& mask) {
    displayFormats_[fieldName.toUpper()] = mask;
    emit displayChanged();
}

QList<FieldDef> RecordSet::fieldDefs() const {
    QList<FieldDef> defs;
    for (const auto& f : fields_)
        defs.append(f->def());
    return defs;
}

// The same kind of list as load() expects, which appends the calculated definitions itself.
QList<FieldDef> RecordSet::dataFieldDefs() const {
    QList<FieldDef> defs;
    for (const auto& f : fields_)
        if (!f->isCalculated())
            defs.append(f->def());
    return defs;
}

// Field objects stay the same while the field list does, so references held across a reopen of
// the same statement keep working.
void RecordSet::rebuildFields(const QList<FieldDef>& defs) {
    if (defs == fieldDefs())
        return;
    // Past this point, pointers and references to the old fields dangle. A field's position is
    // also its column in the row store.
    fields_.clear();
    for (qsizetype i = 0; i < defs.size(); ++i)
        fields_.push_back(std::make_unique<Field>(*this, static_cast<int>(i), defs.at(i)));
}

// --- loading

void RecordSet::load(const QList<FieldDef>& dataFields, RowStore rows) {
    // The fields come first because fitColumns() needs their types, calculated columns included.
    rebuildFields(dataFields + calculatedDefs_);
    rows.fitColumns(fieldTypes());
    rows_ = std::move(rows);
    active_ = true;
    current_ = rows_.rowCount() == 0 ? -1 : 0;
    resetNavigationFlags();
    recalculateAll();
    // Sent last, so that listeners find the calculated values filled in and the position on the
    // first row.
    emit rowsReset();
}

// Swaps the values only: the current row, the flags and the calculated columns are left as they
// are and no signal is sent, so the caller has to see to them.
void RecordSet::replaceRows(RowStore rows) {
    rows.fitColumns(fieldTypes());
    rows_ = std::move(rows);
}

QList<FieldType> RecordSet::fieldTypes() const {
    QList<FieldType> types;
    for (const auto& f : fields_)
        types.append(f->type());
    return types;
}

// The fields stay, so references to them remain valid and a later load() with the same definitions
// reuses them.
void RecordSet::unload() {
    rows_ = RowStore();
    active_ = false;
    current_ = -1;
    resetNavigationFlags();
    emit rowsReset();
}

// Both flags true at once means that there are no rows.
void RecordSet::resetNavigationFlags() {
    bof_ = true;
    eof_ = rows_.rowCount() == 0;
}

void RecordSet::recalculate(int row) {
    if (!calcHook_ || calculatedDefs_.isEmpty() || row < 0 || row >= recordCount())
        return;
    // Cleared first, so that a field the hook leaves unset ends up null instead of keeping its
    // earlier value.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->isCalculated())
            rows_.setValue(row, static_cast<int>(i), QVariant());
    const int saved = current_;
    // Assigned directly and not through setCurrent(), because this temporary move must not send
    // scroll signals.
    current_ = row;
    ++calcDepth_;
    // Put back by a destructor so that the position and the depth are right again even when the
    // hook throws.
    struct Restore {
        RecordSet* set;
        int saved;
        ~Restore() {
            --set->calcDepth_;
            set->current_ = saved;
        }
    } restore{this, saved};
    calcHook_(*this);
}

// Every row at once: equal calculated texts are kept once.
void RecordSet::recalculateAll() {
    // Ends the sharing of texts even when a hook throws halfway through the rows.
    struct SharedTexts {
        RowStore& rows;
        ~SharedTexts() { rows.setSharingTexts(false); }
    } sharing{rows_};
    rows_.setSharingTexts(true);
    for (int row = 0; row < recordCount(); ++row)
        recalculate(row);
}

// --- values

QVariant RecordSet::currentValue(int column) const {
    return valueAt(current_, column);
}

// Out of range gives a null value, not an error; this is how currentValue() answers when there is
// no current row (-1).
QVariant RecordSet::valueAt(int row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= rows_.columnCount())
        return QVariant();
    return rows_.value(row, column);
}

QString RecordSet::displayTextAt(int row, int column) const {
    if (column < 0 || column >= fieldCount())
        return QString();
    const Field& f = field(column);
    return f.formatValue(valueAt(row, column), f.displayFormat());
}

bool RecordSet::canWriteField(const Field& field) const {
    return insideCalcHook() && field.isCalculated();
}

void RecordSet::writeCurrentValue(int column, const QVariant& value) {
    if (current_ < 0 || current_ >= recordCount())
        throw DatabaseError(QCoreApplication::translate("RecordSet", "Não há registro corrente"));
    rows_.setValue(current_, column, value);
    // Silent during the hook, which would otherwise signal each calculated value of every row
    // while loading.
    if (!insideCalcHook())
        emit rowChanged(current_);
}

// --- navigation

void RecordSet::setCurrent(int row, bool notify) {
    // Clamps the row: with 5 rows, 9 becomes 4 and -3 becomes 0. The empty case is handled apart
    // because std::clamp needs a lower bound no greater than the upper one. With `notify` the
    // signals go out even if the row stays the same.
    if (rows_.rowCount() == 0)
        row = -1;
    else
        row = std::clamp(row, 0, recordCount() - 1);
    const bool moved = row != current_;
    current_ = row;
    if (moved || notify) {
        emit currentRowChanged(current_);
        emit afterScroll();
    }
}

void RecordSet::first() {
    setCurrent(0, true);
    resetNavigationFlags();
}

void RecordSet::last() {
    setCurrent(recordCount() - 1, true);
    eof_ = true;
    bof_ = rows_.rowCount() == 0;
}

void RecordSet::next() {
    bof_ = false;
    // On the last row only the flag changes: with 3 rows, a call at row 2 sets eof_ and stays at
    // row 2 without a signal. A loop that runs until the end flag thus sees the last row once.
    if (current_ + 1 >= recordCount()) {
        eof_ = true;
        return;
    }
    eof_ = false;
    setCurrent(current_ + 1, false);
}

void RecordSet::prior() {
    eof_ = false;
    // The mirror of next(): on the first row it sets bof_ and does not move.
    if (current_ <= 0) {
        bof_ = true;
        return;
    }
    bof_ = false;
    setCurrent(current_ - 1, false);
}

// Counts from 1, so 1 is row 0. With rows present both flags end up false, even on the first or
// last row.
void RecordSet::setRecNo(int recNo) {
    setCurrent(recNo - 1, false);
    eof_ = rows_.rowCount() == 0;
    bof_ = rows_.rowCount() == 0;
}

// --- sorting

namespace {

// Orders two rows by their non-null values of one column.
class ValueOrder {
public:
    // Sort keys are made once here because a sort compares the same texts many times. The row
    // store is held by reference, so it must outlive this object and stay unchanged.
    ValueOrder(FieldType type, const RowStore& rows, int column) : type_(type), rows_(rows), column_(column) {
        if (type == FieldType::String || type == FieldType::Memo)
            makeTextKeys();
    }

    // <0, 0, >0 for the values of rows a and b.
    int compare(int a, int b) const {
        switch (type_) {
        case FieldType::String:
        case FieldType::Memo:
            return keys_[static_cast<size_t>(keyOfRow_[static_cast<size_t>(a)])].compare(
                keys_[static_cast<size_t>(keyOfRow_[static_cast<size_t>(b)])]);
        case FieldType::Integer:
        case FieldType::Float:
        case FieldType::Boolean:
            return ordered(rows_.number(a, column_), rows_.number(b, column_));
        case FieldType::Date:
            return ordered(value(a).toDate(), value(b).toDate());
        case FieldType::DateTime:
            return ordered(value(a).toDateTime(), value(b).toDateTime());
        // Other types compare by their text form, case-sensitively and without the language's
        // rules.
        default:
            return QString::compare(value(a).toString(), value(b).toString());
        }
    }

private:
    template <class T> static int ordered(const T& x, const T& y) { return x < y ? -1 : y < x ? 1 : 0; }

    QVariant value(int row) const { return rows_.value(row, column_); }

    // Texts sort as the user's language does, case aside: one sort key per distinct text in use.
    void makeTextKeys() {
        QCollator collator(DisplayFormat::locale());
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const QList<QString>& texts = rows_.distinctTexts(column_);
        // Maps a text's index to its key, -1 while it has none. If rows hold "b", "a", "b" and the
        // distinct texts are "b", "a", two keys are made and keyOfRow_ becomes 0, 1, 0. Null rows
        // keep a 0 that refers to no key of theirs, so compare() must not be called for them.
        std::vector<int> keyOfText(static_cast<size_t>(texts.size()), -1);
        keyOfRow_.assign(static_cast<size_t>(rows_.rowCount()), 0);
        for (int row = 0; row < rows_.rowCount(); ++row) {
            if (rows_.isNull(row, column_))
                continue;
            const auto text = static_cast<size_t>(rows_.textIndex(row, column_));
            if (keyOfText[text] < 0) {
                keyOfText[text] = static_cast<int>(keys_.size());
                keys_.push_back(collator.sortKey(texts.at(static_cast<qsizetype>(text))));
            }
            keyOfRow_[static_cast<size_t>(row)] = keyOfText[text];
        }
    }

    FieldType type_;
    const RowStore& rows_;
    int column_;
    std::vector<QCollatorSortKey> keys_;
    std::vector<int> keyOfRow_;
};

} // namespace

// Equal values share a rank and ranks have no gaps: the values null, 5, 3, 5 give 0, 2, 1, 2. An
// unknown field or fewer than two rows gives all zeros.
std::vector<int> RecordSet::rowRanks(int fieldIndex) const {
    std::vector<int> ranks(static_cast<size_t>(recordCount()), 0);
    if (fieldIndex < 0 || fieldIndex >= fieldCount() || recordCount() < 2)
        return ranks;
    const ValueOrder valueOrder(fields_[static_cast<size_t>(fieldIndex)]->type(), rows_, fieldIndex);
    const auto compare = [&](int a, int b) {
        const bool nullA = rows_.isNull(a, fieldIndex);
        const bool nullB = rows_.isNull(b, fieldIndex);
        // Nulls come before any value and equal each other: null against 5 gives 0 - 1 = -1. This
        // also keeps null rows away from ValueOrder.
        return nullA || nullB ? int(nullB) - int(nullA) : valueOrder.compare(a, b);
    };
    std::vector<int> sorted(static_cast<size_t>(recordCount()));
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return compare(a, b) < 0; });
    int rank = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0 && compare(sorted[i - 1], sorted[i]) != 0)
            ++rank;
        ranks[static_cast<size_t>(sorted[i])] = rank;
    }
    return ranks;
}

// --- selection

void RecordSet::setSelectionModel(QItemSelectionModel* selection) {
    // Without this, the former selection model would go on triggering this set's selectionChanged.
    if (!selection_.isNull())
        disconnect(selection_, nullptr, this, nullptr);
    selection_ = selection;
    if (selection != nullptr)
        connect(selection, &QItemSelectionModel::selectionChanged, this, &RecordSet::selectionChanged);
}

// Walks from the selection's model down to the innermost one, whose rows are the record rows, then
// maps the index back up, innermost proxy first. The result is invalid when a proxy filters the
// row out. Needs a selection model to be set.
QModelIndex RecordSet::shownIndex(int row) const {
    std::vector<const QAbstractProxyModel*> proxies;
    const QAbstractItemModel* model = selection_->model();
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model)) {
        proxies.push_back(proxy);
        model = proxy->sourceModel();
    }
    QModelIndex index = model == nullptr ? QModelIndex() : model->index(row, 0);
    for (auto proxy = proxies.rbegin(); proxy != proxies.rend(); ++proxy)
        index = (*proxy)->mapFromSource(index);
    return index;
}

// The opposite of shownIndex(). An invalid index has no model, so it passes straight through and
// gives -1.
int RecordSet::rowOf(QModelIndex index) {
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model()))
        index = proxy->mapToSource(index);
    return index.row();
}

bool RecordSet::isSelected(int row) const {
    if (selection_.isNull() || row < 0 || row >= recordCount())
        return false;
    const QModelIndex index = shownIndex(row);
    return index.isValid() && selection_->isRowSelected(index.row(), index.parent());
}

void RecordSet::setSelected(int row, bool selected) {
    if (selection_.isNull() || row < 0 || row >= recordCount() || isSelected(row) == selected)
        return;
    // Rows extends the single index to the whole row, which isRowSelected() requires before it
    // reports the row as selected.
    selection_->select(shownIndex(row),
                       (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                           QItemSelectionModel::Rows);
}

// Works on the model as shown, so rows filtered out by a proxy are not selected.
void RecordSet::selectAll() {
    const QAbstractItemModel* model = selection_.isNull() ? nullptr : selection_->model();
    if (model == nullptr || model->rowCount() == 0 || model->columnCount() == 0)
        return;
    selection_->select(
        QItemSelection(model->index(0, 0), model->index(model->rowCount() - 1, model->columnCount() - 1)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void RecordSet::clearSelection() {
    if (!selection_.isNull())
        selection_->clearSelection();
}

QList<int> RecordSet::selectedRows() const {
    QList<int> list;
    if (selection_.isNull())
        return list;
    for (const QModelIndex& index : selection_->selectedRows())
        list.append(rowOf(index));
    // The selection model lists rows in its own order; sorting gives the caller ascending record
    // order whatever the view's sorting.
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace qalta::db
