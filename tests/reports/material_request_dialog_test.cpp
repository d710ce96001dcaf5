// Filter dialog of the material purchase request report: field checks, lookups, radio groups and the
// statement each choice runs.

#include "ReportFixture.h"
#include "framework/PesquisaGlobal.h"
#include "framework/Shared.h"
#include "printing/PrintHandler.h"
#include "printing/ReportDocument.h"
#include "support/Keyboard.h"
#include "support/Language.h"
#include "support/PurchasingForms.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

namespace qalta::test {

namespace {

using Dialog = qalta::purchasing::TF_Rel_Solicitacao_Material_Compra;

// One row of the filter table: choose sets up the dialog after the March period is filled in, and
// expected holds the request numbers in listing order, not just as a set.
struct FilterCase {
    const char* name;
    std::function<void(Dialog&)> choose;
    QStringList expected;
};

} // namespace

// With no choice made, the report takes March lines that have a purchase process: 97001, 97002 and
// 97003. The expected lists keep each requester's lines together and, within them, each
// material's: not written off gives 97001 and 97005 (requester 11, material 9701), then 97002 (11,
// 9702), then 97003 (requester 12).
TEST_F(ReportDialogTest, EachChoiceListsItsLinesOnce) {
    const QList<FilterCase> cases{
        // Material 9701 has two stock rows: its lines still list once.
        {"attended", [](Dialog&) {}, {"97001", "97002", "97003"}},
        {"not attended", [](Dialog& d) { PART(d, RadioNaoAtendidos)->click(); }, {"97005", "97004"}},
        {"written off", [](Dialog& d) { PART(d, RadioSituacao)->click(); }, {"97004"}},
        {"not written off",
         [](Dialog& d) {
             // The order of the clicks matters: the written-off group is disabled until
             // RadioSituacao is chosen, and click() does nothing on a disabled button.
             // RadioSituacao alone selects the written-off lines, as in the case before.
             PART(d, RadioSituacao)->click();
             PART(d, RadioNaoBaixadas)->click();
         },
         {"97001", "97005", "97002", "97003"}},
        {"requester", [](Dialog& d) { PART(d, Edit1)->setText("11"); }, {"97001", "97002"}},
        {"requester cleared", [](Dialog& d) { PART(d, Edit1)->clear(); }, {"97001", "97002", "97003"}},
        {"material, not written off",
         [](Dialog& d) {
             PART(d, RadioSituacao)->click();
             PART(d, RadioNaoBaixadas)->click();
             // Material 9702 is on 97002 and 97004, but 97004 was written off on 2001-03-20, so
             // only 97002 is left.
             PART(d, Edit2)->setText("9702");
         },
         {"97002"}},
        {"warehouse of a stock row", [](Dialog& d) { PART(d, Edit4)->setText("1"); }, {"97001", "97003"}},
        {"family and group",
         [](Dialog& d) {
             PART(d, Edit5)->setText("97");
             PART(d, Edit6)->setText("2");
         },
         {"97002"}},
        {"company without lines", [](Dialog& d) { PART(d, Edit3)->setText("2"); }, {}},
        {"every filter, not written off",
         [](Dialog& d) {
             PART(d, RadioSituacao)->click();
             PART(d, RadioNaoBaixadas)->click();
             // Requester 11 has three lines that are not written off: 97001, 97002 and 97005.
             // Group 1 then drops 97002, whose material 9702 is in group 2.
             PART(d, Edit1)->setText("11");
             PART(d, Edit3)->setText("1");
             PART(d, Edit4)->setText("97");
             PART(d, Edit5)->setText("97");
             PART(d, Edit6)->setText("1");
         },
         {"97001", "97005"}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new dialog, since choices and codes would carry over from the one
        // before. SetUp also sets previews back to 0, which the count of 1 below relies on.
        TearDown();
        SetUp();
        setPeriod("01/03/2001", "31/03/2001");
        c.choose(*dialog);
        click(dialog->B_Visualiza);
        EXPECT_TRUE(messages.texts().isEmpty()) << qPrintable(messages.texts().join('|'));
        EXPECT_EQ(listedNumbers(), c.expected);
        // This holds for the company without lines too: an empty listing is still previewed,
        // without a message.
        EXPECT_EQ(previews, 1);
    }
}

TEST_F(ReportDialogTest, NotWrittenOffBindsNOnEveryOccurrence) {
    setPeriod("01/03/2001", "31/03/2001");
    PART(dialog, RadioSituacao)->click();
    PART(dialog, RadioNaoBaixadas)->click();
    click(dialog->B_Visualiza);
    // The name is written in upper case in the statement; any spelling reaches the same value.
    EXPECT_EQ(
        qalta::test::child<qalta::db::Query>(dialog, "Q_Solicitacao").param("baixada").value().toString(),
        "N");
    // The filter matches any letter case, so a second spelling kept as a separate parameter would
    // raise the count to 2.
    EXPECT_EQ(qalta::test::child<qalta::db::Query>(dialog, "Q_Solicitacao")
                  .paramNames()
                  .filter("baixada", Qt::CaseInsensitive)
                  .size(),
              1);
    EXPECT_EQ(qalta::test::child<qalta::db::Query>(dialog, "Q_Solicitacao").sql().first(), "--virtual");
}

// Both buttons run the same report on the same period. The preview button reaches only the preview
// seam and the print button only the print handler, so each counter moves for one of them.
TEST_F(ReportDialogTest, PreviewOrPrintByTheButtonClicked) {
    int printed = 0;
    // The handler replaces real printing and adds up pages, so the final 2 is the page count of
    // one printed report, not two print runs.
    qalta::printing::setPrintHandler([&](qalta::printing::ReportDocument& document, QWidget*) {
        printed += document.pageCount();
        return true;
    });
    setPeriod("01/03/2001", "31/03/2001");
    click(dialog->B_Visualiza);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(printed, 0);
    click(dialog->B_Imprime);
    // The handler is global and refers to the local counter, so it has to be removed before the
    // test returns.
    qalta::printing::setPrintHandler({});
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(printed, 2);
    EXPECT_FALSE(dialog->botaoClicado());
}

// Covers an empty start, an empty end and a start after the end (10 March against 1 March). Each
// must give exactly one message and leave the query unopened.
TEST_F(ReportDialogTest, BadPeriodRefusedBeforeAnyQuery) {
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"", "31/03/2001", "Data(s) Inválidas !"},
        {"01/03/2001", "", "Data(s) Inválidas !"},
        {"10/03/2001", "01/03/2001", "Data Inicial não pode ser maior que Data Final !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from + std::string(" - ") + c.to);
        messages.clear();
        setPeriod(c.from, c.to);
        // Puts the focus on the other date first, so that finding it on DateEdit1 afterwards shows
        // that the refusal moved it there.
        PART(dialog, DateEdit2)->setFocus();
        click(dialog->B_Imprime);
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), PART(dialog, DateEdit1));
        EXPECT_FALSE(qalta::test::child<qalta::db::Query>(dialog, "Q_Solicitacao").isActive());
    }
    EXPECT_EQ(previews, 0);
}

// The requester field starts at "0", which is refused only when the focus leaves the field. An
// empty field is accepted and puts no limit on the requester.
TEST_F(ReportDialogTest, RequesterZeroRefusedAndEmptyMeansEveryone) {
    PART(dialog, Edit1)->setFocus();
    ASSERT_EQ(PART(dialog, Edit1)->text(), "0");
    // Moving the focus away triggers the exit check, which refuses the zero and brings the focus
    // back.
    PART(dialog, Edit2)->setFocus();
    EXPECT_EQ(messages.texts(), QStringList{"Solicitante Inválido !"});
    EXPECT_EQ(QApplication::focusWidget(), PART(dialog, Edit1));

    // An action started from the refused field ends with the refusal, without a query.
    messages.clear();
    // Filling in the dates does not move the focus, so Edit1 still holds it and its check runs
    // when the button is clicked.
    setPeriod("01/03/2001", "31/03/2001");
    click(dialog->B_Visualiza);
    EXPECT_EQ(messages.texts(), QStringList{"Solicitante Inválido !"});
    EXPECT_FALSE(qalta::test::child<qalta::db::Query>(dialog, "Q_Solicitacao").isActive());
    EXPECT_EQ(previews, 0);
    // So does a lookup that first moves the focus to its own field.
    PART(dialog, b_almoxarifado)->click();
    EXPECT_TRUE(lookupStatements.isEmpty());
    // The messages were not cleared after the preview click, so the two are that refusal and the
    // one from the warehouse button.
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), PART(dialog, Edit1));

    messages.clear();
    PART(dialog, Edit1)->clear();
    PART(dialog, DateEdit2)->setFocus();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(PART(dialog, Label5)->text(), "<TODOS>");
    click(dialog->B_Visualiza);
    EXPECT_EQ(listedNumbers(), (QStringList{"97001", "97002", "97003"}));

    PART(dialog, Edit1)->setText("12");
    // The focus is not in Edit1 at this point, so the exit check is called directly.
    act([&] { dialog->Edit1Exit(); });
    EXPECT_EQ(PART(dialog, Label5)->text(), "Eduarda Ribeiro Alves");
}

// Takes each code field through the same three steps: a known code shows its name, an unknown one
// is refused, and an empty one means all.
TEST_F(ReportDialogTest, CodeChecksNameOrRefuse) {
    const struct {
        const char* field;
        // A pointer to the exit method lets one loop drive three different fields.
        void (Dialog::*exit)();
        const char* label;
        const char* good;
        const char* name;
        const char* refusal;
    } cases[] = {
        {"Edit2", &Dialog::Edit2Exit, "Label6", "9702", "Relatório Porca", "Material Inválido !"},
        {"Edit3", &Dialog::Edit3Exit, "Label8", "2", "Qalta Filial Nordeste Ltda.", "Empresa Inválida !"},
        {"Edit4", &Dialog::Edit4Exit, "Label10", "97", "Almoxarifado Relatório", "Almoxarifado Inválido !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        auto* field = &qalta::test::child<qalta::printing::TNumEdit>(dialog, c.field);
        messages.clear();
        field->setText(c.good);
        act([&] { (dialog.get()->*c.exit)(); });
        EXPECT_EQ((&qalta::test::child<QLabel>(dialog, c.label))->text(), c.name);
        field->setText("999");
        act([&] { (dialog.get()->*c.exit)(); });
        // The list was last cleared before the good code was entered, so exactly one refusal here
        // also shows that the good code raised none.
        EXPECT_EQ(messages.texts(), QStringList{c.refusal});
        EXPECT_EQ(QApplication::focusWidget(), field);
        // Besides testing the empty value, this leaves nothing to refuse when the next case takes
        // the focus to another field.
        field->clear();
        act([&] { (dialog.get()->*c.exit)(); });
        EXPECT_EQ((&qalta::test::child<QLabel>(dialog, c.label))->text(), "<TODOS>");
    }
}

TEST_F(ReportDialogTest, FamilyDecidesTheGroupField) {
    // Leaves with a real Tab key press, so the tab order decides where the focus lands and a
    // refusal has to hold it back.
    const auto leave = [](QWidget* field) { QTest::keyClick(field, Qt::Key_Tab); };
    PART(dialog, Edit5)->setFocus();
    PART(dialog, Edit5)->setText("120");
    leave(PART(dialog, Edit5));
    EXPECT_EQ(messages.texts(), QStringList{"Família Inválida !"});
    EXPECT_EQ(QApplication::focusWidget(), PART(dialog, Edit5));

    messages.clear();
    // Zero is accepted here, unlike in the requester field, and means all families. A group has no
    // meaning without a family, so its field, button and label are disabled and Tab goes on to
    // Edit4.
    PART(dialog, Edit5)->setText("0");
    leave(PART(dialog, Edit5));
    EXPECT_EQ(PART(dialog, Label13)->text(), "<TODAS>");
    EXPECT_FALSE(PART(dialog, Edit6)->isEnabled());
    EXPECT_FALSE(PART(dialog, b_grupo)->isEnabled());
    EXPECT_FALSE(PART(dialog, Label14)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), PART(dialog, Edit4));

    PART(dialog, Edit4)->clear(); // every warehouse, so that leaving it passes
    PART(dialog, Edit5)->setFocus();
    PART(dialog, Edit5)->setText("97");
    leave(PART(dialog, Edit5));
    EXPECT_EQ(PART(dialog, Label13)->text(), "Família Relatório");
    EXPECT_TRUE(PART(dialog, Edit6)->isEnabled());
    EXPECT_TRUE(PART(dialog, b_grupo)->isEnabled());
    // With the group field enabled again, the same Tab stops at Edit6 instead of passing on to
    // Edit4.
    EXPECT_EQ(QApplication::focusWidget(), PART(dialog, Edit6));

    PART(dialog, Edit6)->setText("100");
    leave(PART(dialog, Edit6));
    // Nothing was cleared since the family was set to 0, so the single message also shows that
    // families 0 and 97 passed without one.
    EXPECT_EQ(messages.texts(), QStringList{"Grupo Inválido !"});
    EXPECT_EQ(QApplication::focusWidget(), PART(dialog, Edit6));
}

// A group code has a meaning only within its family, so the name must be looked up again whenever
// the family changes, even if the group code stays the same.
TEST_F(ReportDialogTest, GroupNameFollowsTheFamily) {
    PART(dialog, Edit5)->setText("97");
    PART(dialog, Edit6)->setText("2");
    act([&] { dialog->Edit6Exit(); });
    EXPECT_EQ(PART(dialog, Label14)->text(), "Grupo Relatório B");
    PART(dialog, Edit5)->setText("98"); // family 98 has no group 2
    // The code 2 stays in Edit6. Only its name goes blank, without a message, and it comes back
    // with family 97.
    EXPECT_EQ(PART(dialog, Label14)->text(), "");
    PART(dialog, Edit5)->setText("97");
    EXPECT_EQ(PART(dialog, Label14)->text(), "Grupo Relatório B");
    EXPECT_TRUE(messages.texts().isEmpty());

    // The group lookup lists the groups of the family and its answer is named under it.
    PART(dialog, Edit5)->setText("98");
    // The answer must be queued before the click, because the replaced lookup returns at once.
    lookupAnswers << QVariant(1);
    act([&] { dialog->b_grupoClick(); });
    ASSERT_EQ(lookupStatements.size(), 1);
    // Runs the recorded statement as a subquery. string_agg would show any extra group after a
    // comma, so the single name proves that the groups of family 97 are left out.
    const std::string grupos = lookupStatements.first().toStdString();
    EXPECT_EQ(
        ReportDatabase::instance().db().scalar("SELECT string_agg(\"Nome\", ',') FROM (" + grupos + ") g"),
        "Grupo Da Outra");
    EXPECT_EQ(PART(dialog, Edit6)->text(), "1");
    EXPECT_EQ(PART(dialog, Label14)->text(), "Grupo Da Outra");
}

TEST_F(ReportDialogTest, WarehouseLookupTakesTheCodeAndCancelChangesNothing) {
    PART(dialog, Edit4)->setText("97");
    act([&] { dialog->Edit4Exit(); });
    ASSERT_EQ(PART(dialog, Label10)->text(), "Almoxarifado Relatório");

    // An empty optional stands for a cancelled lookup. Code and name stay as they were, but the
    // focus still moves to the warehouse field.
    warehouseAnswer.reset();
    PART(dialog, b_almoxarifado)->click();
    EXPECT_EQ(PART(dialog, Edit4)->text(), "97");
    EXPECT_EQ(PART(dialog, Label10)->text(), "Almoxarifado Relatório");
    EXPECT_EQ(QApplication::focusWidget(), PART(dialog, Edit4));

    // The answer is a whole row, unlike the single value of the other lookups; its first item,
    // "1", goes into the code field.
    warehouseAnswer = QStringList{"1", "Almoxarifado Central", "1"};
    PART(dialog, b_almoxarifado)->click();
    EXPECT_EQ(PART(dialog, Edit4)->text(), "1");
    EXPECT_EQ(PART(dialog, Label10)->text(), "Almoxarifado Central");
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The key must reach the same kind of lookup as a button would: one statement is recorded, the
// queued 11 becomes the code, and the name is filled in without leaving the field.
TEST_F(ReportDialogTest, F3OpensTheFieldsLookup) {
    lookupAnswers << QVariant(11);
    PART(dialog, Edit1)->setFocus();
    QTest::keyClick(PART(dialog, Edit1), Qt::Key_F3);
    ASSERT_EQ(lookupStatements.size(), 1);
    EXPECT_TRUE(lookupStatements.first().contains("Qalta_RH.Funcionario"));
    EXPECT_EQ(PART(dialog, Edit1)->text(), "11");
    EXPECT_EQ(PART(dialog, Label5)->text(), "Diego Souza Martins");
}

// The requester and material lookups run the filter's own statements in the shared lookup dialog: a name
// kept as typed ("Ana Paula Ferreira", "Relatório Porca") is found by the word in any case, and Enter on
// the row found fills in its code.
TEST_F(ReportDialogTest, TheRequesterAndMaterialLookupsFindNamesWhateverTheCaseTyped) {
    qalta::framework::TF_PesquisaGlobal lookup;
    // The shared pointer now refers to a local dialog, so it is set back to null at the end of the
    // test, before that dialog is destroyed.
    qalta::framework::sharedDialogs().F_PesquisaGlobal = &lookup;
    // A filter of its own: the fixture's answers its lookups from queues.
    Dialog filter;
    filter.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&filter));
    const struct {
        QToolButton* button;
        QLineEdit* code;
        QLabel* name;
        QString word;
        QString expectedCode;
        QString expectedName;
    } cases[] = {
        {PART(filter, b_solicitante), PART(filter, Edit1), PART(filter, Label5), "ana paula", "1",
         "Ana Paula Ferreira"},
        {PART(filter, b_solicitante), PART(filter, Edit1), PART(filter, Label5), "ANA PAULA", "1",
         "Ana Paula Ferreira"},
        {PART(filter, b_material), PART(filter, Edit2), PART(filter, Label6), "relatório porca", "9702",
         "Relatório Porca"},
        {PART(filter, b_material), PART(filter, Edit2), PART(filter, Label6), "RELATÓRIO Porca", "9702",
         "Relatório Porca"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word.toStdString());
        // Neighbouring cases expect the same code, so a value left from the previous one would
        // hide a lookup that returned nothing.
        c.code->clear();
        // Queued before the click below, because the lookup keeps control until it closes. The
        // steps run from its own event loop; queued after the click, they would come too late to
        // close it.
        QTimer::singleShot(0, &lookup, [&] {
            lookup.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&lookup));
            auto* box = lookup.findChild<QLineEdit*>(QStringLiteral("Word_Search"));
            QTest::mouseClick(box, Qt::LeftButton);
            typeText(box, c.word);
            QTest::keyClick(box, Qt::Key_Return);
            auto* grid = lookup.findChild<QTableView*>(QStringLiteral("DBGrid1"));
            EXPECT_EQ(grid->model()->rowCount(), 1);
            // Enter in the search box moves the focus to the grid, so the next Enter picks the row
            // found instead of searching again.
            EXPECT_EQ(lookup.focusWidget(), grid);
            QTest::keyClick(lookup.focusWidget(), Qt::Key_Return);
            // Closes the lookup if the second Enter did not, since the click that opened it would
            // otherwise never return. The EXPECT checks above do not leave the lambda on failure,
            // so this line is still reached.
            if (lookup.isVisible())
                lookup.reject();
        });
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(c.code->text(), c.expectedCode);
        EXPECT_EQ(c.name->text(), c.expectedName);
    }
    qalta::framework::sharedDialogs().F_PesquisaGlobal = nullptr;
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The two main choices each own a subgroup. Only the subgroup of the current choice is enabled and
// has a button checked; the other is disabled with nothing checked.
TEST_F(ReportDialogTest, SituationAndProcessChoicesExcludeEachOther) {
    ASSERT_TRUE(PART(dialog, RadioProcessoCompra)->isChecked());
    ASSERT_TRUE(PART(dialog, RadioAtendidos)->isChecked());
    ASSERT_FALSE(PART(dialog, RadioGroup3)->isEnabled());
    ASSERT_FALSE(PART(dialog, RadioBaixadas)->isChecked() || PART(dialog, RadioNaoBaixadas)->isChecked());

    // Picks the button that is not the default, so that the switch away and back can show whether
    // it is remembered.
    PART(dialog, RadioNaoAtendidos)->click();
    PART(dialog, RadioSituacao)->click();
    EXPECT_FALSE(PART(dialog, RadioGroup2)->isEnabled());
    EXPECT_FALSE(PART(dialog, RadioAtendidos)->isChecked() || PART(dialog, RadioNaoAtendidos)->isChecked());
    EXPECT_TRUE(PART(dialog, RadioGroup3)->isEnabled());
    EXPECT_TRUE(PART(dialog, RadioBaixadas)->isChecked());

    PART(dialog, RadioNaoBaixadas)->click();
    PART(dialog, RadioProcessoCompra)->click();
    EXPECT_TRUE(PART(dialog, RadioGroup2)->isEnabled());
    // RadioNaoAtendidos was checked before the switch, yet RadioAtendidos is checked now: coming
    // back restores the default, not the last choice.
    EXPECT_TRUE(PART(dialog, RadioAtendidos)->isChecked());
    EXPECT_FALSE(PART(dialog, RadioGroup3)->isEnabled());
    EXPECT_FALSE(PART(dialog, RadioBaixadas)->isChecked() || PART(dialog, RadioNaoBaixadas)->isChecked());
}

TEST_F(ReportDialogTest, FirstFocusInThePeriodAndEveryChoiceReadsWhole) {
    // The tool bar's buttons are never focused: the first field of the tab order takes the focus.
    EXPECT_EQ(QApplication::focusWidget(), PART(dialog, DateEdit1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), PART(dialog, DateEdit2));
    for (QRadioButton* radio :
         {PART(dialog, RadioProcessoCompra), PART(dialog, RadioSituacao), PART(dialog, RadioAtendidos),
          PART(dialog, RadioNaoAtendidos), PART(dialog, RadioBaixadas), PART(dialog, RadioNaoBaixadas)}) {
        // A width of at least the size hint leaves room for the full caption, and the next check
        // makes sure the parent does not cut the button off.
        EXPECT_GE(radio->width(), radio->sizeHint().width()) << radio->text().toStdString();
        EXPECT_TRUE(radio->parentWidget()->rect().contains(radio->geometry())) << radio->text().toStdString();
    }
    // Group 1 is compared with groups 2 and 3, but those two are not compared with each other.
    EXPECT_FALSE(PART(dialog, RadioGroup1)->geometry().intersects(PART(dialog, RadioGroup2)->geometry()));
    EXPECT_FALSE(PART(dialog, RadioGroup1)->geometry().intersects(PART(dialog, RadioGroup3)->geometry()));
    EXPECT_LE(PART(dialog, RadioGroup2)->geometry().right(),
              PART(dialog, RadioGroup2)->parentWidget()->width());
}

// 99999999999 is above 2147483647, the largest 32-bit integer, so the code cannot be converted.
// The error must arrive once at the handler, and the dialog must stay open with its clicked flag
// cleared.
TEST_F(ReportDialogTest, CodeBeyondAnIntegerReachesTheErrorHandler) {
    QStringList errors;
    qalta::setUnhandledErrorHandler([&](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    setPeriod("01/03/2001", "31/03/2001");
    PART(dialog, Edit2)->setText("99999999999");
    click(dialog->B_Visualiza);
    // The reset comes before the ASSERT, which returns on failure and would leave the global
    // handler referring to a destroyed list.
    qalta::setUnhandledErrorHandler({});
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("99999999999"));
    EXPECT_EQ(previews, 0);
    EXPECT_FALSE(dialog->botaoClicado());
    EXPECT_TRUE(dialog->isVisible());
}

// Sets up one label of each kind: Label5 holds a name from the database, which must not change,
// and Label6 holds the text for "all", which must be translated.
TEST_F(ReportDialogTest, AnOpenDialogFollowsEachLanguageChangeAndKeepsTheNamesFound) {
    PART(dialog, Edit1)->setText("11");
    act([&] { dialog->Edit1Exit(); });
    PART(dialog, Edit2)->clear();
    act([&] { dialog->Edit2Exit(); });
    const QString requester = PART(dialog, Label5)->text();
    ASSERT_EQ(PART(dialog, Label6)->text(), "<TODOS>");
    // Reads the widgets anew on each call, so the same list can be compared before, during and
    // after a language change. Label13 is blank throughout because the family field was never
    // checked.
    auto texts = [this] {
        return QStringList{dialog->windowTitle(),
                           PART(dialog, Label_Edit4)->text(),
                           PART(dialog, RadioProcessoCompra)->text(),
                           dialog->B_Visualiza->text(),
                           PART(dialog, Label6)->text(),
                           PART(dialog, Label13)->text()};
    };
    const QStringList portuguese = texts();
    const struct {
        const char* code;
        QStringList expected;
        const char* refusal;
    } cases[] = {
        {"es",
         {"Solicitudes de Compra de Materiales", "Almacén", "Proceso de Compra", "&Vista Previa", "<TODOS>",
          ""},
         "La Fecha Inicial no puede ser posterior a la Fecha Final !"},
        {"en",
         {"Material Purchase Requests", "Warehouse", "Purchase Process", "Pre&view", "<ALL>", ""},
         "Start Date cannot be later than End Date !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Lives for one pass of the loop. The comparison after the loop expects the Portuguese
        // texts back once the last of these objects is destroyed.
        qalta::test::Language language(QString::fromLatin1(c.code));
        EXPECT_EQ(texts(), c.expected);
        // A name found in the database is data: it stays as it is.
        EXPECT_EQ(PART(dialog, Label5)->text(), requester);
        messages.clear();
        // Messages are built when they are shown, so a period that runs backwards checks that they
        // follow the language as well as the captions.
        setPeriod("10/03/2001", "01/03/2001");
        click(dialog->B_Imprime);
        EXPECT_EQ(messages.texts(), QStringList{c.refusal});
    }
    EXPECT_EQ(texts(), portuguese);
}

} // namespace qalta::test
