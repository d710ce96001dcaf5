/*
 * Opens and keeps one libpq connection for the host and writes the rows that describe it to the
 * module. The constructor and reconnectIfLost both end in startSession, since a new server session
 * starts without the encoding and company set before. writeSessionParams then stores the settings
 * as rows, with connection texts passed through withoutSecrets first. A failure to connect or to
 * run a statement leaves as std::runtime_error with libpq's message.
 */
#include "host/HostSession.h"

#include <QByteArray>
#include <QStringList>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

QString quoted(const char* value) {
    QString v = QString::fromUtf8(value);
    // Backslashes are doubled first; the other way round, the backslash put before a quote would
    // be doubled too. The value a'b\c becomes 'a\'b\\c', the form libpq reads in a conninfo.
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

void execParams(PGconn* conn, const char* sql, const std::vector<QByteArray>& values) {
    // Holds pointers into values, so values must stay unchanged until the statement has run.
    std::vector<const char*> raw;
    raw.reserve(values.size());
    for (const auto& v : values)
        raw.push_back(v.constData());
    PGresult* r =
        PQexecParams(conn, sql, static_cast<int>(raw.size()), nullptr, raw.data(), nullptr, nullptr, 0);
    // A statement that returns rows gives PGRES_TUPLES_OK and so counts as a failure here. The
    // error text is copied before PQclear because it belongs to the result.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const std::string error = PQresultErrorMessage(r);
    PQclear(r);
    if (!ok)
        throw std::runtime_error(error);
}

// Takes ownership of options and frees them; a null list gives an empty text. Unset and empty
// values are left out too.
QString withoutSecrets(PQconninfoOption* options) {
    QStringList parts;
    for (PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o) {
        const QByteArray keyword(o->keyword);
        // '*' marks libpq's secrets (password, sslpassword, ...), 'D' its debug options.
        if (o->val == nullptr || *o->val == '\0' || keyword == "password" || o->dispchar[0] == '*' ||
            o->dispchar[0] == 'D')
            continue;
        parts << QString::fromLatin1(keyword) + QLatin1Char('=') + quoted(o->val);
    }
    PQconninfoFree(options);
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString conninfoWithoutSecrets(PGconn* conn) {
    return withoutSecrets(PQconninfo(conn));
}

QString conninfoWithoutSecrets(const QString& conninfo) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    // libpq allocates the message when parsing fails; PQfreemem accepts the null left otherwise.
    PQfreemem(error);
    return options == nullptr ? QString() : withoutSecrets(options);
}

HostSession::HostSession(const HostSettings& settings) : settings_(settings) {
    conn_.reset(PQconnectdb(settings.conninfo.toUtf8().constData()));
    if (PQstatus(conn_.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(conn_.get()));
    startSession();
}

void HostSession::startSession() const {
    PQsetClientEncoding(conn_.get(), "UTF8");
    // The user works in the default company from the start, as after the host's own login.
    execParams(conn_.get(), "call pkg_qalta.set_empresa($1)", {QByteArray::number(settings_.defaultCompany)});
}

bool HostSession::reconnectIfLost() {
    // A terminated session shows only when used: a trivial statement finds out. A server that died while
    // the session was idle (an immediate shutdown, a failover) fails it and still reads as connected.
    if (PQstatus(conn_.get()) == CONNECTION_OK) {
        PGresult* probe = PQexec(conn_.get(), "select 1");
        const bool answered = PQresultStatus(probe) == PGRES_TUPLES_OK;
        PQclear(probe);
        if (answered)
            return false;
    }
    // PQreset reopens on the same PGconn, so pointers already given out by connection() stay
    // valid.
    PQreset(conn_.get());
    if (PQstatus(conn_.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(conn_.get()));
    startSession();
    return true;
}

void HostSession::writeSessionParams() const {
    std::vector<std::pair<QString, QString>> params = {
        {QStringLiteral("SERVER NAME"), conninfoWithoutSecrets(conn_.get())},
        {QStringLiteral("USER NAME"), QString::fromUtf8(PQuser(conn_.get()))},
        {QStringLiteral("LANGUAGE"), QString::number(settings_.language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(settings_.defaultCompany)},
    };
    // Only a host that names a read server says so.
    if (!settings_.readConninfo.isEmpty())
        params.emplace_back(QStringLiteral("READ SERVER NAME"),
                            conninfoWithoutSecrets(settings_.readConninfo));
    // Numbers the rows from 1 in list order: SERVER NAME gets 1, DEFAULT COMPANY 4, and READ
    // SERVER NAME 5 when present.
    int order = 0;
    for (const auto& [name, value] : params) {
        execParams(conn_.get(),
                   "insert into qalta.qalta_session (name, c_value, n_value) values ($1, $2, $3)",
                   {(QStringLiteral("*BDE*") + name).toUtf8(), value.toUtf8(), QByteArray::number(++order)});
    }
}
