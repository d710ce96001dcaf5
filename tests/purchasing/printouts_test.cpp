// The console's printouts: the summary of the selected requests and the material observations.
#include "ConsoleFixture.h"
#include "printing/PdfProbe.h"
#include "purchasing/Relatorio_Observacao_Material.h"
#include "purchasing/Relatorio_Solicitacao_Compra.h"
#include "purchasing/Solicitacao_Compra_Direta_Observacao.h"
#include "support/PurchasingForms.h"

using namespace qalta;
using printing::test::PdfProbe;
using printing::test::PdfReadback;
using qalta::test::ConsoleTest;

namespace {

// What one print request produced: the query's lines as they stood when the report was handed
// over, and the PDF read back.
struct SummaryRun {
    QStringList sql;
    PdfReadback pdf;
};

} // namespace

// Puts three lines in the console and three matching stored requests in the database, and catches
// the summary before it reaches a preview. A test selects lines, clicks print and then looks at
// runs and messages.
class SummaryTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        runFamily90();
        // Request numbers 900010, 900011, 900012 for materials 9001, 9002, 9003, stored on 9 July 2026.
        exec("SELECT setval('qalta_mat.sq_solicitacao_compra', 900009)");
        // The sequence was set to 900009, so the first line takes 900010. Adding the materials in
        // this order makes grid rows 0, 1 and 2 match 9001, 9002 and 9003.
        for (const int material : {9001, 9002, 9003}) {
            selectMaterial(material);
            act([this] { console->b_adicionaClick(); });
        }
        // The stored requests carry the numbers of the console's lines, which is how the summary's
        // filter finds them. The fixed date keeps the printed day and the three months of
        // consumption the same whenever the test runs.
        exec("INSERT INTO qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, data, "
             "codigo_empresa,"
             " codigo_material, quantidade, codigo_unidade_medida, codigo_funcionario, observacao) VALUES"
             " (2026, 900010, '2026-07-09 10:00', 1, 9001, 12.5, 'UN', 1, 'Urgente para a parada'),"
             " (2026, 900011, '2026-07-09 10:00', 1, 9002, 3, 'UN', 1, NULL),"
             " (2026, 900012, '2026-07-09 10:00', 1, 9003, 7, 'UN', 1, NULL)");
        // Takes the place of showing the report: the SQL is copied and the report rendered while
        // it still exists. When printing is refused or fails this is not called, and runs stays
        // empty.
        console->mostraRelatorio = [this](purchasing::TF_Relatorio_Solicitacao_Compra& summary) {
            runs.push_back({summary.Q_Relatorio.sql(), PdfProbe().render(summary)});
        };
        // Drops whatever the preparation showed, so that a test sees just the messages of its own
        // clicks.
        messages.clear();
    }

    // Replaces the selection with the given rows, counted from 0. Naming a row twice selects it
    // once.
    void selectLines(std::initializer_list<int> rows) {
        auto& lines = qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra");
        lines.clearSelection();
        for (const int row : rows) {
            lines.setSelected(row, true);
        }
    }

    // Moves the console to the material before reading the figure, so the caller's current
    // material changes. The text is the formatted one, which can be looked for in the print as it
    // is.
    QString materialFigure(int material, const char* field) {
        selectMaterial(material);
        return qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material")
            .fieldByName(field)
            .displayText();
    }

    std::vector<SummaryRun> runs;
};

TEST_F(SummaryTest, NoSelectionIsRefused) {
    selectLines({});
    act([this] { console->b_imprimeClick(); });
    // The whole list is compared, so a second message would fail as well.
    EXPECT_EQ(messages.texts(), QStringList{"É necessário selecionar as solicitações !"});
    EXPECT_TRUE(runs.empty());
}

TEST_F(SummaryTest, OnePagePerRequestWithItsOwnFigures) {
    selectLines({0, 1, 2});
    act([this] { console->b_imprimeClick(); });
    // The checks below index runs[0]; if nothing was printed, the test stops here and shows the
    // console's messages instead.
    ASSERT_EQ(runs.size(), 1u) << messages.texts().join('|').toStdString();
    // The selection becomes a single filter line at the end of the query, with the numbers in the
    // order of the rows.
    EXPECT_EQ(runs[0].sql.last(), "AND NUMERO_SOLICITACAO IN (900010,900011,900012)");
    const PdfReadback& pdf = runs[0].pdf;
    ASSERT_EQ(pdf.pages, 3);
    const QStringList names = {"Teste Parafuso Sextavado", "Teste Porca Autotravante", "Teste Arruela Lisa"};
    for (int page = 0; page < 3; ++page) {
        const QString text = pdf.pageTexts[page];
        // Pages follow the request numbers, so page 0 is 9001 with request 900010 and page 2 is
        // 9003 with 900012.
        const int material = 9001 + page;
        SCOPED_TRACE(material);
        EXPECT_TRUE(text.contains("Solicitação de Compras"));
        EXPECT_TRUE(text.contains(names[page]));
        EXPECT_TRUE(text.contains(QString::number(900010 + page)));
        EXPECT_TRUE(text.contains("09/07/2026"));
        // Consumption of the three months ending with the request's month, oldest first.
        EXPECT_LT(text.indexOf("Maio/2026: 0,00"), text.indexOf("Junho/2026: 0,00"));
        EXPECT_LT(text.indexOf("Junho/2026: 0,00"), text.indexOf("Julho/2026: 0,00"));
        // The minimum stock of this page's material, not of the row the console stands on.
        EXPECT_TRUE(text.contains("Est. Mínimo: " + materialFigure(material, "ESTOQUE_MINIMO")))
            << text.toStdString();
    }
    // The quantity 12.5 is printed with two decimals and a comma. Just the first request has a
    // remark.
    EXPECT_TRUE(pdf.pageTexts[0].contains("12,50"));
    EXPECT_TRUE(pdf.pageTexts[0].contains("Urgente para a parada"));
    // Printing must leave the line buttons usable, as the lines are still there.
    EXPECT_TRUE(PART(console, b_adiciona)->isEnabled());
    EXPECT_TRUE(PART(console, b_remove)->isEnabled());
}

TEST_F(SummaryTest, PrintingTwiceSendsOneFilterLineEachTime) {
    selectLines({2});
    act([this] { console->b_imprimeClick(); });
    // Row 0 is given twice on purpose: its number must appear once in the filter, and the print
    // must have two pages, not three.
    selectLines({0, 0, 2});
    act([this] { console->b_imprimeClick(); });
    ASSERT_EQ(runs.size(), 2u);
    QStringList expected = purchasing::TF_Relatorio_Solicitacao_Compra::textoBase();
    // The console's base text must come out of two prints unchanged. If the filter were added to
    // it, the second query would carry both IN lines and find just the request they share, 900012.
    EXPECT_EQ(console->textoBaseResumo(), expected);
    EXPECT_EQ(runs[0].sql, expected + QStringList{"AND NUMERO_SOLICITACAO IN (900012)"});
    EXPECT_EQ(runs[1].sql, expected + QStringList{"AND NUMERO_SOLICITACAO IN (900010,900012)"});
    EXPECT_EQ(runs[0].pdf.pages, 1);
    EXPECT_EQ(runs[1].pdf.pages, 2);
}

TEST_F(SummaryTest, FailingQueryLeavesTheLineButtonsAsTheLinesAre) {
    auto& lines = qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra");
    lines.setRecNo(2);
    lines.edit();
    // A selected line without its number makes the print fail before the summary is handed over,
    // which is why runs stays empty.
    lines.fieldByName("NUMERO_SOLICITACAO").clear();
    lines.post();
    selectLines({0, 1});
    act([this] { console->b_imprimeClick(); });
    EXPECT_TRUE(runs.empty());
    // The list type is spelled out because buttons of different classes would give no common type
    // to deduce from plain braces.
    for (QWidget* button :
         std::initializer_list<QWidget*>{PART(console, b_adiciona), PART(console, b_cancela),
                                         PART(console, b_imprime), PART(console, B_Altera)}) {
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    }
}

// --- material observations

namespace {

struct ObservationPrintout {
    PdfReadback pdf;
    // −1 is also the row Qt gives when there is no current index, so it cannot be mistaken for the
    // expected row 0.
    int listRowAfter = -1;
};

} // namespace

class ObservationsPrintTest : public ConsoleTest {
protected:
    // Opens the observations dialog of the material, prints from it and closes it.
    ObservationPrintout printFromDialog(int material) {
        // The material has to be current first, because the dialog lists the observations of the
        // console's material.
        selectMaterial(material);
        ObservationPrintout result;
        inObservationsDialog([&result](purchasing::TF_Solicitacao_Compra_Direta_Observacao& dialog) {
            PART(dialog, DBGrid1)->setCurrentIndex(PART(dialog, DBGrid1)->model()->index(0, 0));
            // Renders the report in place of the preview window, which would otherwise wait for a
            // user.
            dialog.mostraPreview = [&result](printing::TF_Preview&, printing::Report& report) {
                result.pdf = PdfProbe().render(report);
            };
            // click() runs the handler before it returns, so the row read next is the one left
            // after printing.
            PART(dialog, SpeedButton1)->click();
            result.listRowAfter = PART(dialog, DBGrid1)->currentIndex().row();
        });
        return result;
    }
};

TEST_F(ObservationsPrintTest, OneHeaderAndOneFixedLinePerObservation) {
    // The opening takes 20 characters and the sixty repeats 480, so "final" starts at character
    // 500, well past what the fixed box can show.
    const QString longObservation = "Observação comprida " + QString("palavra ").repeated(60) + "final";
    exec("INSERT INTO qalta_mat.observacao_material (codigo_material, observacao) VALUES (9001, '" +
         longObservation.toStdString() + "')");
    runFamily90();
    const ObservationPrintout printout = printFromDialog(9001);
    ASSERT_EQ(printout.pdf.pages, 1);
    const QString text = printout.pdf.pageTexts[0];
    // Three observations are printed here, so a count of 1 shows that title and material name
    // belong to the header and are not repeated for the lines.
    EXPECT_EQ(text.count("Observação de Material"), 1);
    EXPECT_EQ(text.count("Teste Parafuso Sextavado"), 1);
    EXPECT_TRUE(text.contains("9001"));
    EXPECT_TRUE(text.contains("Primeira observação do parafuso"));
    EXPECT_TRUE(text.contains("Última observação do parafuso"));
    EXPECT_TRUE(text.contains("Observação comprida"));
    EXPECT_FALSE(text.contains("final")) << "the observation's box does not grow";
    EXPECT_TRUE(text.contains("QALTA - Sistemas Coporativos"));
    // The list stays on the observation the user was on.
    EXPECT_EQ(printout.listRowAfter, 0);
    // The row is found by its opening text and removed, because other tests count on this material
    // having two observations.
    exec("DELETE FROM qalta_mat.observacao_material WHERE observacao LIKE 'Observação comprida%'");
}

TEST(ObservationsReport, LogoIsReadOnceAndNoLogoPrintsNoImage) {
    // The report takes any data set with these fields, so one row in memory is enough and no
    // database is needed.
    db::DataSet rows({{QStringLiteral("CODIGO_MATERIAL"), db::FieldType::Float, 0},
                      {QStringLiteral("NOME"), db::FieldType::String, 60},
                      {QStringLiteral("OBSERVACAO"), db::FieldType::Memo, 0}});
    rows.open();
    rows.append();
    rows.fieldByName("CODIGO_MATERIAL").setValue(7);
    rows.fieldByName("NOME").setValue("Cabo");
    rows.fieldByName("OBSERVACAO").setValue("Conferir bitola");
    rows.post();
    for (const bool hasLogo : {true, false}) {
        int reads = 0;
        // The supplier counts its calls through the reference to reads. Its return type is written
        // out because an image and nullopt share no type the compiler could deduce.
        purchasing::RelatorioObservacaoMaterial report(rows, [&reads, hasLogo]() -> std::optional<QImage> {
            ++reads;
            if (!hasLogo) {
                return std::nullopt;
            }
            QImage logo(48, 16, QImage::Format_RGB32);
            // A new QImage has undefined pixels until it is filled.
            logo.fill(Qt::blue);
            return logo;
        });
        const PdfReadback first = PdfProbe().render(report);
        const PdfReadback second = PdfProbe().render(report);
        // Two renderings ask for the logo once, also when there is none: the missing logo is
        // remembered too, not asked for again.
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(first.images, hasLogo ? 1 : 0);
        EXPECT_EQ(second.images, hasLogo ? 1 : 0);
        // value(0) gives an empty text when there are no pages, so the check fails cleanly instead
        // of reading past the list.
        EXPECT_TRUE(first.pageTexts.value(0).contains("Conferir bitola"));
    }
}
