/*
 * Keeps rows as one typed vector per column and lets copies of a store share those columns.
 * RowStore reads through column() and changes values through writable(), which first copies a
 * column that another store holds too. The column base class keeps the null flags and leaves the
 * values to its subclass: a plain vector, or for texts a vector of indexes into a list of texts.
 * Each column must be as long as rows_ says, so inserting and removing rows touches all columns
 * before the count follows.
 */
#include "db/RowStore.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <type_traits>

namespace qalta::db {

namespace {

// The new elements are value-initialised (zero, false, an invalid date); `at` may equal the size,
// which appends.
template <class Vector> void insertDefaults(Vector& values, int at, int count) {
    values.insert(values.begin() + at, static_cast<size_t>(count), typename Vector::value_type{});
}

} // namespace

// One column's values and null flags. Subclasses keep the values in their type's own form.
class StoredColumn {
public:
    explicit StoredColumn(FieldType type) : type_(type) {}
    StoredColumn(const StoredColumn&) = default;
    StoredColumn& operator=(const StoredColumn&) = delete;
    virtual ~StoredColumn() = default;

    FieldType type() const { return type_; }
    bool isNull(int row) const { return nulls_[static_cast<size_t>(row)]; }
    // The null flag is asked first because the value stored for a null row means nothing: in a
    // text column its index 0 may have no text behind it.
    QVariant value(int row) const { return isNull(row) ? QVariant() : stored(row); }

    void set(int row, const QVariant& value, bool shareTexts) {
        // Only an invalid QVariant is null. One that holds an empty QString is valid and is kept
        // as a text.
        const bool null = !value.isValid();
        nulls_[static_cast<size_t>(row)] = null;
        if (null)
            reset(row);
        else
            store(row, value, shareTexts);
    }
    void insert(int at, int count) {
        // Flags and values must shift by the same positions, or rows would take over their
        // neighbours' nulls.
        nulls_.insert(nulls_.begin() + at, static_cast<size_t>(count), true);
        insertStored(at, count);
    }
    void erase(int row) {
        nulls_.erase(nulls_.begin() + row);
        eraseStored(row);
    }
    void clear() {
        nulls_.clear();
        clearStored();
    }

    virtual std::shared_ptr<StoredColumn> clone() const = 0;
    // Defaults for columns the question does not fit, so a caller may ask without checking the
    // type first.
    virtual double number(int /*row*/) const { return 0; }
    virtual const QList<QString>* texts() const { return nullptr; }
    virtual int textIndex(int /*row*/) const { return -1; }
    virtual void dropTextIndex() {}

protected:
    virtual QVariant stored(int row) const = 0;
    virtual void store(int row, const QVariant& value, bool shareTexts) = 0;
    virtual void reset(int row) = 0;
    virtual void insertStored(int at, int count) = 0;
    virtual void eraseStored(int row) = 0;
    virtual void clearStored() = 0;

    std::vector<bool> nulls_;

private:
    FieldType type_;
};

namespace {

// Numbers, dates, flags and bytes: one vector of the value type.
template <class T> class ValueColumn final : public StoredColumn {
public:
    using StoredColumn::StoredColumn;

    std::shared_ptr<StoredColumn> clone() const override { return std::make_shared<ValueColumn>(*this); }
    double number(int row) const override {
        // Decided at compile time, since a QDate or QByteArray has no cast to double. A flag
        // counts as 1 or 0.
        if constexpr (std::is_arithmetic_v<T>)
            return static_cast<double>(values_[static_cast<size_t>(row)]);
        else
            return 0;
    }

protected:
    QVariant stored(int row) const override {
        return QVariant::fromValue<T>(values_[static_cast<size_t>(row)]);
    }
    void store(int row, const QVariant& value, bool) override {
        // value<T>() gives a default T when it cannot convert, and the row still counts as not
        // null; callers must pass the column's storage form.
        values_[static_cast<size_t>(row)] = value.value<T>();
    }
    void reset(int row) override { values_[static_cast<size_t>(row)] = T{}; }
    void insertStored(int at, int count) override { insertDefaults(values_, at, count); }
    void eraseStored(int row) override { values_.erase(values_.begin() + row); }
    void clearStored() override { values_.clear(); }

private:
    std::vector<T> values_;
};

// Texts: each row holds the index of its text among the column's distinct texts. Texts written outside
// a fill with shared texts are appended as they come (the text a row replaces stays in the list).
class TextColumn final : public StoredColumn {
public:
    using StoredColumn::StoredColumn;
    // Written out because the unique_ptr index_ cannot be copied. The copy starts without a
    // lookup, and sharedId() rebuilds it from texts_ when needed.
    TextColumn(const TextColumn& other) : StoredColumn(other), ids_(other.ids_), texts_(other.texts_) {}

    std::shared_ptr<StoredColumn> clone() const override { return std::make_shared<TextColumn>(*this); }
    const QList<QString>* texts() const override { return &texts_; }
    int textIndex(int row) const override { return static_cast<int>(ids_[static_cast<size_t>(row)]); }
    void dropTextIndex() override { index_.reset(); }

protected:
    QVariant stored(int row) const override { return texts_.at(textIndex(row)); }
    void store(int row, const QVariant& value, bool shareTexts) override {
        const QString text = value.toString();
        quint32& id = ids_[static_cast<size_t>(row)];
        // An unshared write keeps the index if the row already has this text, and otherwise
        // appends without searching. With texts a, b and a row at index 0, writing c gives a, b, c
        // and index 2. The range test covers index 0 in a column that has no texts yet.
        if (shareTexts) {
            id = sharedId(text);
        } else if (id >= static_cast<quint32>(texts_.size()) || texts_.at(id) != text) {
            id = static_cast<quint32>(texts_.size());
            texts_.append(text);
        }
    }
    // Index 0 is a filler here, not a reference to the first text; the null flag tells the two
    // apart.
    void reset(int row) override { ids_[static_cast<size_t>(row)] = 0; }
    void insertStored(int at, int count) override { insertDefaults(ids_, at, count); }
    void eraseStored(int row) override { ids_.erase(ids_.begin() + row); }
    void clearStored() override {
        ids_.clear();
        texts_.clear();
        index_.reset();
    }

private:
    quint32 sharedId(const QString& text) {
        // Built at the first shared write. Earlier unshared writes may have left a text in the
        // list twice, and insert() replaces, so the last one wins: a, b, a maps a to 2.
        if (!index_) {
            index_ = std::make_unique<QHash<QString, quint32>>();
            for (qsizetype i = 0; i < texts_.size(); ++i)
                index_->insert(texts_.at(i), static_cast<quint32>(i));
        }
        const auto found = index_->constFind(text);
        if (found != index_->constEnd())
            return *found;
        const auto id = static_cast<quint32>(texts_.size());
        // List and lookup must grow together, or the next equal text would not be found and would
        // be stored again.
        texts_.append(text);
        index_->insert(text, id);
        return id;
    }

    std::vector<quint32> ids_;
    QList<QString> texts_;
    std::unique_ptr<QHash<QString, quint32>> index_;
};

// Gives a column of `rows` nulls. A new field type needs a case here, otherwise insert() is called
// on a null pointer.
std::shared_ptr<StoredColumn> makeColumn(FieldType type, int rows) {
    std::shared_ptr<StoredColumn> column;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        column = std::make_shared<TextColumn>(type);
        break;
    case FieldType::Integer:
        column = std::make_shared<ValueColumn<qint64>>(type);
        break;
    case FieldType::Float:
        column = std::make_shared<ValueColumn<double>>(type);
        break;
    case FieldType::Date:
        column = std::make_shared<ValueColumn<QDate>>(type);
        break;
    case FieldType::DateTime:
        column = std::make_shared<ValueColumn<QDateTime>>(type);
        break;
    case FieldType::Boolean:
        column = std::make_shared<ValueColumn<bool>>(type);
        break;
    case FieldType::Blob:
        column = std::make_shared<ValueColumn<QByteArray>>(type);
        break;
    }
    column->insert(0, rows);
    return column;
}

} // namespace

RowStore::RowStore() = default;

RowStore::RowStore(const QList<FieldType>& types, int rows) : rows_(rows) {
    for (const FieldType type : types)
        columns_.push_back(makeColumn(type, rows));
}

RowStore::RowStore(const RowStore&) = default;
RowStore::RowStore(RowStore&&) noexcept = default;
RowStore& RowStore::operator=(const RowStore&) = default;
RowStore& RowStore::operator=(RowStore&&) noexcept = default;
RowStore::~RowStore() = default;

FieldType RowStore::columnType(int column) const {
    return this->column(column).type();
}

const StoredColumn& RowStore::column(int column) const {
    // at() throws for a column out of range; row numbers are not checked, so callers must keep
    // them within the store.
    return *columns_.at(static_cast<size_t>(column));
}

// A column that another store shares is copied before it changes.
StoredColumn& RowStore::writable(int column) {
    std::shared_ptr<StoredColumn>& stored = columns_.at(static_cast<size_t>(column));
    // More than one holder means another store shares the column. The clone replaces this store's
    // pointer alone, and the others keep the old values.
    if (stored.use_count() > 1)
        stored = stored->clone();
    return *stored;
}

void RowStore::fitColumns(const QList<FieldType>& types) {
    // Columns are matched by position, not by name. Going from Integer, String to Integer, Float,
    // Date keeps the first, replaces the second with nulls and adds a third; the pointers that
    // resize() adds are null until then.
    columns_.resize(static_cast<size_t>(types.size()));
    for (qsizetype i = 0; i < types.size(); ++i) {
        std::shared_ptr<StoredColumn>& stored = columns_[static_cast<size_t>(i)];
        if (!stored || stored->type() != types.at(i))
            stored = makeColumn(types.at(i), rows_);
    }
}

bool RowStore::isNull(int row, int column) const {
    return this->column(column).isNull(row);
}

QVariant RowStore::value(int row, int column) const {
    return this->column(column).value(row);
}

double RowStore::number(int row, int column) const {
    const StoredColumn& stored = this->column(column);
    // A null and a real 0 look alike in the result; isNull() tells them apart.
    return stored.isNull(row) ? 0 : stored.number(row);
}

void RowStore::setValue(int row, int column, const QVariant& value) {
    writable(column).set(row, value, sharingTexts_);
}

void RowStore::insertRows(int at, int count) {
    // Shared columns are copied here even though only new rows are added. `at` runs from 0 to
    // rowCount(), the latter appending.
    for (int c = 0; c < columnCount(); ++c)
        writable(c).insert(at, count);
    rows_ += count;
}

void RowStore::removeRow(int row) {
    for (int c = 0; c < columnCount(); ++c)
        writable(c).erase(row);
    --rows_;
}

void RowStore::clear() {
    for (std::shared_ptr<StoredColumn>& stored : columns_) {
        // A shared column is exchanged for an empty one of its type, which spares cloning values
        // only to drop them.
        if (stored.use_count() > 1)
            stored = makeColumn(stored->type(), 0);
        else
            stored->clear();
    }
    rows_ = 0;
}

RowStore::RowCopy RowStore::copyRow(int row) const {
    RowCopy copy;
    copy.values.reserve(columnCount());
    for (const auto& stored : columns_)
        copy.values.append(stored->value(row));
    return copy;
}

// Writes only the values that differ, so columns the edit did not touch stay shared.
void RowStore::restoreRow(int row, const RowCopy& copy) {
    // Stops at the shorter of the two, as the columns may have changed since the copy was taken.
    for (int c = 0; c < columnCount() && c < copy.values.size(); ++c) {
        const QVariant& kept = copy.values.at(c);
        // Null state is compared separately, so that a null and a value are told apart however
        // QVariant compares them.
        if (value(row, c) != kept || isNull(row, c) != !kept.isValid())
            setValue(row, c, kept);
    }
}

void RowStore::setSharingTexts(bool on) {
    sharingTexts_ = on;
    if (on)
        return;
    // Goes past writable() on purpose: the lookup can be rebuilt from the texts, so dropping it
    // changes no value in a store that shares the column. It has to go because unshared writes
    // append texts without entering them there.
    for (const auto& stored : columns_)
        stored->dropTextIndex();
}

const QList<QString>& RowStore::distinctTexts(int column) const {
    // A reference needs something lasting to refer to, hence the static empty list for columns
    // without texts. In a text column the list may also hold texts no row uses any more.
    static const QList<QString> none;
    const QList<QString>* texts = this->column(column).texts();
    return texts != nullptr ? *texts : none;
}

int RowStore::textIndex(int row, int column) const {
    // Gives 0 for a null row and -1 for a column without texts. After unshared writes two rows
    // with equal texts can have different indexes, so different indexes do not prove different
    // texts.
    return this->column(column).textIndex(row);
}

} // namespace qalta::db
