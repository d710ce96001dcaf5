#pragma once

#include <QString>
#include <stdexcept>

namespace qalta::db {

// An error of the data layer. For errors reported by the server every part of the server's
// report is kept, so the error dialog can show the wording the database supplies; errors of
// the layer itself (unknown field, unbound parameter, wrong state) carry only a primary text.
class DatabaseError : public std::runtime_error {
public:
    struct Parts {
        QString severity;
        QString sqlState;
        QString primary;
        QString detail;
        QString hint;
    };

    explicit DatabaseError(const QString& primary, const QString& sqlState = {});
    explicit DatabaseError(Parts parts);

    const QString& severity() const { return parts_.severity; }
    const QString& sqlState() const { return parts_.sqlState; }
    const QString& primary() const { return parts_.primary; }
    const QString& detail() const { return parts_.detail; }
    const QString& hint() const { return parts_.hint; }
    // "SEVERITY:  message" followed by "DETAIL:  ..." / "HINT:  ..." lines as the server words them,
    // and the SQLSTATE.
    QString fullText() const;
    // True for the SQLSTATE classes that mean the connection is gone (08xxx, 57P01..57P03).
    bool isConnectionLoss() const;

private:
    Parts parts_;
};

// The module's own connection could not log in: a wrong password, an unknown role or database, a server
// out of reach (SQLSTATE 08001). reason() is why, in the server's own words ("password authentication
// failed for user ...", "role ... does not exist"), or libpq's when no server answered.
class LoginFailed : public DatabaseError {
public:
    LoginFailed(Parts parts, QString reason) : DatabaseError(std::move(parts)), reason_(std::move(reason)) {}
    const QString& reason() const { return reason_; }

private:
    QString reason_;
};

// A statement stopped by the user's cancel request (Query::cancel).
class QueryCancelled : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

} // namespace qalta::db
