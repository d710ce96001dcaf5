#pragma once

#include "db/Database.h"

#include <QObject>
#include <QStringList>
#include <chrono>
#include <memory>

namespace qalta::db {

// How long a read waits for the read server to replay the session's last commit, how far behind its
// replay may be, and how long it stays aside once left aside.
struct ReadServerLimits {
    std::chrono::milliseconds replayWait{200};
    std::chrono::milliseconds maxLag{10000};
    std::chrono::milliseconds retryAfter{15000};
};

// A hot standby that takes a session's read-only work (statements that declare themselves so, see
// Query::setReadOnlyWork). It decides, for each such statement, whether it runs there or on the
// session:
// - on the session while the session has a transaction open (a save reads what it is writing);
// - after the session committed, only once the standby has replayed that commit, waited for at most
//   Limits::replayWait; past it, that read runs on the session (read your own writes);
// - on the session while the standby is out of reach, no longer a standby (promoted), or behind by more
//   than Limits::maxLag: it is then left aside for Limits::retryAfter, and state() says why.
// Its connection is its own, opened from its parameter list on first use; the after-connect handler
// makes it the session's twin (role, settings, current company).
class ReadServer : public QObject, public ReadRouter {
    Q_OBJECT
public:
    enum class State {
        Unset,       // no read server: everything runs on the session
        InUse,       // read-only work runs there
        Unavailable, // out of reach or promoted: left aside for a while
        Lagging,     // its replay is too far behind: left aside for a while
    };
    using Limits = ReadServerLimits;

    // `sessionAlias`: the alias of the session it serves; its own connection is registered under that
    // alias followed by "#leitura".
    explicit ReadServer(const QString& sessionAlias, QObject* parent = nullptr);
    ~ReadServer() override;

    // The parameter list of the read server's connection (as Database's); empty: unset.
    void configure(const QStringList& params, Limits limits = {});
    bool isSet() const { return set_; }
    State state() const { return state_; }
    const Limits& limits() const { return limits_; }
    void setAfterConnect(Database::AfterConnect handler);
    // The read server's own connection (for its after-connect handler, and the tests).
    Database& database() const { return *database_; }
    // Logs in again on the next read: the session's settings that it copies have changed.
    void dropConnection();

    PGconn* connectionForRead(Database& session) override;
    void readFailed(PGconn* connection) override;

signals:
    void stateChanged();

private:
    using Clock = std::chrono::steady_clock;
    struct Replay {
        bool inRecovery = false;
        bool replayed = false;
        double lagMs = 0;
    };

    bool replayedInTime(Database& session);
    Replay probe();
    QString positionToSee(Database& session);
    void leaveAside(State why);
    void setState(State state);

    std::unique_ptr<Database> database_;
    Limits limits_;
    bool set_ = false;
    State state_ = State::Unset;
    Clock::time_point asideUntil_{};
    QString mustSee_ = QStringLiteral("0/0"); // WAL position of the session's last commit seen to
};

} // namespace qalta::db
