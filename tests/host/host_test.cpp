// The host program as a user starts it.
#include "host/HostSession.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

using qalta::test::TestDatabase;

namespace {

struct HostRun {
    int exitCode;
    QString errors;
    QString output;
};

HostRun runHost(const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(QALTA_HOST_PATH), arguments);
    EXPECT_TRUE(host.waitForFinished(60000));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << host.readAllStandardError().toStdString();
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardError()),
            QString::fromUtf8(host.readAllStandardOutput())};
}

// A terminal with no display at all: no X or Wayland server, no platform chosen.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// --help and --version answer as command-line programs do, whatever else is on the line, without a
// display or a database.
TEST(Host, HelpAndVersionPrintWithoutADisplay) {
    const struct {
        QStringList arguments;
        QString printed;
    } cases[] = {
        {{QStringLiteral("--help")}, QStringLiteral("--print-windows")},
        {{QStringLiteral("--version")}, QStringLiteral("qalta-host " QALTA_VERSION "\n")},
        {{QStringLiteral("--database"), QStringLiteral("host=/nonexistent dbname=x"), QStringLiteral("-h")},
         QStringLiteral("--database <conninfo>")},
    };
    for (const auto& c : cases) {
        const HostRun run = runHost(c.arguments, withoutDisplay());
        EXPECT_EQ(run.exitCode, 0) << c.arguments.join(u' ').toStdString() << ": "
                                   << run.errors.toStdString();
        EXPECT_TRUE(run.output.contains(c.printed)) << run.output.toStdString();
    }
}

TEST(Host, ConnectionFailureIsAClearMessageNotACrash) {
    const HostRun run = runHost({QStringLiteral("--database"), QStringLiteral("host=/nonexistent dbname=x")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("Não foi possível conectar ao banco de dados")))
        << run.errors.toStdString();
}

TEST(Host, OpensTheModelessConsoleAndLeavesCleanly) {
    TestDatabase database("host");
    const HostRun run = runHost({QStringLiteral("--database"), QString::fromStdString(database.conninfo()),
                                 QStringLiteral("--open"), QStringLiteral("modeless"),
                                 QStringLiteral("--quit-after"), QStringLiteral("1500")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // DBSync consumed the rows that the host wrote.
    EXPECT_EQ(database.scalar("select count(*) from qalta.qalta_session"), "0");
}

// A secret in the host's connection string (here sslpassword, which libpq keeps but a socket connection
// never uses) is never written to the session table the module reads.
TEST(Host, SecretsOfTheConnectionAreNeverWrittenForTheModule) {
    TestDatabase database("host_secret");
    database.exec("CREATE TABLE public.host_seen (name text, c_value text);"
                  "CREATE FUNCTION public.host_keep() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$"
                  " BEGIN INSERT INTO public.host_seen VALUES (NEW.name, NEW.c_value); RETURN NEW; END $$;"
                  "CREATE TRIGGER host_keep AFTER INSERT ON qalta.qalta_session"
                  " FOR EACH ROW EXECUTE FUNCTION public.host_keep()");
    const HostRun run =
        runHost({QStringLiteral("--database"),
                 QString::fromStdString(database.conninfo()) + QStringLiteral(" sslpassword=t0p-s3cret"),
                 QStringLiteral("--open"), QStringLiteral("modeless"), QStringLiteral("--quit-after"),
                 QStringLiteral("1500")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_NE(database.scalar("select count(*) from public.host_seen"), "0");
    EXPECT_EQ(database.scalar("select count(*) from public.host_seen where c_value like '%t0p-s3cret%'"),
              "0");
    EXPECT_FALSE(run.errors.contains(QStringLiteral("t0p-s3cret")));
}

// The session the server ended is opened again on the same connection object, in the default company,
// so the module that holds the connection can go on after the host hands it over anew.
TEST(HostSessionTest, ALostSessionIsOpenedAgainInTheDefaultCompany) {
    TestDatabase database("host_reconnect");
    HostSettings settings;
    settings.conninfo = QString::fromStdString(database.conninfo());
    settings.defaultCompany = 2;
    HostSession session(settings);
    PGconn* const conn = session.connection();
    EXPECT_FALSE(session.reconnectIfLost());
    database.exec("select pg_terminate_backend(" + std::to_string(PQbackendPID(conn)) + ")");
    EXPECT_TRUE(session.reconnectIfLost());
    EXPECT_EQ(session.connection(), conn);
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK);
    PGresult* company = PQexec(conn, "select pkg_qalta.get_empresa()");
    ASSERT_EQ(PQresultStatus(company), PGRES_TUPLES_OK) << PQresultErrorMessage(company);
    EXPECT_STREQ(PQgetvalue(company, 0, 0), "2");
    PQclear(company);
    EXPECT_FALSE(conninfoWithoutSecrets(conn).contains(QStringLiteral("password")));
}

} // namespace
