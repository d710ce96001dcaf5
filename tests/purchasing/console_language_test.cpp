// Spanish and English installed while the windows are open: captions, buttons, grid and band titles
// and the texts the code sets follow at once, and Portuguese comes back when the translation goes.
#include "ConsoleFixture.h"
#include "purchasing/BandedHeaderView.h"
#include "purchasing/Detalhe_Solicitacao_Direta.h"
#include "purchasing/Relatorio_Observacao_Material.h"
#include "purchasing/Solicitacao_Compra_Direta_Observacao.h"
#include "purchasing/SolicitacoesPendentes.h"
#include "support/Language.h"
#include "support/PurchasingForms.h"

using namespace qalta;
using qalta::test::ConsoleTest;
using qalta::test::Language;

namespace {

// Asks the model, not the header view, so it returns the caption the model gives at the moment of
// the call, with no repaint needed. The model must not be null.
QString title(const QAbstractItemModel* model, int column) {
    return model->headerData(column, Qt::Horizontal).toString();
}

// Reads the second band (index 1). A header of another type, or one with fewer than two bands,
// gives an empty string, so the comparison fails with a readable mismatch instead of a crash.
QString bandCaption(purchasing::TF_Solicitacao_Compra_Direta& console) {
    auto* header = qobject_cast<purchasing::BandedHeaderView*>(PART(console, cxGrid1)->horizontalHeader());
    return header != nullptr && header->bands().size() > 1 ? header->bands().at(1).caption : QString();
}

} // namespace

TEST_F(ConsoleTest, ConsoleAndEditorFollowTheLanguageWhileOpen) {
    // Taken before a translation is installed, so one and the same editor is followed through each
    // switch of language.
    auto& editor = console->detalhe();
    {
        Language spanish("es");
        // Stops the test here if the translation did not load, since the texts below would then
        // all fail for that one reason.
        ASSERT_TRUE(spanish.loaded());
        EXPECT_EQ(console->windowTitle(), "Solicitud de Compra por Consumo y Período");
        EXPECT_EQ(PART(console, b_adiciona)->text(), "&Agrega");
        EXPECT_EQ(
            title((&qalta::test::child<qalta::purchasing::MaterialGridModel>(console, "DS_Material")), 9),
            "Prom. Trimestre");
        EXPECT_EQ(title((&qalta::test::child<qalta::db::DataSetModel>(console, "DS_Solicitacao_Compra")), 5),
                  "Cantidad");
        EXPECT_EQ(bandCaption(*console), "Sugerido");
        EXPECT_EQ(editor.windowTitle(), "Detalle Solicitud de Compra");
        EXPECT_EQ(PART(editor, b_grava)->text(), "&Guardar");
    }
    {
        // The Spanish object died with its block, so English is installed alone, not on top of it.
        Language english("en");
        ASSERT_TRUE(english.loaded());
        EXPECT_EQ(console->windowTitle(), "Purchase Request by Consumption and Period");
        EXPECT_EQ(PART(console, b_adiciona)->text(), "&Add");
        EXPECT_EQ(
            title((&qalta::test::child<qalta::purchasing::MaterialGridModel>(console, "DS_Material")), 14),
            "Suggested");
        // Column 14 and its band show the same word but hold it in different places, the model and
        // the header's band list, so each is checked.
        EXPECT_EQ(bandCaption(*console), "Suggested");
        // The filters' "<Todos>"/"<Todas>" are the code's texts, set after the form's own.
        EXPECT_EQ(PART(console, Label5)->text(), "<All>");
        EXPECT_EQ(PART(console, Label6)->text(), "<All>");
        EXPECT_EQ(PART(editor, b_grava)->text(), "&Save");
    }
    EXPECT_EQ(console->windowTitle(), "Solicitação de Compra por Consumo e Período");
    // English has one word for both filters, so the feminine form coming back shows that each
    // label returns to its own text.
    EXPECT_EQ(PART(console, Label6)->text(), "<Todas>");
    EXPECT_EQ(title((&qalta::test::child<qalta::purchasing::MaterialGridModel>(console, "DS_Material")), 10),
              "Saldo");
    EXPECT_EQ(PART(editor, b_grava)->text(), "&Grava");
}

TEST_F(ConsoleTest, PendingListAndObservationsFollowTheLanguageWhileOpen) {
    purchasing::TF_SolicitacoesPendentes pendentes;
    // Built on the console's own query and report, which the fixture keeps alive longer than this
    // local window.
    purchasing::TF_Solicitacao_Compra_Direta_Observacao observacoes(
        qalta::test::child<qalta::db::Query>(console, "Q_Observacao_Material"), console->ppReport1());
    {
        Language spanish("es");
        EXPECT_EQ(pendentes.windowTitle(), "Solicitudes Pendientes");
        EXPECT_EQ(
            title((&qalta::test::child<qalta::db::QueryModel>(pendentes, "DS_SolicitacoesPendentes")), 4),
            "Cantidad");
        EXPECT_EQ(observacoes.windowTitle(), "Observación de Material");
    }
    // Declared after both windows and so destroyed before them: they are still open when the
    // translation goes.
    Language english("en");
    EXPECT_EQ(pendentes.windowTitle(), "Pending Requests");
    EXPECT_EQ(title((&qalta::test::child<qalta::db::QueryModel>(pendentes, "DS_SolicitacoesPendentes")), 2),
              "Year");
    EXPECT_EQ(observacoes.windowTitle(), "Material Notes");
    EXPECT_EQ(title(observacoes.modelo(), 0), "Note");
    EXPECT_EQ(PART(observacoes, SpeedButton1)->text(), "&Print");
}

// The status line appears only while the period figures are read the slow way or the monthly job is not
// scheduled, and says so in the session's language.
TEST_F(ConsoleTest, StatusLineSaysWhenThePeriodFiguresAreReadTheSlowWay) {
    EXPECT_TRUE(PART(console, Label_SituacaoPeriodo)->isHidden());
    // Sets up both causes at once: no scheduled job, and material 9001's stock position one month
    // back, for example May becoming April. The job's rows wait in rotina_guardada for the end of
    // the test.
    exec("CREATE TABLE rotina_guardada AS SELECT * FROM qalta.rotina_agendada; DELETE FROM "
         "qalta.rotina_agendada; "
         "UPDATE qalta_mat.posicao_estoque SET mes = mes - interval '1 month' WHERE codigo_material = 9001");
    // The new console is built before the old one is destroyed, and pointers to the old one's
    // widgets die with it, so the label is looked up again below.
    console = std::make_unique<purchasing::TF_Solicitacao_Compra_Direta>(configuracao);
    console->show();
    const QLabel* line = PART(console, Label_SituacaoPeriodo);
    // isVisible() also needs the window itself to be shown, hence the show() above; isHidden()
    // reads only the label's own state.
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(line->text().contains(QStringLiteral("caminho lento")) &&
                line->text().contains(QStringLiteral("qalta-db schedule")))
        << line->text().toStdString();
    {
        Language english("en");
        ASSERT_TRUE(english.loaded());
        // The same open label changes its text, while the command to run stays as it is in both
        // languages.
        EXPECT_TRUE(line->text().contains(QStringLiteral("slow way")) &&
                    line->text().contains(QStringLiteral("qalta-db schedule")))
            << line->text().toStdString();
    }
    // Undoes both parts of the setup. The rows must be copied back before their table is dropped.
    exec("CALL qalta_mat.atualiza_periodo_posicao(); INSERT INTO qalta.rotina_agendada SELECT * FROM "
         "rotina_guardada; DROP TABLE rotina_guardada");
    // Destroys the console that owns the label behind "line", which must not be used from here on.
    console = std::make_unique<purchasing::TF_Solicitacao_Compra_Direta>(configuracao);
    console->show();
    EXPECT_TRUE(PART(console, Label_SituacaoPeriodo)->isHidden());
}
