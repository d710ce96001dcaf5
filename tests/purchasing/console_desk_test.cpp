// The console as a storekeeper at a desk meets it: the user types, tabs and clicks (real input events),
// modal windows open and close over the console, a long query shows its progress box. These tests run
// offscreen and on a real X server with a window manager.
#include "ConsoleFixture.h"
#include "db/Query.h"
#include "support/PurchasingForms.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace qalta;
using qalta::test::ConsoleTest;

namespace {

// Clicks into a field, replaces its text by typing and leaves it with Tab.
void typeAndTab(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// Presses Esc in the modal window that shows next, as a user closing it.
void closeNextModalWithEsc() {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    poll->start();
}

// A window of the module that opens modally over the console (the stand-in of an editor or a lookup).
void showModalOver(QWidget* console) {
    QDialog window(console);
    window.setObjectName(QStringLiteral("JanelaModal"));
    window.resize(300, 200);
    closeNextModalWithEsc();
    window.exec();
}

// Lets late window-system events (the activation that follows a closed window) arrive.
void settle() {
    QTest::qWait(300);
}

// The material statement made slow enough for the progress box to show.
void makeQuerySlow(purchasing::TF_Solicitacao_Compra_Direta& console, double seconds) {
    QStringList lines = qalta::test::child<qalta::db::Query>(console, "Q_BacMateriais").sql();
    for (QString& line : lines) {
        if (line.contains(QStringLiteral("/*FILTRO*/"))) {
            line.prepend(QStringLiteral("   AND (SELECT COUNT(*) FROM pg_sleep(%1)) = 1").arg(seconds));
        }
    }
    qalta::test::child<qalta::db::Query>(console, "Q_BacMateriais").setSql(lines);
}

} // namespace

TEST_F(ConsoleTest, ButtonsStayEnabledAfterTheEditorCloses) {
    runFamily90();
    console->mostraDetalhe = [this](purchasing::TF_Detalhe_Solicitacao_Direta&) {
        ++editorShown;
        showModalOver(console.get());
    };
    for (int line = 1; line <= 2; ++line) {
        ASSERT_TRUE(PART(console, b_adiciona)->isEnabled()) << "line " << line;
        QTest::mouseClick(PART(console, b_adiciona), Qt::LeftButton);
        settle();
        for (QWidget* button : std::initializer_list<QWidget*>{
                 PART(console, b_adiciona), PART(console, b_remove), PART(console, B_Altera),
                 PART(console, b_cancela), PART(console, b_imprime)}) {
            EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString() << " after line " << line;
        }
    }
    EXPECT_EQ(editorShown, 2);
    EXPECT_EQ(lineCount(), 2);
}

TEST_F(ConsoleTest, ActivationRunsAgainOnlyAfterARealDeactivation) {
    // The period dates are off while "Período" is: each activation switches them off again.
    PART(console, DateEdit1)->setEnabled(true);
    // The window system's own activation after a modal window closed is a duplicate: nothing happens.
    QEvent duplicate(QEvent::WindowActivate);
    QApplication::sendEvent(console.get(), &duplicate);
    EXPECT_TRUE(PART(console, DateEdit1)->isEnabled());
    // The user coming back from another application: the console's activation runs.
    QApplication::setActiveWindow(nullptr);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(console.get(), &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(console.get(), &activate);
    EXPECT_FALSE(PART(console, DateEdit1)->isEnabled());
}

// The line buttons, as the user finds them after each step and after each kind of window that closes
// over the console: each is enabled exactly when it has something to act on.
TEST_F(ConsoleTest, LineButtonsFollowTheListsAfterEveryKindOfDialog) {
    console->mostraDetalhe = [this](purchasing::TF_Detalhe_Solicitacao_Direta&) {
        ++editorShown;
        showModalOver(console.get());
    };
    console->mostraRelatorio = [this](purchasing::TF_Relatorio_Solicitacao_Compra&) {
        showModalOver(console.get());
    };
    const auto click = [](QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); };
    const auto enabled = [this] {
        QStringList on;
        for (QWidget* button : std::initializer_list<QWidget*>{
                 PART(console, b_adiciona), PART(console, B_Altera), PART(console, b_remove),
                 PART(console, b_imprime), PART(console, b_cancela)}) {
            if (button->isEnabled()) {
                on << button->objectName();
            }
        }
        return on.join(QLatin1Char(' ')).toStdString();
    };
    const std::string none;
    const std::string addOnly = "b_adiciona";
    const std::string all = "b_adiciona B_Altera b_remove b_imprime b_cancela";
    struct Step {
        const char* what;
        std::function<void()> play;
        std::string expected;
    };
    const Step steps[] = {
        {"no list, a window closed", [this] { showModalOver(console.get()); }, none},
        {"a list without lines",
         [&] {
             typeAndTab(PART(console, Edit2), QStringLiteral("90"));
             click(PART(console, b_executa));
         },
         addOnly},
        {"a window closed over the list", [this] { showModalOver(console.get()); }, addOnly},
        {"a line added, its editor closed", [&] { click(PART(console, b_adiciona)); }, all},
        {"the editor closed over an altered line", [&] { click(PART(console, B_Altera)); }, all},
        {"the summary's preview closed",
         [&] {
             click(PART(console, b_seleciona));
             click(PART(console, b_imprime));
         },
         all},
        {"the report filter closed",
         [&] {
             closeNextModalWithEsc();
             click(PART(console, b_imprime_solicitacao));
         },
         all},
        {"the only line removed", [&] { click(PART(console, b_remove)); }, addOnly},
        {"a line added again", [&] { click(PART(console, b_adiciona)); }, all},
        {"cancelled", [&] { click(PART(console, b_cancela)); }, none},
    };
    for (const Step& step : steps) {
        step.play();
        settle();
        EXPECT_EQ(enabled(), step.expected) << step.what;
    }
    EXPECT_EQ(editorShown, 3);
}

TEST_F(ConsoleTest, FamilyLookupKeepsTheGroupFieldEnabled) {
    console->pesquisa = [this](const QString&) {
        showModalOver(console.get());
        return QVariant(90);
    };
    QTest::mouseClick(PART(console, b_familia), Qt::LeftButton);
    settle();
    EXPECT_EQ(PART(console, Label6)->text(), "Família de Teste");
    EXPECT_TRUE(PART(console, Edit3)->isEnabled());
    EXPECT_TRUE(PART(console, b_grupo)->isEnabled());
}

TEST_F(ConsoleTest, LongQueryShowsItsBoxSoonAndLeavesAddEnabled) {
    makeQuerySlow(*console, 1.5);
    typeAndTab(PART(console, Edit2), "90");
    bool boxShown = false;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = console->findChild<QProgressDialog*>(QStringLiteral("ProgressoConsulta"));
        boxShown = boxShown || (box != nullptr && box->isVisible());
    });
    watch.start();
    // The window system activates the console while the statement runs (no window manager: the
    // first click): the activation waits for the statement instead of starting one on the session.
    QTimer::singleShot(200, console.get(), [this] {
        QApplication::postEvent(console.get(), new QEvent(QEvent::WindowDeactivate));
        QApplication::postEvent(console.get(), new QEvent(QEvent::WindowActivate));
    });
    QTest::mouseClick(PART(console, b_executa), Qt::LeftButton);
    settle();
    EXPECT_TRUE(boxShown) << "the progress box did not show during a 1.5 s query";
    EXPECT_GE(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").recordCount(),
              1);
    EXPECT_TRUE(PART(console, b_adiciona)->isEnabled());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_F(ConsoleTest, CancelOnTheProgressBoxKeepsThePreviousList) {
    runFamily90();
    const QStringList previous = materialCodes();
    ASSERT_FALSE(previous.isEmpty());
    makeQuerySlow(*console, 30);
    // The user clicks "Cancelar" as soon as the box shows.
    bool clicked = false;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = console->findChild<QProgressDialog*>(QStringLiteral("ProgressoConsulta"));
        if (clicked || box == nullptr || !box->isVisible())
            return;
        clicked = true;
        auto* cancel = box->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancelar"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    watch.start();
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(PART(console, b_executa), Qt::LeftButton);
    watch.stop();
    settle();

    EXPECT_TRUE(clicked) << "the progress box did not show";
    EXPECT_LT(clock.elapsed(), 15000) << "the statement ran on after the cancel";
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Consulta interrompida pelo usuário.")});
    EXPECT_EQ(materialCodes(), previous);
}

TEST_F(ConsoleTest, CodesThatAreNotWholeNumbersAreRefusedNotRounded) {
    struct Case {
        const char* family;
        const char* field;
        const char* typed;
        QString message;
    };
    const Case cases[] = {
        {"0", "Edit1", "9001.5", "Material inexistente!"},
        {"0", "Edit1", "1e30", "Material inexistente!"},
        {"90", "Edit3", "1.5", "Grupo inexistente !"},
        {"90", "Edit4", "90.5", "Almoxarifado não cadastrado ou inativo no Sistema!"},
    };
    for (const Case& c : cases) {
        PART(console, Edit3)->setEnabled(true);
        PART(console, Edit2)->setText(QString::fromLatin1(c.family));
        messages.clear();
        typeAndTab(&qalta::test::child<QLineEdit>(console, c.field), QString::fromLatin1(c.typed));
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.typed;
        qalta::test::child<QLineEdit>(console, c.field).setText("0");
    }
    // "1e1" is the code 10 written otherwise: accepted as warehouse 90 would be as "9e1".
    messages.clear();
    typeAndTab(PART(console, Edit4), "9e1");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(PART(console, Label8)->text(), "Almoxarifado de Teste");
}

TEST_F(ConsoleTest, QueryWithAFractionalCodeListsNothing) {
    PART(console, Edit2)->setText("90");
    typeAndTab(PART(console, Edit5), "89.6"); // rounded, it would be identification 90
    act([this] { console->b_executaClick(); });
    EXPECT_TRUE(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").isActive());
    EXPECT_EQ(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").recordCount(),
              0);
}

TEST_F(ConsoleTest, ConversionErrorAtRunLeavesNoList) {
    runFamily90();
    ASSERT_GT(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").recordCount(),
              0);
    typeAndTab(PART(console, Edit4), "abc"); // its exit reports the conversion error
    messages.clear();
    QTest::mouseClick(PART(console, b_executa), Qt::LeftButton);
    EXPECT_FALSE(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").isActive());
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join('|').toStdString();
}

TEST_F(ConsoleTest, LeavingTheFamilyRunsNoOtherFieldsExit) {
    PART(console, Edit4)->setText("abc"); // its exit would report a conversion error
    messages.clear();
    typeAndTab(PART(console, Edit2), "90");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), PART(console, Edit3));
}

TEST_F(ConsoleTest, SummaryCanBePrintedAgainAfterItsPreviewCloses) {
    runFamily90();
    console->mostraDetalhe = [this](purchasing::TF_Detalhe_Solicitacao_Direta&) {
        showModalOver(console.get());
    };
    QTest::mouseClick(PART(console, b_adiciona), Qt::LeftButton);
    int previews = 0;
    console->mostraRelatorio = [this, &previews](purchasing::TF_Relatorio_Solicitacao_Compra&) {
        ++previews;
        showModalOver(console.get());
    };
    for (int print = 1; print <= 2; ++print) {
        QTest::mouseClick(PART(console, b_seleciona), Qt::LeftButton);
        ASSERT_TRUE(PART(console, b_imprime)->isEnabled()) << "print " << print;
        QTest::mouseClick(PART(console, b_imprime), Qt::LeftButton);
        settle();
    }
    EXPECT_EQ(previews, 2);
    for (QWidget* button : std::initializer_list<QWidget*>{PART(console, b_adiciona), PART(console, b_remove),
                                                           PART(console, B_Altera), PART(console, b_cancela),
                                                           PART(console, b_imprime)}) {
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    }
}

TEST_F(ConsoleTest, AnActivationThatFailsDoesNotReopenItsErrorAtEveryClosing) {
    // The company routine missing: every activation of the console fails, and the error shows in a
    // window over the console, whose closing gives the console its activation back.
    exec("ALTER FUNCTION pkg_qalta.get_empresa() RENAME TO get_empresa_ausente");
    int errors = 0;
    qalta::setUnhandledErrorHandler([this, &errors](const std::exception&) {
        if (++errors <= 3) { // more would mean a loop: stop it short of the test's end
            showModalOver(console.get());
        }
    });
    showModalOver(console.get());
    settle();
    qalta::setUnhandledErrorHandler({});
    exec("ALTER FUNCTION pkg_qalta.get_empresa_ausente() RENAME TO get_empresa");
    EXPECT_EQ(errors, 1);
}

// The lines the summary prints are the ones the user marked: the cursor alone (a plain click, the arrow
// keys, a line just added) marks nothing; Ctrl+click and Shift+click mark, a plain click clears the marks.
TEST_F(ConsoleTest, OnlyMarkedLinesAreSelected) {
    runFamily90();
    for (int material : {9001, 9002, 9007}) {
        selectMaterial(material);
        QTest::mouseClick(PART(console, b_adiciona), Qt::LeftButton);
    }
    ASSERT_EQ(lineCount(), 3);
    QAbstractItemView* grid = PART(console, DBGrid2);
    const auto clickLine = [grid](int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    const auto marked = [this] {
        return qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra").selectedRows();
    };
    EXPECT_TRUE(marked().isEmpty()) << "the line just added";
    clickLine(0);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_TRUE(marked().isEmpty()) << "the cursor moved";
    EXPECT_EQ(qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra").currentRow(), 1);
    messages.clear();
    QTest::mouseClick(PART(console, b_imprime), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"É necessário selecionar as solicitações !"});

    clickLine(0, Qt::ControlModifier);
    clickLine(2, Qt::ControlModifier);
    EXPECT_EQ(marked(), (QList<int>{0, 2}));
    clickLine(1, Qt::ShiftModifier);
    EXPECT_TRUE(marked().contains(1) && marked().contains(2)) << "Shift marks the range from the last line";
    clickLine(1);
    EXPECT_TRUE(marked().isEmpty()) << "a plain click clears the marks";
    QTest::mouseClick(PART(console, b_seleciona), Qt::LeftButton);
    EXPECT_EQ(marked(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 3);
}

// The name beside a code field follows the field: a code refused names nothing. A text that is no code is
// reported once when the field is left, not again at every click elsewhere; the run reports it again.
TEST_F(ConsoleTest, NameFollowsTheCodeFieldAndAConversionErrorIsReportedOncePerAttempt) {
    typeAndTab(PART(console, Edit4), "90");
    EXPECT_EQ(PART(console, Label8)->text(), "Almoxarifado de Teste");
    messages.clear();
    typeAndTab(PART(console, Edit4), "999");
    EXPECT_EQ(messages.texts(), QStringList{"Almoxarifado não cadastrado ou inativo no Sistema!"});
    EXPECT_EQ(PART(console, Edit4)->text(), "");
    EXPECT_EQ(PART(console, Label8)->text(), "");

    typeAndTab(PART(console, Edit1), "x");
    EXPECT_EQ(PART(console, Label5)->text(), "") << "was <Todos>";
    messages.clear();
    QTest::mouseClick(PART(console, Edit1), Qt::LeftButton);
    for (QWidget* elsewhere :
         std::initializer_list<QWidget*>{PART(console, Edit5), PART(console, Edit1), PART(console, Edit5)}) {
        QTest::mouseClick(elsewhere, Qt::LeftButton);
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    QTest::mouseClick(PART(console, b_executa), Qt::LeftButton);
    EXPECT_EQ(messages.shown().size(), 1) << "the run reports it once";
    EXPECT_FALSE(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").isActive());
}
