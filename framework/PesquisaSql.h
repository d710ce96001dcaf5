#pragma once

// The SQL text work of the lookup dialogs, kept apart from the windows so it can be tested on its own.
// Typed search text reaches SQL only through Predicado (one string literal) or, in TF_PesquisaGlobal, as
// the bound value of the parameter WordSearch.

#include <QString>
#include <QStringList>

namespace qalta::framework {

enum class pgStyle { pgSingle = 0, pgWordSearch = 1 };

// Case modes of the search (RadioMaiuscula, RadioMinuscula, RadioIdentico).
enum class CaseMode { Upper, Lower, Exact };

// Match modes of TF_PesquisaGlobal (RadioButton1..3).
enum class MatchMode { Contains, StartsWith, EndsWith };

// Operator lists of the search panels, in the order the user sees them.
QStringList operatorsPesquisa2();
QStringList operatorsPesquisa5();

// Typed text with the blanks and control characters at both ends removed (and NULs, which no SQL text
// can carry, dropped).
QString trimSearchText(const QString& text);

// The right-hand side of the search predicate: the trimmed value as exactly one string literal behind
// LIKE (Contendo, Iniciado, Finalizado) or behind the comparison operator. In LIKE patterns the user's %
// and _ stay wildcards and a backslash stays an ordinary character.
QString Predicado(const QString& operador, const QString& valor);

// "WHERE <column expression> <Predicado>" for the chosen field, operator, typed text and case mode.
QString searchPredicateLine(const QString& fieldName, const QString& operador, const QString& text,
                            CaseMode mode);

// Puts the predicate line after the WHERE marker, replacing the previous predicate, and keeps the sort.
void applySearch(QStringList& lines, const QString& predicateLine);

// The lines a lookup wraps around the caller's SELECT: "<open>", sql, "<close>", WHERE marker, ORDER BY
// marker. PostgreSQL 15 wants an alias for a subquery in FROM, hence ") T".
QStringList wrapLookupSql(const QString& sql, const QString& open = QStringLiteral("SELECT * FROM ("),
                          const QString& close = QStringLiteral(") T"));

// The LIKE pattern TF_PesquisaGlobal binds to WordSearch: the text upper-cased and trimmed, with % on
// the side(s) the match mode asks for.
QString wordSearchPattern(const QString& text, MatchMode mode);

// The caller's lines as TF_PesquisaGlobal runs them: every "LIKE :WordSearch" (any spelling of either,
// NOT LIKE too, outside literals, quoted names and comments) becomes "ILIKE :WordSearch", so the
// upper-cased pattern finds a description kept in mixed case ("Manutenção Industrial") as it finds one
// kept in upper case, which it matches as before. Trigram indexes serve ILIKE as they serve LIKE.
QStringList wordSearchIgnoringCase(const QStringList& lines);

// TF_PesquisaGlobal's sort by a clicked title on a query text without markers: keeps the WHERE part and
// sorts by the field ascending, or descending when it is already sorted ascending by it. `text` is the
// query's lines each followed by CR LF; the result is one line.
QString sortByTitleText(const QString& text, const QString& fieldName);

} // namespace qalta::framework
