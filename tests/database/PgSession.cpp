/*
 * Wraps one libpq connection for the tests. A failed connection, or a statement that fails in
 * exec, scalar or rows, is recorded as a GoogleTest failure and the test goes on, while error()
 * returns the server's message for the test to judge. Each result is held by a ResultPtr, so early
 * returns release it too.
 */
#include "PgSession.h"

#include <gtest/gtest.h>

namespace qalta::test {
namespace {

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// A statement that returns no rows ends in PGRES_COMMAND_OK and a query in PGRES_TUPLES_OK, even
// with zero rows.
bool succeeded(const PGresult* r) {
    const auto status = PQresultStatus(r);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

} // namespace

// A later keyword overrides an earlier one in a libpq conninfo string.
PgSession::PgSession(const TestDatabase& db, const std::string& user)
    : PgSession(db.conninfo() + (user.empty() ? "" : " user=" + user)) {}

PgSession::PgSession(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
    if (PQstatus(conn_.get()) != CONNECTION_OK)
        ADD_FAILURE() << "cannot connect to '" << conninfo << "': " << PQerrorMessage(conn_.get());
}

void PgSession::exec(const std::string& sql) const {
    ResultPtr r(PQexec(conn_.get(), sql.c_str()));
    if (!succeeded(r.get()))
        ADD_FAILURE() << "statement failed: " << PQresultErrorMessage(r.get()) << "\n" << sql;
}

std::string PgSession::scalar(const std::string& sql, const std::vector<std::string>& params) const {
    std::vector<const char*> values;
    for (const auto& p : params)
        values.push_back(p.c_str());
    // With no types given, the server infers each parameter's type from its place in the
    // statement.
    ResultPtr r(PQexecParams(conn_.get(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                             values.data(), nullptr, nullptr, 0));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
        ADD_FAILURE() << "query failed: " << PQresultErrorMessage(r.get()) << "\n" << sql;
        return {};
    }
    // The row count is tested first, since cell (0, 0) exists only when there is a row.
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return {};
    return PQgetvalue(r.get(), 0, 0);
}

// A NULL leaves its place empty: 1, NULL, 3 gives "1||3".
std::string PgSession::rows(const std::string& sql) const {
    ResultPtr r(PQexec(conn_.get(), sql.c_str()));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
        ADD_FAILURE() << "query failed: " << PQresultErrorMessage(r.get()) << "\n" << sql;
        return {};
    }
    std::string out;
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        if (row > 0)
            out += '\n';
        for (int col = 0; col < PQnfields(r.get()); ++col) {
            if (col > 0)
                out += '|';
            out += PQgetvalue(r.get(), row, col);
        }
    }
    return out;
}

std::optional<std::string> PgSession::error(const std::string& sql) const {
    ResultPtr r(PQexec(conn_.get(), sql.c_str()));
    if (succeeded(r.get()))
        return std::nullopt;
    return std::string(PQresultErrorMessage(r.get()));
}

} // namespace qalta::test
