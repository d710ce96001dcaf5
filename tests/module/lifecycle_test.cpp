// The module's life in-process: DBSync with the host's session rows, the console's clock check, LibExit.
#include "ModuleFixture.h"
#include "core/Clock.h"
#include "core/DataModule_Library.h"
#include "core/VersaoBanco.h"
#include "db/Query.h"
#include "framework/MessageService.h"
#include "module/Module.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qalta;
using qalta::test::TestDatabase;

namespace {

// Each test gets a fresh database, a host connection of its own and a loaded module. TearDown
// unloads the module while host_ is still open, and the members then go in reverse order, so the
// host's connection closes before the test database is dropped.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        module::load();
        host_ = database_.connect();
    }
    void TearDown() override {
        // The clock is set through a static call, so one installed by a test would carry over into
        // the next if it were not cleared here.
        Clock::set({});
        module::unload();
    }
    // Rows are per session: the host writes them on its own connection.
    void writeHostRows(const char* values) {
        // The caller passes complete tuples of name, c_value and n_value, already quoted as SQL,
        // since they are spliced into the statement as they stand.
        PGresult* r =
            PQexec(host_.get(),
                   (std::string("insert into qalta.qalta_session (name, c_value, n_value) values ") + values)
                       .c_str());
        // An ASSERT inside a helper returns from the helper alone: the test that called it goes
        // on, with the failure recorded.
        ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
        PQclear(r);
    }
    // Both accessors ask for the data module at each call, so they are valid only after DBSync or
    // load and before LibExit.
    db::Database& database1() { return DataModule_Library()->Database1(); }
    int language() { return DataModule_Library()->siLangDispatcher_Main().activeLanguage(); }

    TestDatabase database_{"lifecycle"};
    test::PGconnPtr host_;
    ScriptedMessages messages_; // installed while it lives
};

// The rows are written as 2, 1, 3 by n_value and expected as 1, 2, 3, so the order comes from that
// column and not from the insertion. The *BDE* prefix is gone from the names in the resulting
// list.
TEST_F(Lifecycle, DBSyncTakesTheHostRowsInOrderAndSetsTheLanguage) {
    writeHostRows(
        "('*BDE*LANGUAGE', '2', 2), ('*BDE*USER NAME', 'ana', 1), ('*BDE*DEFAULT COMPANY', '3', 3)");
    module::DBSync(host_.get());
    EXPECT_TRUE(database1().isAttached());
    EXPECT_EQ(database1().params(),
              QStringList({QStringLiteral("USER NAME=ana"), QStringLiteral("LANGUAGE=2"),
                           QStringLiteral("DEFAULT COMPANY=3")}));
    EXPECT_EQ(language(), 2);

    // A second DBSync without new rows: empty list, Portuguese.
    module::DBSync(host_.get());
    // The first DBSync consumed the rows, so the second one finds none and must not keep the
    // earlier parameters or the earlier language 2.
    EXPECT_TRUE(database1().params().isEmpty());
    EXPECT_EQ(language(), 1);
    EXPECT_EQ(PQstatus(host_.get()), CONNECTION_OK); // the host's connection stays open
}

// Qt's own texts (the standard buttons of message boxes, of the file and print dialogs) speak the session's
// language, Portuguese included, again after another language.
TEST_F(Lifecycle, QtsStandardButtonsSpeakTheSessionsLanguage) {
    const struct {
        const char* language;
        const char* save;
        const char* cancel;
    } cases[] = {{"1", "Salvar", "Cancelar"},
                 {"3", "Save", "Cancel"},
                 {"2", "Guardar", "Cancelar"},
                 {"1", "Salvar", "Cancelar"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        writeHostRows((std::string("('*BDE*LANGUAGE', '") + c.language + "', 1)").c_str());
        module::DBSync(host_.get());
        // The box is built after DBSync in every round, so its buttons take their texts from the
        // language just set.
        const QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        // The ampersand that marks the shortcut letter is removed, as only the word matters here.
        EXPECT_EQ(box.button(QDialogButtonBox::Save)->text().remove(u'&'), QString::fromUtf8(c.save));
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QString::fromUtf8(c.cancel));
    }
}

TEST_F(Lifecycle, LanguageThatIsNotANumberIsPortuguese) {
    // The value 'dois' cannot be read as a number, so the language ends up as 1, just as it does
    // when there is no row.
    writeHostRows("('*BDE*language', 'dois', 1)");
    module::DBSync(host_.get());
    EXPECT_EQ(language(), 1);
}

TEST_F(Lifecycle, ModalConsoleRefusedWhenClocksAreMoreThanThreeHoursApart) {
    module::DBSync(host_.get());
    QDateTime server;
    {
        // The query relies on the connection that DBSync attached, so DBSync has to come first.
        db::Query q;
        q.sql() << QStringLiteral("select localtimestamp(0) d");
        q.open();
        server = q.fieldByName(QStringLiteral("d")).asDateTime();
    }
    // The server reads its clock a moment after this test does: keep a margin below the boundary.
    Clock::set([server] { return server.addSecs(-3 * 3600 - 120); });
    module::openConsole(true);
    EXPECT_EQ(messages_.texts(), QStringList{module::clockWarningText()});
    // The count is asserted before front(), which must not be called on an empty list.
    ASSERT_EQ(messages_.shown().size(), 1);
    EXPECT_EQ(messages_.shown().front().kind, MessageKind::Warning);
}

// A database of another schema version than the module's: the console does not open and the user is told
// what to do, in the session's language; back at the module's version it opens again.
TEST_F(Lifecycle, ConsoleRefusedOnADatabaseOfAnotherVersion) {
    // The English texts expected below are read from this folder. It is set back to empty at the
    // end so that later tests do not inherit it.
    LanguageDispatcher::setTranslationsFolder(qEnvironmentVariable("QALTA_BINARY_DIR") +
                                              QStringLiteral("/translations"));
    const int version = versaoEsperadaDoBanco();
    auto onHost = [this](const std::string& sql) {
        PGresult* r = PQexec(host_.get(), sql.c_str());
        ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
        PQclear(r);
    };
    // Each case gives the SQL that shifts the recorded version, the SQL that restores it, the
    // version the module then finds and a piece of the advice in both languages. If the module
    // expects 7, the cases show it 8 and 6. The second case keeps a copy of the table because the
    // deleted row must come back whole; ON CONFLICT skips the rows that never left.
    const struct {
        const char* change;
        const char* undo;
        int seen;
        const char* portuguese;
        const char* english;
    } cases[] = {
        {"INSERT INTO qalta.versao_esquema (versao, nome, soma) SELECT max(versao) + 1, 'futura', 'x' FROM "
         "qalta.versao_esquema",
         "DELETE FROM qalta.versao_esquema WHERE nome = 'futura'", version + 1,
         "Peça a atualização do módulo", "Ask for the module to be updated"},
        {"CREATE TABLE versao_guardada AS SELECT * FROM qalta.versao_esquema; DELETE FROM "
         "qalta.versao_esquema WHERE versao = (SELECT max(versao) FROM qalta.versao_esquema)",
         "INSERT INTO qalta.versao_esquema SELECT * FROM versao_guardada ON CONFLICT DO NOTHING; DROP TABLE "
         "versao_guardada",
         version - 1, "qalta-db upgrade", "qalta-db upgrade"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seen);
        onHost(c.change);
        for (const auto& [language, expected] : {std::pair{"1", c.portuguese}, std::pair{"3", c.english}}) {
            // Messages pile up across the rounds, and the check below wants exactly one from this
            // round.
            messages_.clear();
            // DBSync consumes the language row, so it is written again for every round.
            writeHostRows((std::string("('*BDE*LANGUAGE', '") + language + "', 1)").c_str());
            module::DBSync(host_.get());
            module::openConsole(true);
            ASSERT_EQ(messages_.texts().size(), 1);
            const QString text = messages_.texts().front();
            // A single message must carry the version found, the version expected and the advice.
            EXPECT_TRUE(text.contains(QString::number(c.seen)) && text.contains(QString::number(version)) &&
                        text.contains(QString::fromUtf8(expected)))
                << text.toStdString();
        }
        // Both changes start from the highest version in the table, so the first must be undone
        // before the second is applied.
        onHost(c.undo);
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("F_Solicitacao_Compra_Direta"));
    // A found version of 0 leads to the advice to install.
    EXPECT_EQ(textoVersaoDoBanco(0, version).contains(QStringLiteral("qalta-db install")), true);
    LanguageDispatcher::setTranslationsFolder({});
}

// The limit is inclusive and the same in both directions: 10800 seconds ahead or behind passes,
// 10801 does not.
TEST(ClockCheck, ExactlyThreeHoursPassesOneSecondMoreDoesNot) {
    const QDateTime local(QDate(2026, 12, 15), QTime(10, 0, 0));
    EXPECT_FALSE(module::clocksTooFarApart(local.addSecs(3 * 3600), local));
    EXPECT_FALSE(module::clocksTooFarApart(local.addSecs(-3 * 3600), local));
    EXPECT_TRUE(module::clocksTooFarApart(local.addSecs(3 * 3600 + 1), local));
    EXPECT_TRUE(module::clocksTooFarApart(local.addSecs(-3 * 3600 - 1), local));
}

TEST_F(Lifecycle, ModalConsoleOpensWithinThreeHoursAndIsDestroyedAfterwards) {
    module::DBSync(host_.get());
    PQclear(PQexec(host_.get(), "call pkg_qalta.set_empresa(1)")); // the host's session works for a company
    // The clock runs 10740 seconds ahead, a minute inside the limit, which leaves room for the
    // time between the two readings.
    Clock::set([] { return QDateTime::currentDateTime().addSecs(3 * 3600 - 60); });
    // A QPointer turns null when its widget is destroyed, which is how the end of the test can
    // tell a destroyed window from a merely hidden one.
    QPointer<QWidget> seen;
    // A modal openConsole does not return until its window closes, so the timer has to run before
    // the call and close the window from inside the modal loop. It repeats every 50 ms until the
    // console is visible.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("F_Solicitacao_Compra_Direta") && w->isVisible()) {
                seen = w;
                w->close();
            }
        }
    });
    closer.start(50);
    module::openConsole(true);
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(seen.isNull()); // shown, closed, destroyed
    closer.stop();
}

TEST_F(Lifecycle, LibExitReleasesTheDataModule) {
    ASSERT_NE(DataModule_Library(), nullptr);
    // TearDown still calls unload after this, so unload has to cope with a data module that is
    // already gone.
    module::LibExit();
    EXPECT_EQ(DataModule_Library(), nullptr);
}

} // namespace
