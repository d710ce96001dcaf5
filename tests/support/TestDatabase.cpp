/*
 * Gives a test its own PostgreSQL database, cloned from a template through an administrative
 * connection and dropped by the destructor. Failures while creating it throw, whereas the query
 * helpers record a GoogleTest failure and carry on. Each helper call opens its own connection, so
 * committed data carries over between calls but session state such as temporary tables does not.
 */
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>

namespace qalta::test {
namespace {

std::map<std::string, std::string> clusterEnv() {
    const char* path = std::getenv("QALTA_TEST_PGENV");
    if (path == nullptr)
        throw std::runtime_error("QALTA_TEST_PGENV is not set: run the test through ctest");
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(std::string("no PostgreSQL cluster for the tests: ") + path);
    std::map<std::string, std::string> env;
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find('=');
        // Splits at the first '=' only, so A=b=c yields A with b=c; lines without one are skipped.
        if (eq != std::string::npos)
            env[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return env;
}

// Quotes a conninfo value so that spaces or an empty value cannot upset the parsing of the next
// key: it's becomes 'it\'s'.
std::string quoteConn(const std::string& v) {
    std::string out = "'";
    for (char c : v) {
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "'";
}

void adminExec(const std::string& sql) {
    // Connects to the postgres database because a database cannot be dropped from a session
    // connected to it.
    PGconnPtr conn(PQconnectdb(TestDatabase::clusterConninfo("postgres").c_str()));
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(conn.get()));
    PGresult* r = PQexec(conn.get(), sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    // Copied before PQclear, which frees the message along with the result.
    std::string err = PQresultErrorMessage(r);
    PQclear(r);
    if (!ok)
        throw std::runtime_error(err);
}

} // namespace

std::string TestDatabase::clusterConninfo(const std::string& dbname) {
    auto env = clusterEnv();
    return "host=" + quoteConn(env["PGHOST"]) + " port=" + quoteConn(env["PGPORT"]) +
           " user=" + quoteConn(env["PGUSER"]) + " dbname=" + quoteConn(dbname);
}

TestDatabase::TestDatabase(const std::string& label) {
    static int counter = 0;
    // The process id separates programs running in parallel, the counter the objects within one:
    // t_4711_1, then t_4711_2.
    name_ = label + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    adminExec("CREATE DATABASE \"" + name_ + "\" TEMPLATE qalta_template");
}

TestDatabase::~TestDatabase() {
    try {
        // FORCE ends sessions still connected, which would otherwise block the drop.
        adminExec("DROP DATABASE IF EXISTS \"" + name_ + "\" WITH (FORCE)");
    } catch (const std::exception&) {
        // The cluster goes at the end of the run anyway.
    }
}

std::string TestDatabase::conninfo() const { return clusterConninfo(name_); }

PGconnPtr TestDatabase::connect() const {
    PGconnPtr conn(PQconnectdb(conninfo().c_str()));
    // The failure is not fatal, so the caller still receives the unconnected handle.
    if (PQstatus(conn.get()) != CONNECTION_OK)
        ADD_FAILURE() << "cannot connect to " << name_ << ": " << PQerrorMessage(conn.get());
    return conn;
}

void TestDatabase::exec(const std::string& sql) const {
    auto conn = connect();
    // With several statements PQexec stops at the first error and returns only the last result, so
    // checking that one is enough.
    PGresult* r = PQexec(conn.get(), sql.c_str());
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        ADD_FAILURE() << "statement failed: " << PQresultErrorMessage(r) << "\n" << sql;
    PQclear(r);
}

std::string TestDatabase::scalar(const std::string& sql) const {
    auto conn = connect();
    PGresult* r = PQexec(conn.get(), sql.c_str());
    std::string value;
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        ADD_FAILURE() << "query failed: " << PQresultErrorMessage(r) << "\n" << sql;
    else if (PQntuples(r) > 0 && PQnfields(r) > 0 && !PQgetisnull(r, 0, 0))
        value = PQgetvalue(r, 0, 0);
    PQclear(r);
    return value;
}

} // namespace qalta::test
