#pragma once

#include "db/Field.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

namespace qalta::db {

class StoredColumn;

// The rows of a record set kept column by column: each column holds its values in a vector of their
// own type (numbers as doubles, texts as indexes into the column's distinct texts) with a null flag per
// row, so a row costs a few bytes per field rather than a QVariant per cell. Values go in and come out
// as QVariants in the storage form of the column's field type (see convertToFieldType); a null value is
// an invalid QVariant.
//
// Copies share their columns until one of them writes to a column, which then gets a copy of its own:
// a data set's applied rows and its current rows share every column that no edit touched.
class RowStore {
public:
    // One row's values, kept aside while the row is edited.
    struct RowCopy {
        QVector<QVariant> values;
    };

    RowStore();
    explicit RowStore(const QList<FieldType>& types, int rows = 0);
    RowStore(const RowStore&);
    RowStore(RowStore&&) noexcept;
    RowStore& operator=(const RowStore&);
    RowStore& operator=(RowStore&&) noexcept;
    ~RowStore();

    int rowCount() const { return rows_; }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    FieldType columnType(int column) const;

    // Columns of the given types: those whose type stays keep their values, the others (and the
    // ones added) are null in every row.
    void fitColumns(const QList<FieldType>& types);

    bool isNull(int row, int column) const;
    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant& value);
    // A number column's value as a double without a QVariant (0 for null).
    double number(int row, int column) const;

    void insertRows(int at, int count = 1); // null
    void removeRow(int row);
    void clear(); // no rows; the columns stay

    RowCopy copyRow(int row) const;
    void restoreRow(int row, const RowCopy& copy);

    // While on, a text written to a column reuses an equal text the column already holds, so a
    // column of repeated texts keeps each text once. Meant for filling many rows: the lookup it keeps
    // costs memory of its own, and it is dropped when switched off.
    void setSharingTexts(bool on);

    // Texts: the distinct texts of a column and the index of a row's text among them, for work that
    // pays once per distinct text (sort keys).
    const QList<QString>& distinctTexts(int column) const;
    int textIndex(int row, int column) const;

private:
    StoredColumn& writable(int column);
    const StoredColumn& column(int column) const;

    std::vector<std::shared_ptr<StoredColumn>> columns_;
    int rows_ = 0;
    bool sharingTexts_ = false;
};

} // namespace qalta::db
