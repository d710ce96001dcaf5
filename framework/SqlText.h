#pragma once

// Small, pure helpers for the SQL text of the windows: the one place that turns typed text into a SQL
// literal, quoted identifiers, and the marker convention of the lookup and consultation queries
// (a line "/* Clausula WHERE */" followed by the search predicate and a line "/* Clausula ORDER BY */"
// followed by the sort line).

#include <QString>
#include <QStringList>

namespace qalta::framework {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// Exactly one string literal holding the text, whatever the session's standard_conforming_strings:
// between single quotes with every single quote doubled; a text with a backslash becomes an escape
// string (E'...') with every backslash doubled as well. NULs, which no SQL text can carry, are dropped.
// Put it after a blank or an operator, never glued to a word.
QString quoteLiteral(const QString& text);
// A number as SQL text: plain notation with a point, up to 15 significant digits, whatever the locale.
// Only finite numbers have one: infinity or NaN is std::invalid_argument, never a word in a statement.
QString numberLiteral(double value);
// A name between double quotes with every double quote doubled.
QString quoteIdentifier(const QString& name);

// Index of the last line that holds the marker outside any string literal, or 0 when none does (so a
// marker on the very first line reads as absent, as the convention has always had it). Typed search
// text sits inside a literal, so it can never pass for a marker.
qsizetype lastMarkerLine(const QStringList& lines, const QString& marker);

// Sort by a clicked grid title: drops the ORDER BY marker and everything after it (or, without a marker,
// appends a WHERE marker), then appends the ORDER BY marker and "ORDER BY <quoted field>".
void applyTitleSort(QStringList& lines, const QString& fieldName);

} // namespace qalta::framework
