/*
 * Checks the keyboard and language behaviour of the two families of base windows. A typed suite
 * runs every Enter and Esc case once per family, on a window that holds text fields, a memo and
 * two kinds of grid; where the families differ, a compile-time switch picks the expected result.
 * Plain tests then compare the captions of both families and check that open windows change their
 * texts along with the language.
 */
#include "framework/Consult_Form5.h"
#include "framework/GridExport.h"
#include "framework/Grids.h"
#include "framework/MessageService.h"
#include "framework/Single_Form.h"
#include "support/Language.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qalta::framework;

namespace {

// A window of either family with the controls the Enter conventions tell apart, in tab order.
template <class Base> struct Window {
    Base form;
    // The form owns the controls once the layout has taken them in; these pointers only give the
    // tests access.
    QLineEdit* first;
    QLineEdit* second;
    QPlainTextEdit* memo;
    CxGrid* cxGrid;
    DBGrid* dbGrid;
    QLineEdit* last;
    // Three columns let the data grid both step to a next column and wrap from the last one.
    QStandardItemModel model{2, 3};
    int closes = 0;

    // The order in which the controls are added is the order in which Enter is expected to move
    // through them, so a new control in between changes the expected targets.
    Window() {
        auto* layout = new QVBoxLayout(form.contentArea());
        first = new QLineEdit;
        second = new QLineEdit;
        memo = new QPlainTextEdit;
        cxGrid = new CxGrid;
        dbGrid = new DBGrid;
        last = new QLineEdit;
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, memo, cxGrid, dbGrid, last})
            layout->addWidget(w);
        cxGrid->setModel(&model);
        dbGrid->setModel(&model);
        // Counts clicks on the close button, which shows whether Esc went through it or closed the
        // window another way.
        QObject::connect(form.B_Sair, &QToolButton::clicked, [this] { ++closes; });
        form.show();
        QApplication::setActiveWindow(&form);
    }

    void enterIn(QWidget* widget) {
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
    }
};

template <class Base> class EnterAndEsc : public ::testing::Test {};
using Families = ::testing::Types<TF_Single_Form, TF_Single_Form5>;
TYPED_TEST_SUITE(EnterAndEsc, Families);

// Overloads chosen by the pointer's type alone; the pointer is not used, so the answer is a
// constant for each family.
constexpr bool isFamily5(const TF_Single_Form*) {
    return false;
}
constexpr bool isFamily5(const TF_Single_Form5*) {
    return true;
}

} // namespace

TYPED_TEST(EnterAndEsc, EnterInATextFieldMovesOnWithoutReachingIt) {
    Window<TypeParam> w;
    // Stays at 0 only if the form takes the key before the field handles it.
    int returnPressed = 0;
    QObject::connect(w.first, &QLineEdit::returnPressed, [&] { ++returnPressed; });
    w.enterIn(w.first);
    EXPECT_EQ(w.form.focusWidget(), w.second);
    EXPECT_EQ(returnPressed, 0);
}

// Family 5 leaves Enter to the memo and the cxGrid, which keep the focus; in the other family
// Enter moves on from both and the memo's text stays as it was.
TYPED_TEST(EnterAndEsc, MemoAndMultiViewGridFollowTheFamily) {
    Window<TypeParam> w;
    const bool five = isFamily5(&w.form);
    w.memo->setPlainText("a");
    // With the cursor at the end, a line break gives "a\n"; at the start it would give "\na".
    w.memo->moveCursor(QTextCursor::End);
    w.enterIn(w.memo);
    EXPECT_EQ(w.memo->toPlainText(), five ? QString("a\n") : QString("a"));
    EXPECT_EQ(w.form.focusWidget(), five ? static_cast<QWidget*>(w.memo) : w.cxGrid);

    w.enterIn(w.cxGrid);
    EXPECT_EQ(w.form.focusWidget(), five ? static_cast<QWidget*>(w.cxGrid) : w.dbGrid);
}

TYPED_TEST(EnterAndEsc, EnterInTheDataGridMovesItsColumnAndWraps) {
    Window<TypeParam> w;
    // From row 1, column 1, the first Enter goes to column 2, the last; the second wraps to column
    // 0 of the same row, not to the next row. The focus stays in the grid.
    w.dbGrid->setCurrentIndex(w.model.index(1, 1));
    w.enterIn(w.dbGrid);
    EXPECT_EQ(w.dbGrid->currentIndex(), w.model.index(1, 2));
    EXPECT_EQ(w.form.focusWidget(), w.dbGrid);
    QTest::keyClick(w.dbGrid, Qt::Key_Return);
    EXPECT_EQ(w.dbGrid->currentIndex(), w.model.index(1, 0));
}

TYPED_TEST(EnterAndEsc, EscAnywhereClosesThroughTheCloseButton) {
    for (int which = 0; which < 3; ++which) {
        // Each round needs a window of its own, since Esc ends the one it is sent to.
        Window<TypeParam> w;
        const QList<QWidget*> focusable{w.first, w.memo, w.dbGrid};
        QWidget* focus = focusable[which];
        int result = -1;
        // Queued before exec, which blocks, so that it runs inside the dialog's own event loop.
        QTimer::singleShot(0, &w.form, [&] {
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
        });
        // Safety net: a window that ignores Esc would otherwise never return.
        QTimer::singleShot(3000, &w.form, [&] { w.form.done(99); });
        result = w.form.exec();
        // The safety net ends with 99, so a window that ignored Esc fails here instead of passing
        // as rejected.
        EXPECT_EQ(result, QDialog::Rejected) << "focus " << which;
        EXPECT_EQ(w.closes, 1) << "focus " << which;
    }
}

TYPED_TEST(EnterAndEsc, CloseButtonHidesAModelessWindow) {
    Window<TypeParam> w;
    // The window was opened with show and not exec, so there is no result to check, only that it
    // is hidden.
    ASSERT_TRUE(w.form.isVisible());
    w.form.B_Sair->click();
    EXPECT_FALSE(w.form.isVisible());
    EXPECT_EQ(w.closes, 1);
}

TEST(BaseForms, CaptionsOfTheTwoFamilies) {
    TF_Single_Form one;
    TF_Single_Form5 five;
    EXPECT_EQ(one.windowTitle(), "<Inserir um Título>");
    EXPECT_EQ(one.B_Sair->text(), "&Sair");
    EXPECT_EQ(one.B_Sair->toolTip(), "Cerra la pantalla");
    EXPECT_EQ(one.Sair1->text(), "&Salir");
    EXPECT_EQ(five.B_Sair->toolTip(), "Fechar a tela");
    EXPECT_EQ(five.Sair1->text(), "&Sair");
    EXPECT_EQ(five.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    // Looked up by object name, so renaming these panels breaks the test even if the window looks
    // the same.
    EXPECT_NE(one.findChild<QWidget*>("Panel_ToolBar"), nullptr);
    EXPECT_NE(five.findChild<QWidget*>("Panel_Separator_1"), nullptr);
}

TEST(BaseForms, AChangeOfLanguageRetranslatesTheOpenWindows) {
    TF_Single_Form one;
    TF_Consult_Form5 consult;
    auto* grid = new DBGrid(consult.contentArea());
    QStandardItemModel model(1, 1);
    grid->setModel(&model);
    // Created before any change of language, so its text has to follow each change like the
    // captions of the windows.
    QAction* exportItem = exportAction(grid);
    one.show();
    consult.show();
    {
        const qalta::test::Language spanish("es");
        ASSERT_TRUE(spanish.loaded());
        EXPECT_EQ(one.B_Sair->text(), "&Salir");
        EXPECT_EQ(one.B_Sair->toolTip(), "Cierra la pantalla");
        EXPECT_EQ(consult.b_imprime->text(), "&Imprimir");
        EXPECT_EQ(consult.b_detalhe->toolTip(), "Mostrar los detalles del ítem seleccionado");
        // Asked for anew on each call, so this tests the translated title itself and not the
        // update of an open window.
        EXPECT_EQ(qalta::standardTitle(qalta::MessageKind::Warning), "Advertencia");
    }
    {
        const qalta::test::Language english("en");
        EXPECT_EQ(one.Sair1->text(), "&Close");
        EXPECT_EQ(consult.B_Localiza->text(), "&Find");
        // The consultation window's own hint for the close button, not the family's.
        EXPECT_EQ(consult.B_Sair->toolTip(), "Close the window");
        EXPECT_EQ(exportItem->text(), "Export…");
        EXPECT_EQ(qalta::standardTitle(qalta::MessageKind::Confirmation), "Confirmation");
        // The content's title, as its form's retranslateUi sets it, becomes the caption.
        consult.contentArea()->setWindowTitle("Purchase requests");
        EXPECT_EQ(consult.windowTitle(), "Purchase requests");
    }
    // Back in Portuguese, the source texts.
    EXPECT_EQ(one.B_Sair->text(), "&Sair");
    EXPECT_EQ(consult.B_Sair->toolTip(), "Fechar a janela");
    EXPECT_EQ(consult.b_imprime->text(), "&Imprime");
    EXPECT_EQ(exportItem->text(), "Exportar…");
}
