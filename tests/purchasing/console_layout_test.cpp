// The console as a long list's user expects it: a click on a title of the material list sorts it,
// typing jumps to the first row that starts with the typed text, the columns keep the widths and order
// the user gave them when the console is opened again, and Ctrl+E exports the list to a spreadsheet.
// The user acts with the mouse and keys.

#include "ConsoleFixture.h"
#include "framework/GridExport.h"
#include "support/PurchasingForms.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace qalta::test {

namespace {

// Where the user points at a column's own title (banded headers: below the band captions).
QPoint titleOf(QHeaderView* header, int column) {
    return {header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() * 3 / 4};
}

void clickTitle(QTableView* grid, int column) {
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      titleOf(grid->horizontalHeader(), column));
}

void clickCell(QTableView* grid, int row, int column) {
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// The user drags a column's right divider by `by` pixels.
void dragDivider(QTableView* grid, int column, int by) {
    QHeaderView* header = grid->horizontalHeader();
    const QPoint divider(header->sectionViewportPosition(column) + header->sectionSize(column) - 1,
                         header->height() * 3 / 4);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, divider);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(header->viewport(), divider + QPoint(by * step / 4, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, divider + QPoint(by, 0));
}

// The user drags a column's title onto the first column's place.
void dragTitleToFront(QTableView* grid, int column) {
    QHeaderView* header = grid->horizontalHeader();
    const QPoint from = titleOf(header, column);
    const QPoint to(header->sectionViewportPosition(header->logicalIndex(0)) + 5, from.y());
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(header->viewport(), from + (to - from) * step / 8);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, to);
}

class ConsoleLayoutTest : public ConsoleTest {
protected:
    int currentMaterial() {
        return static_cast<int>(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material")
                                    .fieldByName("CODIGO_MATERIAL")
                                    .asInteger());
    }
    // The record set's row of the grid's current row: the grid may show the rows sorted.
    int gridRow() {
        const QModelIndex current = PART(console, cxGrid1)->currentIndex();
        const auto* sorted = qobject_cast<const QAbstractProxyModel*>(current.model());
        return sorted == nullptr ? current.row() : sorted->mapToSource(current).row();
    }

    // The console closed and opened again, as the next session does.
    void reopenConsole() {
        console.reset();
        SetUp();
        QCoreApplication::processEvents(); // the grids take up their remembered layouts
    }
};

TEST_F(ConsoleLayoutTest, ClickingAMaterialTitleSortsTheListAndTheCurrentMaterialStays) {
    runFamily90();
    QTableView* grid = PART(console, cxGrid1);
    QStringList codes = materialCodes();
    ASSERT_GE(codes.size(), 5);
    clickCell(grid, 2, 1);
    const int chosen = currentMaterial();

    clickTitle(grid, 0); // "Código"
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(shownCodes(), codes);
    EXPECT_EQ(currentMaterial(), chosen);
    EXPECT_EQ(gridRow(),
              qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").currentRow());

    clickTitle(grid, 0); // again: descending
    std::reverse(codes.begin(), codes.end());
    EXPECT_EQ(shownCodes(), codes);
    EXPECT_EQ(currentMaterial(), chosen);
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    // A new run lists the materials in the statement's order again.
    runFamily90();
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), -1);
}

TEST_F(ConsoleLayoutTest, TypingInTheMaterialListJumpsToTheFirstRowStartingWithTheText) {
    runFamily90();
    QTableView* grid = PART(console, cxGrid1);
    clickCell(grid, 0, 1); // the "Material" column
    QTest::keyClicks(grid, QStringLiteral("teste po"));
    EXPECT_EQ(currentMaterial(), 9002); // Teste Porca Autotravante, past Teste Parafuso
    EXPECT_EQ(gridRow(),
              qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").currentRow());

    // After a pause the typing starts a new search.
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    QTest::keyClicks(grid, QStringLiteral("teste ar"));
    EXPECT_EQ(currentMaterial(), 9003); // Teste Arruela Lisa

    clickCell(grid, 0, 0); // the "Código" column
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    QTest::keyClicks(grid, QStringLiteral("9006"));
    EXPECT_EQ(currentMaterial(), 9006);

    // Enter keeps its meaning in the console: the focus moves on from the material list.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), grid);
    EXPECT_EQ(currentMaterial(), 9006);
}

TEST_F(ConsoleLayoutTest, ColumnWidthsAndOrderSurviveCloseAndReopenUntilRestored) {
    QTableView* materials = PART(console, cxGrid1);
    QTableView* lines = PART(console, DBGrid2);
    const int designed = materials->columnWidth(1);
    dragDivider(materials, 1, 60);
    dragTitleToFront(lines, 4); // "Nome" first
    ASSERT_EQ(materials->columnWidth(1), designed + 60);
    ASSERT_EQ(lines->horizontalHeader()->logicalIndex(0), 4);

    reopenConsole();
    materials = PART(console, cxGrid1);
    lines = PART(console, DBGrid2);
    EXPECT_EQ(materials->columnWidth(1), designed + 60);
    EXPECT_EQ(lines->horizontalHeader()->logicalIndex(0), 4);

    // "Restaurar layout" on the material list's titles.
    QWidget* titles = materials->horizontalHeader()->viewport();
    const QPoint at = titleOf(materials->horizontalHeader(), 1);
    QTest::mousePress(titles, Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, titles->mapToGlobal(at));
    QApplication::sendEvent(titles, &request);
    QTest::mouseRelease(titles, Qt::RightButton, {}, at);
    QMenu* menu = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    ASSERT_EQ(menu->actions().value(0)->text(), QStringLiteral("Restaurar layout"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().value(0)).center());
    EXPECT_EQ(materials->columnWidth(1), designed);

    reopenConsole();
    EXPECT_EQ(PART(console, cxGrid1)->columnWidth(1), designed);
    EXPECT_EQ(PART(console, DBGrid2)->horizontalHeader()->logicalIndex(0), 4); // restored only where chosen
}

// The first sheet of a workbook, read with Debian's python3-openpyxl: rows of [type, value, format].
QJsonArray readSheet(const QString& file) {
    const char* const script = R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([[[type(c.value).__name__, c.value, c.number_format] for c in row] for row in ws.iter_rows()]))
)PY";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), file});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

TEST_F(ConsoleLayoutTest, CtrlEExportsTheMaterialListAsTheUserSortedIt) {
    runFamily90();
    QTableView* grid = PART(console, cxGrid1);
    clickTitle(grid, 0); // by code
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("materiais.xlsx"));
    framework::setExportFileChooser([&](QWidget*, const QString&) { return file; });
    const auto restore = qScopeGuard([] { framework::setExportFileChooser({}); });
    clickCell(grid, 0, 1);
    QTest::keyClick(grid, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(QFileInfo(file).isFile());

    const QJsonArray rows = readSheet(file);
    ASSERT_EQ(rows.size(),
              qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").recordCount() +
                  1);
    QStringList titles;
    for (const QJsonValue& title : rows[0].toArray())
        titles << title.toArray()[1].toString();
    EXPECT_EQ(titles, (QStringList{"Código", "Material", "Unid", "Mês Atual", "Posição", "XYZ", "Mínimo",
                                   "Máximo", "Lead Time", "Média Trimestre", "Saldo", "Ordem Compra Pendente",
                                   "Consumo Ressuprimentos", "Disponível", "Sugestão"}));
    const QJsonArray first = rows[1].toArray();
    EXPECT_EQ(first[0].toArray()[1].toInt(), shownCodes().first().toInt());
    EXPECT_EQ(first[1].toArray()[0].toString(), "str");
    for (int column : {6, 7, 10, 14}) { // Mínimo, Máximo, Saldo, Sugestão
        EXPECT_TRUE(first[column].toArray()[0].toString() == "int" ||
                    first[column].toArray()[0].toString() == "float")
            << titles[column].toStdString();
        EXPECT_EQ(first[column].toArray()[2].toString(), "#,##0.00") << titles[column].toStdString();
    }
}

} // namespace

} // namespace qalta::test
