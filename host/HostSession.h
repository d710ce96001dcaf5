#pragma once

#include <QString>
#include <libpq-fe.h>
#include <memory>

// The host's own database session: opened from the settings, then described to the module through the
// session parameter rows (never with a password).
struct HostSettings {
    QString conninfo; // libpq conninfo; empty: the PG* environment decides
    // A hot standby for the module's read-only work (a libpq conninfo); empty: none.
    QString readConninfo;
    int language = 1; // 1 Portuguese, 2 Spanish, 3 English
    int defaultCompany = 1;
    QString modulePath; // empty: libqalta_compras.so beside the host's executable
};

class HostSession {
public:
    // Connects and makes the default company the session's company. Throws std::runtime_error with the
    // server's message when the connection fails.
    explicit HostSession(const HostSettings& settings);
    PGconn* connection() const { return conn_.get(); }
    // Writes the "*BDE*" rows that the module's DBSync reads and consumes.
    void writeSessionParams() const;
    // After the server restarted or ended the session: logs in again on the same connection object and
    // makes the default company the session's company again. True when it had to; std::runtime_error
    // when the server still cannot be reached.
    bool reconnectIfLost();

private:
    void startSession() const;

    struct Finish {
        void operator()(PGconn* c) const { PQfinish(c); }
    };
    std::unique_ptr<PGconn, Finish> conn_;
    HostSettings settings_;
};

// The conninfo of an open connection without its secrets (password, sslpassword, ...).
QString conninfoWithoutSecrets(PGconn* conn);
// A conninfo text without its secrets; empty when libpq cannot read it.
QString conninfoWithoutSecrets(const QString& conninfo);
