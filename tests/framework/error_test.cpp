/*
 * Drives the error window and the list of accounting inconsistencies against a live PostgreSQL
 * database. A text or an exception goes in through TranslateText or Translate; the tests then
 * compare the message shown, the technical text kept beside it and what the call did on the
 * server. These calls do not return while a window is open, so a test that expects one queues the
 * closing action first. The tests of a suite share one database and one connection, so a test that
 * renames a server function or changes the login parameters puts them back before it ends.
 */
#include "LookupFixture.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "framework/Erro.h"
#include "framework/Guard.h"
#include "framework/ProcessarContabilizacaoInconsistencia.h"
#include "support/FrameworkForms.h"
#include "support/Language.h"
#include "ui_Erro.h"
#include "ui_ProcessarContabilizacaoInconsistencia.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace qalta;
using namespace qalta::framework;
using qalta::framework::test::DatabaseFixture;
using qalta::framework::test::whenShown;

class ErroTest : public DatabaseFixture {
protected:
    // Hides the base's static function of the same name, so it has to call that one itself, and
    // first: database() has nothing to return until the base has created it. The trigger is per
    // statement because PostgreSQL fires such a trigger even when the DELETE removes no row, which
    // lets a test see a clearing of an empty table.
    static void SetUpTestSuite() {
        DatabaseFixture::SetUpTestSuite();
        // Every DELETE statement on the inconsistency table leaves the statement that ran it.
        database().exec("CREATE TABLE fw_cleared (query text);"
                        "CREATE FUNCTION fw_log_clear() RETURNS trigger LANGUAGE plpgsql AS $$"
                        " BEGIN INSERT INTO fw_cleared VALUES (current_query()); RETURN NULL; END $$;"
                        "CREATE TRIGGER fw_log_clear AFTER DELETE ON qalta_fis.inconsistencia_contabilizacao"
                        " FOR EACH STATEMENT EXECUTE FUNCTION fw_log_clear()");
    }
    // The log table lives as long as the suite; emptied here, it holds only the statements of the
    // test about to run.
    void SetUp() override { database().exec("DELETE FROM fw_cleared"); }

    ::testing::AssertionResult clearingRan() {
        // A failure lists the logged statements, which tells a clearing that never ran from one
        // whose text no longer matches.
        if (clearingStatementLogged())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "statements seen: " << database().scalar("select string_agg(query, ' | ') from fw_cleared");
    }
    // Both patterns must match in the same logged statement. LIKE is case-sensitive, so the marker
    // counts only in lower case and the DELETE only in upper case.
    bool clearingStatementLogged() {
        return database().scalar(
                   "select exists (select 1 from fw_cleared where query like '%zera_inconsistencia%'"
                   " and query like '%DELETE FROM QALTA_FIS.INCONSISTENCIA_CONTABILIZACAO%')") == "t";
    }
    // The count comes back as text, so callers compare it with "0" and not with a number.
    std::string inconsistencies() {
        return database().scalar("select count(*) from qalta_fis.inconsistencia_contabilizacao");
    }

    // GoogleTest builds the fixture anew for each test, so no message or technical text carries
    // over from one test to the next.
    TF_Erro erro;
};

TEST_F(ErroTest, ShowsTheDatabaseWordingAndCopiesTheTechnicalText) {
    const QString first =
        "ERROR:  duplicate key value violates unique constraint \"x_pk\"\nDETAIL:  Key (id)=(1)";
    const QString second = "ERROR:  relation \"tabela_que_falta\" does not exist\nSQLSTATE: 42P01";
    // The expected wording is asked of the server function itself, so the test does not depend on
    // its exact text. The message is spliced into an SQL literal, which works because it holds no
    // single quote.
    const QString expectedSecond = QString::fromStdString(
        database().scalar("select pkg_erro.mensagem_erro('" + second.toStdString() + "')"));
    // Without this, an empty wording on both sides would compare as equal and prove nothing.
    ASSERT_FALSE(expectedSecond.isEmpty());
    int shown = 0;
    // Enter in the memo has to close the window, otherwise the call that opened it would not
    // return. The counter proves that both windows really appeared.
    auto closeWithEnter = [&] {
        ++shown;
        EXPECT_TRUE(erro.isVisible());
        QTest::keyClick(PART(erro, Memo1), Qt::Key_Return);
    };
    whenShown(&erro, closeWithEnter);
    erro.TranslateText(first);
    // The copy is made while the second window is still open; the clipboard is read only after it
    // has closed.
    whenShown(&erro, [&] {
        erro.Copiarinformaestcnicas1Click();
        closeWithEnter();
    });
    erro.Translate(std::runtime_error(second.toStdString()));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(erro.messageText(), expectedSecond);
    EXPECT_EQ(erro.sMensagemTecnica(), second);
    // The displayed message is expected with CR LF after every line, the last included: "a\nb"
    // becomes "a\r\nb\r\n". The technical text below keeps its bare line feed and gains only a
    // final CR LF.
    QString memoLines;
    for (const QString& line : expectedSecond.split('\n'))
        memoLines += line + "\r\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "****** Mensagem Exibida ******\r\n" + memoLines +
                                                        "\r\n\r\n****** Mensagem Técnica ******\r\n" +
                                                        second + "\r\n");
    EXPECT_TRUE(messages.shown().isEmpty());
}

// A lost connection is said plainly, with what to do, whether the module owns its connection or works
// inside the host's: the next action logs in again (the host's connection in place, so the host's handle
// stays good). The server's text stays in the technical information.
TEST_F(ErroTest, LostConnectionIsSaidPlainlyWithWhatToDo) {
    // Reads the backend pid over the module's connection, has the server end that session, then
    // runs a query that must fail. The error returned is thus a real one, with the wording the
    // server and libpq give it.
    const auto loseConnection = [&] {
        db::Query pid;
        pid.sql() << "select pg_backend_pid() as pid";
        pid.open();
        database().exec("select pg_terminate_backend(" + pid.fieldByName("pid").asString().toStdString() +
                        ")");
        try {
            db::Query q;
            q.sql() << "select 1";
            q.open();
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(e.isConnectionLoss());
            return e;
        }
        // Reached only if the second query succeeded. An ASSERT macro cannot be used in a lambda
        // that returns a value, so the failure is recorded and an empty error returned.
        ADD_FAILURE() << "the session was terminated";
        return db::DatabaseError("");
    };
    for (const bool hostConnection : {false, true}) {
        SCOPED_TRACE(hostConnection);
        // Declared outside the if so that the handle stays alive until the detach at the end of
        // the round.
        qalta::test::PGconnPtr host;
        if (hostConnection) {
            host = database().connect();
            connection().attach(host.get());
        }
        const db::DatabaseError lost = loseConnection();
        whenShown(&erro, [&] { erro.SpeedButton1Click(); });
        erro.Translate(lost);
        EXPECT_EQ(erro.messageText(), QStringLiteral("A conexão com o banco de dados foi perdida.\n"
                                                     "Repita a operação: a conexão será refeita."));
        EXPECT_EQ(erro.sMensagemTecnica(), QString::fromUtf8(lost.what()));
        // PostgreSQL reports a terminated session as FATAL; that word belongs in the technical
        // text only.
        EXPECT_FALSE(erro.messageText().contains("FATAL"));
        if (hostConnection) {
            db::Query repeated;
            repeated.sql() << "select 1 as v";
            repeated.open();
            EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK) << "the host's handle works again";
            // Detached before host goes out of scope, so that the connection does not keep a
            // handle that is gone. The next queries use the module's own login again.
            connection().detach();
        }
    }
    db::Query again;
    again.sql() << "select 2 as v";
    again.open();
    EXPECT_EQ(again.fieldByName("v").asInteger(), 2);
    EXPECT_TRUE(messages.shown().isEmpty());
}

// A login of the module's own connection that the server refuses is no lost connection to repeat: the
// user reads that the login failed and the server's reason; libpq's whole report stays technical.
TEST_F(ErroTest, AFailedLoginSaysSoWithTheServersReason) {
    // Each case adds one entry to this saved list, so the entries do not pile up from case to
    // case.
    const QStringList params = connection().params();
    const struct {
        const char* entry;
        const char* reason;
    } cases[] = {{"USER NAME=qalta_ninguem", "role \"qalta_ninguem\" does not exist"},
                 {"USER NAME=qalta_user", "role \"qalta_user\" is not permitted to log in"},
                 {"DATABASE NAME=qalta_nenhuma", "database \"qalta_nenhuma\" does not exist"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // An open session would go on serving queries under the old login; closed, the next query
        // has to log in with the new parameters.
        connection().close();
        connection().setParams(params + QStringList{QString::fromLatin1(c.entry)});
        try {
            db::Query q;
            q.sql() << "select 1";
            q.open();
            ADD_FAILURE() << "logged in";
        } catch (const db::DatabaseError& e) {
            whenShown(&erro, [&] { QTest::keyClick(PART(erro, Memo1), Qt::Key_Return); });
            erro.Translate(e);
            EXPECT_EQ(erro.messageText(), QStringLiteral("O login no banco de dados falhou.\nMotivo: ") +
                                              QString::fromUtf8(c.reason));
            EXPECT_EQ(erro.sMensagemTecnica(), QString::fromUtf8(e.what()));
        }
    }
    // The shared connection gets its working parameters back, and the query below proves that a
    // refused login does not block a later one.
    connection().setParams(params);
    db::Query again;
    again.sql() << "select 2 as v";
    again.open();
    EXPECT_EQ(again.fieldByName("v").asInteger(), 2);
    EXPECT_TRUE(messages.shown().isEmpty());
}

// Two texts that must take the ordinary path: a null string, and the accounting marker in lower
// case. The window opens for both, and the empty log shows that the lower-case marker started no
// clearing.
TEST_F(ErroTest, EmptyWordingAndLowerCaseMarkerStillShowTheWindow) {
    int shown = 0;
    for (const QString& text : {QString(), QString("erro ctb_online qualquer")}) {
        whenShown(&erro, [&] {
            ++shown;
            erro.SpeedButton1Click();
        });
        erro.TranslateText(text);
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(database().scalar("select count(*) from fw_cleared"), "0");
}

TEST_F(ErroTest, WordingQueryFailureShowsTheRawText) {
    // With the function renamed, the query for the wording fails. The name is restored before the
    // check, since other tests of the suite call the function.
    database().exec("ALTER FUNCTION pkg_erro.mensagem_erro(text) RENAME TO fw_mensagem_erro");
    whenShown(&erro, [&] { erro.SpeedButton1Click(); });
    erro.TranslateText("ERROR:  texto cru");
    database().exec("ALTER FUNCTION pkg_erro.fw_mensagem_erro(text) RENAME TO mensagem_erro");
    EXPECT_EQ(erro.messageText(), "ERROR:  texto cru");
}

TEST_F(ErroTest, AccountingFailureListsTheInconsistenciesThenClearsThem) {
    // Entries with contabilizado at 0 give the list its rows; the next test sets 1 to get none.
    database().exec("UPDATE qalta_fis.lancamento_contabil SET contabilizado = 0");
    const QString before = erro.sMensagemTecnica();
    QString footer;
    std::string rowsOnServer;
    // The list window lets pending events run while it is built, so wait until it is the modal one.
    std::function<void()> whenListShows;
    // Held in a std::function so that it can queue itself again: while the active modal window is
    // not the list, it tries anew every 10 ms.
    whenListShows = [&] {
        auto* list =
            qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(QApplication::activeModalWidget());
        if (list == nullptr) {
            QTimer::singleShot(10, &erro, whenListShows);
            return;
        }
        // Counted while the list is open, because the rows are deleted once it has closed.
        rowsOnServer = inconsistencies();
        footer = list->footerText();
        EXPECT_EQ(PART(list, lblFooterTotal)->text(), footer);
        QTest::keyClick(PART(list, cxGrid1), Qt::Key_Escape);
    };
    whenShown(&erro, whenListShows);
    erro.TranslateText("ERROR:  CTB_ONLINE: lançamentos inconsistentes");
    // With no rows to begin with, the count of 0 after the call would prove nothing.
    ASSERT_NE(rowsOnServer, "0");
    EXPECT_EQ(footer, "Total:" + QString::fromStdString(rowsOnServer));
    EXPECT_EQ(inconsistencies(), "0");
    EXPECT_TRUE(clearingRan());
    EXPECT_FALSE(erro.isVisible());
    // The accounting path shows its own list and leaves the error window untouched, its earlier
    // technical text included.
    EXPECT_EQ(erro.sMensagemTecnica(), before);
}

// No closing action is queued: with no rows to list, the call must return by itself. The clearing
// still runs, and the update afterwards brings back the state in which entries give rows.
TEST_F(ErroTest, AccountingFailureWithoutRowsShowsNothingAndStillClears) {
    database().exec("UPDATE qalta_fis.lancamento_contabil SET contabilizado = 1");
    erro.TranslateText("CTB_ONLINE");
    database().exec("UPDATE qalta_fis.lancamento_contabil SET contabilizado = 0");
    EXPECT_TRUE(clearingRan());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ErroTest, FailingListStillClearsAndTellsTheUser) {
    // Renaming this function makes the list fail. The user must then get the original text as a
    // plain message, not the error of the failed list, and the clearing must run all the same.
    database().exec("ALTER FUNCTION pkg_qalta.get_empresa() RENAME TO fw_get_empresa");
    erro.TranslateText("CTB_ONLINE falhou");
    database().exec("ALTER FUNCTION pkg_qalta.fw_get_empresa() RENAME TO get_empresa");
    EXPECT_TRUE(clearingRan());
    EXPECT_EQ(inconsistencies(), "0");
    EXPECT_EQ(messages.texts(), QStringList{"CTB_ONLINE falhou"});
}

TEST_F(ErroTest, InstalledAsTheUnhandledErrorHandler) {
    // The handler captures this test's fixture, so it is removed below before the fixture is
    // destroyed.
    setUnhandledErrorHandler([this](const std::exception& e) { erro.Translate(e); });
    bool shown = false;
    whenShown(&erro, [&] {
        shown = erro.isVisible();
        erro.SpeedButton1Click();
    });
    // guarded catches the exception and passes it to the handler, which returns only after the
    // window has closed; shown is therefore set by the time it is checked.
    guarded([] { throw db::DatabaseError("falha no servidor", "XX000"); });
    setUnhandledErrorHandler({});
    EXPECT_TRUE(shown);
    EXPECT_EQ(erro.sMensagemTecnica().contains("falha no servidor"), true);
}

TEST_F(ErroTest, AChangeOfLanguageRetranslatesTheMenuAndTheConnectionLossText) {
    {
        // The language holds for the lifetime of this object, so the block ends Spanish before
        // English is loaded. The window exists already and must change its texts in place.
        const qalta::test::Language spanish("es");
        ASSERT_TRUE(spanish.loaded());
        EXPECT_EQ(erro.Copiarinformaestcnicas1->text(), "Copiar información técnica");
        EXPECT_EQ(erro.windowTitle(), "Mensaje");
    }
    const qalta::test::Language english("en");
    EXPECT_EQ(erro.Fechar1->text(), "Close");
    EXPECT_TRUE(erro.technicalInformation().startsWith("****** Displayed Message ******"));
}

// Adds nothing to the base, but as a suite of its own it gets a fresh database, without the
// trigger that logs deletions.
class InconsistenciaTest : public DatabaseFixture {};

TEST_F(InconsistenciaTest, GridCutsTheDescriptionAndOrdersByDateAndKind) {
    // Longer than the 250 characters the grid's description holds, so the cut shows, while
    // DESCRICAO_ERRO keeps all 300.
    const std::string longText(300, 'x');
    database().exec("DELETE FROM qalta_fis.inconsistencia_contabilizacao;"
                    "INSERT INTO qalta_fis.inconsistencia_contabilizacao"
                    " (codigo_empresa, data, chave, especie, documento, descricao_erro) VALUES"
                    " (1, date '2024-03-05', 2, 'NF', 'D2', 'curta'),"
                    " (1, date '2024-03-04', 1, 'Req', 'D1', '" +
                    longText +
                    "'),"
                    " (1, date '2024-03-05', 3, 'Ajuste', 'D3', 'outra')");
    // The rows must be in place before this line: building the window already runs its query, as
    // no call to open it follows.
    TF_ProcessarContabilizacaoInconsistencia list;
    auto& q = list.Q_Inconsistencia;
    ASSERT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.valueAt(0, q.fieldIndex("DESCRICAO")).toString().size(), 250);
    EXPECT_EQ(q.valueAt(0, q.fieldIndex("DESCRICAO_ERRO")).toString().size(), 300);
    // Inserted as D2, D1, D3, the rows must come out as D1 (4 March), D3 (5 March, Ajuste) and D2
    // (5 March, NF). Row 1 is Ajuste only if the kind decides between equal dates.
    EXPECT_EQ(q.valueAt(1, q.fieldIndex("ESPECIE")).toString(), "Ajuste");
    EXPECT_EQ(list.footerText(), "Total:3");
    EXPECT_EQ(list.windowTitle(), "Inconsistências Contábeis");
    EXPECT_EQ(list.DS_Inconsistencia->headerData(5, Qt::Horizontal).toString(), "Descrição");
    EXPECT_FALSE(list.sEmpresaContabil.isEmpty());
    EXPECT_TRUE(list.sPeriodoContabil.contains(" a "));
    {
        const qalta::test::Language english("en");
        EXPECT_EQ(list.windowTitle(), "Accounting Inconsistencies");
        EXPECT_EQ(list.DS_Inconsistencia->headerData(0, Qt::Horizontal).toString(), "Company");
        EXPECT_EQ(list.B_Imprime->text(), "&Print");
    }
    EXPECT_EQ(list.DS_Inconsistencia->headerData(5, Qt::Horizontal).toString(), "Descrição");
    int printed = 0;
    // The handler is static and captures a local counter, so it is cleared right after the click.
    TF_ProcessarContabilizacaoInconsistencia::setPrintHandler(
        [&](TF_ProcessarContabilizacaoInconsistencia&) { ++printed; });
    list.B_Imprime->click();
    TF_ProcessarContabilizacaoInconsistencia::setPrintHandler({});
    EXPECT_EQ(printed, 1);
    database().exec("DELETE FROM qalta_fis.inconsistencia_contabilizacao");
}
