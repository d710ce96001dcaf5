/*
 * Holds the small shared helpers of the module: lookups in the database, text functions and a
 * conditional. The lookups build a query of their own on the default connection and return plain
 * values, so nothing stays open for the caller. CompanyLogo and CurrentCompany follow the company
 * set in the session, which has to be chosen before they are called.
 */
#include "core/Qalta.h"

#include "db/Query.h"

#include <QCoreApplication>
#include <stdexcept>

namespace qalta {

bool HasPermission(const QString& /*action*/, const QString& /*windowName*/) {
    // Every action on every window of this module is permitted.
    return true;
}

QString UpperAscii(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        // Only a to z are changed, by moving the code down 32 places; accented letters stay as
        // they are, so "São" becomes "SãO".
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return result;
}

QString CompanyName(double companyCode) {
    // Zero and negative codes stand for all companies and need no query. An unknown positive code
    // gives a null string instead, so the two cases can be told apart.
    if (companyCode <= 0)
        return QCoreApplication::translate("Qalta", "<Todas>");
    db::Query q;
    q.sql() << QStringLiteral(
        "select RAZAO_SOCIAL NOME from QALTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q.param(QStringLiteral("empresa")).setFloat(companyCode);
    q.open();
    if (q.isEmpty())
        return {};
    return UpperAscii(q.fieldByName(QStringLiteral("NOME")).asString());
}

std::optional<QImage> CompanyLogo() {
    try {
        db::Query q;
        q.sql() << QStringLiteral("SELECT LOGOTIPO FROM QALTA_FIS.EMPRESA")
                << QStringLiteral(" WHERE CODIGO_EMPRESA = PKG_QALTA.GET_EMPRESA()");
        q.open();
        if (q.isEmpty() || q.fieldByName(QStringLiteral("LOGOTIPO")).isNull())
            return std::nullopt;
        // The image format is recognised from the bytes themselves; bytes that cannot be decoded
        // give a null image, which is treated like a missing logo.
        QImage image = QImage::fromData(q.fieldByName(QStringLiteral("LOGOTIPO")).asBytes());
        if (image.isNull())
            return std::nullopt;
        return image;
    } catch (const std::exception&) {
        // A missing or unreadable logo never stops a printout.
        return std::nullopt;
    }
}

QString CurrentUser() {
    // The session's login user, as the server's USER is: it stays the same after SET ROLE.
    db::Query q;
    q.sql() << QStringLiteral("select session_user \"USER\"");
    q.open();
    return q.fieldByName(QStringLiteral("USER")).asString();
}

// The names and the extra predicate become part of the SQL text as given; only the key travels as
// a parameter, and as text. Table T, field NOME and key field COD give "SELECT NOME FROM T WHERE
// COD = :1".
QVariant LookupValue(const QString& table, const QString& field, const QString& keyField,
                     const QString& extraPredicate, const QVariant& keyValue) {
    db::Query q;
    q.sql() << QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table +
                   QStringLiteral(" WHERE ") + keyField + QStringLiteral(" = :1");
    // The parentheses keep an OR inside the predicate from bypassing the condition on the key.
    if (!extraPredicate.isEmpty())
        q.sql() << QStringLiteral("AND (") + extraPredicate + QStringLiteral(")");
    q.param(QStringLiteral("1")).setString(keyValue.toString());
    q.open();
    if (q.isEmpty())
        return {};
    // Only the first row counts. A null result can mean either no row or a null field.
    return q.field(0).value();
}

QVariant LookupByCode(const QString& table, const QString& field, const QString& keyField, double code) {
    // A code that has no integer form gives a null result without a query.
    const std::optional<qint32> key = db::integerCode(code);
    return key ? LookupValue(table, field, keyField, {}, QString::number(*key)) : QVariant();
}

QVariant CurrentCompany() {
    db::Query q;
    q.sql() << QStringLiteral("select PKG_QALTA.Get_Empresa() EMPRESA");
    q.open();
    return QVariant(static_cast<int>(q.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

QDateTime ServerNow() {
    db::Query q;
    // Cut to the second, never rounded: the clock check compares whole seconds.
    q.sql() << QStringLiteral("SELECT DATE_TRUNC('second', LOCALTIMESTAMP) \"Data\"");
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

void ReplaceFilterMarker(db::Query& query, const QString& marker, const QString& replacement) {
    QStringList lines = query.sql();
    // Each line is searched by itself, so a marker split over two lines is not found.
    for (QString& line : lines)
        line = ReplaceAll(line, marker, replacement);
    query.setSql(lines);
}

QString ReplaceAll(const QString& text, const QString& marker, const QString& replacement) {
    // An empty marker would be found at every position without moving forward, and the loop would
    // never end.
    if (marker.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(marker, from); at >= 0; at = text.indexOf(marker, from)) {
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        // The search goes on behind the marker in the original text, so a replacement that
        // contains the marker is not replaced again: "a" by "aa" turns "aba" into "aabaa".
        from = at + marker.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

// A plain function, so both values are computed before the call, unlike with the ?: operator. A
// null condition throws instead of counting as false.
QVariant IIF(const QVariant& condition, const QVariant& whenTrue, const QVariant& whenFalse) {
    if (condition.isNull() || !condition.canConvert<bool>())
        throw std::invalid_argument("IIF: the condition is not a Boolean");
    return condition.toBool() ? whenTrue : whenFalse;
}

QString TakeSessionParams() {
    db::Query q;
    // The session is named in both statements: row-level security alone does not hold for a superuser.
    q.sql() << QStringLiteral("select * from qalta.qalta_session")
            << QStringLiteral("where name like '*BDE*%' and sessao = qalta.sessao_atual()")
            << QStringLiteral("order by n_value");
    q.open();
    QString text;
    for (q.first(); !q.eof(); q.next()) {
        // A row named "*BDE*USER NAME" with the value "ANA" becomes the line "USER NAME=ANA",
        // ended by CR and LF.
        text += q.fieldByName(QStringLiteral("name")).asString().remove(QStringLiteral("*BDE*")) +
                QLatin1Char('=') + q.fieldByName(QStringLiteral("c_value")).asString() +
                QStringLiteral("\r\n");
    }
    q.close();
    q.sql().clear();
    // The rows are deleted once read, so the parameters can be taken only once: a second call
    // returns an empty text unless new rows were written. The filter has to stay the same as in
    // the select.
    q.sql() << QStringLiteral("delete from qalta.qalta_session")
            << QStringLiteral("where name like '*BDE*%' and sessao = qalta.sessao_atual()");
    q.execSQL();
    return text;
}

} // namespace qalta
