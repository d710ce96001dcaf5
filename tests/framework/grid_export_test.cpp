// Any grid to a spreadsheet: what the XLSX and the CSV hold (read back with python3-openpyxl and parsed),
// the display masks as Excel formats, and a file that cannot be written.

#include "db/DataSet.h"
#include "db/RecordSetModel.h"
#include "framework/GridExport.h"
#include "framework/Grids.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/Single_Form.h"
#include "support/SaveDialog.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace qalta;
using namespace qalta::framework;

namespace {

// Reads a workbook's first sheet: every cell as [type, value, number format], dates in ISO form.
const char* const kReadXlsx = R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
def cell(c):
    v = c.value
    return [type(v).__name__, v.isoformat() if hasattr(v, "isoformat") else v, c.number_format]
print(json.dumps({"freeze": ws.freeze_panes, "filter": ws.auto_filter.ref,
                  "rows": [[cell(c) for c in row] for row in ws.iter_rows()]}))
)PY";

QJsonObject readXlsx(const QString& file) {
    // Debian's python3-openpyxl belongs to the system's interpreter.
    const QString system = QStringLiteral("/usr/bin/python3");
    QProcess python;
    python.start(QFileInfo::exists(system) ? system : QStringLiteral("python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kReadXlsx), file});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// A grid over four materials, as the user arranged it: "Qtde" dragged to the front, "Interno" hidden.
struct MaterialGrid {
    db::DataSet set{{{QStringLiteral("CODIGO"), db::FieldType::Integer},
                     {QStringLiteral("NOME"), db::FieldType::String, 60},
                     {QStringLiteral("QTDE"), db::FieldType::Float},
                     {QStringLiteral("DATA"), db::FieldType::Date},
                     {QStringLiteral("INTERNO"), db::FieldType::String, 10}}};
    db::DataSetModel model{&set};
    DBGrid grid;

    MaterialGrid() {
        set.open();
        add(9001, QStringLiteral("Válvula; 1/2\" \"gaveta\""), 1234.5, QDate(2026, 12, 15));
        add(9002, QStringLiteral("=SOMA(A1:A9)"), -13.333, QDate(2027, 1, 2));
        add(9003, QStringLiteral("Sem quantidade"), std::nullopt, QDate());
        set.setDisplayFormatOf(QStringLiteral("QTDE"), QStringLiteral("###,##0.00"));
        model.setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
                          {QStringLiteral("NOME"), QStringLiteral("Material"), 240},
                          {QStringLiteral("QTDE"), QStringLiteral("Qtde"), 70},
                          {QStringLiteral("DATA"), QStringLiteral("Data"), 80},
                          {QStringLiteral("INTERNO"), QStringLiteral("Interno"), 50}});
        grid.setModel(&model);
        grid.horizontalHeader()->moveSection(2, 0);
        grid.setColumnHidden(4, true);
        grid.resize(600, 200);
        grid.show();
        QApplication::setActiveWindow(&grid);
        grid.setFocus();
    }

    void add(int code, const QString& name, std::optional<double> quantity, const QDate& date) {
        set.append();
        set.fieldByName(QStringLiteral("CODIGO")).setInteger(code);
        set.fieldByName(QStringLiteral("NOME")).setString(name);
        if (quantity)
            set.fieldByName(QStringLiteral("QTDE")).setFloat(*quantity);
        if (date.isValid())
            set.fieldByName(QStringLiteral("DATA")).setDate(date);
        set.fieldByName(QStringLiteral("INTERNO")).setString(QStringLiteral("segredo"));
        set.post();
    }
};

// Answers the save dialog with one file name and counts how often it was asked.
struct ChosenFile {
    explicit ChosenFile(QString file) : name(std::move(file)) {
        setExportFileChooser([this](QWidget*, const QString&) {
            ++asked;
            return name;
        });
    }
    ~ChosenFile() { setExportFileChooser({}); }
    QString name;
    int asked = 0;
};

// A right click as the window system delivers it: the press, the context menu request, the release.
// Returns the menu that opened.
QMenu* rightClick(QWidget* widget, QPoint at) {
    QTest::mousePress(widget, Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &request);
    QTest::mouseRelease(widget, Qt::RightButton, {}, at);
    QMenu* menu = nullptr;
    (void)QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; });
    return menu;
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(GridExport, XlsxHoldsVisibleColumnsInScreenOrderAsTypedCells) {
    MaterialGrid grid;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("materiais.xlsx"));
    QFile old(file); // an older export of that name is replaced whole
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("velho");
    old.close();
    ChosenFile chosen(file);

    QTest::keyClick(&grid.grid, Qt::Key_E, Qt::ControlModifier);

    ASSERT_EQ(chosen.asked, 1);
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("materiais.xlsx")});
    const QJsonObject sheet = readXlsx(file);
    EXPECT_EQ(sheet["freeze"].toString(), "A2");
    EXPECT_EQ(sheet["filter"].toString(), "A1:D4");
    const QJsonArray rows = sheet["rows"].toArray();
    ASSERT_EQ(rows.size(), 4);
    const auto cell = [&](int row, int column) { return rows[row].toArray()[column].toArray(); };
    QStringList titles;
    for (int c = 0; c < 4; ++c)
        titles << cell(0, c)[1].toString();
    EXPECT_EQ(titles, (QStringList{"Qtde", "Código", "Material", "Data"}));

    EXPECT_EQ(cell(1, 0)[0].toString(), "float");
    EXPECT_DOUBLE_EQ(cell(1, 0)[1].toDouble(), 1234.5);
    EXPECT_EQ(cell(1, 0)[2].toString(), "#,##0.00");
    EXPECT_DOUBLE_EQ(cell(2, 0)[1].toDouble(), -13.333); // the value, not its rounded text
    EXPECT_EQ(cell(3, 0)[0].toString(), "NoneType");     // no quantity: an empty cell
    EXPECT_EQ(cell(1, 1)[0].toString(), "int");
    EXPECT_EQ(cell(1, 1)[1].toInt(), 9001);
    EXPECT_EQ(cell(1, 2)[1].toString(), QStringLiteral("Válvula; 1/2\" \"gaveta\""));
    EXPECT_EQ(cell(2, 2)[1].toString(), "=SOMA(A1:A9)"); // a text, never a formula
    EXPECT_EQ(cell(2, 2)[0].toString(), "str");
    EXPECT_EQ(cell(1, 3)[0].toString(), "datetime");
    EXPECT_EQ(cell(1, 3)[1].toString(), "2026-12-15T00:00:00");
    EXPECT_EQ(cell(1, 3)[2].toString(), "dd/mm/yyyy");
}

TEST(GridExport, CsvHoldsTheShownTextsSemicolonSeparatedWithByteOrderMark) {
    MaterialGrid grid;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("materiais.CSV"));
    exportGrid(grid.grid, file);

    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("Qtde;Código;Material;Data"),
                         QStringLiteral("1.234,50;9001;\"Válvula; 1/2\"\" \"\"gaveta\"\"\";15/12/2026"),
                         QStringLiteral("-13,33;9002;'=SOMA(A1:A9);02/01/2027"),
                         QStringLiteral(";9003;Sem quantidade;"),
                         QString(),
                     }));
}

TEST(GridExport, DisplayMasksBecomeExcelNumberFormats) {
    const struct {
        const char* mask;
        const char* excel;
    } cases[] = {
        {"", "General"},
        {"###,##0.00", "#,##0.00"},
        {"0", "0"},
        {"#0.0#", "0.0#"},
        {"000000", "000000"},
        {"0000,000", "0000,000"}, // at least seven digits, grouped
        {" ,0.00;- ,0.00", "\" \"#,##0.00;\"- \"#,##0.00"},
        {"Total:,0", "\"Total:\"#,##0"},
        {"0.00' kg';;'zero'", "0.00\" kg\";-0.00\" kg\";\"zero\""},
        {"#,##0.00;(#,##0.00)", "#,##0.00;\"(\"#,##0.00\")\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(excelNumberFormat(QString::fromUtf8(c.mask)), QString::fromUtf8(c.excel)) << c.mask;
}

TEST(GridExport, AFileThatCannotBeWrittenIsNamedAndNothingIsLeftUnderItsName) {
    MaterialGrid grid;
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("pasta.xlsx")));
    // Root writes anywhere: a path under a regular file, a missing folder and a folder in the way stop
    // everyone.
    const QString cases[] = {
        QStringLiteral("/etc/passwd/materiais.xlsx"),
        folder.filePath(QStringLiteral("nao-existe/materiais.csv")),
        folder.filePath(QStringLiteral("pasta.xlsx")),
    };
    for (const QString& file : cases) {
        SCOPED_TRACE(file.toStdString());
        test::ScriptedMessages messages;
        ChosenFile chosen(file);
        exportGridAskingFile(&grid.grid);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown().first().kind, MessageKind::Error);
        EXPECT_TRUE(messages.shown().first().text.contains(QStringLiteral("\"%1\"").arg(file)))
            << messages.shown().first().text.toStdString();
        EXPECT_FALSE(QFileInfo(file).isFile());
        EXPECT_TRUE(filesIn(folder.path()).isEmpty()) << filesIn(folder.path()).join(u' ').toStdString();
    }
}

TEST(GridExport, ANameWithoutSpreadsheetExtensionBecomesXlsx) {
    EXPECT_EQ(exportFileName(QStringLiteral("/tmp/lista")), QStringLiteral("/tmp/lista.xlsx"));
    EXPECT_EQ(exportFileName(QStringLiteral("/tmp/lista.txt")), QStringLiteral("/tmp/lista.txt.xlsx"));
    EXPECT_EQ(exportFileName(QStringLiteral("/tmp/lista.Csv")), QStringLiteral("/tmp/lista.Csv"));
}

// The user right-clicks a cell and chooses "Exportar…" with the mouse.
// The export dialog opens in the user's documents folder, also before there is one (a dialog given a
// folder that is not there opens where the program was started), then in the folder last saved in while
// it is there.
TEST(GridExportFolder, OpensInTheDocumentsFolderThenInTheFolderLastSavedIn) {
    const test::FreshHome home;
    MaterialGrid grid;
    ASSERT_TRUE(QDir().mkpath(home.path(QStringLiteral("planilhas"))));
    const QString file = home.path(QStringLiteral("planilhas/materiais.csv"));
    const auto exportAnswering = [&](const QString& answer) {
        test::SaveDialogSeen seen;
        test::answerNextSaveDialog(seen, answer);
        grid.grid.activateWindow(); // back from the last dialog
        EXPECT_TRUE(QTest::qWaitForWindowActive(&grid.grid));
        QTest::keyClick(&grid.grid, Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(seen.opened);
        return seen.folder.toStdString();
    };

    EXPECT_EQ(exportAnswering(file), home.path(QStringLiteral("Documents")).toStdString());
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(exportAnswering({}), home.path(QStringLiteral("planilhas")).toStdString());
    ASSERT_TRUE(QDir(home.path(QStringLiteral("planilhas"))).removeRecursively());
    EXPECT_EQ(exportAnswering({}), home.path(QStringLiteral("Documents")).toStdString());
}

TEST(GridExportUser, ExportsFromTheCellsContextMenu) {
    MaterialGrid grid;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid.grid));
    QTemporaryDir folder;
    ChosenFile chosen(folder.filePath(QStringLiteral("lista.csv")));
    QMenu* menu = rightClick(grid.grid.viewport(), grid.grid.visualRect(grid.model.index(1, 1)).center());
    ASSERT_NE(menu, nullptr);
    QAction* item = menu->actions().value(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Exportar…"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return chosen.asked == 1; }));
    EXPECT_TRUE(QFileInfo(chosen.name).isFile());
}

// A lookup dialog's grid keeps the dialog's own menu, which gains the export at its end.
TEST(GridExportUser, ALookupDialogsGridOffersItsOwnMenuWithTheExportAdded) {
    TF_PesquisaGlobal2 dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    auto* grid = dialog.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    ASSERT_NE(grid, nullptr);
    QMenu* menu = rightClick(grid->viewport(), {20, 20});
    ASSERT_EQ(menu, dialog.PopupMenu1);
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{"&Pesquisar", "", "OK", "Cancela", "", "Exportar…"}));
    menu->close();
}

// Over a grid of a window with its own menu, that menu's close item follows the export.
TEST(GridExportUser, TheWindowsOwnMenuStaysInReachOverItsGrids) {
    qalta::framework::TF_Single_Form window;
    auto* grid = new qalta::framework::DBGrid(&window);
    grid->setGeometry(10, 10, 200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMenu* menu = rightClick(grid->viewport(), {20, 20});
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{"Exportar…", "", "&Salir"}));
    menu->close();
}

} // namespace
