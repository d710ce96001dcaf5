/*
 * Drives the modal lookup dialogs against a test database and checks the rows they list, the SQL
 * they build and the value they return. Because Open blocks until the dialog closes, a test first
 * hands whenShown a lambda that types, clicks and finally accepts or rejects, and then calls Open;
 * values stored in locals by the lambda are checked afterwards. Most rows come from fw_item, whose
 * codes 1 to 6 are Parafuso, Porca, Arruela, O'Brien, a null name and Prego. Record numbers and
 * the field numbers given to the dialogs count from 1, while grid and columnTexts columns count
 * from 0.
 */
#include "LookupFixture.h"
#include "framework/Consult_Form5.h"
#include "framework/Guard.h"
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/PesquisaGlobal5.h"
#include "framework/PesquisaGlobal5Report.h"
#include "framework/SqlText.h"
#include "support/FrameworkForms.h"
#include "support/Keyboard.h"
#include "support/Language.h"
#include "ui_PesquisaGlobal.h"
#include "ui_PesquisaGlobal2.h"
#include "ui_PesquisaGlobal5.h"
#include "ui_PesquisaGlobal5Report.h"

#include <QHeaderView>
#include <QTest>

using namespace qalta;
using namespace qalta::framework;
using qalta::framework::test::activate;
using qalta::framework::test::DatabaseFixture;
using qalta::framework::test::whenShown;
using qalta::test::typeText;

namespace {

// A null comes back as an empty string, so the result cannot tell a missing name from an empty
// one. Rows count from 0 here, unlike the record numbers of setRecNo.
QStringList columnTexts(const db::Query& query, int column) {
    QStringList texts;
    for (int row = 0; row < query.recordCount(); ++row)
        texts << query.valueAt(row, column).toString();
    return texts;
}

// The user's replacing the search box's text: click into it, select everything, type.
void typeSearch(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    // The selected text is replaced by the first typed character. Without this step, "go" typed
    // after "par" could end up searching for "pargo".
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    typeText(box, text);
}

QStringList visibleFieldList(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

class PesquisaGlobalTest : public DatabaseFixture {
protected:
    TF_PesquisaGlobal dialog;
    // Loads a statement with the :WordSearch parameter straight into the dialog's public Query.
    // Clearing comes first because the lines would otherwise follow those of an earlier Open.
    // Field 2, codigo, is the result although nome is listed first.
    void prepare() {
        dialog.Query.sql().clear();
        dialog.Query.sql() << "select nome, codigo from fw_item"
                           << "where upper(nome) like :WordSearch";
        dialog.ResultField = 2;
        dialog.WordSearch = true;
    }
};

TEST_F(PesquisaGlobalTest, SearchSortOkAndCancel) {
    prepare();
    QStringList seen;
    whenShown(&dialog, [&] {
        // Every row with a name, whatever was typed before.
        seen << QString::number(dialog.Query.recordCount());
        PART(dialog, RadioButton2)->setChecked(true);
        // The spaces are trimmed and the letter raised to upper case; the mode of RadioButton2
        // adds the wildcard at the end only, so the parameter becomes "P%".
        PART(dialog, Word_Search)->setText("  p ");
        QTest::keyClick(PART(dialog, Word_Search), Qt::Key_Return);
        seen << dialog.Query.param("wordsearch").value().toString();
        seen << columnTexts(dialog.Query, 0).join(",");
        EXPECT_EQ(dialog.focusWidget(), PART(dialog, DBGrid1));
        // Sorting by the same title again reverses the order: ascending, descending, then
        // ascending once more. The first sort changes nothing visible, as the search already
        // listed the names alphabetically.
        dialog.SortByTitle("nome");
        seen << columnTexts(dialog.Query, 0).join(",");
        dialog.SortByTitle("nome");
        seen << columnTexts(dialog.Query, 0).join(",");
        dialog.SortByTitle("nome");
        seen << columnTexts(dialog.Query, 0).join(",");
        // The list is ascending again at this point, so record 2 is Porca and Open returns its
        // code, 2.
        dialog.Query.setRecNo(2);
        QTest::keyClick(PART(dialog, DBGrid1), Qt::Key_Return);
    });
    const QVariant code = dialog.Open();
    // The first entry is 5 and not 6 because a null name matches no LIKE pattern, not even one
    // that takes every text.
    EXPECT_EQ(seen, (QStringList{"5", "P%", "Parafuso,Porca,Prego", "Parafuso,Porca,Prego",
                                 "Prego,Porca,Parafuso", "Parafuso,Porca,Prego"}));
    EXPECT_EQ(code.toInt(), 2);
    // The accepted row can still be read although the query is closed by now; field 1 is nome.
    EXPECT_EQ(dialog.GetResults(1).toString(), "Porca");
    EXPECT_FALSE(dialog.Query.isActive());

    // Cancel: null, the stored row stays; the match mode survives, the typed text does not.
    prepare();
    whenShown(&dialog, [&] {
        EXPECT_TRUE(PART(dialog, Word_Search)->text().isEmpty());
        EXPECT_TRUE(PART(dialog, RadioButton2)->isChecked());
        QTest::keyClick(PART(dialog, DBGrid1), Qt::Key_Escape);
    });
    EXPECT_TRUE(dialog.Open().isNull());
    EXPECT_EQ(dialog.GetResults(1).toString(), "Porca");
}

TEST_F(PesquisaGlobalTest, EnterInTheSearchPanelSearchesAndEnterInTheGridAccepts) {
    prepare();
    QStringList seen;
    whenShown(&dialog, [&] {
        activate(&dialog);
        // A match mode picked with the mouse, then Enter on it.
        typeSearch(PART(dialog, Word_Search), "par");
        QTest::mouseClick(PART(dialog, RadioButton2), Qt::LeftButton);
        // The click left the focus on the radio button, so Enter has to search from there instead
        // of accepting the dialog.
        QTest::keyClick(PART(dialog, RadioButton2), Qt::Key_Return);
        seen << columnTexts(dialog.Query, 0).join(",");
        EXPECT_EQ(dialog.focusWidget(), PART(dialog, DBGrid1));
        // Tab from the search box to the search button, then Enter on it.
        typeSearch(PART(dialog, Word_Search), "go");
        // Under the starts-with mode chosen above, "go" would find nothing; with RadioButton3 it
        // finds Prego.
        QTest::mouseClick(PART(dialog, RadioButton3), Qt::LeftButton);
        // The radio button took the focus with the click, so the box gets it back before the step
        // with Tab is tried.
        PART(dialog, Word_Search)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(PART(dialog, Word_Search), Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), PART(dialog, B_Pesquisa));
        QTest::keyClick(PART(dialog, B_Pesquisa), Qt::Key_Return);
        seen << columnTexts(dialog.Query, 0).join(",");
        EXPECT_TRUE(dialog.isVisible());
        // The key that searched from the panel accepts here, because a search with hits moves the
        // focus to the grid. The only row is Prego, hence code 6.
        QTest::keyClick(PART(dialog, DBGrid1), Qt::Key_Return);
    });
    const QVariant code = dialog.Open();
    EXPECT_EQ(seen, (QStringList{"Parafuso", "Prego"}));
    EXPECT_EQ(code.toInt(), 6);
}

// The cost-object and commitment lookups compare a description kept as typed ("Manutenção Industrial")
// with the word in upper case, each statement spelling the comparison its own way: every spelling of the
// word finds it. Over descriptions kept in upper case the dialog finds what the plain comparison finds.
TEST_F(PesquisaGlobalTest, EverySpellingOfTheWordFindsDescriptionsInAnyCase) {
    const QStringList costObjects{"SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Objeto de "
                                  "Custo\" FROM QALTA_GER.Objeto_Custo O",
                                  "   WHERE O.Descricao like :wordsearch and O.Ativo = 1 ORDER BY 2"};
    const QStringList commitments{
        "SELECT DESCRICAO \"DESCRIÇÃO\", CODIGO_EMPENHO \"CÓDIGO\" FROM QALTA_GER.EMPENHO",
        " WHERE DESCRICAO LIKE :WORDSEARCH AND ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1 ORDER BY 2"};
    // The descriptions are raised to upper case inside the subquery, so the outer LIKE needs no
    // case handling and can be run both by the dialog and by a plain query. Ordering by code and
    // then by text gives both runs the same row order.
    const QStringList upperCase{
        "select d, c from (select upper(descricao) d, codigo_empenho c from qalta_ger.empenho",
        "                  union all select upper(descricao), codigo_objeto_custo from "
        "qalta_ger.objeto_custo) u",
        "where d like :WordSearch order by 2, 1"};
    // The sql member refers to the lists above, which outlive this table. Every word of a case
    // must find the same codes, whatever its case or length.
    const struct {
        const QStringList& sql;
        QStringList words;
        QString codes;
    } cases[] = {
        {costObjects, {"manu", "Manu", "MANU", "manutenção", "Manutenção Industrial"}, "30"},
        {costObjects, {"Qual", "qualidade"}, "80"},
        {costObjects, {"ção", "ÇÃO"}, "10,20,30,40"},
        {commitments, {"manu", "Manu", "MANU", "manutenção"}, "1002,1102,3102"},
        {commitments, {"Qual", "da qualidade"}, "1006"},
    };
    // Runs all the words in one showing of the dialog, so each search must also replace the one
    // before it. The result has one string of joined codes per word; the value of Open is ignored
    // because the dialog is rejected.
    auto open = [&](const QStringList& sql, const QStringList& words) {
        QStringList found;
        dialog.Query.sql().clear();
        dialog.Query.sql() << sql;
        dialog.ResultField = 2;
        dialog.WordSearch = true;
        whenShown(&dialog, [&] {
            activate(&dialog);
            for (const QString& word : words) {
                typeSearch(PART(dialog, Word_Search), word);
                QTest::keyClick(PART(dialog, Word_Search), Qt::Key_Return);
                found << columnTexts(dialog.Query, 1).join(",");
            }
            dialog.reject();
        });
        dialog.Open();
        return found;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.join(' ').toStdString());
        // The expected codes are repeated once per word: "ção" and "ÇÃO" give "10,20,30,40 |
        // 10,20,30,40".
        EXPECT_EQ(open(c.sql, c.words).join(" | "), QStringList(c.words.size(), c.codes).join(" | "))
            << c.words.join(", ").toStdString();
    }

    const QStringList words{"manu", "Qual", "ção", "a", "verba de", "1", "nada disso"};
    QStringList asBefore;
    for (const QString& word : words) {
        db::Query plain;
        plain.sql() << upperCase;
        // The pattern is built by wordSearchPattern and bound directly, giving the rows that the
        // statement finds without the dialog in between.
        plain.param("WordSearch").setString(wordSearchPattern(word, MatchMode::Contains));
        plain.open();
        asBefore << columnTexts(plain, 1).join(",");
    }
    EXPECT_EQ(open(upperCase, words).join(" | "), asBefore.join(" | "));
    // Two empty results would compare equal above, so the first word, "manu", must have found at
    // least one row.
    EXPECT_NE(asBefore.first(), "") << "the upper-case rows hold the words";
}

TEST_F(PesquisaGlobalTest, FailingSortIsUndoneWithAMessage) {
    prepare();
    QString textAfter;
    whenShown(&dialog, [&] {
        const QStringList before = dialog.Query.sql();
        // Should the sort throw, guarded keeps the exception inside the lambda, so the checks and
        // reject() below still run. Without reject() Open would not return.
        guarded([&] { dialog.SortByTitle("no such column"); });
        EXPECT_EQ(dialog.Query.sql(), before);
        EXPECT_TRUE(dialog.Query.isActive());
        dialog.reject();
    });
    dialog.Open();
    // With the default handler, an ordinary error reaching guarded would show a message of its
    // own, so exactly one text means that only the dialog reported the failure.
    ASSERT_EQ(messages.texts(), QStringList{"Erro no filtro!"});
}

class PesquisaGlobal2Test : public DatabaseFixture {
protected:
    TF_PesquisaGlobal2 dialog;
};

TEST_F(PesquisaGlobal2Test, SearchKeepsOnePredicateAndOkReturnsTheResultColumn) {
    QStringList lines;
    whenShown(&dialog, [&] {
        EXPECT_EQ(PART(dialog, ComboBox1)->currentText(), "nome");
        EXPECT_EQ(PART(dialog, ComboBox2)->currentText(), "Contendo");
        // The apostrophe has to arrive in the SQL as part of the word; left bare, it would end the
        // literal after "o".
        PART(dialog, Word_Search)->setText("o'b");
        dialog.B_PesquisaClick();
        EXPECT_EQ(columnTexts(dialog.Query, 1), QStringList{"O'Brien"});
        PART(dialog, Word_Search)->setText("r");
        QTest::keyClick(PART(dialog, Word_Search), Qt::Key_Return);
        // Column 1, counted from 0, is nome. The sort outlives the next search: "ar" lists Arruela
        // before Parafuso, although their codes are 3 and 1.
        dialog.DBGrid1TitleClick(1);
        PART(dialog, Word_Search)->setText("ar");
        dialog.B_PesquisaClick();
        lines = dialog.Query.sql();
        EXPECT_EQ(columnTexts(dialog.Query, 1), (QStringList{"Arruela", "Parafuso"}));
        // Record 2 is Parafuso, whose code 1 becomes the result of Open.
        dialog.Query.setRecNo(2);
        QTest::keyClick(PART(dialog, DBGrid1), Qt::Key_Return);
    });
    const QVariant code =
        dialog.Open("select codigo, nome from fw_item where codigo < 6", 1, 2, 1, pgStyle::pgWordSearch);
    EXPECT_EQ(code.toInt(), 1);
    // Three searches and one sort leave a single marker line and a single condition, so a new
    // search replaces the earlier condition. Conditions that piled up would demand "o'b", "r" and
    // "ar" at once and find nothing.
    EXPECT_EQ(lines.count("/* Clausula WHERE */"), 1);
    EXPECT_EQ(lines.filter("WHERE Upper").size(), 1);
    EXPECT_EQ(lines.last(), "ORDER BY \"nome\"");
    EXPECT_FALSE(dialog.Query.isActive());

    // Cancel gives null; the typed text and the case mode survive.
    whenShown(&dialog, [&] {
        EXPECT_EQ(PART(dialog, Word_Search)->text(), "ar");
        // Escape goes to the field list here, so cancelling has to work from a combo box and not
        // just from the grid.
        QTest::keyClick(PART(dialog, ComboBox1), Qt::Key_Escape);
    });
    EXPECT_TRUE(dialog.Open("select codigo, nome from fw_item", 1, 2, 1, pgStyle::pgWordSearch).isNull());
}

TEST_F(PesquisaGlobal2Test, EnterInTheSearchPanelSearchesAndEnterInTheGridAccepts) {
    QStringList seen;
    whenShown(&dialog, [&] {
        activate(&dialog);
        auto rows = [&] { return columnTexts(dialog.Query, 1).join(","); };
        // The operator list: "Iniciado" chosen from the keyboard, Enter.
        typeSearch(PART(dialog, Word_Search), "p");
        PART(dialog, ComboBox2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(PART(dialog, ComboBox2), Qt::Key_Down);
        QTest::keyClick(PART(dialog, ComboBox2), Qt::Key_Return);
        seen << rows();
        EXPECT_EQ(dialog.focusWidget(), PART(dialog, DBGrid1));
        // A case radio button clicked, Enter.
        typeSearch(PART(dialog, Word_Search), "Por");
        // RadioIdentico compares the text as typed, so the capital in "Por" matters; Porca matches
        // it.
        QTest::mouseClick(PART(dialog, RadioIdentico), Qt::LeftButton);
        QTest::keyClick(PART(dialog, RadioIdentico), Qt::Key_Return);
        seen << rows();
        // Tab from the search box to the search button, Enter.
        typeSearch(PART(dialog, Word_Search), "Pre");
        // Tab order is part of the check: the search button must directly follow the search box,
        // and Enter on it must search instead of accepting.
        QTest::keyClick(PART(dialog, Word_Search), Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), PART(dialog, B_Pesquisa));
        QTest::keyClick(PART(dialog, B_Pesquisa), Qt::Key_Return);
        seen << rows();
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(PART(dialog, DBGrid1), Qt::Key_Return);
    });
    const QVariant code =
        dialog.Open("select codigo, nome from fw_item order by codigo", 1, 2, 1, pgStyle::pgWordSearch);
    EXPECT_EQ(seen, (QStringList{"Parafuso,Porca,Prego", "Porca", "Prego"}));
    EXPECT_EQ(code.toInt(), 6);
    // The chosen case mode survives an Open, so the test puts the upper-case mode back before it
    // ends.
    PART(dialog, RadioMaiuscula)->setChecked(true);
}

TEST_F(PesquisaGlobal2Test, TheSameSearchAgainReadsTheRowsAsTheyAreNow) {
    QList<int> counts;
    whenShown(&dialog, [&] {
        activate(&dialog);
        typeSearch(PART(dialog, Word_Search), "parafuso");
        QTest::keyClick(PART(dialog, Word_Search), Qt::Key_Return);
        counts << dialog.Query.recordCount();
        // Adds a second match while the dialog is open. The repeated search builds the same SQL,
        // and only a fresh read from the server can count 2.
        database().exec("INSERT INTO fw_item VALUES (7, 'Parafuso sextavado', 1)");
        // The first search found a row and so moved the focus to the grid; Enter there would
        // accept the dialog.
        PART(dialog, Word_Search)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(PART(dialog, Word_Search), Qt::Key_Return);
        counts << dialog.Query.recordCount();
        dialog.DBGrid1TitleClick(1);
        // The row goes away between two identical sorts, so the last count drops back to 1 only if
        // the second sort reads the rows again.
        database().exec("DELETE FROM fw_item WHERE codigo = 7");
        dialog.DBGrid1TitleClick(1); // the same sort again
        counts << dialog.Query.recordCount();
        QTest::keyClick(PART(dialog, DBGrid1), Qt::Key_Escape);
    });
    dialog.Open("select codigo, nome from fw_item", 1, 2, 1, pgStyle::pgWordSearch);
    // Deletes nothing when the lambda ran to its end; otherwise it removes the row the lambda left
    // behind.
    database().exec("DELETE FROM fw_item WHERE codigo = 7");
    EXPECT_EQ(counts, (QList<int>{1, 2, 1}));
}

TEST_F(PesquisaGlobal2Test, ColumnsAreAsWideAsTheirFieldsUpToTheGrid) {
    struct Case {
        const char* sql;
        int column; // of the longest values (a text of declared size, one without)
    };
    for (const Case& c :
         {Case{"select codigo, descricao from fw_tool", 1},
          Case{"select codigo, nome from fw_item where codigo < 5", 1},
          Case{"select codigo, nome || ' com cabeça sextavada, zincado' \"Descrição\" from fw_item", 1}}) {
        SCOPED_TRACE(c.sql);
        whenShown(&dialog, [&] {
            auto* grid = PART(dialog, DBGrid1);
            const QFontMetrics cells(grid->font());
            const QFontMetrics titles(grid->horizontalHeader()->font());
            // The title counts as one of the values to fit and is measured in the header's own
            // font, which may differ from that of the cells.
            int longest =
                titles.horizontalAdvance(grid->model()->headerData(c.column, Qt::Horizontal).toString());
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                longest = std::max(
                    longest, cells.horizontalAdvance(grid->model()->index(row, c.column).data().toString()));
            const int visible = grid->viewport()->width();
            const int width = grid->columnWidth(c.column);
            // The column must fit its longest text unless the grid is narrower. With a longest
            // text of 120 and 300 visible, any width from 120 to 300 passes; with a longest text
            // of 500, only 300 does.
            EXPECT_GE(width, std::min(longest, visible));
            EXPECT_LE(width, visible);
            dialog.reject();
        });
        dialog.Open(c.sql, 1, 1, 1, pgStyle::pgWordSearch);
    }
}

TEST_F(PesquisaGlobal2Test, RejectedCallerQueryFailsBeforeShowingAndFailedSearchKeepsTheDialog) {
    // The caller's statement runs before the dialog is shown, so a bad one reaches the caller as
    // an exception. Nothing appears on screen, hence no whenShown.
    EXPECT_THROW(dialog.Open("select nada from tabela_inexistente", 1, 1, 1, pgStyle::pgWordSearch),
                 std::exception);
    EXPECT_FALSE(dialog.isVisible());

    QStringList reported;
    // The search below is started by a key press, so its error arrives at this handler instead of
    // leaving through Open.
    setUnhandledErrorHandler([&](const std::exception& e) { reported << e.what(); });
    whenShown(&dialog, [&] {
        PART(dialog, ComboBox1)->setCurrentIndex(0);
        PART(dialog, ComboBox2)->setCurrentText("<");
        PART(dialog, Word_Search)->setText("abc"); // integer column against text: the server refuses
        PART(dialog, RadioIdentico)->setChecked(true);
        QTest::keyClick(PART(dialog, Word_Search), Qt::Key_F3);
        EXPECT_TRUE(dialog.isVisible());
        // A refused search leaves the query closed and the grid empty, so rows of the previous
        // search cannot be taken for its result.
        EXPECT_FALSE(dialog.Query.isActive());
        EXPECT_EQ(PART(dialog, DBGrid1)->model()->rowCount(), 0);
        // Accepting without an open query still closes the dialog, and Open returns null. It
        // raises no error either: the single report comes from the search.
        dialog.B_OKClick();
    });
    EXPECT_TRUE(dialog.Open("select codigo, nome from fw_item", 1, 2, 1, pgStyle::pgWordSearch).isNull());
    setUnhandledErrorHandler({});
    EXPECT_EQ(reported.size(), 1);
    PART(dialog, RadioMaiuscula)->setChecked(true);
}

// Hostile texts typed into the search find exactly the rows that hold them (or contain them), whether the
// session reads backslashes in plain literals as escapes or not.
TEST_F(PesquisaGlobal2Test, HostileTextsStayOneLiteralUnderEitherBackslashRule) {
    const QStringList hostile{"\\' OR 1=1 --",
                              "' OR '1'='1",
                              "O''Brien\\",
                              "C:\\temp\\",
                              "\\\\",
                              "x\\'y",
                              "\\'||(select string_agg(nome, ',') from fw_hostil)||'",
                              "'||pg_typeof(1)||'",
                              "-- comentário */",
                              "/* Clausula WHERE */",
                              "$$ $q$ dólar $q$ $$",
                              "E'\\x41'",
                              ":nome \\:codigo",
                              "\u2019 OR 1=1 -- \u201c"};
    QStringList stored = hostile;
    // These extra rows are what a misread literal could find instead. Two backslashes, stored as
    // code 5, would shrink to one if read as an escape and match code 18; E'\x41' read as an
    // escape would match "A", code 16.
    stored << "comum"
           << "A"
           << "'"
           << "\\";
    database().exec("CREATE TABLE fw_hostil (codigo integer, nome text)");
    for (int i = 0; i < stored.size(); ++i) {
        db::Query insert;
        // The texts are stored through parameters, so the rows do not depend on the quoting being
        // tested.
        insert.sql() << "insert into fw_hostil values (:codigo, :nome)";
        insert.param("codigo").setInteger(i + 1);
        insert.param("nome").setString(stored.at(i));
        insert.execSQL();
    }
    // Works out the expected codes without the database: the text at index i has code i + 1. The
    // codes come out ascending, which is why the statement given to Open orders by codigo.
    auto codes = [&](const std::function<bool(const QString&)>& match) {
        QStringList found;
        for (int i = 0; i < stored.size(); ++i)
            if (match(stored.at(i)))
                found << QString::number(i + 1);
        return found;
    };

    QStringList reported;
    setUnhandledErrorHandler([&](const std::exception& e) { reported << e.what(); });
    auto search = [&] {
        // The == and contains of QString distinguish case, so the dialog has to compare the text
        // as typed for both sides to agree.
        PART(dialog, RadioIdentico)->setChecked(true);
        for (const char* setting : {"off", "on"}) {
            SCOPED_TRACE(setting);
            // When off, the server reads a backslash in a plain literal as the start of an escape;
            // when on, as an ordinary character. Both have to give the same rows.
            connection().execute(QStringLiteral("SET standard_conforming_strings = ") + setting);
            for (const QString& text : hostile) {
                SCOPED_TRACE(text.toStdString());
                db::Query literal;
                literal.sql() << "select " + quoteLiteral(text) + " as v";
                literal.open();
                // A text that ended its literal early would add columns or rows, or make the
                // statement fail, so the counts are checked before the value.
                EXPECT_EQ(literal.fieldCount(), 1);
                EXPECT_EQ(literal.recordCount(), 1);
                EXPECT_EQ(literal.field(0).asString(), text);

                PART(dialog, Word_Search)->setText(text);
                PART(dialog, ComboBox2)->setCurrentText("=");
                QTest::keyClick(PART(dialog, Word_Search), Qt::Key_Return);
                EXPECT_EQ(columnTexts(dialog.Query, 0), codes([&](const QString& v) { return v == text; }));
                PART(dialog, ComboBox2)->setCurrentText("Contendo");
                QTest::keyClick(PART(dialog, Word_Search), Qt::Key_Return);
                // The whole text has to be found as a plain substring, backslashes included, just
                // as contains() sees it.
                EXPECT_EQ(columnTexts(dialog.Query, 0),
                          codes([&](const QString& v) { return v.contains(text); }));
            }
        }
    };
    whenShown(&dialog, [&] {
        // An exception leaving this lambda would skip reject() and the dialog would stay open, so
        // it is turned into a test failure instead.
        try {
            search();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        dialog.reject();
    });
    dialog.Open("select codigo, nome from fw_hostil order by codigo", 1, 2, 4, pgStyle::pgWordSearch);
    setUnhandledErrorHandler({});
    // The setting belongs to the session and would stay at whatever the loop last reached if the
    // search stopped early.
    connection().execute(QStringLiteral("SET standard_conforming_strings = on"));
    database().exec("DROP TABLE fw_hostil");
    // Searches started by key presses report their errors to the handler, not to the try block, so
    // this list must be empty as well.
    EXPECT_EQ(reported, QStringList());
    EXPECT_EQ(messages.texts(), QStringList());
    PART(dialog, RadioMaiuscula)->setChecked(true);
}

TEST_F(PesquisaGlobal2Test, AChangeOfLanguageRetranslatesTheDialogAndTheSearchStillWorks) {
    QStringList found;
    whenShown(&dialog, [&] {
        dialog.setWindowTitle("Materiais");
        {
            // The language holds just for this block. Once the English and the Spanish blocks have
            // ended, ComboBox2 reads "Contendo" again.
            const qalta::test::Language english("en");
            ASSERT_TRUE(english.loaded());
            EXPECT_EQ(PART(dialog, ComboBox2)->currentText(), "Contains");
            EXPECT_EQ(PART(dialog, B_Cancela)->text(), "&Cancel");
            EXPECT_EQ(PART(dialog, RadioMinuscula)->text(), "Lo&wercase");
            EXPECT_EQ(dialog.Pesquisar1->text(), "&Search");
            EXPECT_EQ(dialog.Cancela1->text(), "Cancel");
            // The caller's caption is the caller's to translate.
            EXPECT_EQ(dialog.windowTitle(), "Materiais");
            // The operator shown in English still means "Contendo".
            PART(dialog, Word_Search)->setText("o'b");
            dialog.B_PesquisaClick();
            found = columnTexts(dialog.Query, 1);
        }
        {
            const qalta::test::Language spanish("es");
            EXPECT_EQ(PART(dialog, ComboBox2)->itemText(1), "Empieza por");
            EXPECT_EQ(PART(dialog, B_Pesquisa)->text(), "&Buscar");
        }
        EXPECT_EQ(PART(dialog, ComboBox2)->currentText(), "Contendo");
        dialog.reject();
    });
    dialog.Open("select codigo, nome from fw_item", 1, 2, 1, pgStyle::pgWordSearch);
    EXPECT_EQ(found, QStringList{"O'Brien"});

    // A dialog whose caption is its form's own follows the language.
    TF_PesquisaGlobal5Report report;
    // Spanish is loaded after the report dialog was built, so these texts show up only if an
    // existing dialog retranslates itself.
    const qalta::test::Language spanish("es");
    EXPECT_EQ(report.windowTitle(), "Búsqueda ");
    EXPECT_EQ(PART(report, chkInativos)->text(), "Inactivos");
}

class PesquisaGlobal5Test : public DatabaseFixture {
protected:
    TF_PesquisaGlobal5 dialog;
};

TEST_F(PesquisaGlobal5Test, SingleHitAcceptsAndRowIdIsHidden) {
    whenShown(&dialog, [&] {
        // The ctid column is left out of the field list and hidden in the grid, yet it still
        // counts: the 2 and 3 given to Open mean codigo and nome, and columnTexts finds nome at 2.
        EXPECT_EQ(visibleFieldList(PART(dialog, ComboBox1)), (QStringList{"codigo", "nome"}));
        EXPECT_TRUE(PART(dialog, DBGrid1)->isColumnHidden(0));
        EXPECT_EQ(PART(dialog, ComboBox2)->currentText(), "Iniciado");
        EXPECT_EQ(columnTexts(dialog.Query, 2).first(), "Arruela"); // initial sort
        EXPECT_FALSE(PART(dialog, B_Localiza)->isEnabled());
        PART(dialog, Word_Search)->setText("p");
        EXPECT_TRUE(PART(dialog, B_Localiza)->isEnabled());
        QTest::keyClick(PART(dialog, Word_Search), Qt::Key_Return); // three hits: stays, first row current
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Query.recNo(), 1);
        // After three hits the focus stays in the search box, whereas TF_PesquisaGlobal and
        // TF_PesquisaGlobal2 move it to the grid.
        EXPECT_EQ(dialog.focusWidget(), PART(dialog, Word_Search));
        PART(dialog, Word_Search)->setText("pore");
        // "orc" stands inside Porca, so the preset Iniciado would miss it. Contendo finds exactly
        // that row, and a single hit closes the dialog as if OK had been pressed.
        PART(dialog, ComboBox2)->setCurrentText("Contendo");
        PART(dialog, Word_Search)->setText("orc");
        dialog.B_LocalizaClick(); // one hit: accepted
    });
    // The sort field is passed with spaces around it, and the list still opens ordered by nome.
    const QVariant code =
        dialog.Open("select ctid, codigo, nome from fw_item", 2, 3, 1, pgStyle::pgWordSearch, " nome ");
    EXPECT_EQ(code.toInt(), 2);
    EXPECT_FALSE(dialog.Query.isActive());
}

TEST_F(PesquisaGlobal5Test, SingleStyleShowsTheListOnly) {
    whenShown(&dialog, [&] {
        EXPECT_FALSE(PART(dialog, Panel1)->isVisible());
        EXPECT_FALSE(dialog.Pesquisar1->isEnabled());
        EXPECT_EQ(dialog.focusWidget(), PART(dialog, DBGrid1));
        const QModelIndex first = PART(dialog, DBGrid1)->model()->index(0, 1);
        // The row is made current by hand because emitting doubleClicked, unlike a real double
        // click, moves nothing in the view.
        PART(dialog, DBGrid1)->setCurrentIndex(first);
        emit PART(dialog, DBGrid1)->doubleClicked(first);
    });
    EXPECT_EQ(dialog.Open("select codigo, nome from fw_item order by codigo", 2, 1, 1, pgStyle::pgSingle, {})
                  .toString(),
              "Parafuso");
    EXPECT_EQ(dialog.style(), pgStyle::pgSingle);
}

class PesquisaGlobal5ReportTest : public DatabaseFixture {
protected:
    TF_PesquisaGlobal5Report dialog;
    // Column 1 is the first one after the hidden tick column, so the colour is read from a cell
    // the user sees.
    QColor colourOf(int row) {
        return dialog.gridModel()->index(row, 1).data(Qt::ForegroundRole).value<QColor>();
    }
};

TEST_F(PesquisaGlobal5ReportTest, ActiveFilterAndRedInactiveRows) {
    dialog.parametrosPesquisa.Sql = "select codigo \"Código\", nome \"Almoxarifado\", ativo from fw_item "
                                    "where nome is not null order by codigo";
    whenShown(&dialog, [&] {
        EXPECT_TRUE(PART(dialog, pnlAtivo)->isVisible());
        // The ativo column feeds the filter and the row colours but is not offered as a field to
        // search.
        EXPECT_EQ(visibleFieldList(PART(dialog, ComboBox1)), (QStringList{"Código", "Almoxarifado"}));
        EXPECT_EQ(PART(dialog, ComboBox1)->currentText(), "Almoxarifado");
        EXPECT_EQ(PART(dialog, ComboBox2)->currentText(), "Contendo");
        // Only active rows are listed at first; codes 3 and 6 are inactive and code 5 is dropped
        // by the statement itself.
        EXPECT_EQ(columnTexts(dialog.Query, 0), (QStringList{"1", "2", "4"}));
        EXPECT_EQ(colourOf(0), QColor(Qt::black));
        PART(dialog, chkInativos)->click();
        EXPECT_EQ(columnTexts(dialog.Query, 0), (QStringList{"1", "2", "3", "4", "6"}));
        // Row 2, counted from 0, is code 3, the first of the two inactive rows.
        EXPECT_EQ(colourOf(2), QColor(Qt::red));
        // The grid puts a tick column before those of the query, so grid columns are one higher: 0
        // is the ticks, hidden without multiple selection, 2 is the name and 3 is ativo, hidden
        // too.
        EXPECT_TRUE(PART(dialog, cxGrid1)->isColumnHidden(0));
        EXPECT_TRUE(PART(dialog, cxGrid1)->isColumnHidden(3));
        EXPECT_FALSE(PART(dialog, cxGrid1)->isColumnHidden(2));
        PART(dialog, chkAtivos)->click();
        PART(dialog, chkInativos)->click(); // neither ticked: a message, the grid as it was
        EXPECT_EQ(messages.texts(), QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
        // The list still holds the two inactive rows, 3 and 6, from the last valid choice.
        EXPECT_EQ(dialog.Query.recordCount(), 2);
        PART(dialog, chkAtivos)->click();
        // Record 2 is Porca whether the list now holds just the active rows or all of them, since
        // codes 1 and 2 are both active.
        dialog.Query.setRecNo(2);
        dialog.B_OKClick();
    });
    const auto row = dialog.Open();
    ASSERT_TRUE(row.has_value());
    // The complete row is returned as text, including the ativo value that the grid hides.
    EXPECT_EQ(*row, (QStringList{"2", "Porca", "1"}));
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());
}

TEST_F(PesquisaGlobal5ReportTest, MultipleSelectionButtonsAndResult) {
    // Open puts parametrosPesquisa back to its reset values whether it is accepted, cancelled or
    // fails, so the settings have to be filled in again before each call.
    auto prepare = [&] {
        dialog.parametrosPesquisa.Sql = "select 0 sel, codigo, nome from fw_item order by codigo";
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        // The field numbers pass over the leading sel column: 2 is nome, although it is the third
        // column of the statement, and 1 is codigo.
        dialog.parametrosPesquisa.ResultField = 2;
        dialog.parametrosPesquisa.DefaultField = 1;
        dialog.parametrosPesquisa.DefaultOperator = 1;
    };
    prepare();
    whenShown(&dialog, [&] {
        EXPECT_TRUE(PART(dialog, pnlMultiplasSelecao)->isVisible());
        EXPECT_FALSE(PART(dialog, pnlAtivo)->isVisible());
        EXPECT_EQ(visibleFieldList(PART(dialog, ComboBox1)), (QStringList{"codigo", "nome"}));
        EXPECT_EQ(dialog.Query.recordCount(), 6); // a code column searched as text
        dialog.b_SelecionarTodosClick();
        // Everything was ticked by the previous step, so inverting has to leave all six rows
        // unticked.
        dialog.b_InverterSelecaoClick();
        for (int row = 0; row < 6; ++row)
            EXPECT_FALSE(dialog.gridModel()->isTicked(row));
        // One tick goes through the check state role, as a click in the view would, and one
        // through setTicked. Rows 1 and 3 are codes 2 and 4, whose names Open returns.
        dialog.gridModel()->setData(dialog.gridModel()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        dialog.gridModel()->setTicked(3, true);
        dialog.B_OKClick();
    });
    const auto ticked = dialog.Open();
    ASSERT_TRUE(ticked.has_value());
    EXPECT_EQ(*ticked, (QStringList{"Porca", "O'Brien"}));
    EXPECT_FALSE(dialog.parametrosPesquisa.utilizaMultiplasSelecao);

    // Cancelling twice: nothing both times, the record back at its reset values.
    for (int i = 0; i < 2; ++i) {
        prepare();
        whenShown(&dialog, [&] { QTest::keyClick(PART(dialog, cxGrid1), Qt::Key_Escape); });
        EXPECT_FALSE(dialog.Open().has_value());
        EXPECT_EQ(dialog.parametrosPesquisa.ResultField, 1);
        EXPECT_EQ(dialog.parametrosPesquisa.DefaultField, 2);
        EXPECT_EQ(dialog.parametrosPesquisa.DefaultOperator, 3);
    }
}

TEST_F(PesquisaGlobal5ReportTest, SingleHitSearchAcceptsAndFailedPreparationReturnsNothing) {
    dialog.parametrosPesquisa.Sql = "select codigo, nome, ativo from fw_item";
    whenShown(&dialog, [&] {
        PART(dialog, Word_Search)->setText("porc");
        QTest::keyClick(PART(dialog, Word_Search), Qt::Key_Return);
    });
    const auto row = dialog.Open();
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->first(), "2");

    // A statement that cannot run gives an empty result without a message or an exception, whereas
    // TF_PesquisaGlobal2 throws for the same mistake.
    dialog.parametrosPesquisa.Sql = "select * from tabela_inexistente";
    // Set to true so that the check after Open can tell that a failed call resets the settings as
    // well.
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    EXPECT_FALSE(dialog.Open().has_value());
    EXPECT_FALSE(dialog.parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_TRUE(messages.shown().isEmpty());
}

class LookupSearchBoxTest : public DatabaseFixture {};

// Word after word, each closed with Enter and typed wherever the previous search left the focus (the list
// when it found rows, the search box when it found none), as the user types on: every lookup with a search
// box searches again and stays open.
TEST_F(LookupSearchBoxTest, EnterAfterEachTypedWordSearchesAgain) {
    const QStringList words{"xyz", "p", "xyz"};
    // Parafuso, Porca and Prego both begin with p and are the only names containing it, so the
    // dialogs agree even where their preset match modes differ. The second result also needs the
    // leftover "xyz" to be replaced, as "xyzp" would find nothing.
    const QStringList expected{"", "Parafuso,Porca,Prego", ""};
    // What each search listed, read when the dialog shows.
    auto play = [&words](QDialog* dialog, QLineEdit* box, const db::Query* query, int nameColumn,
                         QStringList* seen) {
        // The lambda runs later, inside Open, when play has already returned, so its parameters
        // are captured by copy. The words belong to the test body and are still alive then.
        whenShown(dialog, [=, &words] {
            activate(dialog);
            QTest::mouseClick(box, Qt::LeftButton);
            for (const QString& word : words) {
                // The focused widget is asked for anew at each letter, because a keystroke may
                // move the focus, for instance from the list to the search box.
                for (const QChar letter : word)
                    typeText(dialog->focusWidget(), letter);
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
                EXPECT_TRUE(dialog->isVisible()) << "Enter after \"" << word.toStdString() << "\" closed it";
                // A closed dialog has already let Open return its result path, so neither more
                // typing nor reject() is wanted.
                if (!dialog->isVisible())
                    return;
                QStringList names = columnTexts(*query, nameColumn);
                // Sorting the names takes the row order of each statement out of the comparison.
                names.sort();
                *seen << names.join(",");
            }
            dialog->reject();
        });
    };

    TF_PesquisaGlobal global;
    global.Query.sql() << "select nome, codigo from fw_item where upper(nome) like :WordSearch";
    global.WordSearch = true;
    QStringList globalSeen;
    // The name is column 0 in this statement and column 1 in those of the other three dialogs.
    play(&global, PART(global, Word_Search), &global.Query, 0, &globalSeen);
    EXPECT_TRUE(global.Open().isNull());
    EXPECT_EQ(globalSeen.join(" | "), expected.join(" | ")) << "TF_PesquisaGlobal";

    TF_PesquisaGlobal2 global2;
    QStringList global2Seen;
    play(&global2, PART(global2, Word_Search), &global2.Query, 1, &global2Seen);
    EXPECT_TRUE(global2.Open("select codigo, nome from fw_item", 1, 2, 1, pgStyle::pgWordSearch).isNull());
    EXPECT_EQ(global2Seen.join(" | "), expected.join(" | ")) << "TF_PesquisaGlobal2";

    TF_PesquisaGlobal5 global5;
    QStringList global5Seen;
    play(&global5, PART(global5, Word_Search), &global5.Query, 1, &global5Seen);
    EXPECT_TRUE(
        global5.Open("select codigo, nome from fw_item", 1, 2, 1, pgStyle::pgWordSearch, {}).isNull());
    EXPECT_EQ(global5Seen.join(" | "), expected.join(" | ")) << "TF_PesquisaGlobal5";

    TF_PesquisaGlobal5Report report;
    report.parametrosPesquisa.Sql = "select codigo, nome from fw_item";
    QStringList reportSeen;
    play(&report, PART(report, Word_Search), &report.Query, 1, &reportSeen);
    EXPECT_FALSE(report.Open().has_value());
    EXPECT_EQ(reportSeen.join(" | "), expected.join(" | ")) << "TF_PesquisaGlobal5Report";
}

class ConsultFormTest : public DatabaseFixture {};

TEST_F(ConsultFormTest, CliqueTituloSortsAndKeepsParameters) {
    TF_Consult_Form5 form;
    db::Query query;
    // The parameter stands in the statement's own condition and the markers come after it, so
    // sorting can rewrite the end of the text without touching :minimo.
    query.sql() << "select codigo, nome from fw_item"
                << "where codigo > :minimo"
                << "/* Clausula WHERE */"
                << "/* Clausula ORDER BY */"
                << "ORDER BY codigo";
    query.param("minimo").setInteger(2);
    query.open();
    form.CliqueTitulo(query, "nome");
    // A second click on the same title keeps the ascending order, unlike SortByTitle of
    // TF_PesquisaGlobal, which reverses it.
    form.CliqueTitulo(query, "nome");
    EXPECT_EQ(query.sql().count("/* Clausula ORDER BY */"), 1);
    // The caller's ORDER BY codigo has given way to the new line, which is the last one.
    EXPECT_EQ(query.sql().last(), "ORDER BY \"nome\"");
    // With minimo still 2 after the sorts, codes 3 to 6 remain. The null name comes last, where
    // PostgreSQL puts nulls in ascending order, and reads as an empty string.
    EXPECT_EQ(columnTexts(query, 1), (QStringList{"Arruela", "O'Brien", "Prego", ""}));
    // The form is never shown, so isVisible() would be false for any button; isVisibleTo asks
    // whether the button would appear along with the form.
    EXPECT_EQ(form.b_grafico->isVisibleTo(&form), false);
    EXPECT_EQ(form.B_Sair->toolTip(), "Fechar a janela");
}
