/*
 * Joins the parts of an error report into one text, which serves both as the exception's what()
 * string and as the full text returned later.
 */
#include "db/DatabaseError.h"

namespace qalta::db {
namespace {

QString composeText(const DatabaseError::Parts& parts) {
    // Errors built from a primary text alone have no severity, so their text starts with the
    // message and no stray colon.
    QString text =
        parts.severity.isEmpty() ? parts.primary : parts.severity + QStringLiteral(":  ") + parts.primary;
    if (!parts.detail.isEmpty())
        text += QStringLiteral("\nDETAIL:  ") + parts.detail;
    if (!parts.hint.isEmpty())
        text += QStringLiteral("\nHINT:  ") + parts.hint;
    if (!parts.sqlState.isEmpty())
        text += QStringLiteral("\nSQLSTATE: ") + parts.sqlState;
    return text;
}

} // namespace

DatabaseError::DatabaseError(const QString& primary, const QString& sqlState)
    : DatabaseError(Parts{QString(), sqlState, primary, QString(), QString()}) {}

// The base is initialised before parts_, so composeText reads the parts before they are moved
// away.
DatabaseError::DatabaseError(Parts parts)
    : std::runtime_error(composeText(parts).toStdString()), parts_(std::move(parts)) {}

QString DatabaseError::fullText() const {
    return composeText(parts_);
}

bool DatabaseError::isConnectionLoss() const {
    const QString& state = parts_.sqlState;
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
           state == QLatin1String("57P02") || state == QLatin1String("57P03");
}

} // namespace qalta::db
