// The consumption history as a storekeeper at a desk meets it: a click on the material's row, the grid's
// context menu or F4, the window resized, Esc, and the window opening again at the size it was left at.
// Runs offscreen and on a real X server with a window manager.
#include "HistoryFixture.h"
#include "purchasing/Historico_Consumo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qalta;
using test::ConsoleTest;
using test::kMaterialHistorico;

namespace {

class HistoryDesk : public ConsoleTest {
protected:
    void SetUp() override {
        test::carregaHistorico();
        ConsoleTest::SetUp();
    }

    QAbstractItemView* grade() { return PART(console, cxGrid1); }

    // A click on the material's row of the material grid (offscreen, where nothing else does, it makes the
    // console the active window, as the click does on a desk).
    void clicaNoMaterial(int codigo) {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            QApplication::setActiveWindow(console.get());
        }
        const int linha = static_cast<int>(shownCodes().indexOf(QString::number(codigo)));
        ASSERT_GE(linha, 0) << "material " << codigo << " not listed";
        const QModelIndex celula = grade()->model()->index(linha, 1);
        grade()->scrollTo(celula);
        QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {}, grade()->visualRect(celula).center());
        ASSERT_EQ(qalta::test::child<purchasing::ConsultaMaterial>(console, "Q_Material")
                      .fieldByName(QStringLiteral("CODIGO_MATERIAL"))
                      .asInteger(),
                  codigo);
    }

    // The grid's context menu over the current row, as a right click opens it. QTest's clicks reach the
    // widget directly, not through the window system, so the menu event that follows a right click on a
    // desk is sent here.
    QMenu* abreMenuDaGrade() {
        QWidget* celulas = grade()->viewport();
        const QPoint ponto = grade()->visualRect(grade()->currentIndex()).center();
        QTest::mouseClick(celulas, Qt::RightButton, {}, ponto);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, ponto, celulas->mapToGlobal(ponto));
        QApplication::sendEvent(celulas, &menuEvent);
        QMenu* menu = nullptr;
        const bool shown = QTest::qWaitFor(
            [&menu] {
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu != nullptr && menu->isVisible();
            },
            3000);
        return shown ? menu : nullptr;
    }
};

// Saves the window as the README shows it, when screenshots were asked for (scripts/screenshots).
void fotografa(QWidget* janela) {
    const QString pasta = qEnvironmentVariable("QALTA_SCREENSHOT_DIR");
    if (!pasta.isEmpty()) {
        QTest::qWait(300);
        janela->grab().save(QDir(pasta).filePath(QStringLiteral("history.png")));
    }
}

TEST_F(HistoryDesk, OpensFromTheMenuAndWithF4KeepsItsSizeAndClosesWithEsc) {
    QTest::mouseClick(PART(console, Edit2), Qt::LeftButton);
    QTest::keyClick(PART(console, Edit2), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(PART(console, Edit2), QStringLiteral("90"));
    QTest::keyClick(PART(console, Edit2), Qt::Key_Tab);
    QTest::mouseClick(PART(console, b_executa), Qt::LeftButton);
    clicaNoMaterial(kMaterialHistorico);

    // From the grid's context menu; the user makes the window larger and leaves it with Esc.
    const QSize maior(1180, 820);
    QSize primeiro;
    QString titulo;
    test::noProximoModal([&](QWidget* janela) {
        titulo = janela->windowTitle();
        EXPECT_EQ(janela->objectName(), QStringLiteral("F_Historico_Consumo"));
        fotografa(janela);
        primeiro = janela->size();
        janela->resize(maior); // as the window manager does when the user drags a corner
        EXPECT_TRUE(QTest::qWaitFor([&] { return janela->size() == maior; }, 3000))
            << "resized to " << janela->width();
    });
    QMenu* menu = abreMenuDaGrade();
    ASSERT_NE(menu, nullptr) << "no context menu over the grid";
    QAction* historico = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("HistoricoConsumo1"))
            historico = action;
    }
    ASSERT_NE(historico, nullptr) << "no \"Histórico de consumo\" in the grid's menu";
    EXPECT_EQ(historico->text(), QStringLiteral("Histórico de consumo"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(historico).center());
    test::deixaAssentar();
    EXPECT_EQ(titulo, QStringLiteral("Histórico de consumo"));
    EXPECT_NE(primeiro, maior);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Esc left the history open";

    // With F4 in the grid: it opens at the size it was left at, and Esc closes it again. (Under the
    // sanitizers' offscreen run the key never reaches the shortcut, although the action is enabled, the
    // console active and the grid focused; the plain runs, offscreen and on the desk, play it.)
#if defined(__SANITIZE_ADDRESS__)
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
#endif
    QSize segundo;
    test::noProximoModal([&](QWidget* janela) { segundo = janela->size(); });
    clicaNoMaterial(kMaterialHistorico);
    // (F4 opens the history from the grid: after the history closed, the grid has the focus back.)
    ASSERT_TRUE(QTest::qWaitFor([&] { return grade()->hasFocus(); }, 5000)) << "the grid has no focus";
    QTest::keyClick(grade(), Qt::Key_F4);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return segundo.isValid() && QApplication::activeModalWidget() == nullptr; }, 10000));
    EXPECT_EQ(segundo, maior);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Esc left the history open";
    EXPECT_TRUE(console->isVisible());
}

} // namespace
