// A storekeeper's day, driven through the host's own session and module loader and the module loaded
// with dlopen, as a user would: the console's filters and lookups, two request lines completed in the
// editor and saved, the summary of both, the period report and a material's observations printed.
#include "UserRobot.h"
#include "host/HostSession.h"
#include "host/ModuleLoader.h"
#include "support/TestDatabase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using qalta::test::TestDatabase;
using qalta::test::UserRobot;

namespace {

// Waits until the robot played every expected window (or gives up).
void waitFor(const UserRobot& robot, int ms = 30000) {
    ASSERT_TRUE(QTest::qWaitFor([&robot] { return robot.finished(); }, ms))
        << "messages: " << robot.messages().join(QLatin1Char('|')).toStdString();
}

// The row of a grid whose column titled `title` shows `text`; -1 when none.
int rowShowing(QAbstractItemView* grid, const QString& title, const QString& text) {
    QAbstractItemModel* model = grid->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal).toString() != title) {
            continue;
        }
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, column).data().toString() == text) {
                return row;
            }
        }
    }
    return -1;
}

QString pdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QStringList pdfFiles(const QString& folder) {
    QStringList texts;
    for (const QFileInfo& file :
         QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
        texts << file.fileName();
    }
    return texts;
}

// Saves what the window shows when screenshots were asked for (scripts/screenshots).
void screenshot(QWidget* window, const char* name, QSize size = {}) {
    const QString folder = qEnvironmentVariable("QALTA_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        if (size.isValid()) {
            // Without a window manager "maximised" has no screen to fill.
            window->showNormal();
            window->resize(size);
        }
        QTest::qWait(200);
        window->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    }
}

// The first page of a printed report as an image, when screenshots were asked for.
void pageScreenshot(const QString& pdf, const char* name) {
    const QString folder = qEnvironmentVariable("QALTA_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                           QStringLiteral("-singlefile"), pdf,
                           QDir(folder).filePath(QString::fromLatin1(name))});
    }
}

class StorekeeperDay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pdfFolder_.isValid());
        // The module reads it when it loads: "print" files PDFs there instead of asking for a printer.
        qputenv("QALTA_PDF_DIR", pdfFolder_.path().toUtf8());
        database_ = std::make_unique<TestDatabase>("e2e");
        storedBefore_ = std::stoi(database_->scalar("select count(*) from qalta_mat.solicitacao_compra"));
    }
    void TearDown() override { qunsetenv("QALTA_PDF_DIR"); }

    std::string scalar(const std::string& sql) { return database_->scalar(sql); }

    // Picks the material in the console's list and lets the console follow it.
    void pickMaterial(QWidget* console, int code) {
        auto* grid = console->findChild<QAbstractItemView*>(QStringLiteral("cxGrid1"));
        ASSERT_NE(grid, nullptr);
        const int row = rowShowing(grid, QStringLiteral("Código"), QString::number(code));
        ASSERT_GE(row, 0) << "material " << code << " is not listed";
        grid->setCurrentIndex(grid->model()->index(row, 0));
        QApplication::processEvents();
    }

    // Adds the current material; the editor is completed with warehouse 1 and the quantity, then saved.
    void addLine(UserRobot& robot, QWidget* console, const QString& quantity) {
        robot.when(QStringLiteral("F_Detalhe_Solicitacao_Direta"), [quantity](QWidget* editor) {
            UserRobot::type(editor, QStringLiteral("DBEdit13"), QStringLiteral("1"));
            UserRobot::type(editor, QStringLiteral("DBEdit3"), quantity);
            screenshot(editor, "editor");
            UserRobot::click(editor, QStringLiteral("b_grava"));
        });
        UserRobot::click(console, QStringLiteral("b_adiciona"));
        waitFor(robot);
    }

    QTemporaryDir pdfFolder_;
    std::unique_ptr<TestDatabase> database_;
    int storedBefore_ = 0;
};

TEST_F(StorekeeperDay, FromTheFiltersToThePrintedRequests) {
    HostSettings settings;
    settings.conninfo = QString::fromStdString(database_->conninfo());
    settings.modulePath = QStringLiteral(QALTA_MODULE_PATH);
    HostSession session(settings);
    ModuleLoader loader;
    ASSERT_TRUE(loader.load(settings.modulePath)) << loader.errorString().toStdString();
    session.writeSessionParams();
    EXPECT_NE(scalar("select count(*) from qalta.qalta_session"), "0");
    loader.dbSync(session.connection());
    EXPECT_EQ(scalar("select count(*) from qalta.qalta_session"), "0"); // DBSync took its rows

    UserRobot robot;
    loader.openConsole(false);
    QWidget* console = UserRobot::window(QStringLiteral("F_Solicitacao_Compra_Direta"));
    ASSERT_NE(console, nullptr);
    UserRobot::activate(console);

    // Family by lookup (F3 in its field), warehouse typed.
    robot.when(QStringLiteral("F_PesquisaGlobal2"), [](QWidget* lookup) {
        UserRobot::type(lookup, QStringLiteral("Word_Search"), QStringLiteral("Ferr"));
        UserRobot::click(lookup, QStringLiteral("B_Pesquisa"));
        auto* grid = lookup->findChild<QAbstractItemView*>(QStringLiteral("DBGrid1"));
        const int row = rowShowing(grid, QStringLiteral("Nome"), QStringLiteral("Ferragens"));
        ASSERT_GE(row, 0);
        grid->setCurrentIndex(grid->model()->index(row, 0));
        UserRobot::click(lookup, QStringLiteral("B_OK"));
    });
    auto* family = console->findChild<QWidget*>(QStringLiteral("Edit2"));
    family->setFocus();
    QTest::keyClick(family, Qt::Key_F3);
    waitFor(robot);
    EXPECT_EQ(console->findChild<QLabel*>(QStringLiteral("Label6"))->text(), QStringLiteral("Ferragens"));
    UserRobot::type(console, QStringLiteral("Edit4"), QStringLiteral("1"));
    EXPECT_EQ(console->findChild<QLabel*>(QStringLiteral("Label8"))->text(),
              QStringLiteral("Almoxarifado Central"));
    UserRobot::click(console, QStringLiteral("b_executa"));
    QApplication::processEvents();

    pickMaterial(console, 4);
    addLine(robot, console, QStringLiteral("5"));
    pickMaterial(console, 6);
    addLine(robot, console, QStringLiteral("2"));
    screenshot(console, "console", QSize(1280, 800));
    EXPECT_EQ(std::stoi(scalar("select count(*) from qalta_mat.solicitacao_compra")), storedBefore_ + 2);
    // The request numbers come from the sequence, which starts above the demo's own requests.
    EXPECT_EQ(scalar("select string_agg(codigo_material || '=' || quantidade::int || ' ' || data::date,"
                     " ' ' order by codigo_material) from qalta_mat.solicitacao_compra"
                     " where numero_solicitacao >= 1000"),
              "4=5 " + QDate::currentDate().toString(Qt::ISODate).toStdString() + " 6=2 " +
                  QDate::currentDate().toString(Qt::ISODate).toStdString());

    // The summary of both lines, printed from the report's preview.
    robot.when(QStringLiteral("F_Preview"), [](QWidget* preview) {
        screenshot(preview, "summary-preview", QSize(900, 1000));
        UserRobot::click(preview, QStringLiteral("B_Imprime"));
        UserRobot::click(preview, QStringLiteral("B_Sair"));
    });
    UserRobot::click(console, QStringLiteral("b_seleciona"));
    UserRobot::click(console, QStringLiteral("b_imprime"));
    waitFor(robot);

    // The observations of material 11, printed from the preview window.
    pickMaterial(console, 11);
    robot.when(QStringLiteral("F_Solicitacao_Compra_Direta_Observacao"), [&robot](QWidget* dialog) {
        robot.when(QStringLiteral("F_Preview"), [](QWidget* preview) {
            UserRobot::click(preview, QStringLiteral("B_Imprime"));
            UserRobot::click(preview, QStringLiteral("B_Sair"));
        });
        UserRobot::click(dialog, QStringLiteral("SpeedButton1"));
        UserRobot::click(dialog, QStringLiteral("B_Sair"));
    });
    UserRobot::click(console, QStringLiteral("SpeedButton1"));
    waitFor(robot);

    // The period report of today's requests not yet in a purchase process, warehouse 1 picked from the
    // report filters' list, printed.
    robot.when(QStringLiteral("F_Rel_Solicitacao_Material_Compra"), [&robot](QWidget* filter) {
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        UserRobot::fill(filter, QStringLiteral("DateEdit1"), today);
        UserRobot::fill(filter, QStringLiteral("DateEdit2"), today);
        UserRobot::click(filter, QStringLiteral("RadioNaoAtendidos"));
        robot.when(QStringLiteral("F_PesquisaGlobal5Report"), [](QWidget* lookup) {
            auto* grid = lookup->findChild<QAbstractItemView*>(QStringLiteral("cxGrid1"));
            const int row = rowShowing(grid, QStringLiteral("Código"), QStringLiteral("1"));
            ASSERT_GE(row, 0);
            grid->setCurrentIndex(grid->model()->index(row, 1));
            UserRobot::click(lookup, QStringLiteral("B_OK"));
        });
        UserRobot::click(filter, QStringLiteral("b_almoxarifado"));
        ASSERT_TRUE(QTest::qWaitFor([filter] { return QApplication::activeModalWidget() == filter; }, 30000));
        EXPECT_EQ(filter->findChild<QLabel*>(QStringLiteral("Label10"))->text(),
                  QStringLiteral("Almoxarifado Central"));
        UserRobot::click(filter, QStringLiteral("B_Imprime"));
        UserRobot::click(filter, QStringLiteral("B_Sair"));
    });
    UserRobot::click(console, QStringLiteral("b_imprime_solicitacao"));
    waitFor(robot);

    EXPECT_TRUE(robot.errors().isEmpty()) << robot.errors().join(QLatin1Char('|')).toStdString();
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString summary = QStringLiteral("Solicitação de Compras ") + date + QStringLiteral(".pdf");
    const QString period = QStringLiteral("Solicitações de Compra ") + date + QStringLiteral(".pdf");
    const QString observations = QStringLiteral("Observação de Material ") + date + QStringLiteral(".pdf");
    EXPECT_EQ(pdfFiles(pdfFolder_.path()), (QStringList{observations, summary, period}));
    const QStringList materials = {QStringLiteral("Disjuntor termomagnético"),
                                   QStringLiteral("Registro de gaveta")};
    const QString summaryText = pdfText(pdfFolder_.filePath(summary));
    const QString periodText = pdfText(pdfFolder_.filePath(period));
    for (const QString& material : materials) {
        EXPECT_TRUE(summaryText.contains(material)) << summaryText.toStdString();
        EXPECT_TRUE(periodText.contains(material)) << periodText.toStdString();
    }
    EXPECT_TRUE(periodText.contains(QStringLiteral("TOTAL GERAL")));
    pageScreenshot(pdfFolder_.filePath(period), "period-report");
    pageScreenshot(pdfFolder_.filePath(observations), "observations");
    EXPECT_TRUE(pdfText(pdfFolder_.filePath(observations)).contains(QStringLiteral("Broca de aço rápido")));

    console->close();
    QApplication::processEvents();
    loader.libExit();
    loader.unload();
    // Exactly the two saved requests were added.
    EXPECT_EQ(std::stoi(scalar("select count(*) from qalta_mat.solicitacao_compra")), storedBefore_ + 2);
}

} // namespace
