// Shared database routines, the data module's own connection and the session parameter rows.
#include "ModuleFixture.h"
#include "core/DataModule_Library.h"
#include "core/Qalta.h"
#include "db/Query.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace qalta;
using qalta::test::TestDatabase;

namespace {

// One database serves the whole suite, while the data module and its connection are made anew for
// each test. What a test changes in the tables therefore stays for the tests after it.
class Routines : public ::testing::Test {
protected:
    static void SetUpTestSuite() { database_ = new TestDatabase("module"); }
    static void TearDownTestSuite() {
        delete database_;
        database_ = nullptr;
    }
    void SetUp() override {
        dataModule_ = std::make_unique<TDataModule_Library>();
        connection_ = database_->connect();
        // The data module gets the bare handle; connection_ remains the owner and has to outlive
        // the attachment.
        dataModule_->Database1().attach(connection_.get());
    }
    void TearDown() override {
        // The data module goes first because it still refers to the connection released on the
        // next line.
        dataModule_.reset();
        connection_.reset();
    }
    static TestDatabase* database_;
    std::unique_ptr<TDataModule_Library> dataModule_;
    test::PGconnPtr connection_;
};
TestDatabase* Routines::database_ = nullptr;

TEST(ReplaceAll, ReplacesEveryOccurrenceLeftToRightWithoutRescanning) {
    struct Case {
        const char* text;
        const char* marker;
        const char* replacement;
        const char* expected;
    };
    // In "aaa" the first two letters are consumed as one match and the third is left over, giving
    // "ba". Replacements that contain the marker come out unchanged, which shows that the search
    // goes on behind the inserted text; rescanning would never end. An empty marker leaves the
    // text as it is.
    const Case cases[] = {
        {"a /*F*/ b /*F*/ c", "/*F*/", "x", "a x b x c"},
        {"/*F*/", "/*F*/", "and /*F*/ or", "and /*F*/ or"},
        {"X/*F*/Y/*F*/", "/*F*/", "[/*F*/]", "X[/*F*/]Y[/*F*/]"},
        {"aaa", "aa", "b", "ba"},
        {"no marker here", "/*F*/", "x", "no marker here"},
        {"text", "", "x", "text"},
        {"", "m", "x", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceAll(QString::fromUtf8(c.text), QString::fromUtf8(c.marker),
                             QString::fromUtf8(c.replacement)),
                  QString::fromUtf8(c.expected))
            << c.text;
    }
}

TEST(ReplaceFilterMarker, WorksLineByLineAndExposesNewParameters) {
    // The query is only edited and never opened, so this test needs no database.
    db::Query q;
    q.sql() << QStringLiteral("select 1 from t") << QStringLiteral("where 1=1 /*FILTRO*/")
            << QStringLiteral("/*FIL") << QStringLiteral("TRO*/");
    ReplaceFilterMarker(q, QStringLiteral("/*FILTRO*/"), QStringLiteral("and d >= :PRIMEIRA"));
    EXPECT_EQ(q.sql().at(1), QStringLiteral("where 1=1 and d >= :PRIMEIRA"));
    EXPECT_EQ(q.sql().at(2), QStringLiteral("/*FIL")); // a marker across two lines stays
    // The parameter arrives with the replacement text, so the list of names has to follow the
    // edited SQL.
    EXPECT_TRUE(q.paramNames().contains(QStringLiteral("PRIMEIRA"), Qt::CaseInsensitive));
}

TEST(SmallHelpers, IifUpperAsciiAndPermission) {
    EXPECT_EQ(IIF(true, 1, 2).toInt(), 1);
    EXPECT_EQ(IIF(false, 1, 2).toInt(), 2);
    // A null condition is an error and is not taken as false.
    EXPECT_THROW(IIF(QVariant(), 1, 2), std::invalid_argument);
    // Only a to z are raised: the first and last letters of "ação" change, while ç and ã stay as
    // they are.
    EXPECT_EQ(UpperAscii(QStringLiteral("ação ltda")), QStringLiteral("AçãO LTDA"));
    EXPECT_TRUE(HasPermission(QStringLiteral("print"), QStringLiteral("F_Qualquer")));
}

TEST_F(Routines, CompanyNameAllForZeroOrLessAndAsciiUpperCase) {
    EXPECT_EQ(CompanyName(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(CompanyName(-1), QStringLiteral("<Todas>"));
    database_->exec(
        "update qalta_fis.empresa set razao_social = 'Indústria Ação Ltda' where codigo_empresa = 1");
    // The accented letters stay in lower case, as the conversion is the ASCII one.
    EXPECT_EQ(CompanyName(1), QStringLiteral("INDúSTRIA AçãO LTDA"));
    // A code without a company gives an empty name and no error.
    EXPECT_EQ(CompanyName(987654), QString());
}

TEST_F(Routines, LookupValueWithAndWithoutExtraPredicate) {
    // The suite shares its database, so the statement can be repeated without failing on a table
    // or rows that already exist.
    database_->exec(
        "create table if not exists public.lv (codigo integer primary key, nome text, ativo char(1));"
        "insert into public.lv values (7, 'Sete', 'S'), (8, null, 'N') on conflict do nothing");
    // The arguments are the table, the column to return, the key column, an optional extra
    // predicate and the key value.
    EXPECT_EQ(LookupValue("public.lv", "nome", "codigo", "", 7).toString(), QStringLiteral("Sete"));
    // The key may also be text: "7" finds the row of the integer key 7.
    EXPECT_EQ(LookupValue("public.lv", "nome", "codigo", "ativo = 'S'", QStringLiteral("7")).toString(),
              QStringLiteral("Sete"));
    // Row 7 exists but has ativo 'S', so the extra predicate rules it out.
    EXPECT_TRUE(LookupValue("public.lv", "nome", "codigo", "ativo = 'N'", 7).isNull());
    EXPECT_TRUE(LookupValue("public.lv", "nome", "codigo", "", 8).isNull()); // null value
    EXPECT_TRUE(LookupValue("public.lv", "nome", "codigo", "", 9).isNull()); // no row
}

TEST_F(Routines, CompanyUserAndClock) {
    dataModule_->SetEmpresa(2);
    EXPECT_EQ(CurrentCompany().toInt(), 2);
    // The name is compared with session_user, the login role, which a later change of role does
    // not alter.
    EXPECT_EQ(CurrentUser(), QString::fromStdString(database_->scalar("select session_user")));
    // The difference is taken as an absolute value, so either clock may be ahead by less than 5
    // seconds.
    EXPECT_LT(std::abs(ServerNow().secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(Routines, ServerNowIsCutToTheSecondNeverRounded) {
    // Server and test share the machine's clock: a rounded reading runs ahead of the local clock
    // about every second call.
    for (int reading = 0; reading < 20; ++reading) {
        // The server has to be read before the local clock. A reading at 10:00:00.7 cut to
        // 10:00:00 is never later than the local time taken after it, whereas one rounded to
        // 10:00:01 would be.
        const QDateTime server = ServerNow();
        const QDateTime local = QDateTime::currentDateTime();
        ASSERT_LE(server, local) << "reading " << reading;
        // Twenty pauses of 37 ms add up to 740 ms, so the readings fall in different parts of a
        // second.
        QThread::msleep(37);
    }
}

TEST_F(Routines, CompanyLogoNoneWhenNullOrUnreadable) {
    dataModule_->SetEmpresa(1);
    database_->exec("update qalta_fis.empresa set logotipo = null where codigo_empresa = 1");
    EXPECT_FALSE(CompanyLogo().has_value());
    // Bytes that do not decode as an image count as no logo, the same as null.
    database_->exec("update qalta_fis.empresa set logotipo = 'not an image'::bytea where codigo_empresa = 1");
    EXPECT_FALSE(CompanyLogo().has_value());

    // Width and height differ, so a swapped size would show in the last check.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    image.save(&buffer, "PNG");
    // The image travels as hex text inside the statement, and decode turns it back into bytes.
    database_->exec("update qalta_fis.empresa set logotipo = decode('" + png.toHex().toStdString() +
                    "', 'hex') where codigo_empresa = 1");
    const auto logo = CompanyLogo();
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->size(), QSize(4, 3));
}

TEST_F(Routines, TakeSessionParamsJoinsInOrderAndConsumesTheRows) {
    db::Query q;
    // The n_value column puts USER NAME first, SERVER NAME second and LANGUAGE third. The marker
    // *BDE* disappears wherever it stands in a name, so "*BDE*USER *BDE*NAME" becomes "USER NAME",
    // and a value may itself contain an equals sign. Each entry ends in CR LF, the last one too.
    q.sql() << QStringLiteral("insert into qalta.qalta_session (name, c_value, n_value) values")
            << QStringLiteral("('*BDE*LANGUAGE', '2', 3), ('*BDE*USER *BDE*NAME', 'ana', 1),")
            << QStringLiteral("('*BDE*SERVER NAME', 'host=x', 2), ('OTHER', 'kept', 0)");
    q.execSQL();
    EXPECT_EQ(TakeSessionParams(), QStringLiteral("USER NAME=ana\r\nSERVER NAME=host=x\r\nLANGUAGE=2\r\n"));
    EXPECT_EQ(TakeSessionParams(), QString());
    // A row without the *BDE* prefix is not a session parameter and has to survive.
    q.setSql({QStringLiteral("select count(*) n from qalta.qalta_session where name = 'OTHER'")});
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asInteger(), 1);
}

// The fixture's connection is the cluster's superuser, which row-level security does not hold: the rows
// another host wrote for its own session are neither taken nor deleted.
TEST_F(Routines, TakeSessionParamsLeavesAnotherSessionsRowsToASuperuser) {
    // A second connection is a second database session, which is what separates the two sets of
    // rows.
    auto otherHost = database_->connect();
    PGresult* r =
        PQexec(otherHost.get(), "insert into qalta.qalta_session (name, c_value, n_value) "
                                "values ('*BDE*LANGUAGE', '3', 1), ('*BDE*DEFAULT COMPANY', '9', 2)");
    ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
    PQclear(r);
    db::Query q;
    q.sql() << QStringLiteral("insert into qalta.qalta_session (name, c_value, n_value) values")
            << QStringLiteral("('*BDE*LANGUAGE', '2', 1)");
    q.execSQL();

    EXPECT_EQ(TakeSessionParams(), QStringLiteral("LANGUAGE=2\r\n"));
    // This reads the rows of every session. Only the other host's 3 and 9 may remain; the
    // fixture's own 2 has been consumed.
    q.setSql({QStringLiteral("select string_agg(c_value, ',' order by n_value) v from qalta.qalta_session"),
              QStringLiteral("where name like '*BDE*%'")});
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("v")).asString(), QStringLiteral("3,9"));
    // The other host's rows are removed here because the database is shared with the rest of the
    // suite.
    r = PQexec(otherHost.get(), "delete from qalta.qalta_session where name like '*BDE*%'");
    PQclear(r);
}

// An own connection (no host handle): the after-connect statements run before the first query.
class OwnConnection : public ::testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(OwnConnection, SwitchesRoleAndSetsTheDefaultCompany) {
    TestDatabase database("ownconn");
    TDataModule_Library dataModule;
    QStringList params = test::ownConnectionParams(database);
    // A null adds no parameter at all, whereas an empty string adds one with nothing after the
    // equals sign.
    if (GetParam().first != nullptr)
        params << QStringLiteral("DEFAULT COMPANY=") + QString::fromUtf8(GetParam().first);
    dataModule.Database1().setParams(params);
    db::Query q;
    q.sql() << QStringLiteral("select current_user::text r, pkg_qalta.get_empresa() e");
    // No handle was attached, so opening the query makes the module connect by itself from the
    // parameters.
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("r")).asString(), QStringLiteral("qalta_user"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("e")).asInteger(), GetParam().second);
}

// Only "3" selects its own company; a missing, empty or non-numeric value falls back to company 1.
INSTANTIATE_TEST_SUITE_P(DefaultCompany, OwnConnection,
                         ::testing::Values(std::make_pair("3", 3), std::make_pair(nullptr, 1),
                                           std::make_pair("", 1), std::make_pair("abc", 1)));

// The host's session keeps its role when its connection is attached, unlike the module's own
// connection, which switches to qalta_user.
TEST_F(Routines, AttachedConnectionRunsNoAfterConnectStatements) {
    db::Query q;
    q.sql() << QStringLiteral("select current_user::text r");
    q.open();
    EXPECT_NE(q.fieldByName(QStringLiteral("r")).asString(), QStringLiteral("qalta_user"));
}

TEST(TranslationFile, UsesTheSecondSectionOrTheLast) {
    QTemporaryDir dir;
    // The file is closed when the lambda returns, so its contents are on disk before loadIni reads
    // them. A second call overwrites the first text.
    auto write = [&](const QByteArray& text) {
        QFile f(dir.filePath(QStringLiteral("t.ini")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    IniTranslator two;
    ASSERT_TRUE(
        two.loadIni(write("[English]\n&Yes=Yes\n[Portuguese]\n&Yes=&Sim\nQLineEdit|&Copy=&Copiar\n")));
    EXPECT_EQ(two.translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
    EXPECT_EQ(two.translate("QLineEdit", "&Copy"), QStringLiteral("&Copiar"));
    // An entry with a class name in front serves that context alone, while a plain one such as
    // &Yes was found from QPlatformTheme without naming it.
    EXPECT_EQ(two.translate("QWidgetTextControl", "&Copy"), QString());
    IniTranslator one;
    // With a single section there is no second one to choose, so the only one is used.
    ASSERT_TRUE(one.loadIni(write("[Only]\n&No=&Não\n")));
    EXPECT_EQ(one.translate("QPlatformTheme", "&No"), QStringLiteral("&Não"));
}

} // namespace
