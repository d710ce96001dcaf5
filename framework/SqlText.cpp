#include "framework/SqlText.h"

#include <cmath>
#include <stdexcept>

namespace qalta::framework {

QString quoteLiteral(const QString& text) {
    QString body = text;
    body.remove(QChar(0));
    body.replace(QLatin1Char('\''), QLatin1String("''"));
    if (!body.contains(QLatin1Char('\\')))
        return QLatin1Char('\'') + body + QLatin1Char('\'');
    // A plain literal would read a backslash as an escape when standard_conforming_strings is off; an
    // escape string reads a doubled one as one backslash under either setting.
    body.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return QLatin1String("E'") + body + QLatin1Char('\'');
}

QString numberLiteral(double value) {
    if (!std::isfinite(value))
        throw std::invalid_argument("a number that is not finite has no SQL literal");
    return QString::number(value, 'g', 15);
}

QString quoteIdentifier(const QString& name) {
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

namespace {

// The line with the contents of its string literals left out (a doubled quote inside a literal closes
// and reopens it, which leaves the same result).
QString withoutLiterals(const QString& line) {
    QString kept;
    bool inLiteral = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('\''))
            inLiteral = !inLiteral;
        else if (!inLiteral)
            kept.append(c);
    }
    return kept;
}

} // namespace

qsizetype lastMarkerLine(const QStringList& lines, const QString& marker) {
    qsizetype found = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).contains(marker) && withoutLiterals(lines.at(i)).contains(marker))
            found = i;
    return found;
}

void applyTitleSort(QStringList& lines, const QString& fieldName) {
    const qsizetype marker = lastMarkerLine(lines, kOrderByMarker);
    if (marker > 0)
        lines.erase(lines.begin() + marker, lines.end());
    else
        lines.append(kWhereMarker);
    lines.append(kOrderByMarker);
    lines.append(QStringLiteral("ORDER BY ") + quoteIdentifier(fieldName));
}

} // namespace qalta::framework
