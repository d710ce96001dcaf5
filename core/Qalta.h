#pragma once

// Shared database routines and small helpers used by the windows. Each routine that reads the database
// runs one statement on its own query object and keeps nothing between calls.

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

namespace qalta {
namespace db {
class Query;
}

bool HasPermission(const QString& action, const QString& windowName);
QString CompanyName(double companyCode);
// The session company's logo, or nothing when there is none or it cannot be read. Never throws.
std::optional<QImage> CompanyLogo();
QString CurrentUser();
// One value of one row by its key; an empty (null) QVariant when there is no row or the value is null.
// table, field, keyField and extraPredicate are built by the calling code, never typed by the user.
QVariant LookupValue(const QString& table, const QString& field, const QString& keyField,
                     const QString& extraPredicate, const QVariant& keyValue);
// LookupValue by a code typed as a number: null, without a statement, for a number that is no code.
QVariant LookupByCode(const QString& table, const QString& field, const QString& keyField, double code);
QVariant CurrentCompany();
QDateTime ServerNow();
void ReplaceFilterMarker(db::Query& query, const QString& marker, const QString& replacement);
QString ReplaceAll(const QString& text, const QString& marker, const QString& replacement);
// Throws std::invalid_argument when the condition cannot be read as a Boolean (e.g. a null).
QVariant IIF(const QVariant& condition, const QVariant& whenTrue, const QVariant& whenFalse);

// Reads and consumes the host's session parameter rows: one NAME=VALUE line each, in their order.
QString TakeSessionParams();

// Upper-cases the ASCII letters a-z only; accented letters stay as they are.
QString UpperAscii(const QString& text);

} // namespace qalta
