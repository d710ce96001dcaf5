#include "db/Database.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/ReadServer.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace qalta::db;
using qalta::test::TestDatabase;

namespace {

// The database of this test program, created once (copying the template is slow).
TestDatabase& testDatabase() {
    static TestDatabase db("dblayer");
    return db;
}

QString conninfo() {
    return QString::fromStdString(testDatabase().conninfo());
}

// An own connection on "Data_Base" to the test database, counting its logins.
class DatabaseFixture : public ::testing::Test {
protected:
    DatabaseFixture() {
        database.setParams({"SERVER NAME=" + conninfo(), "DEFAULT COMPANY=1", "LANGDRIVER=BLLT1PT0"});
        database.setAfterConnect([this](Database&) { ++logins; });
    }

    QVariant scalar(const QString& sql) {
        Query q;
        q.setSql({sql});
        q.open();
        return q.field(0).value();
    }

    int backendPid() { return static_cast<int>(scalar("select pg_backend_pid()").toLongLong()); }

    // Ends the session at the server; the error of the next statement, which finds it gone.
    DatabaseError sessionLostOnNextUse() {
        testDatabase().exec("select pg_terminate_backend(" + std::to_string(backendPid()) + ")");
        try {
            scalar("select 1");
        } catch (const DatabaseError& e) {
            return e;
        }
        ADD_FAILURE() << "the session was terminated";
        return DatabaseError(QString());
    }

    Database database{"Data_Base"};
    int logins = 0;
};

TEST_F(DatabaseFixture, NamedParametersBindOnceNextToCastsLiteralsAndComments) {
    Query q;
    q.setSql({"select /*PRG# 2075*/ :N::int * 2 as twice, :n as same, ':n' as literal, \"x:y\".v",
              "  from (select 'q' as v) \"x:y\" -- :ignored", " where :flag = 1 /* :also_ignored */"});
    EXPECT_EQ(q.paramNames(), (QStringList{"N", "flag"}));
    q.param("n").setInteger(21);
    q.param("FLAG").setInteger(1);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("TWICE").asInteger(), 42);
    EXPECT_EQ(q.fieldByName("same").asInteger(), 21);
    EXPECT_EQ(q.fieldByName("literal").asString(), ":n");
    EXPECT_EQ(q.fieldByName("v").asString(), "q");
    EXPECT_EQ(logins, 1);
}

TEST_F(DatabaseFixture, TextParametersTakeTheTypeTheStatementNeeds) {
    Query q;
    // A code typed as text compared with a number, and a text whose place gives no type at all.
    q.setSql({"select 1 as hit where 12.0 = :code and :free is not null", "  and :name = 'O''Brien ação'"});
    q.param("code").setString("12");
    q.param("free").setString("x");
    q.param("name").setString("O'Brien ação");
    q.open();
    EXPECT_EQ(q.recordCount(), 1);

    q.close();
    q.param("code").setString(""); // an empty code is null, not a number that fails to parse
    q.open();
    EXPECT_EQ(q.recordCount(), 0);
}

TEST_F(DatabaseFixture, NulCharactersAreDroppedFromBoundTextsNotTheRestOfTheText) {
    Query create;
    create.setSql({"create temporary table nul_text (t text, m text)"});
    create.execSQL();
    Query insert;
    insert.setSql({"insert into nul_text values (:t, :m)"});
    insert.param("t").setString(QString("antes") + QChar(0) + "depois");
    insert.param("m").setValue(QVariant(QString(QChar(0)) + "a" + QChar(0) + QChar(0) + "b" + QChar(0)));
    insert.execSQL();
    Query read;
    read.setSql({"select t, m, length(t) as n from nul_text"});
    read.open();
    EXPECT_EQ(read.fieldByName("t").asString(), "antesdepois");
    EXPECT_EQ(read.fieldByName("m").asString(), "ab");
    EXPECT_EQ(read.fieldByName("n").asInteger(), 11);
}

TEST_F(DatabaseFixture, TypedNullsAndValuesRoundTrip) {
    Query q;
    q.setSql({"select pg_typeof(:f)::text as tf, pg_typeof(:d)::text as td, pg_typeof(:i)::text as ti,",
              "       :f as f, coalesce(:d, date '2020-02-03') as d, :ts as ts, :b as b, :bytes as bytes,",
              "       :money as money"});
    q.param("f").setNull(FieldType::Float);
    q.param("d").setNull(FieldType::Date);
    q.param("i").setNull(FieldType::Integer);
    q.param("ts").setDateTime(QDateTime(QDate(2024, 1, 5), QTime(10, 11, 12, 345)));
    q.param("b").setBool(true);
    q.param("bytes").setBytes(QByteArray("\x00\x01\xff", 3));
    q.param("money").setFloat(1234.56);
    q.open();
    EXPECT_EQ(q.fieldByName("tf").asString(), "numeric");
    EXPECT_EQ(q.fieldByName("td").asString(), "date");
    EXPECT_EQ(q.fieldByName("ti").asString(), "bigint");
    EXPECT_TRUE(q.fieldByName("f").isNull());
    EXPECT_FALSE(q.fieldByName("f").value().isValid());
    EXPECT_EQ(q.fieldByName("d").asDate(), QDate(2020, 2, 3));
    EXPECT_EQ(q.fieldByName("ts").asDateTime(), QDateTime(QDate(2024, 1, 5), QTime(10, 11, 12, 345)));
    EXPECT_TRUE(q.fieldByName("b").asBoolean());
    EXPECT_EQ(q.fieldByName("bytes").asBytes(), QByteArray("\x00\x01\xff", 3));
    EXPECT_DOUBLE_EQ(q.fieldByName("money").asFloat(), 1234.56);

    Query unbound;
    unbound.setSql({"select :missing"});
    try {
        unbound.open();
        FAIL() << "an unbound parameter must not run";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.primary().contains("missing"));
    }
    EXPECT_THROW(unbound.param("other"), DatabaseError);
}

TEST_F(DatabaseFixture, ServerTypesMapOntoFieldTypes) {
    Query q;
    q.setSql(
        {"select 1::int2 a, 2::int4 b, 3::int8 c, 1.5::numeric d, 2.5::float8 e, 'x'::varchar(10) f,",
         "       'ab'::char(3) g, 'txt'::text h, date '2024-01-05' i, timestamp '2024-01-05 10:11:12' j,",
         "       true k, '\\x0102'::bytea l, null::numeric m, timestamp '2024-01-05 10:11:12.123456' n,",
         "       timestamptz '2024-01-05 10:11:12+00' o, 'NaN'::float8 p"});
    q.open();
    struct Expect {
        const char* name;
        FieldType type;
        int size;
    };
    const Expect expected[] = {
        {"a", FieldType::Integer, 0},  {"b", FieldType::Integer, 0}, {"c", FieldType::Integer, 0},
        {"d", FieldType::Float, 0},    {"e", FieldType::Float, 0},   {"f", FieldType::String, 10},
        {"g", FieldType::String, 3},   {"h", FieldType::String, 0},  {"i", FieldType::Date, 0},
        {"j", FieldType::DateTime, 0}, {"k", FieldType::Boolean, 0}, {"l", FieldType::Blob, 0},
        {"m", FieldType::Float, 0}};
    for (const Expect& e : expected) {
        const Field& f = q.fieldByName(e.name);
        EXPECT_EQ(f.type(), e.type) << e.name;
        EXPECT_EQ(f.size(), e.size) << e.name;
    }
    EXPECT_EQ(q.fieldByName("g").asString(), "ab "); // fixed width keeps its blanks
    EXPECT_EQ(q.fieldByName("i").displayText(), "05/01/2024");
    EXPECT_EQ(q.fieldByName("j").displayText(), "05/01/2024 10:11:12");
    EXPECT_EQ(q.fieldByName("n").asDateTime().time(), QTime(10, 11, 12, 123));
    EXPECT_EQ(q.fieldByName("o").asDateTime().toUTC(),
              QDateTime(QDate(2024, 1, 5), QTime(10, 11, 12), Qt::UTC));
    EXPECT_TRUE(std::isnan(q.fieldByName("p").asFloat()));
    EXPECT_TRUE(q.fieldByName("m").isNull());
    EXPECT_EQ(q.fieldByName("m").asFloat(), 0.0);
    EXPECT_EQ(q.fieldByName("m").displayText(), "");
    try {
        q.fieldByName("NO_SUCH_FIELD");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.primary().contains("NO_SUCH_FIELD"));
    }
}

TEST_F(DatabaseFixture, ServerErrorsKeepTheServersWording) {
    Query q;
    q.setSql({"DO $$ BEGIN RAISE EXCEPTION 'Empenho % sem saldo', 12",
              "  USING DETAIL = 'saldo 0,00', HINT = "
              "'escolha outro', ERRCODE = 'P0001'; END $$"});
    try {
        q.execSQL();
        FAIL() << "the block raises";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "P0001");
        EXPECT_EQ(e.severity(), "ERROR");
        EXPECT_EQ(e.primary(), "Empenho 12 sem saldo");
        EXPECT_EQ(e.detail(), "saldo 0,00");
        EXPECT_EQ(e.hint(), "escolha outro");
        EXPECT_TRUE(e.fullText().contains("ERROR:  Empenho 12 sem saldo"));
        EXPECT_TRUE(e.fullText().contains("DETAIL:  saldo 0,00"));
        EXPECT_FALSE(e.isConnectionLoss());
    }
    q.setSql({"select 1/0"});
    try {
        q.open();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "22012");
    }
    EXPECT_FALSE(q.isActive());
    EXPECT_EQ(scalar("select 7").toInt(), 7); // the session goes on after an error
}

TEST_F(DatabaseFixture, LostConnectionRaisesAndTheNextUseLogsInAgain) {
    const int pid = backendPid();
    const DatabaseError lost = sessionLostOnNextUse();
    EXPECT_TRUE(lost.isConnectionLoss()) << lost.fullText().toStdString();
    EXPECT_EQ(lost.fullText().count("FATAL:"), 1) << lost.fullText().toStdString();
    EXPECT_FALSE(database.isConnected());
    EXPECT_EQ(scalar("select 2").toInt(), 2);
    EXPECT_NE(backendPid(), pid);
    EXPECT_EQ(logins, 2);
}

// The host's connection object is the host's: a lost one is logged in again in place (a failover finds
// the server now taking writes through the host's own conninfo), and the session is prepared again.
TEST_F(DatabaseFixture, LostHostConnectionIsLoggedInAgainInPlaceOnTheNextUse) {
    auto host = testDatabase().connect();
    PQclear(PQexec(host.get(), "SET DateStyle TO SQL, MDY"));
    database.attach(host.get());
    int resets = 0;
    database.setAfterReset([&](Database&) { ++resets; });
    const int pid = backendPid();
    const DatabaseError lost = sessionLostOnNextUse();
    EXPECT_TRUE(lost.isConnectionLoss()) << lost.fullText().toStdString();
    EXPECT_EQ(resets, 0) << "the failed statement is not repeated behind the user's back";
    EXPECT_EQ(scalar("select date '2024-01-05'").toDate(), QDate(2024, 1, 5));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(logins, 0);
    EXPECT_TRUE(database.isAttached());
    EXPECT_EQ(database.currentConnection(), host.get());
    EXPECT_NE(PQbackendPID(host.get()), pid);
    database.detach();
    EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK);
}

// A transaction whose session was lost is never committed on the next one, own or the host's: its
// statements are gone with the old session, and a commit there would store what is left of it.
TEST_F(DatabaseFixture, ATransactionOfALostSessionIsNotCommittedOnTheNextOne) {
    for (const bool hostConnection : {false, true}) {
        SCOPED_TRACE(hostConnection);
        qalta::test::PGconnPtr host;
        if (hostConnection) {
            host = testDatabase().connect();
            database.attach(host.get());
        }
        Transaction t(database);
        EXPECT_TRUE(sessionLostOnNextUse().isConnectionLoss());
        EXPECT_EQ(scalar("select 2").toInt(), 2); // another action logs in again meanwhile
        try {
            t.commit();
            FAIL() << "committed on another session";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.sqlState(), "08006");
        }
        if (hostConnection)
            database.detach();
    }
}

TEST_F(DatabaseFixture, LostConnectionWhileWaitingRaises) {
    const int pid = backendPid();
    Query q;
    q.setSql({"select pg_sleep(30)"});
    bool killed = false;
    q.setWaitHook(
        [&] {
            if (!killed)
                testDatabase().exec("select pg_terminate_backend(" + std::to_string(pid) + ")");
            killed = true;
        },
        20);
    EXPECT_THROW(q.openCancellable(), DatabaseError);
    EXPECT_FALSE(q.isRunning());
    EXPECT_EQ(scalar("select 3").toInt(), 3);
}

TEST_F(DatabaseFixture, CancelledStatementRaisesQueryCancelled) {
    Query q;
    q.setSql({"select pg_sleep(30)"});
    int waits = 0;
    q.setWaitHook([&] { ++waits; }, 20);
    // A timer, like a cancel button, runs while the statement waits: events keep flowing.
    QTimer::singleShot(200, [&q] { q.cancel(); });
    QElapsedTimer clock;
    clock.start();
    try {
        q.openCancellable();
        FAIL() << "the statement was cancelled";
    } catch (const QueryCancelled& e) {
        EXPECT_EQ(e.sqlState(), "57014");
    }
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_GT(waits, 0);
    EXPECT_FALSE(q.isActive());
    EXPECT_FALSE(database.isBusy());
    EXPECT_EQ(scalar("select 4").toInt(), 4); // the same session is usable again
    EXPECT_EQ(logins, 1);

    q.setWaitHook([] { throw std::runtime_error("janela fechada"); }); // an action ended while waiting
    EXPECT_THROW(q.openCancellable(), std::runtime_error);
    EXPECT_FALSE(database.isBusy());
    EXPECT_EQ(scalar("select 5").toInt(), 5);

    Query quick; // the waiting path returns rows like the plain one
    quick.setSql({"select generate_series(1, 3) as n"});
    quick.openCancellable();
    EXPECT_EQ(quick.recordCount(), 3);
}

TEST_F(DatabaseFixture, AttachedHostConnectionIsNeverClosed) {
    auto host = testDatabase().connect();
    PQexec(host.get(), "SET DateStyle TO SQL, MDY"); // a host session in another date style
    database.attach(host.get());
    EXPECT_TRUE(database.isAttached());
    EXPECT_EQ(backendPid(), PQbackendPID(host.get()));
    EXPECT_EQ(scalar("select date '2024-01-05'").toDate(), QDate(2024, 1, 5));
    EXPECT_EQ(logins, 0); // attaching runs no after-connect handler
    EXPECT_THROW(database.setParams({}), DatabaseError);

    database.close(); // only detaches
    EXPECT_FALSE(database.isAttached());
    EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK);
    database.setParams({"SERVER NAME=" + conninfo()});
    EXPECT_NE(backendPid(), PQbackendPID(host.get())); // an own connection now
    EXPECT_EQ(logins, 1);

    database.attach(host.get()); // replaces the own connection
    {
        Database other("Other_Base");
        other.attach(host.get());
    } // destroying an attached database leaves the host's connection alone
    database.detach();
    EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK);
    PGresult* r = PQexec(host.get(), "select 1");
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK);
    PQclear(r);
}

TEST_F(DatabaseFixture, AfterConnectHandlerRunsOnTheNewSessionAndItsErrorReachesTheCaller) {
    database.setAfterConnect([this](Database& db) {
        ++logins;
        Query q(db.alias());
        q.setSql({"select set_config('qalta.empresa', :empresa, false)"});
        q.param("empresa").setString(db.paramValue("default company"));
        q.open();
    });
    EXPECT_EQ(scalar("select current_setting('qalta.empresa')").toString(), "1");
    EXPECT_EQ(logins, 1);

    database.close();
    database.setAfterConnect([](Database&) { throw DatabaseError("papel recusado"); });
    EXPECT_THROW(scalar("select 1"), DatabaseError);
    EXPECT_TRUE(database.isConnected()); // as before: the connection itself stays open
}

TEST(DatabaseParams, MapsEntriesOntoLibpqAndNeverShowsThePassword) {
    std::map<QString, QString> env;
    QFile file(QString::fromLocal8Bit(std::getenv("QALTA_TEST_PGENV")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.contains('='))
            env[QString::fromUtf8(line.left(line.indexOf('=')))] =
                QString::fromUtf8(line.mid(line.indexOf('=') + 1));
    Database db("Data_Base");
    db.setParams({"SERVER NAME=" + env["PGHOST"], "PORT=" + env["PGPORT"], "USER NAME=" + env["PGUSER"],
                  "DATABASE NAME=" + QString::fromStdString(testDatabase().name()), "PASSWORD=s3cr3t-pw",
                  "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "DEFAULT COMPANY=1", "application_name=qalta_teste"});
    Query q;
    q.setSql({"select current_database() as db, current_setting('application_name') as app,",
              "       current_setting('DateStyle') as ds, current_setting('client_encoding') as enc"});
    q.open();
    EXPECT_EQ(q.fieldByName("db").asString().toStdString(), testDatabase().name());
    EXPECT_EQ(q.fieldByName("app").asString(), "qalta_teste");
    EXPECT_TRUE(q.fieldByName("ds").asString().startsWith("ISO"));
    EXPECT_EQ(q.fieldByName("enc").asString(), "UTF8");
    EXPECT_EQ(db.paramValue("default company"), "1");
    EXPECT_FALSE(db.maskedParams().join(";").contains("s3cr3t-pw"));
    db.close();

    db.setParams({"SERVER NAME=" + env["PGHOST"], "PORT=1", "USER NAME=nobody", "PASSWORD=s3cr3t-pw"});
    try {
        q.close();
        q.open();
        FAIL() << "nothing listens on port 1";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(e.fullText().contains("s3cr3t-pw"));
        EXPECT_EQ(e.sqlState(), "08001");
    }
    EXPECT_THROW(Database::byAlias("Sem_Base"), DatabaseError);
}

// libpq's secret keywords never stay in the parameter list nor show in it, also inside a conninfo or
// URI given as the server.
TEST(DatabaseParams, SecretsAreDroppedAndNeverShown) {
    const QStringList params{"SERVER NAME=host=db1 port=5433 sslpassword='k3y pw' dbname=qalta",
                             "USER NAME=ana",
                             "PASSWORD=s3cr3t-pw",
                             "sslpassword=k3y-pw",
                             "Password = outro",
                             "DEFAULT COMPANY=2"};
    const QStringList kept = withoutSecrets(params);
    const QString keptText = kept.join(';');
    for (const char* secret : {"s3cr3t", "k3y", "outro", "password"})
        EXPECT_FALSE(keptText.contains(secret, Qt::CaseInsensitive)) << keptText.toStdString();
    EXPECT_TRUE(kept.contains("USER NAME=ana"));
    EXPECT_TRUE(kept.contains("DEFAULT COMPANY=2"));
    EXPECT_TRUE(keptText.contains("host='db1'") && keptText.contains("port='5433'") &&
                keptText.contains("dbname='qalta'"))
        << keptText.toStdString();

    const QStringList uri = withoutSecrets({"SERVER NAME=postgresql://ana:s3cr3t@db1:5433/qalta"});
    EXPECT_FALSE(uri.join(';').contains("s3cr3t"));
    EXPECT_TRUE(uri.join(';').contains("host='db1'"));
    // The read server's conninfo likewise.
    const QStringList leitura = withoutSecrets({"READ SERVER NAME=host=db2 password=s3cr3t dbname=qalta"});
    EXPECT_FALSE(leitura.join(';').contains("s3cr3t"));
    EXPECT_TRUE(leitura.join(';').contains("host='db2'"));

    Database db("Segredos");
    db.setParams(params);
    EXPECT_FALSE(db.maskedParams().join(';').contains("s3cr3t"));
    EXPECT_FALSE(db.maskedParams().join(';').contains("k3y"));
    EXPECT_FALSE(db.maskedParams().join(';').contains("outro"));
    EXPECT_TRUE(isSecretKeyword("SSLPASSWORD"));
    EXPECT_FALSE(isSecretKeyword("sslkey")); // a file name, not the secret itself
}

// Read-only work runs on the session, and the read server is left aside, while that server cannot take
// it: out of reach, or not a standby (a primary, or one promoted). tests/replica runs it on a standby.
TEST_F(DatabaseFixture, ReadOnlyWorkStaysOnTheSessionWhileTheReadServerCannotTakeIt) {
    const struct {
        const char* why;
        QString server;
    } cases[] = {
        {"out of reach", QStringLiteral("host=/nonexistent port=1 dbname=qalta")},
        {"not a standby", conninfo()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ReadServer leitura(database.alias());
        database.setReadRouter(&leitura);
        leitura.configure({"SERVER NAME=" + c.server});
        Query read;
        read.setReadOnlyWork(true);
        read.setSql({"select pg_backend_pid()"});
        read.open();
        EXPECT_EQ(read.field(0).value().toLongLong(), backendPid());
        EXPECT_EQ(leitura.state(), ReadServer::State::Unavailable);
        database.setReadRouter(nullptr);
    }
}

TEST_F(DatabaseFixture, EditingTheTextClosesTheQueryAndKeepsParameterValues) {
    Query q;
    q.setSql({"select :A as x", "/*FILTRO*/"});
    q.param("a").setInteger(1);
    q.open();
    EXPECT_EQ(q.fieldByName("x").asInteger(), 1);
    q.sql()[1] = " where :a + :B > 0"; // a marker replaced line by line
    EXPECT_FALSE(q.isActive());
    EXPECT_EQ(q.paramNames(), (QStringList{"A", "B"}));
    q.param("b").setInteger(5);
    q.open();
    EXPECT_EQ(q.fieldByName("x").asInteger(), 1);
    EXPECT_EQ(q.text(), "select :A as x\n where :a + :B > 0");
}

TEST_F(DatabaseFixture, CloseDataSetsClosesEveryOpenQuery) {
    Query a, b;
    a.setSql({"select 1"});
    b.setSql({"select 2"});
    a.open();
    b.open();
    database.closeDataSets();
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
    b.open();
    database.close(); // closing the connection closes its queries too
    EXPECT_FALSE(b.isActive());
}

TEST_F(DatabaseFixture, StatementsAutocommitAndTransactionsRollBackUnlessCommitted) {
    Query q;
    q.setSql({"create temp table linhas (n int)"});
    q.execSQL();
    q.setSql({"insert into linhas select generate_series(1, 3)"});
    EXPECT_EQ(q.execSQL(), 3);
    {
        Transaction t(database);
        q.setSql({"delete from linhas"});
        EXPECT_EQ(q.execSQL(), 3);
    } // not committed
    EXPECT_EQ(scalar("select count(*) from linhas").toInt(), 3);
    {
        Transaction t(database);
        q.setSql({"update linhas set n = n * 10 where n > :limite"});
        q.param("limite").setInteger(1);
        EXPECT_EQ(q.execSQL(), 2);
        EXPECT_EQ(q.rowsAffected(), 2);
        t.commit();
    }
    EXPECT_EQ(scalar("select sum(n) from linhas").toInt(), 51);
}

TEST_F(DatabaseFixture, NoticesAreCollectedPerConnection) {
    Query q;
    q.setSql({"DO $$ BEGIN RAISE NOTICE 'estoque recalculado'; END $$"});
    q.execSQL();
    const QStringList notices = database.takeNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().contains("estoque recalculado"));
    EXPECT_TRUE(database.takeNotices().isEmpty());
}

TEST_F(DatabaseFixture, CalculatedFieldsAndDisplayFormatsSurviveReopening) {
    Query q;
    q.addCalculatedField("Cobertura", FieldType::String, 10);
    q.setCalcFieldsHook([](RecordSet& set) {
        const double media = set.fieldByName("media").asFloat();
        set.fieldByName("Cobertura")
            .setString(media == 0
                           ? QStringLiteral("0 Semanas")
                           : QString::number(set.fieldByName("estoque").asFloat() / media) + "Semanas");
    });
    q.setSql({"select * from (values (10.0, 4.0), (1234.5, 0), (0, 2)) v(estoque, media) order by estoque"});
    q.open();
    q.fieldByName("estoque").setDisplayFormat("###,##0.00");
    QStringList cover, shown;
    for (q.first(); !q.eof(); q.next()) {
        cover << q.fieldByName("cobertura").asString();
        shown << q.fieldByName("estoque").displayText();
    }
    EXPECT_EQ(cover, (QStringList{"0Semanas", "2.5Semanas", "0 Semanas"}));
    EXPECT_EQ(shown, (QStringList{"0,00", "10,00", "1.234,50"}));
    EXPECT_THROW(q.fieldByName("estoque").setFloat(1), DatabaseError); // a query's rows are read-only

    q.close();
    q.open();
    EXPECT_EQ(q.fieldByName("estoque").displayFormat(), "###,##0.00");
    EXPECT_EQ(q.fieldByName("cobertura").asString(), "0Semanas");
}

} // namespace
