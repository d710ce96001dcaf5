#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace qalta::db {

// Delphi-style display masks, as field objects use them.
//
// Numbers: up to three sections "positive;negative;zero". '0' is a digit that is always shown, '#'
// a digit shown only when significant, the first '.' the decimal separator, any ',' before it turns
// on thousands grouping; text in single or double quotes and other characters are copied. An empty
// negative or zero section falls back to the positive one (negatives then get a leading '-').
// The separators come from the locale: under pt_BR 1234.56 with "###,##0.00" reads "1.234,56".
//
// Dates: d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh, n nn (minutes; m right after h also means
// minutes), s ss, z zzz, am/pm, '/' and ':' as the separators, quoted literals.
class DisplayFormat {
public:
    // The locale the module shows numbers and dates in (pt_BR unless changed).
    static QLocale locale();
    static void setLocale(const QLocale& locale);

    static QString formatFloat(double value, const QString& mask,
                               const QLocale& locale = DisplayFormat::locale());
    static QString formatDateTime(const QDateTime& value, const QString& mask,
                                  const QLocale& locale = DisplayFormat::locale());
    static QString formatDate(const QDate& value, const QString& mask,
                              const QLocale& locale = DisplayFormat::locale());

    // Delphi's FloatToStr: up to 15 significant digits, the locale's decimal separator, no grouping.
    static QString generalFloat(double value, const QLocale& locale = DisplayFormat::locale());

    // Default masks of unformatted date and date-time fields.
    static constexpr const char* shortDateMask = "dd/mm/yyyy";
    static constexpr const char* longTimeMask = "hh:nn:ss";
};

} // namespace qalta::db
