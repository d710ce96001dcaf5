// The console's filter panel: showing, activation, code field checks, lookups and the period checks.
#include "ConsoleFixture.h"
#include "core/Clock.h"
#include "db/Query.h"
#include "support/PurchasingForms.h"

#include <QHeaderView>
#include <QTest>

using namespace qalta;
using qalta::test::child;
using qalta::test::ConsoleTest;
using qalta::test::PurchasingDatabase;

namespace {

// One row of the exit check table. The texts go into the fields directly and the exit handler is
// called through its member pointer, so no focus change takes part.
struct ExitCase {
    const char* family; // Edit2 text, for the group check
    // Object names, here and in `label`: the widgets are looked up by them when the row runs.
    const char* field;  // the code field
    const char* typed;
    void (purchasing::TF_Solicitacao_Compra_Direta::*exit)();
    const char* label; // the label that names the item
    QString message;   // empty: accepted
    QString labelText;
};

} // namespace

TEST_F(ConsoleTest, ShowSetsLabelsBaseDateAndCompany) {
    EXPECT_EQ(console->objectName(), "F_Solicitacao_Compra_Direta");
    EXPECT_EQ(console->windowTitle(), "Solicitação de Compra por Consumo e Período");
    EXPECT_EQ(console->B_Sair->toolTip(), "Sair da tela");
    EXPECT_EQ(PART(console, Label5)->text(), "<Todos>");
    EXPECT_EQ(PART(console, Label18)->text(), "<Todas>");
    EXPECT_EQ(PART(console, Label6)->text(), "<Todas>");
    EXPECT_EQ(PART(console, DateEdit3)->date(), Clock::today());
    EXPECT_EQ(console->empresaSelecionada(), 1.0);
    EXPECT_TRUE(PART(console, Check_X)->isChecked() && PART(console, Check_Y)->isChecked() &&
                PART(console, Check_Z)->isChecked());
    // Permitted companies (1, 2) and "<Todas>"; company 3 is not the user's.
    QStringList shown;
    // The list is read through its displayed texts, the form in which the user sees the companies.
    for (int i = 0; i < PART(console, DBLookupComboBox1)->count(); ++i) {
        shown << PART(console, DBLookupComboBox1)->itemText(i);
    }
    // The exact count is what keeps company 3 out: two permitted companies and the "<Todas>" entry
    // leave no room for a fourth.
    EXPECT_EQ(shown.size(), 3) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains("<Todas>"));
    EXPECT_TRUE(shown.contains("( 01) Qalta Indústria Metalúrgica S.A.")) << shown.join('|').toStdString();
    EXPECT_FALSE(PART(console, DBLookupComboBox1)->isHidden());
    // The module's global accessor has to give this same console, not another instance.
    EXPECT_EQ(qalta::purchasing::F_Solicitacao_Compra_Direta(), console.get());
    // Both grids show their column titles (the banded one on two rows).
    const int titleHeight = PART(console, DBGrid2)->horizontalHeader()->sizeHint().height();
    // Guards the comparison below, which two headers of height zero would also satisfy.
    EXPECT_GT(titleHeight, 10);
    EXPECT_EQ(PART(console, cxGrid1)->horizontalHeader()->sizeHint().height(), 2 * titleHeight);
}

TEST_F(ConsoleTest, CompanyListHiddenWithoutRequestWriteOff) {
    exec("UPDATE qalta.config_qalta SET utiliza_baixa_solicit_compra = 0");
    // The changed switch reaches the program only when the configuration is read again, and the
    // console only when it is shown again, hence the hide and show.
    configuracao = leConfiguracao();
    console->hide();
    console->show();
    // Put back in the database before the checks; the console was already shown with the switch
    // off.
    exec("UPDATE qalta.config_qalta SET utiliza_baixa_solicit_compra = 1");
    EXPECT_TRUE(PART(console, DBLookupComboBox1)->isHidden());
    EXPECT_TRUE(PART(console, Label22)->isHidden());
    // With the list hidden there is nothing to choose from, yet the selected company is still 1.
    EXPECT_EQ(console->empresaSelecionada(), 1.0);
}

TEST_F(ConsoleTest, ActivationDisablesButtonsAndWarnsOnceAboutCompanyZero) {
    // Enabled by hand, so that finding these two disabled at the end proves the activation did it.
    PART(console, b_adiciona)->setEnabled(true);
    PART(console, Edit3)->setEnabled(true);
    auto& database = PurchasingDatabase::instance().database();
    // Company zero is set on the database session, so it has to be set back to 1 before the first
    // ASSERT, which would leave the test at once.
    database.execute("CALL pkg_qalta.set_empresa(0)");
    act([this] { console->FormActivate(); });
    // The second activation meets the same company zero and must stay silent: one message is
    // expected for the two calls.
    act([this] { console->FormActivate(); });
    database.execute("CALL pkg_qalta.set_empresa(1)");
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.shown()[0].text.toStdString(),
              "ATENÇÃO: A empresa conectada é ZERO, mude a conexão para \r\nacessar os dados !");
    // The list's type is spelled out because the parts are of different widget classes.
    for (QWidget* w : std::initializer_list<QWidget*>{
             PART(console, b_adiciona), PART(console, B_Altera), PART(console, b_remove),
             PART(console, b_cancela), PART(console, b_imprime), PART(console, b_grupo), PART(console, Edit3),
             PART(console, DateEdit1), PART(console, DateEdit2)}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
}

TEST_F(ConsoleTest, ExitChecksRefuseOrNameTheItem) {
    using F = purchasing::TF_Solicitacao_Compra_Direta;
    const QString semPermissaoMaterial =
        "Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão "
        "\"Solicitar Compra\" no cadastro de grupos de Família!";
    // Codes that do not exist are not all treated alike: an unknown material, group or warehouse
    // is refused with a message, while identification or family 777 passes silently and leaves an
    // empty name. A group is checked within its family: group 2 is refused as nonexistent in
    // family 91, but in family 90 it exists and is refused for lack of permission.
    const ExitCase cases[] = {
        {"0", "Edit1", "0", &F::Edit1Exit, "Label5", {}, "<Todos>"},
        {"0", "Edit1", "9001", &F::Edit1Exit, "Label5", {}, "Teste Parafuso Sextavado"},
        {"0", "Edit1", "987654", &F::Edit1Exit, "Label5", "Material inexistente!", "<Todos>"},
        {"0", "Edit1", "9008", &F::Edit1Exit, "Label5", semPermissaoMaterial, "<Todos>"},
        {"0", "Edit5", "90", &F::Edit5Exit, "Label18", {}, "Ident Aprovada"},
        {"0", "Edit5", "777", &F::Edit5Exit, "Label18", {}, ""},
        {"0", "Edit5", "0", &F::Edit5Exit, "Label18", {}, "<Todos>"},
        {"0", "Edit2", "0", &F::Edit2Exit, "Label6", {}, "<Todas>"},
        {"0", "Edit2", "777", &F::Edit2Exit, "Label6", {}, ""},
        {"90", "Edit3", "1", &F::Edit3Exit, "Label7", {}, "Grupo Liberado"},
        {"90", "Edit3", "0", &F::Edit3Exit, "Label7", {}, "<Todos>"},
        {"90", "Edit3", "3", &F::Edit3Exit, "Label7", "Grupo inexistente !", "<Todos>"},
        {"91", "Edit3", "2", &F::Edit3Exit, "Label7", "Grupo inexistente !", "<Todos>"},
        {"90", "Edit3", "2", &F::Edit3Exit, "Label7",
         "Usuário conectado não tem permissão para solicitar compra deste grupo de família!", "<Todos>"},
        {"0", "Edit4", "90", &F::Edit4Exit, "Label8", {}, "Almoxarifado de Teste"},
        {"0", "Edit4", "0", &F::Edit4Exit, "Label8", {}, "<Todos>"},
        {"0", "Edit4", "91", &F::Edit4Exit, "Label8", "Almoxarifado não cadastrado ou inativo no Sistema!",
         "<Todos>"},
    };
    for (const ExitCase& c : cases) {
        // Names the typed code and the field in each failure of this row, since all rows share the
        // same checks.
        SCOPED_TRACE(std::string(c.typed) + " in " +
                     (&child<QLineEdit>(console, c.field))->objectName().toStdString());
        messages.clear();
        console->hide();
        console->show();
        // Filled before the field under test. In the Edit2 rows both are the same field, and the
        // typed code replaces the family.
        PART(console, Edit2)->setText(c.family);
        (&child<QLineEdit>(console, c.field))->setText(c.typed);
        act([&] { ((*console).*c.exit)(); });
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
        } else {
            // An ASSERT, because the lines below index the first message; a wrong count ends the
            // test with the remaining rows unrun.
            ASSERT_EQ(messages.shown().size(), 1);
            EXPECT_EQ(messages.shown()[0].text, c.message);
            EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
        }
        EXPECT_EQ((&child<QLabel>(console, c.label))->text(), c.labelText);
    }
}

TEST_F(ConsoleTest, UnknownWarehouseEmptiesTheFieldAndTextIsAConversionError) {
    // Warehouse 91 is the code that the exit check refuses as not registered or inactive.
    PART(console, Edit4)->setText("91");
    act([this] { console->Edit4Exit(); });
    EXPECT_EQ(PART(console, Edit4)->text(), "");
    // Drops the refusal of 91, so that the count below covers only the two conversion errors: one
    // from the exit, one from the run.
    messages.clear();
    act([this] { console->Edit4Exit(); }); // an emptied field is no number
    act([this] { console->b_executaClick(); });
    EXPECT_EQ(messages.shown().size(), 2);
    // The run gives up at the unreadable warehouse code and opens no list.
    EXPECT_FALSE(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").isActive());
}

TEST_F(ConsoleTest, FamilyEnablesTheGroupField) {
    PART(console, Edit2)->setText("90");
    act([this] { console->Edit2Exit(); });
    EXPECT_EQ(PART(console, Label6)->text(), "Família de Teste");
    EXPECT_TRUE(PART(console, Edit3)->isEnabled());
    EXPECT_TRUE(PART(console, b_grupo)->isEnabled());
    // Family 0 stands for all families. Going back to it does not disable the group field again.
    PART(console, Edit2)->setText("0");
    act([this] { console->Edit2Exit(); });
    EXPECT_TRUE(PART(console, Edit3)->isEnabled()); // until the next activation
}

TEST_F(ConsoleTest, LookupsFillTheFieldAndRunTheCheckOrChangeNothing) {
    PART(console, Edit2)->setText("90");
    // A single answer, used up by the group lookup; the lookups after it get none and end as
    // cancelled.
    lookupAnswers << QVariant(1);
    act([this] { console->b_grupoClick(); });
    ASSERT_EQ(lookupStatements.size(), 1);
    // The group lookup is limited to the family typed in Edit2, so the code has to be in the
    // statement.
    EXPECT_TRUE(lookupStatements[0].contains(" AND g.codigo_familia = 90 "))
        << lookupStatements[0].toStdString();
    EXPECT_EQ(PART(console, Edit3)->text(), "1");
    EXPECT_EQ(PART(console, Label7)->text(), "Grupo Liberado");

    // Cancelled: nothing changes and no check runs.
    PART(console, Edit1)->setText("987654");
    act([this] { console->b_materialClick(); });
    EXPECT_EQ(PART(console, Edit1)->text(), "987654");
    EXPECT_TRUE(messages.shown().isEmpty());

    // A family that is no number stops the group lookup before it opens.
    PART(console, Edit2)->setText("9x");
    act([this] { console->b_grupoClick(); });
    // Still the group and the material statements from above: "9x" failed to convert before a
    // third could be built, and that error is the one message.
    EXPECT_EQ(lookupStatements.size(), 2);
    EXPECT_EQ(messages.shown().size(), 1);

    // F3 in a code field is its lookup button.
    QTest::keyClick(PART(console, Edit4), Qt::Key_F3);
    EXPECT_EQ(lookupStatements.size(), 3);
    EXPECT_TRUE(lookupStatements.last().contains("V_ALMOXARIFADO"));
}

// Every lookup statement runs on the server as the lookup dialog wraps it.
TEST_F(ConsoleTest, LookupStatementsRun) {
    // The group lookup reads the family as a number, so it needs a valid one here.
    PART(console, Edit2)->setText("90");
    // No answers are queued, so each lookup is cancelled and leaves only its statement behind. The
    // order of the clicks is the order of the counts below.
    act([this] {
        console->b_materialClick();
        console->b_identificacaoClick();
        console->b_familiaClick();
        console->b_grupoClick();
        console->b_almoxarifadoClick();
    });
    ASSERT_EQ(lookupStatements.size(), 5);
    QList<int> counts;
    for (const QString& sql : lookupStatements) {
        db::Query q;
        // As a subquery the statement meets stricter rules than alone: a closing semicolon, for
        // instance, would be a syntax error inside the parentheses.
        q.sql() << "SELECT * FROM (" << sql << ") pesquisa";
        q.open();
        counts << q.recordCount();
    }
    EXPECT_GT(counts[0], 0); // materials of the user's groups
    EXPECT_GT(counts[1], 0); // identifications
    EXPECT_GT(counts[2], 0); // families
    EXPECT_EQ(counts[3], 1); // family 90: only group 1 is active and requestable
    EXPECT_GT(counts[4], 0); // warehouses
}

TEST_F(ConsoleTest, PeriodChecks) {
    // click() toggles the box, so this relies on the period being off when the console is first
    // shown.
    PART(console, CheckBox2)->click();
    EXPECT_TRUE(PART(console, DateEdit1)->isEnabled());
    PART(console, Edit2)->setText("90");
    // The period is on but no dates were given: the run is refused before it opens the list.
    act([this] { console->b_executaClick(); });
    EXPECT_EQ(messages.texts(), QStringList{"Período incorreto! "});
    EXPECT_FALSE(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").isActive());

    // Cleared before each run, since the checks compare the whole list of messages.
    messages.clear();
    PART(console, DateEdit1)->setDate(QDate(2026, 3, 2));
    PART(console, DateEdit2)->setDate(QDate(2026, 3, 1));
    act([this] { console->b_executaClick(); });
    EXPECT_EQ(messages.texts(), QStringList{"A Data Final deve ser maior que a Inicial !"});
    EXPECT_FALSE(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").isActive());

    messages.clear();
    // The first and last day may be the same: 2 March to 2 March is accepted as a period of one
    // day, and only an end before the start is refused.
    PART(console, DateEdit2)->setDate(QDate(2026, 3, 2));
    act([this] { console->b_executaClick(); });
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").isActive());
    // Shows that the period reached the statement and was not just validated. BETWEEN includes
    // both ends, so the one-day period still covers its day.
    EXPECT_TRUE(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material")
                    .text()
                    .contains("CONTA_CORRENTE_ESTOQUE.DATA_SALDO BETWEEN"));

    // Switching the period off also empties the dates, so the old ones do not come back when it is
    // switched on again.
    PART(console, CheckBox2)->click();
    EXPECT_FALSE(PART(console, DateEdit1)->isEnabled());
    EXPECT_TRUE(PART(console, DateEdit1)->isEmpty());
    EXPECT_TRUE(PART(console, DateEdit2)->isEmpty());
}
