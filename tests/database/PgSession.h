#pragma once

#include "support/TestDatabase.h"

#include <libpq-fe.h>
#include <optional>
#include <string>
#include <vector>

namespace qalta::test {

// One libpq connection to a test database, as the superuser or as another login role.
class PgSession {
public:
    explicit PgSession(const TestDatabase& db, const std::string& user = {});
    // A connection of the given libpq conninfo.
    explicit PgSession(const std::string& conninfo);

    PGconn* get() const { return conn_.get(); }

    // Runs statements; fails the test on error.
    void exec(const std::string& sql) const;
    // First column of the first row ("" for no row or NULL), with text parameters $1...
    std::string scalar(const std::string& sql, const std::vector<std::string>& params = {}) const;
    // Every row, columns joined by '|', rows by '\n'.
    std::string rows(const std::string& sql) const;
    // The server's error text of a statement that must fail (nullopt when it succeeded).
    std::optional<std::string> error(const std::string& sql) const;

private:
    PGconnPtr conn_;
};

} // namespace qalta::test
