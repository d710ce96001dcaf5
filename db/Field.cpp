/*
 * Converts column values between the types a record set holds and the types callers ask for, at
 * the set's current row. A Field keeps no value of its own: getters fetch it from the FieldOwner
 * and pass it to the variantTo... helpers, while the typed setters end in setValue(), which checks
 * that writing is allowed, converts through convertToFieldType() and hands the result back to the
 * owner. Null travels as an invalid QVariant and is sorted out before the helpers run. A value
 * that does not convert ends in conversionError(), which throws DatabaseError.
 */
#include "db/Field.h"

#include "db/DatabaseError.h"
#include "db/DisplayFormat.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>

namespace qalta::db {
namespace {

// Delphi's TDateTime counts days from 30/12/1899.
const QDate dayZero(1899, 12, 30);
constexpr double msecsPerDay = 86400000.0;

// The date gives the whole days and the time the fraction: 01/01/1900 18:00 is 2 days after day
// zero plus 0.75, so 2.75.
double toDelphiDays(const QDateTime& value) {
    return static_cast<double>(dayZero.daysTo(value.date())) +
           value.time().msecsSinceStartOfDay() / msecsPerDay;
}

// Declared ahead because fromDelphiDays() calls it before its definition.
[[noreturn]] void conversionError(const QVariant& value, const char* what);

// QDate's own range is far wider; this keeps the day count well inside 64 bits.
constexpr double maxDelphiDays = 1e12;

// Inverse of toDelphiDays(): 2.75 gives 01/01/1900 18:00.
QDateTime fromDelphiDays(double days) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with infinities and huge counts.
    if (!(std::fabs(days) <= maxDelphiDays))
        conversionError(days, QT_TRANSLATE_NOOP("Field", "de data"));
    // floor() keeps the time part non-negative before day zero too: -0.25 splits into day -1 and
    // 0.75, so 29/12/1899 18:00.
    const double whole = std::floor(days);
    // Rounding can give a full 86400000 ms. QTime could not hold that, but addMSecs() below
    // carries it into the next day.
    const auto msecs = static_cast<int>(std::llround((days - whole) * msecsPerDay));
    return QDateTime(dayZero.addDays(static_cast<qint64>(whole)), QTime(0, 0)).addMSecs(msecs);
}

// Tries the C notation first and the module's locale second, so under pt_BR "1234.56" and
// "1.234,56" both give 1234.56, while "1.234" is already taken by the first try as 1.234. On
// false, `out` holds nothing to use.
bool parseDouble(const QString& text, double& out) {
    bool ok = false;
    const QString trimmed = text.trimmed();
    out = trimmed.toDouble(&ok);
    if (!ok)
        out = DisplayFormat::locale().toDouble(trimmed, &ok);
    // "inf", "nan" and overflowing exponents are no number a user can mean.
    return ok && std::isfinite(out);
}

// Day comes before month: "05/03/2024" is 5 March. Returns an invalid value when no form matches,
// which the caller has to check.
QDateTime parseDateTime(const QString& text) {
    const QString t = text.trimmed();
    // These are Qt pattern letters (MM month, mm minutes), not the masks of DisplayFormat. The
    // last pattern takes days and months without a leading zero, as in "5/3/2024".
    for (const char* pattern : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "d/M/yyyy"}) {
        QDateTime v = QDateTime::fromString(t, QString::fromLatin1(pattern));
        if (v.isValid())
            return v;
    }
    // ISO text may have a space between date and time; the replacement works on a copy, so `t`
    // stays intact for the date-only attempt.
    QDateTime iso = QDateTime::fromString(QString(t).replace(u' ', u'T'), Qt::ISODateWithMs);
    if (!iso.isValid())
        iso = QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
    return iso;
}

[[noreturn]] void conversionError(const QVariant& value, const char* what) {
    // Both texts go into one arg() call, which fills the places in a single pass; a value that
    // itself contains "%2" is therefore shown as it is.
    throw DatabaseError(QCoreApplication::translate("Field", "'%1' não é um valor %2 válido")
                            .arg(value.toString(), QCoreApplication::translate("Field", what)));
}

bool isFloatVariant(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

bool isDateTimeVariant(const QVariant& v) {
    return v.metaType().id() == QMetaType::QDateTime;
}
bool isDateVariant(const QVariant& v) {
    return v.metaType().id() == QMetaType::QDate;
}

// Dates become day counts and text goes through parseDouble(), so that the locale's notation is
// understood; the remaining types are left to QVariant's own conversion.
double variantToDouble(const QVariant& value) {
    if (isDateTimeVariant(value))
        return toDelphiDays(value.toDateTime());
    if (isDateVariant(value))
        return toDelphiDays(QDateTime(value.toDate(), QTime(0, 0)));
    if (value.metaType().id() == QMetaType::QString) {
        double d = 0;
        if (!parseDouble(value.toString(), d))
            conversionError(value, QT_TRANSLATE_NOOP("Field", "de ponto flutuante"));
        return d;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        conversionError(value, QT_TRANSLATE_NOOP("Field", "de ponto flutuante"));
    return d;
}

// The range check has to come before llround(), whose result is unspecified for a number that does
// not fit. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. `original` is there for the
// error message.
qint64 roundedInteger(const QVariant& original, double value) {
    if (!fitsInteger(value))
        conversionError(original, QT_TRANSLATE_NOOP("Field", "inteiro"));
    return static_cast<qint64>(std::llround(value));
}

qint64 variantToInteger(const QVariant& value) {
    if (isFloatVariant(value) || value.metaType().id() == QMetaType::QString || isDateVariant(value) ||
        isDateTimeVariant(value)) {
        // Text is first read as a plain integer because a double holds whole numbers exactly only
        // up to 2^53: "9007199254740993" would come back ending in 992. Text such as "1e3" or
        // "2,7" fails here and takes the rounding path, giving 1000 and, under pt_BR, 3.
        bool ok = false;
        const qint64 exact =
            value.metaType().id() == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok) : 0;
        return ok ? exact : roundedInteger(value, variantToDouble(value));
    }
    bool ok = false;
    const qint64 v = value.toLongLong(&ok);
    if (!ok)
        conversionError(value, QT_TRANSLATE_NOOP("Field", "inteiro"));
    return v;
}

// Numbers that arrive here are taken as day counts from day zero. The result is valid for text and
// numbers, since both paths throw on what they cannot read.
QDateTime variantToDateTime(const QVariant& value) {
    if (isDateTimeVariant(value))
        return value.toDateTime();
    if (isDateVariant(value))
        return QDateTime(value.toDate(), QTime(0, 0));
    if (value.metaType().id() == QMetaType::QString) {
        QDateTime v = parseDateTime(value.toString());
        if (!v.isValid())
            conversionError(value, QT_TRANSLATE_NOOP("Field", "de data"));
        return v;
    }
    return fromDelphiDays(variantToDouble(value));
}

// Case and surrounding blanks do not matter in text, but words outside the two lists, an empty
// text included, are an error and not false.
bool variantToBool(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QString) {
        const QString t = value.toString().trimmed().toUpper();
        if (t == QLatin1String("T") || t == QLatin1String("TRUE") || t == QLatin1String("S") ||
            t == QLatin1String("1"))
            return true;
        if (t == QLatin1String("F") || t == QLatin1String("FALSE") || t == QLatin1String("N") ||
            t == QLatin1String("0"))
            return false;
        conversionError(value, QT_TRANSLATE_NOOP("Field", "lógico"));
    }
    // Compared with zero directly, with no rounding to an integer first, so 0.4 is true.
    if (isFloatVariant(value))
        return value.toDouble() != 0;
    return value.toBool();
}

// The text form used for storing, for asString() and for display without a mask. "True" and
// "False" are among the words variantToBool() reads back.
QString variantToString(const QVariant& value) {
    if (isFloatVariant(value))
        return DisplayFormat::generalFloat(value.toDouble());
    if (isDateVariant(value))
        return DisplayFormat::formatDate(value.toDate(), {});
    if (isDateTimeVariant(value))
        return DisplayFormat::formatDateTime(value.toDateTime(), {});
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

} // namespace

// NaN and infinities fail isfinite(). Conversions to qint64 in this code test this first, because
// casting a double outside the range is undefined.
bool fitsInteger(double value) {
    // 2^63 is exact as a double; every double below it in magnitude converts without overflow.
    constexpr double limit = 9223372036854775808.0;
    return std::isfinite(value) && value < limit && value > -limit;
}

qint64 wholeNumber(double value) {
    if (!fitsInteger(value))
        conversionError(value, QT_TRANSLATE_NOOP("Field", "inteiro"));
    // The cast drops the fraction, unlike variantToInteger(), which rounds: 2.9 gives 2 here and 3
    // there.
    return static_cast<qint64>(value);
}

std::optional<qint32> integerCode(double value) {
    // NaN differs from its own trunc() and fails the first test; an infinity equals its trunc()
    // and is caught by the second.
    if (value != std::trunc(value) || std::abs(value) > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

QString fieldTypeName(FieldType type) {
    // Without a default case the compiler can warn when a new FieldType is missing here.
    switch (type) {
    case FieldType::String:
        return QStringLiteral("String");
    case FieldType::Integer:
        return QStringLiteral("Integer");
    case FieldType::Float:
        return QStringLiteral("Float");
    case FieldType::Date:
        return QStringLiteral("Date");
    case FieldType::DateTime:
        return QStringLiteral("DateTime");
    case FieldType::Boolean:
        return QStringLiteral("Boolean");
    case FieldType::Memo:
        return QStringLiteral("Memo");
    case FieldType::Blob:
        return QStringLiteral("Blob");
    }
    return QString();
}

// What setValue() stores. Null of any kind becomes an invalid QVariant, the one form that
// Field::isNull() recognises.
QVariant convertToFieldType(const QVariant& value, FieldType type, int size) {
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: {
        // As with the original engine, an empty text is stored as null.
        QString text = variantToString(value);
        if (text.isEmpty())
            return QVariant();
        // The limit applies to String only, and a size of 0 means none. With size 5, "ABCDEFG" is
        // stored as "ABCDE" without an error.
        if (type == FieldType::String && size > 0 && text.size() > size)
            text.truncate(size);
        return text;
    }
    case FieldType::Integer:
        return QVariant::fromValue<qint64>(variantToInteger(value));
    case FieldType::Float:
        return variantToDouble(value);
    case FieldType::Date:
        // A time of day is dropped, not rounded: 18:00 stays on the same date.
        return variantToDateTime(value).date();
    case FieldType::DateTime:
        return variantToDateTime(value);
    case FieldType::Boolean:
        return variantToBool(value);
    case FieldType::Blob:
        return value.metaType().id() == QMetaType::QByteArray ? value.toByteArray()
                                                              : variantToString(value).toUtf8();
    }
    return QVariant();
}

// Keeps a plain pointer to the owner, which must outlive the field.
Field::Field(FieldOwner& owner, int index, FieldDef def)
    : owner_(&owner), index_(index), def_(std::move(def)) {}

// Asks the owner on each call, so the same Field object follows the set as it moves from row to
// row.
QVariant Field::value() const {
    return owner_->currentValue(index_);
}

bool Field::isNull() const {
    return !value().isValid();
}

// The getters test for null themselves, since the helpers would report an invalid variant as a
// conversion error. Text that is no number still throws.
double Field::asFloat() const {
    const QVariant v = value();
    return v.isValid() ? variantToDouble(v) : 0.0;
}

qint64 Field::asInteger() const {
    const QVariant v = value();
    return v.isValid() ? variantToInteger(v) : 0;
}

QString Field::asString() const {
    const QVariant v = value();
    return v.isValid() ? variantToString(v) : QString();
}

QDateTime Field::asDateTime() const {
    const QVariant v = value();
    return v.isValid() ? variantToDateTime(v) : QDateTime();
}

QDate Field::asDate() const {
    return asDateTime().date();
}

QByteArray Field::asBytes() const {
    const QVariant v = value();
    if (!v.isValid())
        return QByteArray();
    // Values other than bytes give the UTF-8 form of their text, matching what
    // convertToFieldType() stores in a Blob column.
    return v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : variantToString(v).toUtf8();
}

bool Field::asBoolean() const {
    const QVariant v = value();
    return v.isValid() && variantToBool(v);
}

QString Field::displayFormat() const {
    return owner_->displayFormatOf(def_.name);
}

void Field::setDisplayFormat(const QString& mask) {
    owner_->setDisplayFormatOf(def_.name, mask);
}

QString Field::displayText() const {
    return formatValue(value(), displayFormat());
}

// Converts to the field's type before applying the mask, so a date field also accepts a date given
// as text. The mask has no effect on text, memo, boolean and blob fields.
QString Field::formatValue(const QVariant& value, const QString& mask) const {
    if (!value.isValid())
        return QString();
    switch (def_.type) {
    case FieldType::Float:
    case FieldType::Integer:
        if (mask.isEmpty())
            return variantToString(value);
        return DisplayFormat::formatFloat(variantToDouble(value), mask);
    case FieldType::Date:
        return DisplayFormat::formatDate(variantToDateTime(value).date(), mask);
    case FieldType::DateTime:
        return DisplayFormat::formatDateTime(variantToDateTime(value), mask);
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return variantToString(value);
    }
}

void Field::setValue(const QVariant& value) {
    // The check comes first and the conversion runs before the owner is called, so a refused or
    // unconvertible value leaves the row as it was.
    if (!owner_->canWriteField(*this))
        throw DatabaseError(
            QCoreApplication::translate(
                "Field", "O conjunto de dados não está em modo de edição ou inserção (campo '%1')")
                .arg(def_.name));
    owner_->writeCurrentValue(index_, convertToFieldType(value, def_.type, def_.size));
}

void Field::setFloat(double value) {
    setValue(value);
}
void Field::setInteger(qint64 value) {
    setValue(QVariant::fromValue<qint64>(value));
}
void Field::setString(const QString& value) {
    setValue(value);
}
void Field::setDate(const QDate& value) {
    setValue(value.isValid() ? QVariant(value) : QVariant());
}
void Field::setDateTime(const QDateTime& value) {
    setValue(value.isValid() ? QVariant(value) : QVariant());
}
void Field::setBool(bool value) {
    setValue(value);
}
void Field::setBytes(const QByteArray& value) {
    // A null byte array stores null, while an empty but non-null one stores zero bytes.
    setValue(value.isNull() ? QVariant() : QVariant(value));
}
void Field::clear() {
    setValue(QVariant());
}

} // namespace qalta::db
