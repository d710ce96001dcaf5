// A storekeeper's day, driven through the host's own session and module loader and the module loaded
// with dlopen, by a user who only clicks and types: the console's filters and lookups, a material query
// long enough to show its progress box, three request lines completed in the editor one after the other,
// a pending-requests question answered No, the summary printed twice, a material's observations and the
// period report printed, a saved line removed. Then every typed value is read back from the database.
// Runs offscreen and on a desk (Xvfb with a window manager, see tests/desk_fixture.sh).
#include "UserRobot.h"
#include "host/HostSession.h"
#include "host/ModuleLoader.h"
#include "support/TestDatabase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using qalta::test::TestDatabase;
using qalta::test::UserRobot;

namespace {

// Demo materials of family 1 ("Ferragens") in warehouse 1 of company 1 (see database/demo): 4 and 2 are
// stock materials (2 has a purchase order pending), 21 is a direct-application material whose group has
// no commitment links, so a cost object typed for it is stored as typed.
constexpr int kMaterialEstoque = 4;
constexpr int kMaterialAplicacao = 21;
constexpr int kMaterialPendente = 2;

const QString kPendingQuestion =
    QStringLiteral("Já existem Solicitações de Compra/Ordens de Compra pendentes deste material.");

// Waits until the robot played every expected window and gave every asked-for answer (or gives up).
void waitFor(UserRobot& robot, int ms = 60000) {
    const bool finished = QTest::qWaitFor([&robot] { return robot.finished(); }, ms);
    if (!finished) {
        robot.forget();
    }
    ASSERT_TRUE(finished) << "messages: " << robot.messages().join(QLatin1Char('|')).toStdString();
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

QString today(const QString& format = QStringLiteral("dd/MM/yyyy")) {
    return QDate::currentDate().toString(format);
}

// Saves what the window shows when screenshots were asked for (scripts/screenshots); on a desk also the
// whole screen, window manager included, as "<name>-desk".
void screenshot(QWidget* window, const char* name, QSize size = {}) {
    const QString folder = qEnvironmentVariable("QALTA_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        return;
    }
    if (size.isValid()) {
        window->showNormal();
        window->resize(size);
    }
    QTest::qWait(300);
    window->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    if (UserRobot::onDesk()) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral("-desk.png")));
    }
}

// On a desk, when screenshots were asked for: the pointer rests on the current material's suggestion and
// the screen around the console is saved with the explanation that shows.
void suggestionScreenshot(QWidget* console) {
    const QString folder = qEnvironmentVariable("QALTA_SCREENSHOT_DIR");
    auto* grid = console->findChild<QAbstractItemView*>(QStringLiteral("cxGrid1"));
    if (folder.isEmpty() || !UserRobot::onDesk() || grid == nullptr || !grid->currentIndex().isValid())
        return;
    const QModelIndex cell =
        grid->model()->index(grid->currentIndex().row(), grid->model()->columnCount() - 1);
    grid->scrollTo(cell);
    const QRect box = grid->visualRect(cell);
    QTest::mouseMove(grid->viewport(), box.center() - QPoint(4, 0));
    QTest::qWait(50);
    QTest::mouseMove(grid->viewport(), box.center());
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000))
        << "no explanation over the suggestion";
    QTest::qWait(300);
    QRect around = console->frameGeometry();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            around = around.united(top->frameGeometry().adjusted(-8, -8, 8, 8));
    QGuiApplication::primaryScreen()
        ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
        .save(QDir(folder).filePath(QStringLiteral("suggestion-explained.png")));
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

// What the user types into one request line.
struct Line {
    int material;
    QString brand;
    QString quantity;
    QDate delivery;
    QString costObject;  // empty: not typed
    int type = 1;        // 1 "Estoque", 2 "Aplicação Direta"
    QString number = {}; // the request number the editor shows
};

class StorekeeperDay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pdfFolder_.isValid());
        // The module reads it when it loads: "print" files PDFs there instead of asking for a printer.
        qputenv("QALTA_PDF_DIR", pdfFolder_.path().toUtf8());
        database_ = std::make_unique<TestDatabase>("e2e");
        storedBefore_ = count("");
    }
    void TearDown() override { qunsetenv("QALTA_PDF_DIR"); }

    std::string scalar(const std::string& sql) const { return database_->scalar(sql); }
    int count(const std::string& where) {
        return std::stoi(scalar("select count(*) from qalta_mat.solicitacao_compra " + where));
    }
    // The stored request's columns (text), joined by '|'.
    std::string stored(const QString& number, const std::string& columns) {
        return scalar("select array_to_string(array[" + columns +
                      "], '|', 'NULL') from qalta_mat.solicitacao_compra where numero_solicitacao = " +
                      number.toStdString());
    }
    QString materialName(int material) {
        return QString::fromStdString(scalar("select nome from qalta_mat.material where codigo_material = " +
                                             std::to_string(material)));
    }

    // Clicks the material's row in the console's list.
    void pickMaterial(QWidget* console, int code) {
        auto* grid = console->findChild<QAbstractItemView*>(QStringLiteral("cxGrid1"));
        ASSERT_NE(grid, nullptr);
        const int row = rowShowing(grid, QStringLiteral("Código"), QString::number(code));
        ASSERT_GE(row, 0) << "material " << code << " is not listed";
        UserRobot::clickCell(grid, row, 1);
    }

    // Opens the commitment lookup and cancels it, as the user changing their mind.
    static void openAndCancelCommitmentLookup(UserRobot& robot, QWidget* editor) {
        robot.when(QStringLiteral("F_PesquisaGlobal"),
                   [](QWidget* lookup) { UserRobot::click(lookup, QStringLiteral("B_Cancela")); });
        UserRobot::click(editor, QStringLiteral("SpeedButton5"));
    }

    // "&Adiciona" on the picked material; `play` completes the line in the editor and saves it.
    void addLine(UserRobot& robot, QWidget* console, Line& line, std::function<void(QWidget*)> play) {
        pickMaterial(console, line.material);
        ASSERT_FALSE(HasFatalFailure());
        robot.when(QStringLiteral("F_Detalhe_Solicitacao_Direta"), [this, &line, play](QWidget* editor) {
            // "&Adiciona" drew the line's number from the sequence.
            line.number =
                QString::fromStdString(scalar("select last_value from qalta_mat.sq_solicitacao_compra"));
            play(editor);
        });
        UserRobot::click(console, QStringLiteral("b_adiciona"));
        waitFor(robot);
        ASSERT_FALSE(line.number.isEmpty());
        EXPECT_EQ(count("where numero_solicitacao = " + line.number.toStdString()), 1)
            << "line of material " << line.material << " not saved";
    }

    // Every value the user typed into the line, as stored.
    void expectStored(const Line& line) {
        const std::string columns = "codigo_material::text, marca, quantidade::int::text, "
                                    "previsao_entrega::date::text, tipo::text";
        const std::string expected = std::to_string(line.material) + "|" + line.brand.toStdString() + "|" +
                                     line.quantity.toStdString() + "|" +
                                     line.delivery.toString(Qt::ISODate).toStdString() + "|" +
                                     std::to_string(line.type);
        EXPECT_EQ(stored(line.number, columns), expected) << "request " << line.number.toStdString();
        if (!line.costObject.isEmpty()) {
            EXPECT_EQ(stored(line.number,
                             "codigo_objeto_custo_orcamento::int::text, codigo_objeto_custo::int::text"),
                      line.costObject.toStdString() + "|" + line.costObject.toStdString())
                << "request " << line.number.toStdString();
        }
    }

    // The host's session and the module loaded with dlopen, DBSync done; the session rows are DBSync's.
    void loadModule() {
        HostSettings settings;
        settings.conninfo = QString::fromStdString(database_->conninfo());
        settings.modulePath = QStringLiteral(QALTA_MODULE_PATH);
        session_ = std::make_unique<HostSession>(settings);
        ASSERT_TRUE(loader_.load(settings.modulePath)) << loader_.errorString().toStdString();
        session_->writeSessionParams();
        EXPECT_NE(scalar("select count(*) from qalta.qalta_session"), "0");
        loader_.dbSync(session_->connection());
        EXPECT_EQ(scalar("select count(*) from qalta.qalta_session"), "0"); // DBSync took its rows
    }
    // The console opened modeless from the host, with the focus the host's menu click gives it.
    QWidget* openConsole() {
        loader_.openConsole(false);
        QWidget* console = UserRobot::window(QStringLiteral("F_Solicitacao_Compra_Direta"));
        if (console == nullptr) {
            ADD_FAILURE() << "no console";
            return nullptr;
        }
        console->activateWindow();
        UserRobot::waitActive(console);
        return console;
    }
    void closeModule(QWidget* console) {
        console->close();
        QApplication::processEvents();
        loader_.libExit();
        loader_.unload();
    }

    QTemporaryDir pdfFolder_;
    std::unique_ptr<TestDatabase> database_;
    int storedBefore_ = 0;
    std::unique_ptr<HostSession> session_;
    ModuleLoader loader_;
};

TEST_F(StorekeeperDay, FromTheFiltersToThePrintedRequests) {
    loadModule();
    ASSERT_FALSE(HasFatalFailure());
    UserRobot robot;
    robot.watch(QStringLiteral("ProgressoConsulta"));
    QWidget* console = openConsole();
    ASSERT_NE(console, nullptr);
    ASSERT_FALSE(HasFatalFailure());

    // Family by lookup (F3 in its field), warehouse typed and left with Enter.
    robot.when(QStringLiteral("F_PesquisaGlobal2"), [](QWidget* lookup) {
        UserRobot::typeInto(lookup, QStringLiteral("Word_Search"), QStringLiteral("Ferr"));
        UserRobot::click(lookup, QStringLiteral("B_Pesquisa"));
        auto* grid = lookup->findChild<QAbstractItemView*>(QStringLiteral("DBGrid1"));
        const int row = rowShowing(grid, QStringLiteral("Nome"), QStringLiteral("Ferragens"));
        ASSERT_GE(row, 0);
        UserRobot::clickCell(grid, row);
        UserRobot::click(lookup, QStringLiteral("B_OK"));
    });
    UserRobot::typeInto(console, QStringLiteral("Edit2"), QStringLiteral("0"));
    UserRobot::press(Qt::Key_F3);
    waitFor(robot);
    EXPECT_EQ(console->findChild<QLabel*>(QStringLiteral("Label6"))->text(), QStringLiteral("Ferragens"));
    UserRobot::typeInto(console, QStringLiteral("Edit4"), QStringLiteral("1"));
    UserRobot::press(Qt::Key_Return);
    EXPECT_EQ(console->findChild<QLabel*>(QStringLiteral("Label8"))->text(),
              QStringLiteral("Almoxarifado Central"));

    // The query waits for another session's lock on the materials long enough to show its progress box.
    {
        qalta::test::PGconnPtr other = database_->connect();
        PQclear(PQexec(other.get(), "BEGIN; LOCK TABLE qalta_mat.material IN ACCESS EXCLUSIVE MODE"));
        std::thread release([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            PQclear(PQexec(other.get(), "COMMIT"));
        });
        UserRobot::click(console, QStringLiteral("b_executa"));
        release.join();
    }
    EXPECT_TRUE(robot.seen(QStringLiteral("ProgressoConsulta"))) << "the progress box never showed";
    ASSERT_GE(rowShowing(console->findChild<QAbstractItemView*>(QStringLiteral("cxGrid1")),
                         QStringLiteral("Código"), QString::number(kMaterialEstoque)),
              0);

    // Three lines one after the other, without running the query again.
    Line first{kMaterialEstoque, QStringLiteral("Gerdau"), QStringLiteral("7"),
               QDate::currentDate().addDays(20)};
    addLine(robot, console, first, [&first](QWidget* editor) {
        UserRobot::type(editor, QStringLiteral("DBEdit5"), first.brand);
        UserRobot::type(editor, QStringLiteral("KestroDBDateTimeEdit2"),
                        first.delivery.toString("dd/MM/yyyy"));
        // A stock line's budget is the group's stock account and the warehouse's cost object: shown
        // from the start, and not to be picked.
        for (const char* field : {"DBEdit14", "DBEdit12"}) {
            EXPECT_FALSE(editor->findChild<QWidget*>(QString::fromLatin1(field))->isEnabled()) << field;
        }
        EXPECT_TRUE(
            editor->findChild<QLabel*>(QStringLiteral("Label17"))->text().endsWith("(do almoxarifado)"));
        // The quantity is still being typed when the user clicks "&Grava".
        UserRobot::typeInto(editor, QStringLiteral("DBEdit3"), first.quantity);
        screenshot(editor, "editor");
        UserRobot::click(editor, QStringLiteral("b_grava"));
    });
    ASSERT_FALSE(HasFatalFailure());
    expectStored(first);

    Line second{kMaterialAplicacao,   QStringLiteral("Tigre"),
                QStringLiteral("3"),  QDate::currentDate().addDays(35),
                QStringLiteral("20"), 2};
    addLine(robot, console, second, [&robot, &second](QWidget* editor) {
        UserRobot::click(editor, QStringLiteral("RadioAplicacaoDireta"));
        UserRobot::type(editor, QStringLiteral("DBEdit5"), second.brand);
        UserRobot::type(editor, QStringLiteral("DBEdit3"), second.quantity);
        UserRobot::type(editor, QStringLiteral("KestroDBDateTimeEdit2"),
                        second.delivery.toString("dd/MM/yyyy"));
        // The cost object is still being typed when the user opens the commitment lookup and cancels it.
        UserRobot::typeInto(editor, QStringLiteral("DBEdit12"), second.costObject);
        openAndCancelCommitmentLookup(robot, editor);
        UserRobot::click(editor, QStringLiteral("b_grava"));
    });
    ASSERT_FALSE(HasFatalFailure());
    expectStored(second);

    // A material with a purchase order pending: the user first answers No to the question (nothing is
    // stored, the editor stays open), then saves.
    Line third{kMaterialPendente, QStringLiteral("Vonder"), QStringLiteral("4"),
               QDate::currentDate().addDays(10)};
    addLine(robot, console, third, [this, &robot, &third](QWidget* editor) {
        UserRobot::type(editor, QStringLiteral("DBEdit3"), third.quantity);
        UserRobot::type(editor, QStringLiteral("KestroDBDateTimeEdit2"),
                        third.delivery.toString("dd/MM/yyyy"));
        // The brand is still being typed when the user clicks "&Grava", which takes no focus.
        UserRobot::typeInto(editor, QStringLiteral("DBEdit5"), third.brand);
        robot.answer(kPendingQuestion, QMessageBox::NoRole);
        UserRobot::click(editor, QStringLiteral("b_grava"));
        ASSERT_TRUE(QTest::qWaitFor([&robot] { return robot.answered(); }, 30000))
            << "the pending question was not asked: "
            << robot.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(editor->isVisible()) << "the editor closed after No";
        EXPECT_EQ(count("where numero_solicitacao = " + third.number.toStdString()), 0) << "stored after No";
        EXPECT_EQ(count(""), storedBefore_ + 2);
        robot.answer(kPendingQuestion, QMessageBox::YesRole);
        UserRobot::click(editor, QStringLiteral("b_grava"));
    });
    ASSERT_FALSE(HasFatalFailure());
    expectStored(third);
    EXPECT_EQ(count(""), storedBefore_ + 3);
    screenshot(console, "console", QSize(1280, 800));
    suggestionScreenshot(console);

    // The summary of the three lines, printed twice from the report's preview.
    const QString summaryPdf =
        pdfFolder_.filePath(QStringLiteral("Solicitação de Compras ") + today(QStringLiteral("yyyy-MM-dd")) +
                            QStringLiteral(".pdf"));
    for (int printing = 1; printing <= 2; ++printing) {
        robot.when(QStringLiteral("F_Preview"), [printing](QWidget* preview) {
            if (printing == 1) {
                screenshot(preview, "summary-preview", QSize(900, 960));
            }
            UserRobot::click(preview, QStringLiteral("B_Imprime"));
            UserRobot::click(preview, QStringLiteral("B_Sair"));
        });
        UserRobot::click(console, QStringLiteral("b_seleciona"));
        UserRobot::click(console, QStringLiteral("b_imprime"));
        waitFor(robot);
        const QString text = pdfText(summaryPdf);
        for (const Line* line : {&first, &second, &third}) {
            EXPECT_TRUE(text.contains(materialName(line->material).left(24)))
                << "printing " << printing << " misses material " << line->material << ":\n"
                << text.toStdString();
        }
        QFile::remove(summaryPdf);
    }

    // The first line removed (printing gave the line buttons back): its request goes from the database.
    auto* lines = console->findChild<QAbstractItemView*>(QStringLiteral("DBGrid2"));
    ASSERT_NE(lines, nullptr);
    const int firstRow = rowShowing(lines, QStringLiteral("Material"), QString::number(first.material));
    ASSERT_GE(firstRow, 0) << "material " << first.material << " is not in the lines";
    UserRobot::clickCell(lines, firstRow);
    UserRobot::click(console, QStringLiteral("b_remove"));
    EXPECT_EQ(count("where numero_solicitacao = " + first.number.toStdString()), 0);
    EXPECT_EQ(lines->model()->rowCount(), 2);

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

    // The period report of today's requests not yet attended, warehouse 1 picked from the report
    // filters' list, printed.
    robot.when(QStringLiteral("F_Rel_Solicitacao_Material_Compra"), [&robot](QWidget* filter) {
        UserRobot::type(filter, QStringLiteral("DateEdit1"), today());
        UserRobot::type(filter, QStringLiteral("DateEdit2"), today());
        // Tab went on to the requester, which starts with the code 0: the user clears it (every
        // requester) before going on, or its check would refuse the code.
        UserRobot::typeInto(filter, QStringLiteral("Edit1"), QString());
        UserRobot::press(Qt::Key_Backspace);
        UserRobot::click(filter, QStringLiteral("RadioNaoAtendidos"));
        robot.when(QStringLiteral("F_PesquisaGlobal5Report"), [](QWidget* lookup) {
            auto* grid = lookup->findChild<QAbstractItemView*>(QStringLiteral("cxGrid1"));
            const int row = rowShowing(grid, QStringLiteral("Código"), QStringLiteral("1"));
            ASSERT_GE(row, 0);
            UserRobot::clickCell(grid, row, 1);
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
    const QString date = today(QStringLiteral("yyyy-MM-dd"));
    const QString period = pdfFolder_.filePath(QStringLiteral("Solicitações de Compra ") + date + ".pdf");
    const QString observations =
        pdfFolder_.filePath(QStringLiteral("Observação de Material ") + date + ".pdf");
    const QString periodText = pdfText(period);
    EXPECT_TRUE(periodText.contains(materialName(second.material).left(24))) << periodText.toStdString();
    EXPECT_TRUE(periodText.contains(materialName(third.material).left(24))) << periodText.toStdString();
    EXPECT_FALSE(periodText.contains(materialName(first.material).left(24))) << "the removed line printed";
    EXPECT_TRUE(periodText.contains(QStringLiteral("TOTAL GERAL")));
    EXPECT_TRUE(pdfText(observations).contains(QStringLiteral("Broca de aço rápido")));
    pageScreenshot(period, "period-report");
    pageScreenshot(observations, "observations");

    closeModule(console);
    // Exactly the two kept requests were added, as typed.
    EXPECT_EQ(count(""), storedBefore_ + 2);
    expectStored(second);
    expectStored(third);
}

// The day of a storekeeper new to the module, mistakes included, on a console as it opens (no warehouse
// filter): a material that is refused, a line given up with Esc and "No" before its quantity was typed, a
// line altered while the list stands on another material, an alteration given up with "No", a code that
// does not exist, then lines removed and their summary printed, all without running the query again.
TEST_F(StorekeeperDay, ANewcomersDayWithItsMistakes) {
    loadModule();
    ASSERT_FALSE(HasFatalFailure());
    UserRobot robot;
    QWidget* console = openConsole();
    ASSERT_NE(console, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    const auto enabled = [console](const char* button) {
        return console->findChild<QWidget*>(QString::fromLatin1(button))->isEnabled();
    };
    auto* lines = console->findChild<QAbstractItemView*>(QStringLiteral("DBGrid2"));
    ASSERT_NE(lines, nullptr);
    const QString changed = QStringLiteral("Dados alterados. Deseja gravar o registro?");

    // Family 1 (materials 1 to 30), every warehouse.
    UserRobot::type(console, QStringLiteral("Edit2"), QStringLiteral("1"));
    UserRobot::click(console, QStringLiteral("b_executa"));
    ASSERT_FALSE(HasFatalFailure());

    // Material 11 is blocked: refused, and the list can still be added from.
    pickMaterial(console, 11);
    UserRobot::click(console, QStringLiteral("b_adiciona"));
    ASSERT_TRUE(QTest::qWaitFor([&robot] { return !robot.messages().isEmpty(); }, 30000));
    EXPECT_TRUE(robot.messages().last().startsWith(QStringLiteral("Não é possível realizar esta operação")));
    QTest::qWait(300);
    EXPECT_TRUE(enabled("b_adiciona"));
    EXPECT_FALSE(enabled("B_Altera"));

    // A new line, its quantity erased, given up with Esc and "No": nothing is stored, nothing to alter.
    pickMaterial(console, kMaterialEstoque);
    robot.when(QStringLiteral("F_Detalhe_Solicitacao_Direta"), [&robot, &changed](QWidget* editor) {
        UserRobot::typeInto(editor, QStringLiteral("DBEdit3"), QString());
        UserRobot::press(Qt::Key_Backspace);
        robot.answer(changed, QMessageBox::NoRole);
        UserRobot::press(Qt::Key_Escape);
    });
    UserRobot::click(console, QStringLiteral("b_adiciona"));
    waitFor(robot);
    QTest::qWait(300);
    EXPECT_FALSE(robot.messages().contains(QStringLiteral("É necessario digitar a quantidade !")));
    EXPECT_EQ(lines->model()->rowCount(), 0);
    EXPECT_FALSE(enabled("B_Altera"));
    EXPECT_FALSE(enabled("b_remove"));
    EXPECT_EQ(count(""), storedBefore_);

    // The same material again, the warehouse field left as the console gave it, saved.
    Line stock{kMaterialEstoque, QStringLiteral("Gerdau"), QStringLiteral("6"),
               QDate::currentDate().addDays(9)};
    addLine(robot, console, stock, [&stock](QWidget* editor) {
        UserRobot::press(Qt::Key_Tab); // out of the warehouse field, which holds 0
        UserRobot::type(editor, QStringLiteral("DBEdit5"), stock.brand);
        UserRobot::type(editor, QStringLiteral("DBEdit3"), stock.quantity);
        UserRobot::type(editor, QStringLiteral("KestroDBDateTimeEdit2"),
                        stock.delivery.toString("dd/MM/yyyy"));
        UserRobot::click(editor, QStringLiteral("b_grava"));
    });
    ASSERT_FALSE(HasFatalFailure());
    expectStored(stock);

    // The list stands on a direct-application material of another group; the line is altered: the
    // editor shows the line's own group, and leaving the date checks the type against the line's material.
    pickMaterial(console, kMaterialAplicacao);
    UserRobot::clickCell(lines, 0);
    const std::string ownGroup =
        scalar("select g.nome from qalta_mat.material m join qalta_mat.grupo g using "
               "(codigo_familia, codigo_grupo) where m.codigo_material = " +
               std::to_string(kMaterialEstoque));
    stock.quantity = QStringLiteral("8");
    robot.when(QStringLiteral("F_Detalhe_Solicitacao_Direta"), [&stock, &ownGroup](QWidget* editor) {
        EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("DBEdit9"))->text().toStdString(), ownGroup);
        UserRobot::type(editor, QStringLiteral("KestroDBDateTimeEdit1"), today());
        UserRobot::type(editor, QStringLiteral("DBEdit3"), stock.quantity);
        UserRobot::click(editor, QStringLiteral("b_grava"));
    });
    UserRobot::click(console, QStringLiteral("B_Altera"));
    waitFor(robot);
    EXPECT_FALSE(robot.messages().join(QLatin1Char('|')).contains(QStringLiteral("imcompatível")));
    expectStored(stock);

    // Altered again, then given up with "No": the stored request and the line keep the 8.
    robot.when(QStringLiteral("F_Detalhe_Solicitacao_Direta"), [&robot, &changed](QWidget* editor) {
        UserRobot::type(editor, QStringLiteral("DBEdit3"), QStringLiteral("99"));
        robot.answer(changed, QMessageBox::NoRole);
        UserRobot::click(editor, QStringLiteral("B_Sair"));
    });
    UserRobot::click(console, QStringLiteral("B_Altera"));
    waitFor(robot);
    expectStored(stock);
    EXPECT_EQ(rowShowing(lines, QStringLiteral("Quantidade"), QStringLiteral("8,00")), 0);

    // A material code that does not exist: refused, the lines' buttons stay.
    UserRobot::type(console, QStringLiteral("Edit1"), QStringLiteral("99999"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&robot] { return robot.messages().contains(QStringLiteral("Material inexistente!")); }, 30000));
    QTest::qWait(300);
    for (const char* button : {"B_Altera", "b_remove", "b_imprime", "b_cancela"}) {
        EXPECT_TRUE(enabled(button)) << button;
    }
    UserRobot::typeInto(console, QStringLiteral("Edit1"), QStringLiteral("0"));

    // A second line, the first removed, the summary of what is left printed: no new query in between.
    Line second{kMaterialAplicacao,
                QStringLiteral("Tigre"),
                QStringLiteral("3"),
                QDate::currentDate().addDays(12),
                {},
                2};
    addLine(robot, console, second, [&second](QWidget* editor) {
        UserRobot::click(editor, QStringLiteral("RadioAplicacaoDireta"));
        UserRobot::type(editor, QStringLiteral("DBEdit13"), QStringLiteral("1"));
        UserRobot::type(editor, QStringLiteral("DBEdit5"), second.brand);
        UserRobot::type(editor, QStringLiteral("DBEdit3"), second.quantity);
        UserRobot::type(editor, QStringLiteral("KestroDBDateTimeEdit2"),
                        second.delivery.toString("dd/MM/yyyy"));
        UserRobot::click(editor, QStringLiteral("b_grava"));
    });
    ASSERT_FALSE(HasFatalFailure());
    UserRobot::clickCell(lines,
                         rowShowing(lines, QStringLiteral("Material"), QString::number(stock.material)));
    UserRobot::click(console, QStringLiteral("b_remove"));
    EXPECT_EQ(count("where numero_solicitacao = " + stock.number.toStdString()), 0);
    ASSERT_EQ(lines->model()->rowCount(), 1);
    const QString summaryPdf =
        pdfFolder_.filePath(QStringLiteral("Solicitação de Compras ") + today(QStringLiteral("yyyy-MM-dd")) +
                            QStringLiteral(".pdf"));
    robot.when(QStringLiteral("F_Preview"), [](QWidget* preview) {
        UserRobot::click(preview, QStringLiteral("B_Imprime"));
        UserRobot::click(preview, QStringLiteral("B_Sair"));
    });
    UserRobot::click(console, QStringLiteral("b_seleciona"));
    UserRobot::click(console, QStringLiteral("b_imprime"));
    waitFor(robot);
    EXPECT_TRUE(pdfText(summaryPdf).contains(materialName(second.material).left(24)));
    QTest::qWait(300);
    for (const char* button : {"b_adiciona", "B_Altera", "b_remove", "b_imprime", "b_cancela"}) {
        EXPECT_TRUE(enabled(button)) << button << " after the summary";
    }
    screenshot(console, "newcomer-console", QSize(1280, 800));

    closeModule(console);
    EXPECT_EQ(count(""), storedBefore_ + 1);
    expectStored(second);
}

} // namespace
