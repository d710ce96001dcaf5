#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace qalta::db {

class Field;

enum class FieldType { String, Integer, Float, Date, DateTime, Boolean, Memo, Blob };

// Name, type and width of one column. `size` is the declared width of text columns (0 when unbounded).
struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;
    bool calculated = false; // filled by the record set's calculated-fields hook, not by the data

    bool operator==(const FieldDef&) const = default;
};

// What a field reads and writes its value through: the record set it is a column of.
class FieldOwner {
public:
    virtual QVariant currentValue(int column) const = 0;
    // Stores a value (already converted) into the current row.
    virtual void writeCurrentValue(int column, const QVariant& value) = 0;
    virtual bool canWriteField(const Field& field) const = 0;
    virtual QString displayFormatOf(const QString& fieldName) const = 0;
    virtual void setDisplayFormatOf(const QString& fieldName, const QString& mask) = 0;

protected:
    FieldOwner() = default;
    FieldOwner(const FieldOwner&) = default;
    FieldOwner& operator=(const FieldOwner&) = default;
    ~FieldOwner() = default;
};

// One column of a record set, read (and for editable sets written) at the set's current row.
// Reading a field of an empty or closed set gives null. Field objects live as long as the set's
// current field list (until the next open of a query, or a new field list of a data set).
class Field {
public:
    Field(FieldOwner& owner, int index, FieldDef def);

    const QString& name() const { return def_.name; }
    FieldType type() const { return def_.type; }
    int size() const { return def_.size; }
    bool isCalculated() const { return def_.calculated; }
    const FieldDef& def() const { return def_; }
    int index() const { return index_; }

    bool isNull() const;
    QVariant value() const; // null QVariant for NULL
    // Conversions in Delphi's manner: null reads as 0, "" or an invalid date; floats round to integers;
    // dates read as floats count days from 30/12/1899.
    double asFloat() const;
    qint64 asInteger() const;
    QString asString() const;
    QDateTime asDateTime() const;
    QDate asDate() const;
    QByteArray asBytes() const;
    bool asBoolean() const;

    // Display mask (see DisplayFormat); kept by field name across reopening of the set.
    QString displayFormat() const;
    void setDisplayFormat(const QString& mask);
    // The value as grids show it: formatted with the display mask, dates as "dd/mm/yyyy".
    QString displayText() const;
    // Same formatting rules for any value of this field's type, with an explicit mask.
    QString formatValue(const QVariant& value, const QString& mask) const;

    // Writing (editable sets in edit or insert state, or any set inside its calculated-fields hook);
    // otherwise DatabaseError. The value is converted to the field's type; text is cut to `size`.
    void setValue(const QVariant& value);
    void setFloat(double value);
    void setInteger(qint64 value);
    void setString(const QString& value);
    void setDate(const QDate& value);
    void setDateTime(const QDateTime& value);
    void setBool(bool value);
    void setBytes(const QByteArray& value);
    void clear(); // set to null

private:
    FieldOwner* owner_;
    int index_;
    FieldDef def_;
};

// Converts a value to the storage form of a field type (QString, qint64, double, QDate, QDateTime,
// bool, QByteArray; null stays null). Throws DatabaseError when the value cannot be converted.
QVariant convertToFieldType(const QVariant& value, FieldType type, int size = 0);

QString fieldTypeName(FieldType type);

// Whether a number converts to a 64-bit integer without overflow (finite and inside its range).
bool fitsInteger(double value);
// A typed number as a whole number (the fraction dropped); a conversion error for one that does not fit
// (infinite, NaN, out of range), so no typed value reaches an undefined conversion.
qint64 wholeNumber(double value);
// A typed number as the code of an integer key column, or nothing for a number no such row can have
// (a fraction, out of range): "1e1" is the code 10, "1.5" is none.
std::optional<qint32> integerCode(double value);

} // namespace qalta::db
