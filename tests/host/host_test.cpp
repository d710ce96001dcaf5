// The host program as a user starts it.
#include "support/TestDatabase.h"

#include <QProcess>

#include <gtest/gtest.h>

using qalta::test::TestDatabase;

namespace {

struct HostRun {
    int exitCode;
    QString errors;
};

HostRun runHost(const QStringList& arguments) {
    QProcess host;
    host.start(QStringLiteral(QALTA_HOST_PATH), arguments);
    EXPECT_TRUE(host.waitForFinished(60000));
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardError())};
}

TEST(Host, ConnectionFailureIsAClearMessageNotACrash) {
    const HostRun run = runHost({QStringLiteral("--database"), QStringLiteral("host=/nonexistent dbname=x")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("Não foi possível conectar ao banco de dados"))) << run.errors.toStdString();
}

TEST(Host, OpensTheModelessConsoleAndLeavesCleanly) {
    TestDatabase database("host");
    const HostRun run = runHost({QStringLiteral("--database"), QString::fromStdString(database.conninfo()),
                             QStringLiteral("--open"), QStringLiteral("modeless"), QStringLiteral("--quit-after"),
                             QStringLiteral("1500")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // DBSync consumed the rows that the host wrote.
    EXPECT_EQ(database.scalar("select count(*) from qalta.qalta_session"), "0");
}

} // namespace
