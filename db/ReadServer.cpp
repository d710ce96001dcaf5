#include "db/ReadServer.h"

#include "db/DatabaseError.h"
#include "db/Query.h"

#include <thread>

namespace qalta::db {
namespace {

constexpr std::chrono::milliseconds kProbeInterval{2};

// Where the session's WAL stands: every commit it has made lies at or before it.
const QStringList kSessionPositionSql = {
    QStringLiteral("select case when pg_is_in_recovery() then pg_last_wal_replay_lsn()"),
    QStringLiteral("            else pg_current_wal_lsn() end::text posicao"),
};

// Whether the server still replays a primary, whether it has replayed the position, and how far its
// replay is behind what it has received (0 when it has replayed all of it).
const QStringList kReplaySql = {
    QStringLiteral("select pg_is_in_recovery() em_recuperacao,"),
    QStringLiteral("       coalesce(pg_last_wal_replay_lsn() >= cast(:posicao as pg_lsn), false) replicado,"),
    QStringLiteral(
        "       case when pg_last_wal_receive_lsn() is not distinct from pg_last_wal_replay_lsn()"),
    QStringLiteral("            then 0"),
    QStringLiteral("            else coalesce(extract(epoch from clock_timestamp() -"),
    QStringLiteral("                                  pg_last_xact_replay_timestamp()) * 1000, 0)"),
    QStringLiteral("       end::float8 atraso_ms"),
};

} // namespace

ReadServer::ReadServer(const QString& sessionAlias, QObject* parent)
    : QObject(parent), database_(std::make_unique<Database>(sessionAlias + QStringLiteral("#leitura"))) {}

ReadServer::~ReadServer() = default;

void ReadServer::configure(const QStringList& params, Limits limits) {
    database_->close();
    database_->setParams(params);
    limits_ = limits;
    set_ = !params.isEmpty();
    asideUntil_ = {};
    mustSee_ = QStringLiteral("0/0");
    setState(set_ ? State::InUse : State::Unset);
}

void ReadServer::setAfterConnect(Database::AfterConnect handler) {
    database_->setAfterConnect(std::move(handler));
}

void ReadServer::dropConnection() {
    database_->close();
}

PGconn* ReadServer::connectionForRead(Database& session) {
    if (!set_ || session.inTransaction())
        return nullptr;
    if ((state_ == State::Unavailable || state_ == State::Lagging) && Clock::now() < asideUntil_)
        return nullptr;
    if (!replayedInTime(session))
        return nullptr;
    setState(State::InUse);
    return database_->currentConnection();
}

// Whether the read may run there: the server is a standby in reach, not too far behind, and has
// replayed the session's last commit within the wait bound.
bool ReadServer::replayedInTime(Database& session) {
    mustSee_ = positionToSee(session);
    const Clock::time_point deadline = Clock::now() + limits_.replayWait;
    try {
        for (;;) {
            const Replay replay = probe();
            if (!replay.inRecovery) {
                leaveAside(State::Unavailable); // promoted: the session's server may be this one now
                return false;
            }
            if (replay.lagMs > double(limits_.maxLag.count())) {
                leaveAside(State::Lagging);
                return false;
            }
            if (replay.replayed)
                return true;
            if (Clock::now() >= deadline)
                return false; // this read goes to the session; the next one tries again
            std::this_thread::sleep_for(kProbeInterval);
        }
    } catch (const DatabaseError&) {
        leaveAside(State::Unavailable);
        return false;
    }
}

QString ReadServer::positionToSee(Database& session) {
    if (!session.takeCommitUnseen())
        return mustSee_;
    try {
        Query position(session.alias());
        position.setSql(kSessionPositionSql);
        position.open();
        return position.fieldByName(QStringLiteral("posicao")).asString();
    } catch (...) {
        session.noteCommit(); // still to be seen by the next read
        throw;
    }
}

ReadServer::Replay ReadServer::probe() {
    Query replay(database_->alias());
    replay.setSql(kReplaySql);
    replay.param(QStringLiteral("posicao")).setString(mustSee_);
    replay.open();
    return Replay{replay.fieldByName(QStringLiteral("em_recuperacao")).asBoolean(),
                  replay.fieldByName(QStringLiteral("replicado")).asBoolean(),
                  replay.fieldByName(QStringLiteral("atraso_ms")).asFloat()};
}

void ReadServer::readFailed(PGconn* connection) {
    if (connection == database_->currentConnection() && PQstatus(connection) == CONNECTION_BAD)
        leaveAside(State::Unavailable);
}

void ReadServer::leaveAside(State why) {
    asideUntil_ = Clock::now() + limits_.retryAfter;
    database_->close();
    setState(why);
}

void ReadServer::setState(State state) {
    if (state == state_)
        return;
    state_ = state;
    emit stateChanged();
}

} // namespace qalta::db
