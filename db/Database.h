#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <libpq-fe.h>
#include <set>
#include <utility>
#include <vector>

namespace qalta::db {

class Database;

// What a connection closes when it goes or when its data sets are closed: a statement's open result.
class OpenOnDatabase {
public:
    virtual void closeFromDatabase() = 0;

protected:
    OpenOnDatabase() = default;
    OpenOnDatabase(const OpenOnDatabase&) = default;
    OpenOnDatabase& operator=(const OpenOnDatabase&) = default;
    ~OpenOnDatabase() = default;
};

// Where read-only work may run instead of a session: a read server (a hot standby, see ReadServer).
class ReadRouter {
public:
    virtual ~ReadRouter() = default;
    ReadRouter() = default;
    ReadRouter(const ReadRouter&) = delete;
    ReadRouter& operator=(const ReadRouter&) = delete;

    // The connection a read-only statement of `session` runs on; null: on the session itself.
    virtual PGconn* connectionForRead(Database& session) = 0;
    // A read on that connection failed other than by the user's cancel; it runs again on the session.
    virtual void readFailed(PGconn* connection) = 0;
};

// A connection known by an alias (the module's `Database1` is registered as "Data_Base").
//
// It either adopts the host's open connection (attach; never closed by us) or opens one of its own
// from its NAME=VALUE parameter list on first use, then runs the after-connect handler. Every
// statement autocommits; Transaction groups the few that must be atomic.
//
// Parameter list -> libpq: "SERVER NAME" holding '=' or a postgres:// URI is a conninfo of its own;
// otherwise it reads "host[:port][/dbname]" (a value starting with '/' is a socket directory).
// "USER NAME" -> user, "PASSWORD" -> password, "DATABASE NAME" -> dbname, "PORT" -> port; entries
// whose name is a libpq keyword pass through; others ("DEFAULT COMPANY", "LANGDRIVER", ...) are left
// to the module. The password is never part of any message the layer produces.
class Database {
public:
    using AfterConnect = std::function<void(Database&)>;

    explicit Database(const QString& alias = QStringLiteral("Data_Base"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The database registered under the alias (case-insensitive); DatabaseError when none.
    static Database& byAlias(const QString& alias);
    static Database* findByAlias(const QString& alias);

    const QString& alias() const { return alias_; }

    // --- host connection
    // Adopts the host's open connection (closing an own one first). Runs no after-connect handler.
    void attach(PGconn* hostConnection);
    void detach();
    bool isAttached() const { return attached_; }

    // --- parameters
    QStringList params() const { return params_; }
    // Replaceable only while no host connection is attached (DatabaseError otherwise).
    void setParams(const QStringList& params);
    // Value of the entry NAME (case-insensitive); empty when absent.
    QString paramValue(const QString& name) const;
    bool hasParam(const QString& name) const;
    // The list as it may be shown or logged: PASSWORD values masked.
    QStringList maskedParams() const;

    void setAfterConnect(AfterConnect handler) { afterConnect_ = std::move(handler); }
    // Attached: once the host's connection is lost (a server restart, a failover), the next statement
    // logs in again on the same connection object, so the host's handle stays good, and runs this
    // handler to restore what the session had.
    void setAfterReset(AfterConnect handler) { afterReset_ = std::move(handler); }

    // --- connection
    bool isConnected() const;
    // The connection in use, without opening one (null when none).
    PGconn* currentConnection() const { return conn_; }
    // The open connection; opens an own one when none (and runs the after-connect handler), and logs in
    // again on a lost host connection (and runs the after-reset handler).
    PGconn* connection();
    // Counts the logins: a statement of an earlier one ran on a session that is gone.
    unsigned sessionNumber() const { return sessionNumber_; }
    // Own connection: closed. Attached: only detached, the host's connection stays open.
    void close();
    // Closes every result that is open on this database.
    void closeDataSets();

    // Notices (RAISE NOTICE, warnings) received on this database's own connection since the last
    // call. A host connection keeps the host's own notice handling.
    QStringList takeNotices();

    // Runs one statement without parameters or result (used for transaction control).
    void execute(const QString& sql);

    // --- read-only work
    // The router that may send read-only work elsewhere (not owned; null: everything runs here).
    void setReadRouter(ReadRouter* router) { readRouter_ = router; }
    // The connection for a statement that declared itself read-only work: the router's choice, or this
    // session's. Everything else runs on connection().
    PGconn* connectionForRead();
    void readFailedOn(PGconn* connection);
    // Whether a transaction is open on this session (no read of it may run elsewhere then).
    bool inTransaction() const;
    // This session may have committed a change: a read elsewhere must first see it.
    void noteCommit() { commitUnseen_ = true; }
    bool takeCommitUnseen() { return std::exchange(commitUnseen_, false); }

    // --- for the layer: lost-connection handling and busy guard
    // Raises the error of a failed result; drops an own connection that turned bad.
    [[noreturn]] void raiseResultError(const PGresult* result);
    [[noreturn]] void raiseConnectionError(const QString& context);
    void checkConnectionAfterFailure();
    bool isBusy() const { return busy_; }
    // Leaving the busy state runs, in order, what was put off while the statement ran.
    void setBusy(bool busy);
    // Runs `action` now when no statement is running, else as soon as the running one ends. Events that
    // arrive while a statement waits (a window's activation, say) must not start another one on the
    // session. `action` must not throw.
    void whenIdle(std::function<void()> action);
    void registerOpenQuery(OpenOnDatabase* query) { openQueries_.insert(query); }
    void unregisterOpenQuery(OpenOnDatabase* query) { openQueries_.erase(query); }

private:
    void openOwnConnection();
    void resetHostConnection();
    void dropOwnConnection();
    void prepareSession(PGconn* conn);
    static void noticeReceiver(void* arg, const PGresult* result);

    QString alias_;
    QStringList params_;
    AfterConnect afterConnect_;
    AfterConnect afterReset_;
    PGconn* conn_ = nullptr;
    unsigned sessionNumber_ = 0;
    bool attached_ = false;
    bool busy_ = false;
    std::vector<std::function<void()>> whenIdle_;
    QStringList notices_;
    std::set<OpenOnDatabase*> openQueries_;
    ReadRouter* readRouter_ = nullptr;
    bool commitUnseen_ = false;
};

// Whether a parameter name is a secret: PASSWORD or a keyword libpq treats as one (sslpassword, ...).
bool isSecretKeyword(const QString& name);
// The parameter list without its secrets: secret entries dropped, and a conninfo or URI given as
// "SERVER NAME" rewritten without its secret keywords. Secrets never travel through the session table
// or stay in the module's list; libpq finds them in its password file or environment instead.
QStringList withoutSecrets(const QStringList& params);

// RAII transaction scope: BEGIN now, COMMIT on commit(), ROLLBACK when left without commit.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    Database& database_;
    unsigned session_ = 0; // the login the transaction began on
    bool open_ = true;
};

} // namespace qalta::db
