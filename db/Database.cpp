#include "db/Database.h"

#include "db/DatabaseError.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qalta::db {
namespace {

// Never destroyed: a connection owned by the application object may go after this library's
// static objects when the module is unloaded.
std::map<QString, Database*>& registry() {
    static auto* aliases = new std::map<QString, Database*>;
    return *aliases;
}

QString entryName(const QString& entry) {
    return entry.section(u'=', 0, 0).trimmed();
}
QString entryValue(const QString& entry) {
    return entry.section(u'=', 1);
}

const std::set<std::string>& libpqKeywords() {
    static const std::set<std::string> keywords = [] {
        std::set<std::string> names;
        PQconninfoOption* options = PQconndefaults();
        for (PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o)
            names.insert(o->keyword);
        PQconninfoFree(options);
        return names;
    }();
    return keywords;
}

// The keywords libpq itself treats as secrets (shown as '*': password, sslpassword, ...).
const std::set<std::string>& secretKeywords() {
    static const std::set<std::string> keywords = [] {
        std::set<std::string> names;
        PQconninfoOption* options = PQconndefaults();
        for (PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o)
            if (o->dispchar != nullptr && o->dispchar[0] == '*')
                names.insert(o->keyword);
        PQconninfoFree(options);
        return names;
    }();
    return keywords;
}

// "SERVER NAME" and "READ SERVER NAME": a server, possibly as a conninfo that holds a secret.
bool isServerEntry(const QString& entry) {
    const QString name = entryName(entry);
    return name.compare(QLatin1String("SERVER NAME"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("READ SERVER NAME"), Qt::CaseInsensitive) == 0;
}

bool isSecretEntry(const QString& entry) {
    return isSecretKeyword(entryName(entry));
}

QString quotedConninfoValue(const char* value) {
    QString text = QString::fromUtf8(value);
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// A conninfo string or URI given as the server: rewritten as keyword='value' pairs without the secret
// ones. Any other text (host[:port][/dbname], a socket folder) holds no secret and stays as it is.
QString serverWithoutSecrets(const QString& value) {
    const bool conninfo = value.contains(u'=') || value.startsWith(QLatin1String("postgres://")) ||
                          value.startsWith(QLatin1String("postgresql://"));
    if (!conninfo)
        return value;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(value.toUtf8().constData(), &error);
    if (options == nullptr) {
        PQfreemem(error);
        return QString(); // unreadable: nothing of it is kept, a secret included
    }
    QStringList kept;
    for (PQconninfoOption* o = options; o->keyword != nullptr; ++o)
        if (o->val != nullptr && secretKeywords().count(o->keyword) == 0)
            kept << QString::fromLatin1(o->keyword) + QLatin1Char('=') + quotedConninfoValue(o->val);
    PQconninfoFree(options);
    return kept.join(QLatin1Char(' '));
}

// libpq's own texts may already begin with the severity ("FATAL:  terminating connection ..."), which
// the error adds once more.
QString withoutSeverity(QString text) {
    for (const char* severity : {"FATAL:", "ERROR:", "PANIC:"})
        if (text.startsWith(QLatin1String(severity)))
            return text.mid(qsizetype(std::strlen(severity))).trimmed();
    return text;
}

// Why a login failed, from libpq's report of it ("connection to server on socket ... failed: FATAL:  role
// \"x\" does not exist"): the server's own words after the last severity, with their DETAIL and HINT
// lines; libpq's whole text when no server answered (nothing listens there, no such host).
QString loginFailureReason(const QString& report) {
    const qsizetype at = report.lastIndexOf(QLatin1String("FATAL:"));
    if (at < 0)
        return report;
    return report.mid(at + qsizetype(std::strlen("FATAL:"))).trimmed();
}

// Keyword/value pairs for PQconnectdbParams, built from the NAME=VALUE parameter list.
class ConnectionSettings {
public:
    explicit ConnectionSettings(const QStringList& params) {
        for (const QString& entry : params)
            take(entryName(entry).toUpper(), entryValue(entry));
        // The layer reads dates and text in these forms, whatever the server's defaults.
        add("client_encoding", "UTF8");
        add("options", "-c DateStyle=ISO,DMY");
        add("fallback_application_name", "qalta_compras");
    }

    PGconn* connect() const {
        std::vector<const char*> keys;
        std::vector<const char*> values;
        for (const auto& [key, value] : pairs_) {
            keys.push_back(key.c_str());
            values.push_back(value.c_str());
        }
        keys.push_back(nullptr);
        values.push_back(nullptr);
        return PQconnectdbParams(keys.data(), values.data(), 1);
    }

private:
    void add(const std::string& key, const QString& value) { pairs_.emplace_back(key, value.toStdString()); }
    void add(const char* key, const char* value) { pairs_.emplace_back(key, value); }

    void take(const QString& name, const QString& value) {
        if (name == QLatin1String("SERVER NAME"))
            server(value.trimmed());
        else if (name == QLatin1String("USER NAME"))
            add("user", value);
        else if (name == QLatin1String("PASSWORD"))
            add("password", value);
        else if (name == QLatin1String("DATABASE NAME"))
            add("dbname", value);
        else if (libpqKeywords().count(name.toLower().toStdString()) != 0)
            add(name.toLower().toStdString(), value);
    }

    // A conninfo string or URI (expanded by libpq as the first dbname), a socket directory, or
    // host[:port][/dbname].
    void server(const QString& value) {
        if (value.isEmpty())
            return;
        if (value.contains(u'=') || value.startsWith(QLatin1String("postgres://")) ||
            value.startsWith(QLatin1String("postgresql://"))) {
            pairs_.insert(pairs_.begin(), {"dbname", value.toStdString()});
            return;
        }
        if (value.startsWith(u'/')) {
            add("host", value);
            return;
        }
        const QString hostPort = value.section(u'/', 0, 0);
        const QString dbname = value.section(u'/', 1);
        add("host", hostPort.section(u':', 0, 0));
        if (hostPort.contains(u':'))
            add("port", hostPort.section(u':', 1));
        if (!dbname.isEmpty())
            add("dbname", dbname);
    }

    std::vector<std::pair<std::string, std::string>> pairs_;
};

QString resultField(const PGresult* result, int code) {
    const char* text = result == nullptr ? nullptr : PQresultErrorField(result, code);
    return text == nullptr ? QString() : QString::fromUtf8(text);
}

void requireIdle(const Database& db, const char* action) {
    if (db.isBusy())
        throw DatabaseError(QStringLiteral("Não é possível %1: há uma instrução em execução na conexão %2")
                                .arg(QString::fromUtf8(action), db.alias()));
}

// Whether the connection is gone. A server that died while the connection was idle (an immediate
// shutdown, a failover) leaves it reading as good after the first failure: one more use finds it out.
bool connectionLost(PGconn* conn) {
    if (conn == nullptr)
        return false;
    if (PQstatus(conn) == CONNECTION_OK)
        PQclear(PQexec(conn, ""));
    return PQstatus(conn) == CONNECTION_BAD;
}

} // namespace

Database::Database(const QString& alias) : alias_(alias) {
    auto& aliases = registry();
    const QString key = alias.toUpper();
    if (aliases.count(key) != 0)
        throw DatabaseError(QStringLiteral("O apelido de banco de dados '%1' já está em uso").arg(alias));
    aliases[key] = this;
}

Database::~Database() {
    const std::set<OpenOnDatabase*> open = openQueries_;
    for (OpenOnDatabase* q : open)
        q->closeFromDatabase();
    if (attached_)
        conn_ = nullptr; // the host's connection is the host's to close
    else
        dropOwnConnection();
    registry().erase(alias_.toUpper());
}

void Database::setBusy(bool busy) {
    busy_ = busy;
    // Each action may run statements of its own (which set and clear the state again) or put off
    // further actions: take the list first.
    while (!busy_ && !whenIdle_.empty()) {
        std::vector<std::function<void()>> pending;
        pending.swap(whenIdle_);
        for (auto& action : pending)
            action();
    }
}

void Database::whenIdle(std::function<void()> action) {
    if (busy_)
        whenIdle_.push_back(std::move(action));
    else
        action();
}

Database* Database::findByAlias(const QString& alias) {
    auto& aliases = registry();
    const auto it = aliases.find(alias.toUpper());
    return it == aliases.end() ? nullptr : it->second;
}

Database& Database::byAlias(const QString& alias) {
    if (Database* db = findByAlias(alias))
        return *db;
    throw DatabaseError(QStringLiteral("Apelido de banco de dados desconhecido: %1").arg(alias));
}

// --- host connection

void Database::attach(PGconn* hostConnection) {
    if (hostConnection == nullptr)
        throw DatabaseError(QStringLiteral("Conexão do hospedeiro inválida"));
    requireIdle(*this, "anexar a conexão");
    if (!attached_)
        dropOwnConnection();
    conn_ = hostConnection;
    attached_ = true;
    ++sessionNumber_;
    prepareSession(conn_);
}

void Database::detach() {
    if (!attached_)
        return;
    requireIdle(*this, "desanexar a conexão");
    conn_ = nullptr;
    attached_ = false;
}

// --- parameters

void Database::setParams(const QStringList& params) {
    if (attached_)
        throw DatabaseError(
            QStringLiteral("Os parâmetros da conexão %1 não podem mudar enquanto ela está anexada")
                .arg(alias_));
    params_ = params;
}

bool Database::hasParam(const QString& name) const {
    for (const QString& entry : params_)
        if (entryName(entry).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Database::paramValue(const QString& name) const {
    for (const QString& entry : params_)
        if (entryName(entry).compare(name, Qt::CaseInsensitive) == 0)
            return entryValue(entry);
    return QString();
}

QStringList Database::maskedParams() const {
    QStringList masked;
    for (const QString& entry : params_) {
        if (isSecretEntry(entry))
            masked.append(entryName(entry) + QStringLiteral("=****"));
        else if (isServerEntry(entry))
            masked.append(entryName(entry) + QLatin1Char('=') + serverWithoutSecrets(entryValue(entry)));
        else
            masked.append(entry);
    }
    return masked;
}

bool isSecretKeyword(const QString& name) {
    const QString keyword = name.trimmed().toLower();
    return keyword == QLatin1String("password") || secretKeywords().count(keyword.toStdString()) != 0;
}

QStringList withoutSecrets(const QStringList& params) {
    QStringList kept;
    for (const QString& entry : params) {
        if (isSecretEntry(entry))
            continue;
        if (isServerEntry(entry))
            kept.append(entryName(entry) + QLatin1Char('=') + serverWithoutSecrets(entryValue(entry)));
        else
            kept.append(entry);
    }
    return kept;
}

// --- connection

bool Database::isConnected() const {
    return conn_ != nullptr && PQstatus(conn_) == CONNECTION_OK;
}

PGconn* Database::connection() {
    if (conn_ == nullptr)
        openOwnConnection();
    else if (attached_ && PQstatus(conn_) == CONNECTION_BAD)
        resetHostConnection();
    return conn_;
}

void Database::openOwnConnection() {
    PGconn* conn = ConnectionSettings(params_).connect();
    if (conn == nullptr)
        throw DatabaseError(QStringLiteral("Sem memória para abrir a conexão %1").arg(alias_),
                            QStringLiteral("08001"));
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw LoginFailed(
            DatabaseError::Parts{QStringLiteral("FATAL"), QStringLiteral("08001"), message, {}, {}},
            loginFailureReason(message));
    }
    PQsetNoticeReceiver(conn, &Database::noticeReceiver, this);
    conn_ = conn;
    attached_ = false;
    ++sessionNumber_;
    prepareSession(conn_);
    // A failing handler leaves the connection open, as the original engine did.
    if (afterConnect_)
        afterConnect_(*this);
}

// The host's connection object is the host's: it is reset in place (to whichever server its conninfo finds
// taking writes now), never replaced.
void Database::resetHostConnection() {
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
        raiseConnectionError(QStringLiteral("reconectar"));
    ++sessionNumber_;
    prepareSession(conn_);
    if (afterReset_)
        afterReset_(*this);
}

void Database::prepareSession(PGconn* conn) {
    const char* encoding = pg_encoding_to_char(PQclientEncoding(conn));
    if (QByteArray(encoding) != "UTF8" && PQsetClientEncoding(conn, "UTF8") != 0)
        raiseConnectionError(QStringLiteral("client_encoding"));
    const char* dateStyle = PQparameterStatus(conn, "DateStyle");
    if (dateStyle == nullptr || !QByteArray(dateStyle).startsWith("ISO"))
        execute(QStringLiteral("SET DateStyle TO ISO, DMY"));
}

void Database::dropOwnConnection() {
    if (conn_ != nullptr && !attached_)
        PQfinish(conn_);
    conn_ = nullptr;
}

void Database::close() {
    requireIdle(*this, "fechar a conexão");
    closeDataSets();
    if (attached_) {
        detach();
        return;
    }
    dropOwnConnection();
}

void Database::closeDataSets() {
    const std::set<OpenOnDatabase*> open = openQueries_;
    for (OpenOnDatabase* q : open)
        q->closeFromDatabase();
}

QStringList Database::takeNotices() {
    QStringList taken;
    taken.swap(notices_);
    return taken;
}

void Database::noticeReceiver(void* arg, const PGresult* result) {
    auto* db = static_cast<Database*>(arg);
    db->notices_.append(QString::fromUtf8(PQresultErrorMessage(result)).trimmed());
}

void Database::execute(const QString& sql) {
    requireIdle(*this, "executar");
    PGconn* conn = connection();
    PGresult* result = PQexec(conn, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        PQclear(result);
        return;
    }
    struct Clear {
        PGresult* r;
        ~Clear() { PQclear(r); }
    } clear{result};
    raiseResultError(result);
}

// --- read-only work

PGconn* Database::connectionForRead() {
    if (readRouter_ != nullptr)
        if (PGconn* elsewhere = readRouter_->connectionForRead(*this))
            return elsewhere;
    return connection();
}

void Database::readFailedOn(PGconn* connection) {
    if (readRouter_ != nullptr && connection != conn_)
        readRouter_->readFailed(connection);
}

bool Database::inTransaction() const {
    return conn_ != nullptr && PQtransactionStatus(conn_) != PQTRANS_IDLE;
}

// --- failures

void Database::checkConnectionAfterFailure() {
    if (conn_ != nullptr && PQstatus(conn_) == CONNECTION_BAD && !attached_)
        dropOwnConnection(); // the next statement logs in again
}

void Database::raiseResultError(const PGresult* result) {
    DatabaseError::Parts parts{resultField(result, PG_DIAG_SEVERITY), resultField(result, PG_DIAG_SQLSTATE),
                               resultField(result, PG_DIAG_MESSAGE_PRIMARY),
                               resultField(result, PG_DIAG_MESSAGE_DETAIL),
                               resultField(result, PG_DIAG_MESSAGE_HINT)};
    // A failure the server did not report (no SQLSTATE) is libpq's own: the connection may be gone.
    const bool lost = parts.sqlState.isEmpty() ? connectionLost(conn_)
                                               : conn_ != nullptr && PQstatus(conn_) == CONNECTION_BAD;
    if (parts.primary.isEmpty()) {
        const char* text = result != nullptr ? PQresultErrorMessage(result) : "";
        parts.primary = withoutSeverity(
            QString::fromUtf8(*text != '\0' || conn_ == nullptr ? text : PQerrorMessage(conn_)).trimmed());
    }
    if (parts.sqlState.isEmpty() && lost)
        parts.sqlState = QStringLiteral("08006");
    if (parts.severity.isEmpty())
        parts.severity = lost ? QStringLiteral("FATAL") : QStringLiteral("ERROR");
    checkConnectionAfterFailure();
    throw DatabaseError(std::move(parts));
}

void Database::raiseConnectionError(const QString& context) {
    const bool lost = conn_ == nullptr || connectionLost(conn_);
    QString message =
        conn_ != nullptr ? withoutSeverity(QString::fromUtf8(PQerrorMessage(conn_)).trimmed()) : QString();
    if (message.isEmpty())
        message = QStringLiteral("Falha de comunicação com o servidor (%1)").arg(context);
    checkConnectionAfterFailure();
    throw DatabaseError(DatabaseError::Parts{lost ? QStringLiteral("FATAL") : QStringLiteral("ERROR"),
                                             lost ? QStringLiteral("08006") : QString(),
                                             message,
                                             {},
                                             {}});
}

// --- transaction

Transaction::Transaction(Database& database) : database_(database) {
    database_.execute(QStringLiteral("BEGIN"));
    session_ = database_.sessionNumber();
}

Transaction::~Transaction() {
    if (!open_)
        return;
    try {
        rollback();
    } catch (const std::exception&) {
        // A failed rollback means the connection is gone, and the transaction with it.
    }
}

void Transaction::commit() {
    if (!open_)
        return;
    open_ = false;
    if (database_.sessionNumber() != session_ || !database_.isConnected())
        throw DatabaseError(QStringLiteral("A conexão foi perdida; a transação não foi confirmada"),
                            QStringLiteral("08006"));
    database_.execute(QStringLiteral("COMMIT"));
    database_.noteCommit();
}

void Transaction::rollback() {
    if (!open_)
        return;
    open_ = false;
    // A session that is gone took the transaction with it; do not log in again just to roll back.
    if (database_.sessionNumber() != session_ || !database_.isConnected())
        return;
    database_.execute(QStringLiteral("ROLLBACK"));
}

} // namespace qalta::db
