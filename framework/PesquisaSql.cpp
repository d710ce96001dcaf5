/*
 * Builds and edits SQL as text, either as a list of lines or as one joined string. In the line
 * form, wrapLookupSql lays down a WHERE and an ORDER BY marker, and applySearch swaps the lines
 * between them for a predicate from searchPredicateLine, which takes its right-hand side from
 * Predicado. The remaining functions serve queries with a bound search parameter or without
 * markers. Nothing here keeps state or runs a query.
 */
#include "framework/PesquisaSql.h"

#include "db/SqlParameters.h"
#include "framework/SqlText.h"

namespace qalta::framework {

QStringList operatorsPesquisa2() {
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

// Default operators are chosen by position, so the order matters: entry 3 is Contendo here but
// Finalizado in operatorsPesquisa2. Predicado compares these texts literally, so they must not be
// translated.
QStringList operatorsPesquisa5() {
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QString trimSearchText(const QString& text) {
    QString kept = text;
    // NULs go first, so a blank hidden behind one at either end is trimmed as well.
    kept.remove(QChar(0));
    qsizetype begin = 0;
    qsizetype end = kept.size();
    while (begin < end && kept.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && kept.at(end - 1).unicode() <= 0x20)
        --end;
    return kept.mid(begin, end - begin);
}

namespace {

// LIKE takes a backslash as its escape character; doubling it keeps the typed backslash an ordinary
// character, as the user means it, and a trailing one can no longer break the pattern.
QString likeText(const QString& value) {
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return escaped;
}

} // namespace

// Iniciado with the text ab gives LIKE 'ab%'. An empty text with Contendo gives LIKE '%%', which
// matches every non-null value. Any other operador is written into the SQL as it stands, so it has
// to come from the operator lists.
QString Predicado(const QString& operador, const QString& valor) {
    const QString v = trimSearchText(valor);
    const QString blank = QStringLiteral(" ");
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE ") + quoteLiteral(QLatin1Char('%') + likeText(v) + QLatin1Char('%')) +
               blank;
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + quoteLiteral(likeText(v) + QLatin1Char('%')) + blank;
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + quoteLiteral(QLatin1Char('%') + likeText(v)) + blank;
    return operador + blank + quoteLiteral(v) + blank;
}

QString searchPredicateLine(const QString& fieldName, const QString& operador, const QString& text,
                            CaseMode mode) {
    // Oracle compared any column as text where text was asked for; PostgreSQL needs the cast spelled out
    // (a code column searched by LIKE or through Upper). Plain comparisons keep the column's own type.
    const bool like = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
                      operador == QLatin1String("Finalizado");
    const QString field = quoteIdentifier(fieldName) + QStringLiteral("::text");
    QString column;
    QString value;
    switch (mode) {
    case CaseMode::Upper:
        column = QStringLiteral("Upper(") + field + QLatin1Char(')');
        value = text.toUpper();
        break;
    case CaseMode::Lower:
        column = QStringLiteral("Lower(") + field + QLatin1Char(')');
        value = text.toLower();
        break;
    case CaseMode::Exact:
        // In the other two modes even < compares text, where '10' comes before '9'. Here a number
        // column compares as a number, and text that cannot be read as one makes the query fail.
        column = like ? field : quoteIdentifier(fieldName);
        value = text;
        break;
    }
    return QStringLiteral("WHERE ") + column + QLatin1Char(' ') + Predicado(operador, value);
}

void applySearch(QStringList& lines, const QString& predicateLine) {
    const qsizetype where = lastMarkerLine(lines, kWhereMarker);
    const qsizetype orderBy = lastMarkerLine(lines, kOrderByMarker);
    if (orderBy - where > 0)
        lines.erase(lines.begin() + where, lines.begin() + orderBy);
    lines.insert(where, kWhereMarker);
    lines.insert(where + 1, predicateLine);
}

QStringList wrapLookupSql(const QString& sql, const QString& open, const QString& close) {
    return {open, sql, close, kWhereMarker, kOrderByMarker};
}

QString wordSearchPattern(const QString& text, MatchMode mode) {
    const QString t = likeText(trimSearchText(text.toUpper()));
    switch (mode) {
    case MatchMode::Contains:
        return QLatin1Char('%') + t + QLatin1Char('%');
    case MatchMode::StartsWith:
        return t + QLatin1Char('%');
    case MatchMode::EndsWith:
        return QLatin1Char('%') + t;
    }
    return t;
}

QStringList wordSearchIgnoringCase(const QStringList& lines) {
    const QString text = lines.join(QLatin1Char('\n'));
    // Where each "LIKE" before the parameter begins in the joined text; the parser has already left out
    // the parameters inside literals, quoted names and comments.
    QList<qsizetype> keywords;
    for (const db::ParameterPlace& place : db::parseParameters(text).places) {
        if (place.name.compare(QLatin1String("WordSearch"), Qt::CaseInsensitive) != 0)
            continue;
        qsizetype end = place.at;
        while (end > 0 && text.at(end - 1).isSpace())
            --end;
        // In "nome like :WordSearch" the parameter is at 10, end stops at 9 and start is 5. A
        // letter, digit, _ or $ just before start means the four letters end a longer word, such
        // as an existing ILIKE, which is left alone.
        const qsizetype start = end - 4;
        const bool glued =
            start > 0 && (text.at(start - 1).isLetterOrNumber() || text.at(start - 1) == QLatin1Char('_') ||
                          text.at(start - 1) == QLatin1Char('$'));
        if (start >= 0 && !glued &&
            text.mid(start, 4).compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0)
            keywords.append(start);
    }
    QStringList result = lines;
    qsizetype lineStart = 0;
    auto keyword = keywords.cbegin();
    for (QString& line : result) {
        // Measured before any insertion, because the offsets in keywords refer to the unchanged
        // joined text. The 1 added at the end of the loop is the newline of the join.
        const qsizetype lineEnd = lineStart + line.size();
        // From the last keyword of the line back, so that each insertion leaves the earlier ones in place.
        auto past = keyword;
        while (past != keywords.cend() && *past < lineEnd)
            ++past;
        for (auto at = past; at != keyword;) {
            --at;
            line.insert(*at - lineStart, QLatin1Char(line.at(*at - lineStart).isLower() ? 'i' : 'I'));
        }
        keyword = past;
        lineStart = lineEnd + 1;
    }
    return result;
}

namespace {

// T[from .. to] with 1-based inclusive positions; empty when the range is empty.
QString slice(const QString& text, qsizetype from, qsizetype to) {
    if (to < from)
        return {};
    return text.mid(from - 1, to - from + 1);
}

} // namespace

QString sortByTitleText(const QString& text, const QString& fieldName) {
    const qsizetype length = text.size();
    const QString lower = text.toLower();
    // Positions are 1-based and 0 means not found. where + 6 and order + 9 skip the keyword and
    // one separator; length - 2 leaves out the closing CR LF. In "select * from t where a = 1"
    // plus CR LF, where is 17 and length 29, so the condition is 23 to 27, "a = 1".
    const qsizetype where = lower.indexOf(QLatin1String("where")) + 1;
    const qsizetype order = lower.indexOf(QLatin1String("order by")) + 1;

    QString head = text;
    QString wherePart;
    QString orderPart;
    if (where > 0 && order == 0) {
        head = slice(text, 1, where - 1);
        wherePart = slice(text, where + 6, length - 2);
    } else if (where == 0 && order > 0) {
        head = slice(text, 1, order - 1);
        orderPart = slice(text, order + 9, length - 2);
    } else if (where > 0 && order > 0) {
        head = slice(text, 1, where - 1);
        wherePart = slice(text, where + 6, order - 1);
        orderPart = slice(text, order + 9, length - 2);
    }

    QString result = head;
    if (!wherePart.isEmpty())
        result += QStringLiteral(" where ") + wherePart.trimmed();
    const QString quoted = quoteIdentifier(fieldName);
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    // The tag written with the direction makes an earlier sort recognisable. A second click finds
    // the ASC form and turns to DESC; a third does not find it and returns to ASC.
    const QString direction = text.contains(QStringLiteral(" order by ") + quoted + ascending)
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : ascending;
    if (orderPart != quoted)
        result += QStringLiteral(" order by ") + quoted + direction;
    return result;
}

} // namespace qalta::framework
