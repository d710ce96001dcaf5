#include "db/RecordSet.h"

#include "db/DatabaseError.h"
#include "db/DisplayFormat.h"

#include <QCollator>
#include <QCoreApplication>
#include <algorithm>
#include <numeric>

namespace qalta::db {

RecordSet::RecordSet(QObject* parent) : QObject(parent) {}

RecordSet::~RecordSet() = default;

// --- fields

Field& RecordSet::field(int index) {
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

void RecordSet::addCalculatedField(const QString& name, FieldType type, int size) {
    calculatedDefs_.append(FieldDef{name, type, size, true});
}

void RecordSet::setCalcFieldsHook(CalcFieldsHook hook) {
    calcHook_ = std::move(hook);
}

QString RecordSet::displayFormatOf(const QString& fieldName) const {
    const auto it = displayFormats_.find(fieldName.toUpper());
    return it == displayFormats_.end() ? QString() : it->second;
}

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
    fields_.clear();
    for (qsizetype i = 0; i < defs.size(); ++i)
        fields_.push_back(std::make_unique<Field>(*this, static_cast<int>(i), defs.at(i)));
}

// --- loading

void RecordSet::load(const QList<FieldDef>& dataFields, std::vector<Row> rows) {
    rebuildFields(dataFields + calculatedDefs_);
    const auto width = static_cast<qsizetype>(fields_.size());
    for (Row& row : rows)
        row.values.resize(width);
    rows_ = std::move(rows);
    active_ = true;
    current_ = rows_.empty() ? -1 : 0;
    resetNavigationFlags();
    recalculateAll();
    emit rowsReset();
}

void RecordSet::unload() {
    rows_.clear();
    active_ = false;
    current_ = -1;
    resetNavigationFlags();
    emit rowsReset();
}

void RecordSet::resetNavigationFlags() {
    bof_ = true;
    eof_ = rows_.empty();
}

void RecordSet::recalculate(int row) {
    if (!calcHook_ || calculatedDefs_.isEmpty() || row < 0 || row >= recordCount())
        return;
    Row& r = rows_[static_cast<size_t>(row)];
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->isCalculated())
            r.values[static_cast<qsizetype>(i)] = QVariant();
    const int saved = current_;
    current_ = row;
    ++calcDepth_;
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

void RecordSet::recalculateAll() {
    for (int row = 0; row < recordCount(); ++row)
        recalculate(row);
}

// --- values

QVariant RecordSet::currentValue(int column) const {
    if (current_ < 0 || current_ >= recordCount())
        return QVariant();
    return rows_[static_cast<size_t>(current_)].values.value(column);
}

QVariant RecordSet::valueAt(int row, int column) const {
    if (row < 0 || row >= recordCount())
        return QVariant();
    return rows_[static_cast<size_t>(row)].values.value(column);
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
    rows_[static_cast<size_t>(current_)].values[column] = value;
    if (!insideCalcHook())
        emit rowChanged(current_);
}

// --- navigation

void RecordSet::setCurrent(int row, bool notify) {
    if (rows_.empty())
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
    bof_ = rows_.empty();
}

void RecordSet::next() {
    bof_ = false;
    if (current_ + 1 >= recordCount()) {
        eof_ = true;
        return;
    }
    eof_ = false;
    setCurrent(current_ + 1, false);
}

void RecordSet::prior() {
    eof_ = false;
    if (current_ <= 0) {
        bof_ = true;
        return;
    }
    bof_ = false;
    setCurrent(current_ - 1, false);
}

void RecordSet::setRecNo(int recNo) {
    setCurrent(recNo - 1, false);
    eof_ = rows_.empty();
    bof_ = rows_.empty();
}

// --- sorting

namespace {

// Orders two non-null values of one field type.
class ValueOrder {
public:
    ValueOrder(FieldType type, const std::vector<QVariant>& values) : type_(type) {
        if (type != FieldType::String && type != FieldType::Memo)
            return;
        QCollator collator(DisplayFormat::locale());
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        keys_.reserve(values.size());
        for (const QVariant& v : values)
            keys_.push_back(collator.sortKey(v.toString()));
    }

    // <0, 0, >0 for the values of rows a and b.
    int compare(const std::vector<QVariant>& values, size_t a, size_t b) const {
        if (!keys_.empty())
            return keys_[a].compare(keys_[b]);
        const QVariant& x = values[a];
        const QVariant& y = values[b];
        switch (type_) {
        case FieldType::Integer:
        case FieldType::Float:
        case FieldType::Boolean: {
            const double dx = x.toDouble();
            const double dy = y.toDouble();
            return dx < dy ? -1 : dy < dx ? 1 : 0;
        }
        case FieldType::Date:
            return x.toDate() < y.toDate() ? -1 : y.toDate() < x.toDate() ? 1 : 0;
        case FieldType::DateTime:
            return x.toDateTime() < y.toDateTime() ? -1 : y.toDateTime() < x.toDateTime() ? 1 : 0;
        default:
            return QString::compare(x.toString(), y.toString());
        }
    }

private:
    FieldType type_;
    std::vector<QCollatorSortKey> keys_;
};

} // namespace

void RecordSet::sortRows(int fieldIndex, Qt::SortOrder order) {
    if (fieldIndex < 0 || fieldIndex >= fieldCount() || rows_.size() < 2)
        return;
    std::vector<QVariant> values;
    values.reserve(rows_.size());
    for (const Row& row : rows_)
        values.push_back(row.values.at(fieldIndex));
    const ValueOrder valueOrder(fields_[static_cast<size_t>(fieldIndex)]->type(), values);
    std::vector<size_t> sorted(rows_.size());
    std::iota(sorted.begin(), sorted.end(), size_t{0});
    const bool descending = order == Qt::DescendingOrder;
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
        const bool nullA = values[a].isNull();
        const bool nullB = values[b].isNull();
        const int c = nullA || nullB ? int(nullB) - int(nullA) : valueOrder.compare(values, a, b);
        return descending ? c > 0 : c < 0;
    });
    std::vector<Row> reordered;
    reordered.reserve(rows_.size());
    int current = -1;
    for (size_t i = 0; i < sorted.size(); ++i) {
        reordered.push_back(std::move(rows_[sorted[i]]));
        if (static_cast<int>(sorted[i]) == current_)
            current = static_cast<int>(i);
    }
    rows_ = std::move(reordered);
    current_ = current;
    emit rowsReset();
    emit currentRowChanged(current_);
}

// --- selection

bool RecordSet::isSelected(int row) const {
    return row >= 0 && row < recordCount() && rows_[static_cast<size_t>(row)].selected;
}

void RecordSet::setSelected(int row, bool selected) {
    if (row < 0 || row >= recordCount() || rows_[static_cast<size_t>(row)].selected == selected)
        return;
    rows_[static_cast<size_t>(row)].selected = selected;
    emit selectionChanged();
}

void RecordSet::selectAll() {
    for (Row& r : rows_)
        r.selected = true;
    emit selectionChanged();
}

void RecordSet::clearSelection() {
    for (Row& r : rows_)
        r.selected = false;
    emit selectionChanged();
}

QList<int> RecordSet::selectedRows() const {
    QList<int> list;
    for (int i = 0; i < recordCount(); ++i)
        if (rows_[static_cast<size_t>(i)].selected)
            list.append(i);
    return list;
}

} // namespace qalta::db
