// The console's filter panel: showing, activation, code field checks, lookups and the period checks.
#include "ConsoleFixture.h"
#include "core/Clock.h"
#include "db/Query.h"

#include <QHeaderView>
#include <QTest>

using namespace qalta;
using qalta::test::ConsoleTest;
using qalta::test::PurchasingDatabase;

namespace {

struct ExitCase {
    const char* family; // Edit2 text, for the group check
    QLineEdit* Ui::TF_Solicitacao_Compra_Direta::*field;
    const char* typed;
    void (purchasing::TF_Solicitacao_Compra_Direta::*exit)();
    QLabel* Ui::TF_Solicitacao_Compra_Direta::*label;
    QString message; // empty: accepted
    QString labelText;
};

} // namespace

TEST_F(ConsoleTest, ShowSetsLabelsBaseDateAndCompany) {
    EXPECT_EQ(console->objectName(), "F_Solicitacao_Compra_Direta");
    EXPECT_EQ(console->windowTitle(), "Solicitação de Compra por Consumo e Período");
    EXPECT_EQ(console->B_Sair->toolTip(), "Sair da tela");
    EXPECT_EQ(console->ui.Label5->text(), "<Todos>");
    EXPECT_EQ(console->ui.Label18->text(), "<Todas>");
    EXPECT_EQ(console->ui.Label6->text(), "<Todas>");
    EXPECT_EQ(console->ui.DateEdit3->date(), Clock::today());
    EXPECT_EQ(console->empresaSelecionada(), 1.0);
    EXPECT_TRUE(console->ui.Check_X->isChecked() && console->ui.Check_Y->isChecked() &&
                console->ui.Check_Z->isChecked());
    // Permitted companies (1, 2) and "<Todas>"; company 3 is not the user's.
    QStringList shown;
    for (int i = 0; i < console->ui.DBLookupComboBox1->count(); ++i) {
        shown << console->ui.DBLookupComboBox1->itemText(i);
    }
    EXPECT_EQ(shown.size(), 3) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains("<Todas>"));
    EXPECT_TRUE(shown.contains("( 01) Qalta Indústria Metalúrgica S.A.")) << shown.join('|').toStdString();
    EXPECT_FALSE(console->ui.DBLookupComboBox1->isHidden());
    EXPECT_EQ(qalta::purchasing::F_Solicitacao_Compra_Direta(), console.get());
    // Both grids show their column titles (the banded one on two rows).
    const int titleHeight = console->ui.DBGrid2->horizontalHeader()->sizeHint().height();
    EXPECT_GT(titleHeight, 10);
    EXPECT_EQ(console->ui.cxGrid1->horizontalHeader()->sizeHint().height(), 2 * titleHeight);
}

TEST_F(ConsoleTest, CompanyListHiddenWithoutRequestWriteOff) {
    exec("UPDATE qalta.config_qalta SET utiliza_baixa_solicit_compra = 0");
    configuracao = leConfiguracao();
    console->hide();
    console->show();
    exec("UPDATE qalta.config_qalta SET utiliza_baixa_solicit_compra = 1");
    EXPECT_TRUE(console->ui.DBLookupComboBox1->isHidden());
    EXPECT_TRUE(console->ui.Label22->isHidden());
    EXPECT_EQ(console->empresaSelecionada(), 1.0);
}

TEST_F(ConsoleTest, ActivationDisablesButtonsAndWarnsOnceAboutCompanyZero) {
    console->ui.b_adiciona->setEnabled(true);
    console->ui.Edit3->setEnabled(true);
    auto& database = PurchasingDatabase::instance().database();
    database.execute("CALL pkg_qalta.set_empresa(0)");
    act([this] { console->FormActivate(); });
    act([this] { console->FormActivate(); });
    database.execute("CALL pkg_qalta.set_empresa(1)");
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.shown()[0].text.toStdString(),
              "ATENÇÃO: A empresa conectada é ZERO, mude a conexão para \r\nacessar os dados !");
    for (QWidget* w :
         std::initializer_list<QWidget*>{console->ui.b_adiciona, console->ui.B_Altera, console->ui.b_remove,
                                         console->ui.b_cancela, console->ui.b_imprime, console->ui.b_grupo,
                                         console->ui.Edit3, console->ui.DateEdit1, console->ui.DateEdit2}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
}

TEST_F(ConsoleTest, ExitChecksRefuseOrNameTheItem) {
    using C = Ui::TF_Solicitacao_Compra_Direta;
    using F = purchasing::TF_Solicitacao_Compra_Direta;
    const QString semPermissaoMaterial =
        "Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão "
        "\"Solicitar Compra\" no cadastro de grupos de Família!";
    const ExitCase cases[] = {
        {"0", &C::Edit1, "0", &F::Edit1Exit, &C::Label5, {}, "<Todos>"},
        {"0", &C::Edit1, "9001", &F::Edit1Exit, &C::Label5, {}, "Teste Parafuso Sextavado"},
        {"0", &C::Edit1, "987654", &F::Edit1Exit, &C::Label5, "Material inexistente!", "<Todos>"},
        {"0", &C::Edit1, "9008", &F::Edit1Exit, &C::Label5, semPermissaoMaterial, "<Todos>"},
        {"0", &C::Edit5, "90", &F::Edit5Exit, &C::Label18, {}, "Ident Aprovada"},
        {"0", &C::Edit5, "777", &F::Edit5Exit, &C::Label18, {}, ""},
        {"0", &C::Edit5, "0", &F::Edit5Exit, &C::Label18, {}, "<Todos>"},
        {"0", &C::Edit2, "0", &F::Edit2Exit, &C::Label6, {}, "<Todas>"},
        {"0", &C::Edit2, "777", &F::Edit2Exit, &C::Label6, {}, ""},
        {"90", &C::Edit3, "1", &F::Edit3Exit, &C::Label7, {}, "Grupo Liberado"},
        {"90", &C::Edit3, "0", &F::Edit3Exit, &C::Label7, {}, "<Todos>"},
        {"90", &C::Edit3, "3", &F::Edit3Exit, &C::Label7, "Grupo inexistente !", "<Todos>"},
        {"91", &C::Edit3, "2", &F::Edit3Exit, &C::Label7, "Grupo inexistente !", "<Todos>"},
        {"90", &C::Edit3, "2", &F::Edit3Exit, &C::Label7,
         "Usuário conectado não tem permissão para solicitar compra deste grupo de família!", "<Todos>"},
        {"0", &C::Edit4, "90", &F::Edit4Exit, &C::Label8, {}, "Almoxarifado de Teste"},
        {"0", &C::Edit4, "0", &F::Edit4Exit, &C::Label8, {}, "<Todos>"},
        {"0", &C::Edit4, "91", &F::Edit4Exit, &C::Label8,
         "Almoxarifado não cadastrado ou inativo no Sistema!", "<Todos>"},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + (console->ui.*c.field)->objectName().toStdString());
        messages.clear();
        console->hide();
        console->show();
        console->ui.Edit2->setText(c.family);
        (console->ui.*c.field)->setText(c.typed);
        act([&] { ((*console).*c.exit)(); });
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
        } else {
            ASSERT_EQ(messages.shown().size(), 1);
            EXPECT_EQ(messages.shown()[0].text, c.message);
            EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
        }
        EXPECT_EQ((console->ui.*c.label)->text(), c.labelText);
    }
}

TEST_F(ConsoleTest, UnknownWarehouseEmptiesTheFieldAndTextIsAConversionError) {
    console->ui.Edit4->setText("91");
    act([this] { console->Edit4Exit(); });
    EXPECT_EQ(console->ui.Edit4->text(), "");
    messages.clear();
    act([this] { console->Edit4Exit(); }); // an emptied field is no number
    act([this] { console->b_executaClick(); });
    EXPECT_EQ(messages.shown().size(), 2);
    EXPECT_FALSE(console->Q_Material.isActive());
}

TEST_F(ConsoleTest, FamilyEnablesTheGroupField) {
    console->ui.Edit2->setText("90");
    act([this] { console->Edit2Exit(); });
    EXPECT_EQ(console->ui.Label6->text(), "Família de Teste");
    EXPECT_TRUE(console->ui.Edit3->isEnabled());
    EXPECT_TRUE(console->ui.b_grupo->isEnabled());
    console->ui.Edit2->setText("0");
    act([this] { console->Edit2Exit(); });
    EXPECT_TRUE(console->ui.Edit3->isEnabled()); // until the next activation
}

TEST_F(ConsoleTest, LookupsFillTheFieldAndRunTheCheckOrChangeNothing) {
    console->ui.Edit2->setText("90");
    lookupAnswers << QVariant(1);
    act([this] { console->b_grupoClick(); });
    ASSERT_EQ(lookupStatements.size(), 1);
    EXPECT_TRUE(lookupStatements[0].contains(" AND g.codigo_familia = 90 "))
        << lookupStatements[0].toStdString();
    EXPECT_EQ(console->ui.Edit3->text(), "1");
    EXPECT_EQ(console->ui.Label7->text(), "Grupo Liberado");

    // Cancelled: nothing changes and no check runs.
    console->ui.Edit1->setText("987654");
    act([this] { console->b_materialClick(); });
    EXPECT_EQ(console->ui.Edit1->text(), "987654");
    EXPECT_TRUE(messages.shown().isEmpty());

    // A family that is no number stops the group lookup before it opens.
    console->ui.Edit2->setText("9x");
    act([this] { console->b_grupoClick(); });
    EXPECT_EQ(lookupStatements.size(), 2);
    EXPECT_EQ(messages.shown().size(), 1);

    // F3 in a code field is its lookup button.
    QTest::keyClick(console->ui.Edit4, Qt::Key_F3);
    EXPECT_EQ(lookupStatements.size(), 3);
    EXPECT_TRUE(lookupStatements.last().contains("V_ALMOXARIFADO"));
}

// Every lookup statement runs on the server as the lookup dialog wraps it.
TEST_F(ConsoleTest, LookupStatementsRun) {
    console->ui.Edit2->setText("90");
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
    console->ui.CheckBox2->click();
    EXPECT_TRUE(console->ui.DateEdit1->isEnabled());
    console->ui.Edit2->setText("90");
    act([this] { console->b_executaClick(); });
    EXPECT_EQ(messages.texts(), QStringList{"Período incorreto! "});
    EXPECT_FALSE(console->Q_Material.isActive());

    messages.clear();
    console->ui.DateEdit1->setDate(QDate(2026, 3, 2));
    console->ui.DateEdit2->setDate(QDate(2026, 3, 1));
    act([this] { console->b_executaClick(); });
    EXPECT_EQ(messages.texts(), QStringList{"A Data Final deve ser maior que a Inicial !"});
    EXPECT_FALSE(console->Q_Material.isActive());

    messages.clear();
    console->ui.DateEdit2->setDate(QDate(2026, 3, 2));
    act([this] { console->b_executaClick(); });
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(console->Q_Material.isActive());
    EXPECT_TRUE(console->Q_Material.text().contains("CONTA_CORRENTE_ESTOQUE.DATA_SALDO BETWEEN"));

    console->ui.CheckBox2->click();
    EXPECT_FALSE(console->ui.DateEdit1->isEnabled());
    EXPECT_TRUE(console->ui.DateEdit1->isEmpty());
    EXPECT_TRUE(console->ui.DateEdit2->isEmpty());
}
