#pragma once

#include "db/Database.h"
#include "db/Field.h"
#include "db/RecordSet.h"

#include <QByteArray>
#include <QEventLoop>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <libpq-fe.h>
#include <map>

namespace qalta::db {

class Database;

// A named parameter's value with its type; an unset parameter makes the statement fail.
class Param {
public:
    explicit Param(QString name = {}) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    FieldType type() const { return type_; }
    bool isBound() const { return bound_; }
    bool isNull() const { return bound_ && value_.isNull(); }
    const QVariant& value() const { return value_; }

    // Floats bind as numeric, integers as bigint, dates as date, date-times as timestamp,
    // booleans as boolean, bytes as bytea; text binds untyped so the server takes the type the
    // statement needs (as a code compared with a number column); an empty text binds null, as it
    // did on the original server.
    void setFloat(double value);
    void setInteger(qint64 value);
    void setString(const QString& value);
    void setDate(const QDate& value);
    void setDateTime(const QDateTime& value);
    void setBool(bool value);
    void setBytes(const QByteArray& value);
    void setNull(FieldType type);
    // Type taken from the variant (double/float -> Float, integers -> Integer, QDate, QDateTime,
    // bool, QByteArray -> Blob, anything else -> String; a null variant -> null of the current type).
    void setValue(const QVariant& value);
    void clear(); // unbound again

private:
    void bind(FieldType type, QVariant value);

    QString name_;
    FieldType type_ = FieldType::String;
    QVariant value_;
    bool bound_ = false;
};

// A statement on a database alias with named parameters; open() fetches the whole result into
// memory as a read-only record set.
class Query : public RecordSet, public OpenOnDatabase {
    Q_OBJECT
public:
    using WaitHook = std::function<void()>;
    static constexpr int kWaitIntervalMs = 10;

    explicit Query(const QString& alias = QStringLiteral("Data_Base"), QObject* parent = nullptr);
    ~Query() override;

    const QString& databaseAlias() const { return alias_; }
    void setDatabaseAlias(const QString& alias);
    Database& database() const;

    // --- statement text, one entry per line. Editing the lines closes an open result and keeps
    // parameter values by name (the text is parsed again on next use).
    QStringList& sql();
    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines);
    QString text() const; // lines joined by "\n"

    // --- parameters (names case-insensitive)
    Param& param(const QString& name); // DatabaseError when the text has no such parameter
    Param* findParam(const QString& name);
    QStringList paramNames();
    int paramCount();

    // False as soon as the text was edited (the result no longer belongs to it).
    bool isActive() const override;

    // --- read-only work
    // A statement that only reads and needs no change of this session's open transaction declares
    // itself so: the database then decides where it runs (a read server, when one is set; see
    // Database::connectionForRead). Nothing else changes for the caller.
    void setReadOnlyWork(bool readOnly) { readOnlyWork_ = readOnly; }
    bool isReadOnlyWork() const { return readOnlyWork_; }

    // --- running
    // Runs the statement and fetches its rows (afterOpen, afterScroll); nothing when already open,
    // so new parameter values need close() first.
    void open();
    void close();     // afterClose
    qint64 execSQL(); // runs a statement that returns no rows; rows affected
    int rowsAffected() const { return rowsAffected_; }

    // Long statements: when set, open()/execSQL() send the statement asynchronously and wait on
    // the socket while Qt events of `flags` are processed (paint events keep flowing) and `hook`
    // is called about every `intervalMs` (often, so that a click on a cancel button that the hook
    // lets through ends the statement at once); cancel() (from such an event or the hook) stops it and
    // the statement raises QueryCancelled. An exception from the hook or an event ends the statement
    // too. The query must outlive its wait (windows closing meanwhile use deleteLater).
    void setCancellable(bool cancellable,
                        QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents);
    bool isCancellable() const { return cancellable_; }
    void setWaitHook(WaitHook hook, int intervalMs = kWaitIntervalMs);
    void openCancellable(); // open() with cancellable on for this run
    bool isRunning() const { return running_; }
    void cancel(); // asks the server to cancel the running statement

    // Called by Database::closeDataSets.
    void closeFromDatabase() override { close(); }

private:
    struct Prepared;
    void syncText();
    Prepared prepare();
    void run(bool wantRows);
    // The statement's result on `conn` (a parameter the server could not type is sent again as text);
    // null when the connection failed, with what failed in `failedStep`.
    PGresult* execute(Database& db, PGconn* conn, Prepared& prepared, QString& failedStep);
    PGresult* runBlocking(PGconn* conn, const Prepared& prepared, QString& failedStep);
    PGresult* runWaiting(Database& db, PGconn* conn, const Prepared& prepared, QString& failedStep);
    bool wasCancelled(const PGresult* result) const;
    void loadResult(const PGresult* result);
    void abandon(PGconn* conn);

    QString alias_;
    QStringList sql_;
    QStringList parsedLines_;
    bool parsed_ = false;
    QString statement_;               // with $n
    QStringList paramOrder_;          // names as parsed, $1 first
    std::map<QString, Param> params_; // upper-cased name -> value (survives text changes)
    Database* openOn_ = nullptr;
    int rowsAffected_ = 0;
    bool readOnlyWork_ = false;
    bool cancellable_ = false;
    QEventLoop::ProcessEventsFlags waitFlags_ = QEventLoop::ExcludeUserInputEvents;
    WaitHook waitHook_;
    int waitIntervalMs_ = kWaitIntervalMs;
    bool running_ = false;
    bool cancelRequested_ = false;
    PGconn* runningOn_ = nullptr;
};

} // namespace qalta::db
