// The consumption history: its monthly figures against the ledger summed independently, the chart's
// series against those figures, the console's filter and suggestion carried into it, the line editor's
// key, and its export and printout.
#include "HistoryFixture.h"
#include "framework/GridExport.h"
#include "printing/PdfProbe.h"
#include "printing/PrintHandler.h"
#include "printing/ReportDocument.h"
#include "purchasing/ConsumoMensal.h"
#include "purchasing/Detalhe_Solicitacao_Direta.h"
#include "purchasing/Historico_Consumo.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qalta;
using purchasing::ConsumoMensal;
using purchasing::FiltroConsumoMensal;
using purchasing::MesConsumo;
using purchasing::TF_Historico_Consumo;
using test::ConsoleTest;
using test::kMaterialHistorico;
using test::MesDoRazao;

namespace {

// Failures name the month.
std::string nomeDo(const QDate& mes) {
    return mes.toString(QStringLiteral("MM/yyyy")).toStdString();
}

// Pairs the two lists by position, so both must run oldest month first or in the same order at
// least. The size assertion returns from this helper only, and the calling test goes on with its
// own checks.
void esperaIguais(const QList<MesConsumo>& meses, const QList<MesDoRazao>& razao) {
    ASSERT_EQ(meses.size(), razao.size());
    for (qsizetype i = 0; i < meses.size(); ++i) {
        SCOPED_TRACE(nomeDo(razao[i].mes));
        EXPECT_EQ(meses[i].mes, razao[i].mes);
        EXPECT_NEAR(meses[i].entradas, razao[i].entradas, 1e-9);
        EXPECT_NEAR(meses[i].saidas, razao[i].saidas, 1e-9);
        // Rounding to four places moves a value by at most half of 0.0001, which is the tolerance:
        // 13.333333 against 13.3333 differs by about 0.000033 and passes.
        EXPECT_NEAR(meses[i].mediaTrimestre, razao[i].mediaTrimestre, 5e-5); // rounded to 4 places
        EXPECT_NEAR(meses[i].estoqueFinal, razao[i].estoqueFinal, 1e-9);
    }
}

// --- the statement, without a window -----------------------------------------------------------------

struct Filtro {
    qint64 empresa;
    qint64 almoxarifado;
    double minimo; // of the chosen warehouse's stock row; with every warehouse the material's own
    double maximo;
};

// Runs without a console: the history is loaded anew for each parameter and the statement is asked
// directly.
class HistoryFigures : public ::testing::TestWithParam<Filtro> {
protected:
    void SetUp() override { test::carregaHistorico(); }
};

TEST_P(HistoryFigures, EqualTheLedgerSummedMonthByMonth) {
    const Filtro f = GetParam();
    // One date serves both the statement and the ledger sum, so the two end in the same month even
    // when the run passes midnight at a month's end.
    const QDate hoje = QDate::currentDate();
    ConsumoMensal consumo;
    consumo.consulta({kMaterialHistorico, f.empresa, f.almoxarifado, hoje});
    const QList<MesDoRazao> razao = test::mesesDoRazao(f.empresa, f.almoxarifado, hoje);
    // The earlier months plus the current one. Checked on the ledger's side first, since two empty
    // lists would compare as equal and last() needs an element.
    ASSERT_EQ(razao.size(), ConsumoMensal::kMesesAnteriores + 1);
    EXPECT_EQ(razao.last().mes, QDate(hoje.year(), hoje.month(), 1));
    esperaIguais(consumo.meses(), razao);
    EXPECT_EQ(consumo.estoqueMinimo(), f.minimo);
    EXPECT_EQ(consumo.estoqueMaximo(), f.maximo);
    EXPECT_TRUE(consumo.query().isReadOnlyWork());
}

// Warehouse 92 is the row that tells a warehouse's limits from the material's own: it expects 10
// and 50, while the others expect 40 and 160 whichever company they name.
INSTANTIATE_TEST_SUITE_P(CompanyAndWarehouse, HistoryFigures,
                         ::testing::Values(Filtro{0, 0, 40, 160}, Filtro{0, 90, 40, 160},
                                           Filtro{0, 92, 10, 50}, Filtro{1, 0, 40, 160},
                                           Filtro{2, 90, 40, 160}),
                         [](const auto& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores. Filtro{0, 92, 10, 50} becomes company0_warehouse92;
                             // the limits are left out, so two rows with the same company and
                             // warehouse would clash.
                             return "company" + std::to_string(info.param.empresa) + "_warehouse" +
                                    std::to_string(info.param.almoxarifado);
                         });

// Months come from the period asked for and not from the movements found, so the list keeps its
// full length with nothing to sum.
TEST(HistoryFiguresOfNothing, AMaterialWithoutMovementsHasItsMonthsAtZero) {
    test::carregaHistorico();
    ConsumoMensal consumo;
    consumo.consulta({9003, 0, 0, QDate::currentDate()}); // stocked, never moved
    ASSERT_EQ(consumo.meses().size(), ConsumoMensal::kMesesAnteriores + 1);
    for (const MesConsumo& mes : consumo.meses()) {
        EXPECT_EQ(mes.entradas + mes.saidas + mes.mediaTrimestre + mes.estoqueFinal, 0) << nomeDo(mes.mes);
    }
    // The limits do not depend on movements: the minimum is still read for a material that never
    // moved.
    EXPECT_EQ(consumo.estoqueMinimo(), 5);
}

// --- the window, opened from the console --------------------------------------------------------------

class HistoryTest : public ConsoleTest {
protected:
    // The history is loaded before the console's own set-up, so the console starts with the ledger
    // already in place.
    void SetUp() override {
        test::carregaHistorico();
        ConsoleTest::SetUp();
    }
    // Opens the history of the current material as the grid's item does, and looks at it before it closes.
    void abreHistorico(const std::function<void(TF_Historico_Consumo&)>& olha) {
        // Counts the calls of the hook. The expectations live inside olha, so without this count a
        // history that never opened would let the test pass unchecked.
        int mostrado = 0;
        console->mostraHistorico = [&](TF_Historico_Consumo& janela) {
            ++mostrado;
            olha(janela);
        };
        act([this] { console->HistoricoConsumo1Click(); });
        EXPECT_EQ(mostrado, 1);
    }
};

// Finds a series by object name. An unknown name records a failure and gives null; a known name of
// another series type gives null without one, which is why the chart test asserts its pointers.
template <class Series> Series* serie(const TF_Historico_Consumo& janela, const char* nome) {
    for (QAbstractSeries* s : janela.grafico()->series()) {
        if (s->objectName() == QLatin1String(nome)) {
            return qobject_cast<Series*>(s);
        }
    }
    ADD_FAILURE() << "no series " << nome;
    return nullptr;
}

// Bars sit one level deeper than the lines: the sets named Entradas and Saidas belong to the
// single bar series Movimentos.
QBarSet* barras(const TF_Historico_Consumo& janela, const char* nome) {
    for (QBarSet* set : serie<QBarSeries>(janela, "Movimentos")->barSets()) {
        if (set->objectName() == QLatin1String(nome)) {
            return set;
        }
    }
    ADD_FAILURE() << "no bars " << nome;
    return nullptr;
}

TEST_F(HistoryTest, ChartHoldsTheLedgersMonthsAndTheGridsExplanation) {
    runFamily90();
    selectMaterial(kMaterialHistorico);
    // Taken from the grid's tooltips before the history opens, so the window is held to the very
    // words the user saw on the row.
    const QString explicacoes[] = {
        materialCell(kMaterialHistorico, "SUGESTAO_COMPRA").data(Qt::ToolTipRole).toString(),
        materialCell(kMaterialHistorico, "DISPONIVEL").data(Qt::ToolTipRole).toString(),
        materialCell(kMaterialHistorico, "CONSUMO_RESSUPRIMENTOS").data(Qt::ToolTipRole).toString(),
    };
    // The console lists company 1's figures of every warehouse.
    const QList<MesDoRazao> razao = test::mesesDoRazao(1, 0, QDate::currentDate());
    abreHistorico([&](TF_Historico_Consumo& janela) {
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Histórico de consumo"));
        EXPECT_EQ(PART(janela, Label_NomeMaterial)->text(),
                  QStringLiteral("9101 - Teste Histórico de Consumo"));
        EXPECT_EQ(PART(janela, Label_NomeEmpresa)->text(),
                  QStringLiteral("1 - Qalta Indústria Metalúrgica S.A."));
        EXPECT_EQ(PART(janela, Label_NomeAlmoxarifado)->text(), QStringLiteral("<Todos>"));
        for (const QString& explicacao : explicacoes) {
            // Every text contains the empty string, so an empty tooltip would slip through the
            // next check.
            EXPECT_FALSE(explicacao.isEmpty());
            EXPECT_TRUE(PART(janela, Label_Sugestao)->text().contains(explicacao))
                << explicacao.toStdString();
        }

        const QBarSet* entradas = barras(janela, "Entradas");
        const QBarSet* saidas = barras(janela, "Saidas");
        const QLineSeries* media = serie<QLineSeries>(janela, "MediaTrimestre");
        const QLineSeries* estoque = serie<QLineSeries>(janela, "EstoqueFinal");
        // A failed assertion here leaves the lambda only: the window's remaining checks are
        // skipped, and the test itself continues after abreHistorico.
        ASSERT_TRUE(entradas && saidas && media && estoque);
        // The counts are settled before the loop, which reads bars, points and labels by the
        // ledger's index.
        ASSERT_EQ(entradas->count(), razao.size());
        ASSERT_EQ(saidas->count(), razao.size());
        ASSERT_EQ(media->count(), razao.size());
        ASSERT_EQ(estoque->count(), razao.size());
        // value(0) gives null when the chart has no horizontal axis, and the cast gives null for
        // an axis of another kind; both end at the assertion below.
        auto* meses = qobject_cast<QBarCategoryAxis*>(janela.grafico()->axes(Qt::Horizontal).value(0));
        ASSERT_NE(meses, nullptr);
        for (int i = 0; i < razao.size(); ++i) {
            SCOPED_TRACE(nomeDo(razao[i].mes));
            EXPECT_EQ(meses->at(i), razao[i].mes.toString(QStringLiteral("MM/yy")));
            EXPECT_NEAR(entradas->at(i), razao[i].entradas, 1e-9);
            EXPECT_NEAR(saidas->at(i), razao[i].saidas, 1e-9);
            // A point's x is its month's index, the centre of that category on the axis, so the
            // line passes over the middle of the month's bars.
            EXPECT_EQ(media->at(i).x(), i);
            EXPECT_NEAR(media->at(i).y(), razao[i].mediaTrimestre, 5e-5);
            EXPECT_EQ(estoque->at(i).x(), i);
            EXPECT_NEAR(estoque->at(i).y(), razao[i].estoqueFinal, 1e-9);
        }
        // Minimum and maximum: level lines across every month.
        for (const auto& [nome, nivel] :
             {std::pair{"EstoqueMinimo", 40.0}, std::pair{"EstoqueMaximo", 160.0}}) {
            const QLineSeries* linha = serie<QLineSeries>(janela, nome);
            ASSERT_NE(linha, nullptr);
            ASSERT_EQ(linha->count(), 2);
            // Category i spans i - 0.5 to i + 0.5, so the line starts half a step before the first
            // month and ends half a step after the last: 13 months would run from -0.5 to 12.5.
            EXPECT_EQ(linha->at(0), QPointF(-0.5, nivel)) << nome;
            EXPECT_EQ(linha->at(1), QPointF(razao.size() - 0.5, nivel)) << nome;
        }
        // The grid under the chart shows the same months.
        EXPECT_EQ(PART(janela, DBGrid1)->model()->rowCount(), razao.size());
    });
}

TEST_F(HistoryTest, FollowsTheCompanyAndWarehouseTheListWasMadeFor) {
    PART(console, Edit4)->setText(QStringLiteral("92"));
    runFamily90();
    selectMaterial(kMaterialHistorico);
    // Typed after the run: the list still shows warehouse 92's figures, and so does the history.
    PART(console, Edit4)->setText(QStringLiteral("0"));
    abreHistorico([&](TF_Historico_Consumo& janela) {
        const FiltroConsumoMensal& filtro = janela.consumo().filtro();
        EXPECT_EQ(filtro.material, kMaterialHistorico);
        EXPECT_EQ(filtro.empresa, 1);
        EXPECT_EQ(filtro.almoxarifado, 92);
        // Warehouse 92's own minimum. Had the history followed the 0 typed later, this would be
        // the material's 40.
        EXPECT_EQ(janela.consumo().estoqueMinimo(), 10);
        EXPECT_EQ(PART(janela, Label_NomeAlmoxarifado)->text(),
                  QStringLiteral("92 - Almoxarifado da Filial"));
        esperaIguais(janela.consumo().meses(), test::mesesDoRazao(1, 92, QDate::currentDate()));
    });
}

TEST_F(HistoryTest, TheGridOffersItOnlyForAListedMaterial) {
    // Finding the action as a child proves only who owns it; the check of actions() proves that it
    // is also attached to the grid.
    auto* historico = PART(console, cxGrid1)->findChild<QAction*>(QStringLiteral("HistoricoConsumo1"));
    ASSERT_NE(historico, nullptr);
    EXPECT_TRUE(PART(console, cxGrid1)->actions().contains(historico));
    EXPECT_EQ(historico->text(), QStringLiteral("Histórico de consumo"));
    EXPECT_EQ(historico->shortcut(), QKeySequence(Qt::Key_F4));
    // Nothing is listed before the run. Listing the family is enough to enable the action, with no
    // selection made by the test.
    EXPECT_FALSE(historico->isEnabled());
    runFamily90();
    EXPECT_TRUE(historico->isEnabled());
}

TEST_F(HistoryTest, TheLineEditorOpensItForItsLinesMaterialWithF4) {
    runFamily90();
    selectMaterial(kMaterialHistorico);
    QWidget* sobre = nullptr;
    qint64 material = 0;
    // Both hooks are set before the click because the calls nest: adding a line shows the editor,
    // and F4 inside it opens the history.
    console->mostraHistorico = [&](TF_Historico_Consumo& janela) {
        sobre = janela.parentWidget();
        material = janela.consumo().filtro().material;
    };
    purchasing::TF_Detalhe_Solicitacao_Direta* editor = nullptr;
    console->mostraDetalhe = [&](purchasing::TF_Detalhe_Solicitacao_Direta& shown) {
        editor = &shown;
        shown.show();
        // A shortcut answers only in the active window, so the editor is activated and waited for
        // before the key is sent.
        QApplication::setActiveWindow(&shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        // The key goes to the field with the focus, as on a desk, or to the editor itself when no
        // field has it.
        QWidget* campo = QApplication::focusWidget();
        QTest::keyClick(campo != nullptr ? campo : &shown, Qt::Key_F4);
        shown.hide();
    };
    act([this] { console->b_adicionaClick(); });
    ASSERT_NE(editor, nullptr);
    // The history must have the line editor as its parent, not the console behind it.
    EXPECT_EQ(sobre, editor);
    EXPECT_EQ(material, kMaterialHistorico);
}

TEST_F(HistoryTest, ExportsItsFiguresAndPrintsTheChartWithThem) {
    runFamily90();
    selectMaterial(kMaterialHistorico);
    QTemporaryDir pasta;
    QString planilha = pasta.filePath(QStringLiteral("historico.csv"));
    // Answers the file question with a fixed path, so the export runs without a dialog.
    framework::setExportFileChooser([&](QWidget*, const QString&) { return planilha; });
    printing::test::PdfReadback impresso;
    printing::setPrintHandler([&](printing::ReportDocument& document, QWidget*) {
        // Renders the report while the handler still has the document and keeps only the readback,
        // which is examined after the window has closed.
        impresso = printing::test::PdfProbe().render(document.report());
        return true;
    });
    abreHistorico([&](TF_Historico_Consumo& janela) {
        janela.show();
        QTest::mouseClick(PART(janela, b_exporta), Qt::LeftButton);
        QTest::mouseClick(PART(janela, b_imprime), Qt::LeftButton);
        janela.hide();
    });
    // Both handlers capture this test's locals, so they are cleared before those go out of scope
    // and before any later test exports or prints.
    framework::setExportFileChooser({});
    printing::setPrintHandler({});

    QFile csv(planilha);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Lines end in CR LF. Trimming drops the last line end, which would otherwise add an empty
    // line to the count.
    const QStringList linhas = QString::fromUtf8(csv.readAll()).trimmed().split(QStringLiteral("\r\n"));
    // One title line, the earlier months and the current month.
    ASSERT_EQ(linhas.size(), 1 + ConsumoMensal::kMesesAnteriores + 1)
        << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linhas.first().contains(QStringLiteral("Estoque no Fim do Mês")));
    const MesDoRazao atual = test::mesesDoRazao(1, 0, QDate::currentDate()).last();
    // The export runs oldest to newest, so the current month is last, with its year in four digits
    // and a semicolon as separator.
    EXPECT_TRUE(linhas.last().startsWith(atual.mes.toString(QStringLiteral("MM/yyyy")) + u';'))
        << linhas.last().toStdString();

    ASSERT_EQ(impresso.pages, 1);
    EXPECT_EQ(impresso.images, 2); // the company's logo and the chart
    const QString pagina = impresso.pageTexts.value(0);
    for (const QString& texto :
         {QStringLiteral("Histórico de consumo"), QStringLiteral("9101 - Teste Histórico de Consumo"),
          QStringLiteral("Estoque no Fim do Mês"), atual.mes.toString(QStringLiteral("MM/yyyy")),
          QStringLiteral("Sugestão de compra atual")}) {
        EXPECT_TRUE(pagina.contains(texto)) << texto.toStdString() << " not in:\n" << pagina.toStdString();
    }
}

} // namespace
