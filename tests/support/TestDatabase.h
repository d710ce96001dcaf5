#pragma once

#include <libpq-fe.h>
#include <memory>
#include <string>

namespace qalta::test {

struct PGconnDeleter {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using PGconnPtr = std::unique_ptr<PGconn, PGconnDeleter>;

// A fresh database for one test program, copied from the run's template database
// (schema, routines and demo data). Dropped again when the object goes.
class TestDatabase {
public:
    explicit TestDatabase(const std::string& label = "t");
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& name() const { return name_; }
    // libpq conninfo of this database as the cluster's superuser.
    std::string conninfo() const;
    // A new connection as the superuser; fails the test when it cannot connect.
    PGconnPtr connect() const;
    // Runs one statement (or several separated by ';') and fails the test on error.
    void exec(const std::string& sql) const;
    // First column of the first row as text ("" for none or null).
    std::string scalar(const std::string& sql) const;

    // Environment of the cluster: PGHOST / PGPORT / PGUSER.
    static std::string clusterConninfo(const std::string& dbname);

private:
    std::string name_;
};

} // namespace qalta::test
