/*
 * Turns numbers and dates into display text by following a mask, with separators, day names and
 * month names taken from a locale. A number mask is split into sections, the section for the
 * value's sign is parsed into placeholder counts and literals, and the value, rounded from its
 * decimal text, is laid out between prefix and suffix. A date mask is instead walked once from
 * left to right, each token writing straight to the output. One process-wide locale, Brazilian
 * Portuguese until it is replaced, can be read and set here; the formatting functions work with
 * the locale passed to them.
 */
#include "db/DisplayFormat.h"

#include <cmath>

namespace qalta::db {
namespace {

// Returned by reference so that setLocale can assign to the one static object, which is built on
// first use.
QLocale& currentLocale() {
    static QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// Splits a mask into its ';' sections; quoted text may hold a ';'.
QStringList splitSections(const QString& mask) {
    // Starts with one empty section, so the result is never empty and its first entry exists even
    // for an empty mask.
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        // The quotes stay in the section, since SectionParser needs them to tell text from
        // placeholders: 0;'a;b' gives the two sections 0 and 'a;b'.
        sections.last() += c;
    }
    return sections;
}

// A 0 forces a digit and a # only allows one, so the outermost zeros decide the widths: #,##0.0#
// has four integer placeholders with firstIntZero 3, hence one forced integer digit, and two
// decimal placeholders with lastDecZero 1, so the second decimal may vanish.
struct NumberSection {
    QString prefix;
    QString suffix;
    int intPlaceholders = 0;
    int firstIntZero = -1;
    int decPlaceholders = 0;
    int lastDecZero = 0;
    bool grouping = false;
    bool scientific = false;
    bool expAlwaysSigned = false;
    QChar expChar;
    int expDigits = 0;

    int minIntDigits() const { return firstIntZero < 0 ? 0 : intPlaceholders - firstIntZero; }
};

class SectionParser {
public:
    explicit SectionParser(const QString& text) : text_(text) {}

    NumberSection parse() {
        while (pos_ < text_.size())
            step();
        return section_;
    }

private:
    // Text after the first placeholder goes to the suffix even when it stands between digits:
    // 00-00 shows 1234 as 1234-.
    void literal(const QString& s) {
        if (placeholders_ == 0)
            section_.prefix += s;
        else
            section_.suffix += s;
    }

    void step() {
        const QChar c = text_.at(pos_++);
        if (c == u'\'' || c == u'"') {
            // A quote that is never closed takes the rest of the section as text.
            const qsizetype end = text_.indexOf(c, pos_);
            literal(text_.mid(pos_, (end < 0 ? text_.size() : end) - pos_));
            pos_ = end < 0 ? text_.size() : end + 1;
        } else if (c == u'0' || c == u'#') {
            placeholder(c == u'0');
        } else if (c == u'.' && !afterPoint_ && !section_.scientific) {
            afterPoint_ = true;
        } else if (c == u',' && !afterPoint_) {
            // Only the presence of a comma counts, not its place, since groupDigits works in
            // threes regardless.
            section_.grouping = true;
        } else if ((c == u'E' || c == u'e') && placeholders_ > 0 && pos_ < text_.size() &&
                   (text_.at(pos_) == u'+' || text_.at(pos_) == u'-')) {
            // An E starts an exponent only after a placeholder and directly before a sign;
            // otherwise it is printed as text.
            exponent(c);
        } else {
            literal(QString(c));
        }
    }

    void placeholder(bool zero) {
        ++placeholders_;
        if (afterPoint_) {
            ++section_.decPlaceholders;
            if (zero)
                section_.lastDecZero = section_.decPlaceholders;
        } else {
            if (zero && section_.firstIntZero < 0)
                section_.firstIntZero = section_.intPlaceholders;
            ++section_.intPlaceholders;
        }
    }

    void exponent(QChar c) {
        section_.scientific = true;
        section_.expChar = c;
        // The caller has checked that a sign stands here. With E+ a positive exponent shows its
        // plus, with E- only a negative one is signed; the zeros that follow set the minimum
        // width.
        section_.expAlwaysSigned = text_.at(pos_++) == u'+';
        while (pos_ < text_.size() && text_.at(pos_) == u'0') {
            ++section_.expDigits;
            ++pos_;
        }
    }

    // Only a reference is kept, so the text must outlive the parser.
    const QString& text_;
    qsizetype pos_ = 0;
    int placeholders_ = 0;
    bool afterPoint_ = false;
    NumberSection section_;
};

// Digits of a non-negative value rounded half away from zero to `decimals` places, taken from its
// shortest decimal form so that 1.005 rounds the way it reads.
struct Digits {
    QString integer;
    QString fraction;
    bool isZero() const {
        for (const QChar c : QString(integer + fraction))
            if (c != u'0')
                return false;
        return true;
    }
};

// Works on decimal text because the binary value of 1.005 lies slightly below it: the digits "1"
// and "005" at two decimals have a 5 as the first dropped digit, so 100 becomes 101 and the result
// is 1 and 01.
Digits roundedDigits(double absValue, int decimals) {
    const QString shortest = QString::number(absValue, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = shortest.indexOf(u'.');
    QString integer = point < 0 ? shortest : shortest.left(point);
    QString fraction = point < 0 ? QString() : shortest.mid(point + 1);
    const bool roundUp = fraction.size() > decimals && fraction.at(decimals) >= u'5';
    fraction = fraction.left(decimals).leftJustified(decimals, u'0');
    if (roundUp) {
        // Integer and fraction are joined so that a carry can cross the point: 9.99 at one decimal
        // leaves 99, which turns to 00, gets a 1 in front, and is cut again into 10 and 0.
        QString all = integer + fraction;
        qsizetype i = all.size() - 1;
        while (i >= 0 && all.at(i) == u'9')
            all[i--] = u'0';
        if (i < 0)
            all.prepend(u'1');
        else
            all[i] = QChar(all.at(i).unicode() + 1);
        integer = all.left(all.size() - decimals);
        fraction = all.right(decimals);
    }
    return {integer, fraction};
}

QString groupDigits(const QString& digits, const QString& separator) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes in wherever a multiple of three digits remains; i > 0 keeps it from
        // leading the number. 1234567 is split before 2 and before 5.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

QString fixedBody(const NumberSection& s, const Digits& digits, const QLocale& locale) {
    QString integer = digits.integer;
    while (integer.size() > 1 && integer.startsWith(u'0'))
        integer.remove(0, 1);
    // A lone zero is dropped so that the mask decides whether it shows: 0.5 gives ",5" with #.##
    // but "0,50" with 0.00 in the Brazilian locale.
    if (integer == QLatin1String("0"))
        integer.clear();
    // Padding comes before grouping so that forced zeros are grouped too: 5 with 0,000 becomes
    // 0005 and then 0.005 with a dot as separator.
    integer = integer.rightJustified(s.minIntDigits(), u'0');
    if (s.grouping)
        integer = groupDigits(integer, locale.groupSeparator());
    QString fraction = digits.fraction;
    // Trailing zeros go only down to the last forced decimal: with 0.0#, 1.50 ends as 50 cut to 5,
    // while 2.00 keeps one zero.
    while (fraction.size() > s.lastDecZero && fraction.endsWith(u'0'))
        fraction.chop(1);
    return fraction.isEmpty() ? integer : integer + locale.decimalPoint() + fraction;
}

QString scientificBody(const NumberSection& s, double absValue, const QLocale& locale) {
    const int intDigits = std::max(1, s.intPlaceholders);
    // The exponent leaves as many integer digits as the mask has integer placeholders: 12345 with
    // 0.00E+00 has exponent 4 and mantissa 1.23. Zero is set apart because it has no logarithm.
    int exponent = absValue == 0 ? 0 : static_cast<int>(std::floor(std::log10(absValue))) - (intDigits - 1);
    Digits mantissa = roundedDigits(absValue / std::pow(10.0, exponent), s.decPlaceholders);
    // Rounding can add an integer digit: 9.999 at two decimals becomes 10.00, so the exponent
    // rises to 1 and the mantissa is worked out again as 1.00.
    if (mantissa.integer.size() > intDigits && absValue != 0) {
        ++exponent;
        mantissa = roundedDigits(absValue / std::pow(10.0, exponent), s.decPlaceholders);
    }
    NumberSection plain = s;
    plain.grouping = false;
    QString out = fixedBody(plain, mantissa, locale) + s.expChar;
    if (exponent < 0)
        out += u'-';
    else if (s.expAlwaysSigned)
        out += u'+';
    return out + QString::number(std::abs(exponent)).rightJustified(s.expDigits, u'0');
}

// Takes the absolute value; a minus sign is the business of formatFloat or of the section's own
// text.
QString applySection(const NumberSection& s, double absValue, const QLocale& locale) {
    const QString body = s.scientific ? scientificBody(s, absValue, locale)
                                      : fixedBody(s, roundedDigits(absValue, s.decPlaceholders), locale);
    return s.prefix + body + s.suffix;
}

// --- dates

int runLength(const QString& mask, qsizetype pos) {
    // Case is ignored, so Dd is one run of two. The position must lie inside the mask, and the
    // result is then at least 1, which keeps the formatter moving forward.
    const QChar c = mask.at(pos).toLower();
    int n = 0;
    while (pos + n < mask.size() && mask.at(pos + n).toLower() == c)
        ++n;
    return n;
}

// "yyyy" is always four digits: the year 1 reads "0001".
QString fourDigitYear(int year) {
    const QString digits = QStringLiteral("%1").arg(std::abs(year), 4, 10, QLatin1Char('0'));
    return year < 0 ? QLatin1Char('-') + digits : digits;
}

QString twoDigits(int v) {
    return QString::number(v).rightJustified(2, u'0');
}

class DateFormatter {
public:
    DateFormatter(const QDateTime& value, const QString& mask, const QLocale& locale)
        : value_(value), mask_(mask), locale_(locale) {
        // The whole mask is searched up front because the marker usually follows the hour, which
        // must already be on the twelve-hour clock when it is written.
        const QString lower = mask.toLower();
        twelveHour_ = lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p"));
    }

    QString format() {
        while (pos_ < mask_.size())
            step();
        return out_;
    }

private:
    void step() {
        const QChar c = mask_.at(pos_);
        const QChar lc = c.toLower();
        if (c == u'\'' || c == u'"') {
            const qsizetype end = mask_.indexOf(c, pos_ + 1);
            out_ += mask_.mid(pos_ + 1, (end < 0 ? mask_.size() : end) - pos_ - 1);
            pos_ = end < 0 ? mask_.size() : end + 1;
            return;
        }
        // Markers are tried before letter runs; otherwise the m of am/pm would be read as a month
        // or minute token.
        if (amPm())
            return;
        const int n = (lc.isLetter() ? runLength(mask_, pos_) : 1);
        pos_ += n;
        token(lc, n, c);
    }

    bool amPm() {
        for (const QLatin1String marker : {QLatin1String("am/pm"), QLatin1String("a/p")}) {
            if (QStringView(mask_).mid(pos_, marker.size()).compare(marker, Qt::CaseInsensitive) != 0)
                continue;
            const bool pm = value_.time().hour() >= 12;
            QString text = marker.size() == 5 ? QString(pm ? "pm" : "am") : QString(pm ? "p" : "a");
            // The first letter of the marker sets the case of the whole text: AM/PM gives PM,
            // am/pm gives pm.
            if (mask_.at(pos_).isUpper())
                text = text.toUpper();
            out_ += text;
            pos_ += marker.size();
            return true;
        }
        return false;
    }

    void token(QChar lc, int n, QChar original) {
        const QDate d = value_.date();
        const QTime t = value_.time();
        switch (lc.unicode()) {
        case 'd':
            day(d, n);
            break;
        case 'm':
            // An m means minutes when the last letter token was an hour, and the month otherwise:
            // in dd/mm hh:mm the first mm is the month and the second the minutes.
            if (lastWasHour_)
                out_ += n >= 2 ? twoDigits(t.minute()) : QString::number(t.minute());
            else
                month(d, n);
            break;
        case 'y':
            out_ += n <= 2 ? twoDigits(d.year() % 100) : fourDigitYear(d.year());
            break;
        case 'h':
            hour(t, n);
            // Returns early so that the reset below does not clear the flag hour() has just set.
            return;
        case 'n':
            out_ += n >= 2 ? twoDigits(t.minute()) : QString::number(t.minute());
            break;
        case 's':
            out_ += n >= 2 ? twoDigits(t.second()) : QString::number(t.second());
            break;
        case 'z':
            out_ += n >= 3 ? QString::number(t.msec()).rightJustified(3, u'0') : QString::number(t.msec());
            break;
        case 't':
            // A nested formatter with its own state writes the time. Its mask has no am/pm marker,
            // so this token stays on the 24-hour clock even if the outer mask has one.
            out_ += DisplayFormat::formatDateTime(value_, n >= 2 ? "hh:nn:ss" : "hh:nn", locale_);
            break;
        case 'c':
            out_ += DisplayFormat::formatDateTime(value_, "dd/mm/yyyy hh:nn:ss", locale_);
            break;
        case '/':
            out_ += QLatin1Char('/');
            break;
        case ':':
            out_ += QLatin1Char(':');
            break;
        default:
            out_ += QString(n, original);
            break;
        }
        // Separators leave the flag alone, which is what lets the colon in hh:mm stand between the
        // hour and its minutes.
        if (lc.isLetter())
            lastWasHour_ = false;
    }

    // One or two d's give the day number, three or four the weekday name, and five or more the
    // whole date in the short mask.
    void day(const QDate& d, int n) {
        if (n == 1)
            out_ += QString::number(d.day());
        else if (n == 2)
            out_ += twoDigits(d.day());
        else if (n == 3)
            out_ += locale_.dayName(d.dayOfWeek(), QLocale::ShortFormat);
        else if (n == 4)
            out_ += locale_.dayName(d.dayOfWeek(), QLocale::LongFormat);
        else
            out_ += DisplayFormat::formatDate(d, DisplayFormat::shortDateMask, locale_);
    }

    void month(const QDate& d, int n) {
        if (n == 1)
            out_ += QString::number(d.month());
        else if (n == 2)
            out_ += twoDigits(d.month());
        else if (n == 3)
            out_ += locale_.monthName(d.month(), QLocale::ShortFormat);
        else
            out_ += locale_.monthName(d.month(), QLocale::LongFormat);
    }

    void hour(const QTime& t, int n) {
        int h = t.hour();
        if (twelveHour_) {
            // Hours 0 and 12 both leave 0 here and read 12; 13 reads 1.
            h %= 12;
            if (h == 0)
                h = 12;
        }
        out_ += n >= 2 ? twoDigits(h) : QString::number(h);
        lastWasHour_ = true;
    }

    // References only: value, mask and locale must outlive the formatter, which is why it is used
    // within a single expression.
    const QDateTime& value_;
    const QString& mask_;
    const QLocale& locale_;
    qsizetype pos_ = 0;
    QString out_;
    bool twelveHour_ = false;
    bool lastWasHour_ = false;
};

} // namespace

QLocale DisplayFormat::locale() {
    return currentLocale();
}

void DisplayFormat::setLocale(const QLocale& locale) {
    currentLocale() = locale;
}

// Sections are positive;negative;zero, and a missing or empty one falls back to the first.
QString DisplayFormat::formatFloat(double value, const QString& mask, const QLocale& locale) {
    // A NaN (numeric 'NaN' stored on the server) is no figure at all: the cell stays blank.
    if (std::isnan(value))
        return QString();
    if (mask.isEmpty() || std::isinf(value))
        return generalFloat(value, locale);
    const QStringList sections = splitSections(mask);
    const NumberSection positive = SectionParser(sections.at(0)).parse();
    const bool negative = value < 0;
    const double absValue = std::fabs(value);
    // A negative section receives the absolute value and gets no automatic minus, so its text must
    // show the sign: -1.5 with 0.00;(0.00) reads (1,50) in the Brazilian locale.
    const bool ownNegative = negative && sections.size() >= 2 && !sections.at(1).isEmpty();
    const NumberSection chosen = ownNegative ? SectionParser(sections.at(1)).parse() : positive;
    // Zero is judged after rounding, by the decimals of the chosen section. A scientific section
    // keeps small values visible through the exponent, so there only an exact zero counts.
    const bool roundsToZero =
        chosen.scientific ? absValue == 0 : roundedDigits(absValue, chosen.decPlaceholders).isZero();
    if (roundsToZero && sections.size() >= 3 && !sections.at(2).isEmpty())
        return applySection(SectionParser(sections.at(2)).parse(), 0.0, locale);
    // Going back to the positive section drops the sign, so -0.001 with 0.00 reads as plain zero
    // and not as minus zero.
    if (roundsToZero)
        return applySection(positive, 0.0, locale);
    const QString text = applySection(chosen, absValue, locale);
    return negative && !ownNegative ? QStringLiteral("-") + text : text;
}

QString DisplayFormat::formatDateTime(const QDateTime& value, const QString& mask, const QLocale& locale) {
    if (!value.isValid())
        return QString();
    if (mask.isEmpty()) {
        // Without a mask, a time of exactly midnight is taken as a pure date and left out.
        const bool midnight = value.time() == QTime(0, 0);
        return formatDateTime(value,
                              midnight ? QString::fromLatin1(shortDateMask)
                                       : QString::fromLatin1(shortDateMask) + u' ' + longTimeMask,
                              locale);
    }
    return DateFormatter(value, mask, locale).format();
}

QString DisplayFormat::formatDate(const QDate& value, const QString& mask, const QLocale& locale) {
    if (!value.isValid())
        return QString();
    // The mask is filled in here, so formatDateTime gets a date mask rather than choosing one by
    // the time of day.
    return formatDateTime(QDateTime(value, QTime(0, 0)),
                          mask.isEmpty() ? QString::fromLatin1(shortDateMask) : mask, locale);
}

// Unlike formatFloat, which returns early for NaN, a direct call gives the text NAN.
QString DisplayFormat::generalFloat(double value, const QLocale& locale) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 reads 0.3. The number is written
    // with a dot in any locale, hence the replacement at the end.
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) { // 1e+20 -> 1E20, 1e-07 -> 1E-7
        QString exponent = text.mid(e + 1);
        const bool minus = exponent.startsWith(u'-');
        // Removes the sign, plus or minus; the loop then strips leading zeros but keeps at least
        // one digit.
        exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        text = text.left(e) + (minus ? QStringLiteral("E-") : QStringLiteral("E")) + exponent;
    }
    return text.replace(u'.', locale.decimalPoint());
}

} // namespace qalta::db
