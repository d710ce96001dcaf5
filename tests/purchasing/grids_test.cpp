// The module's grids as the user sees them: every column title whole at the width its window designed,
// the material list's columns moved with the mouse like the working set's (each under its band), and the
// mark of a material already requested still seen on the selected row.

#include "ConsoleFixture.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/PesquisaGlobal5Report.h"
#include "framework/ProcessarContabilizacaoInconsistencia.h"
#include "purchasing/BandedHeaderView.h"
#include "purchasing/Relatorio_Observacao_Material.h"
#include "purchasing/SolicitacoesPendentes.h"
#include "support/PurchasingForms.h"
#include "ui_PesquisaGlobal2.h"
#include "ui_PesquisaGlobal5Report.h"
#include "ui_ProcessarContabilizacaoInconsistencia.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>

namespace qalta::test {

namespace {

// The titles of a grid that its header cannot show whole, in its own font within the style's margins
// (bold too where the header highlights the titles of selected cells, as the style paints them bold),
// and the band captions cut over their bands.
QStringList titlesCut(QTableView* grid) {
    QHeaderView* header = grid->horizontalHeader();
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QFont bold = header->font();
    bold.setBold(true);
    QStringList cut;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
        const int room = header->sectionSize(column) - margins;
        int width = QFontMetrics(header->font()).horizontalAdvance(title);
        if (header->highlightSections())
            width = std::max(width, QFontMetrics(bold).horizontalAdvance(title));
        if (width > room)
            cut << QStringLiteral("%1: %2 pixels in %3").arg(title).arg(width).arg(room);
    }
    if (auto* banded = qobject_cast<purchasing::BandedHeaderView*>(header))
        for (int band = 0; band < banded->bands().size(); ++band)
            if (banded->shownCaption(band) != banded->bands().at(band).caption)
                cut << banded->bands().at(band).caption;
    return cut;
}

QPoint titleOf(QHeaderView* header, int column) {
    return {header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() * 3 / 4};
}

// The user drags a column's title onto another column's place (past its middle, toward the drag).
void dragTitle(QTableView* grid, int column, int ontoColumn) {
    QHeaderView* header = grid->horizontalHeader();
    const QPoint from = titleOf(header, column);
    const int beyondMiddle = (header->visualIndex(ontoColumn) < header->visualIndex(column) ? -1 : 1) *
                             header->sectionSize(ontoColumn) / 4;
    const QPoint to = titleOf(header, ontoColumn) + QPoint(beyondMiddle, 0);
    ASSERT_TRUE(header->viewport()->rect().contains(from) && header->viewport()->rect().contains(to))
        << "the columns are not both in view";
    QWidget* titles = header->viewport();
    QTest::mousePress(titles, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(titles, from + (to - from) * step / 8);
    QTest::mouseRelease(titles, Qt::LeftButton, {}, to);
}

QList<int> columnOrder(QTableView* grid) {
    QList<int> order;
    for (int visual = 0; visual < grid->horizontalHeader()->count(); ++visual)
        order << grid->horizontalHeader()->logicalIndex(visual);
    return order;
}

} // namespace

class ModuleGridsTest : public ConsoleTest {
protected:
    void reopenConsole() {
        console.reset();
        SetUp();
        QCoreApplication::processEvents(); // the grids take up their remembered layouts
    }
};

// In Portuguese every title of every grid fits the width its window gives its column: the console's
// materials and working set, its observations, the pending requests, the accounting inconsistencies,
// and the lookups (single and multiple choice) over a statement of the console.
TEST_F(ModuleGridsTest, EveryTitleFitsItsDesignedWidthInPortuguese) {
    runFamily90();
    const QString lookupSql = QStringLiteral("SELECT m.codigo_material \"Código\", m.nome \"Descrição\" "
                                             "FROM qalta_mat.material m WHERE m.codigo_familia = 90");
    purchasing::TF_Solicitacao_Compra_Direta_Observacao observacoes(
        qalta::test::child<qalta::db::Query>(console, "Q_Observacao_Material"), console->ppReport1());
    purchasing::TF_SolicitacoesPendentes pendentes;
    framework::TF_ProcessarContabilizacaoInconsistencia inconsistencias;
    const auto shown = [](QWidget* window, QTableView* grid) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        return grid;
    };
    const QList<std::pair<const char*, std::function<QTableView*()>>> grids{
        {"materials", [&] { return PART(console, cxGrid1); }},
        {"working set", [&] { return PART(console, DBGrid2); }},
        {"observations", [&] { return shown(&observacoes, PART(observacoes, DBGrid1)); }},
        {"pending requests", [&] { return shown(&pendentes, PART(pendentes, cxGrid1DBTableView1)); }},
        {"accounting inconsistencies",
         [&] { return shown(&inconsistencias, PART(inconsistencias, cxGrid1)); }},
    };
    for (const auto& [name, grid] : grids) {
        SCOPED_TRACE(name);
        QTableView* view = grid();
        ASSERT_GT(view->horizontalHeader()->count(), 0);
        const QStringList cut = titlesCut(view);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    }

    framework::TF_PesquisaGlobal2 lookup;
    QTimer::singleShot(0, &lookup, [&] {
        const QStringList cut = titlesCut(PART(lookup, DBGrid1));
        EXPECT_TRUE(cut.isEmpty()) << "lookup: " << cut.join(QStringLiteral("; ")).toStdString();
        lookup.reject();
    });
    lookup.Open(lookupSql, 1, 2, 1, framework::pgStyle::pgWordSearch);

    framework::TF_PesquisaGlobal5Report choice;
    choice.parametrosPesquisa.Sql = lookupSql;
    choice.parametrosPesquisa.utilizaMultiplasSelecao = true;
    QTimer::singleShot(0, &choice, [&] {
        const QStringList cut = titlesCut(PART(choice, cxGrid1));
        EXPECT_TRUE(cut.isEmpty()) << "multiple choice lookup: "
                                   << cut.join(QStringLiteral("; ")).toStdString();
        choice.reject();
    });
    choice.Open();
}

// The user moves the material list's columns as the working set's, by dragging their titles; a column
// stays under its band ("Sugestão" does not leave its own), and the order comes back with the console.
TEST_F(ModuleGridsTest, MaterialColumnsMoveByDragWithinTheirBandsAndComeBack) {
    runFamily90();
    QTableView* grid = PART(console, cxGrid1);
    QHeaderView* header = grid->horizontalHeader();
    const QStringList codes = materialCodes();
    grid->scrollTo(grid->model()->index(0, 14)); // the "Sugestão" band in view
    QCoreApplication::processEvents();

    dragTitle(grid, 10, 9); // "Saldo" before "Média Trimestre"
    EXPECT_EQ(header->visualIndex(10), 9);
    dragTitle(grid, 14, 9); // "Sugestão" dropped beyond its band: at the band's first place
    EXPECT_EQ(header->visualIndex(14), 11);
    for (int column = 11; column <= 14; ++column)
        EXPECT_GE(header->visualIndex(column), 11) << "column " << column << " left its band";
    EXPECT_EQ(header->sortIndicatorSection(), -1) << "a drag is not a click on the title";
    EXPECT_EQ(materialCodes(), codes);
    const QList<int> order = columnOrder(grid);

    reopenConsole();
    EXPECT_EQ(columnOrder(PART(console, cxGrid1)), order);
}

// A material with a pending request keeps its mark on the suggestion when its row is the selected one,
// and a selected row without requests shows none.
TEST_F(ModuleGridsTest, ThePendingRequestMarkShowsOnTheSelectedRow) {
    exec("INSERT INTO qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, data, "
         "codigo_empresa, "
         "codigo_material, quantidade, aprovado, codigo_almoxarifado) "
         "VALUES (2000, 777002, current_date - 1, 1, 9001, 20, 'S', 90)");
    runFamily90();
    QTableView* grid = PART(console, cxGrid1);
    // Pixels of the suggestion cell's left end (where the mark sits; the figure is at the right) unlike
    // the cell's own background.
    const auto markPixels = [&](int codigo) {
        const QModelIndex cell = materialCell(codigo, "SUGESTAO_COMPRA");
        grid->scrollTo(cell);
        const QImage image = grid->viewport()->grab().toImage();
        const QRect box = grid->visualRect(cell);
        const QColor background = image.pixelColor(box.topLeft() + QPoint(1, 1));
        int pixels = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x < box.left() + 20; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::max({std::abs(c.red() - background.red()), std::abs(c.green() - background.green()),
                              std::abs(c.blue() - background.blue())}) > 60)
                    ++pixels;
            }
        return pixels;
    };
    const auto selectRow = [&](int codigo) {
        const QModelIndex name = materialCell(codigo, "NOME");
        grid->scrollTo(name);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(name).center());
        ASSERT_TRUE(grid->selectionModel()->isRowSelected(name.row()));
    };

    selectRow(9001);
    EXPECT_GE(markPixels(9001), 12) << "no mark on the selected row";
    selectRow(9002);
    EXPECT_EQ(markPixels(9002), 0);
    EXPECT_GE(markPixels(9001), 12) << "no mark on a row not selected";
    exec("DELETE FROM qalta_mat.solicitacao_compra WHERE numero_solicitacao = 777002");
}

} // namespace qalta::test
