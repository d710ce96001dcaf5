// The numeric edit's key rules, formatting and range check, driven through real key events.

#include "printing/NumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using qalta::printing::TNumEdit;

namespace {

// The second line edit gives the focus somewhere to go, which the tests on entering and leaving
// need. Both edits are children of the window and are deleted with it.
class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        // A widget gets the keyboard focus only in an active window, so the tests cannot start
        // before the window is active.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Text and caret as the user left them, without the focus rewriting the text.
    void prepare(int decimals, const QString& text, int caret) {
        edit->setDecimals(decimals);
        edit->setText(text);
        // Setting the text moves the caret to the end, so the caret is placed afterwards.
        edit->setCursorPosition(caret);
        edit->deselect();
    }

    void focusEdit() {
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus());
    }

    QWidget window;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

// One key press: the text and caret before it, then the text, the caret and whether a beep is
// expected after it. Carets count characters from the left, so 3 in "12,34" is just behind the
// comma.
struct KeyCase {
    const char* name;
    int decimals;
    const char* text;
    int caret;
    char key;
    const char* expectedText;
    int expectedCaret;
    bool beeps;
};

} // namespace

TEST_F(NumEditTest, TypedCharactersFollowTheKeyRules) {
    // With two decimals already there, a digit typed inside them overwrites the next one: at caret
    // 4 in "12,34" a 5 replaces the 4. A separator typed at caret 1 in "12345" keeps two digits
    // behind it and drops 45. The minus toggles the sign and moves the caret along with its digit,
    // from 1 to 2 and back. On zero it does nothing, and does so without a beep.
    const KeyCase cases[] = {
        {"comma without decimals", 0, "12", 2, ',', "12", 2, true},
        {"point without decimals", 0, "12", 2, '.', "12", 2, true},
        {"digit after a full decimal part", 2, "12,34", 5, '5', "12,34", 5, true},
        {"digit inside a full decimal part", 2, "12,34", 4, '5', "12,35", 5, false},
        {"comma jumps behind the existing one", 2, "12,34", 0, ',', "12,34", 3, false},
        {"point is the decimal separator too", 2, "12,34", 0, '.', "12,34", 3, false},
        {"separator cuts the excess digits", 2, "12345", 1, ',', "1,23", 2, false},
        {"minus makes it negative", 0, "15", 1, '-', "-15", 2, false},
        {"minus again makes it positive", 0, "-15", 2, '-', "15", 1, false},
        {"minus on zero changes nothing", 0, "0", 1, '-', "0", 1, false},
        {"nothing in front of the sign", 0, "-15", 0, '7', "-15", 0, true},
        {"letters are refused", 2, "12", 2, 'a', "12", 2, true},
        {"digits are typed", 0, "12", 2, '3', "123", 3, false},
    };
    for (const KeyCase& c : cases) {
        prepare(c.decimals, QString::fromLatin1(c.text), c.caret);
        // The spy is made after the text is prepared, so it counts only the beeps of the key
        // itself.
        QSignalSpy beeps(edit, &TNumEdit::beeped);
        QTest::keyClick(edit, c.key);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.expectedText)) << c.name;
        EXPECT_EQ(edit->cursorPosition(), c.expectedCaret) << c.name;
        EXPECT_EQ(beeps.count(), c.beeps ? 1 : 0) << c.name;
    }
}

TEST_F(NumEditTest, OnlyTheDigitsZeroToNineCanBeTyped) {
    // Arabic-Indic three, full-width five, superscript two: digits to Unicode, not to the value.
    for (const QString& digit :
         {QStringLiteral("\u0663"), QStringLiteral("\uFF15"), QStringLiteral("\u00B2")}) {
        prepare(0, QStringLiteral("12"), 2);
        QSignalSpy beeps(edit, &TNumEdit::beeped);
        // The character is sent as the text of the key event, since these digits do not fit in the
        // plain char that the other tests type.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, digit, Qt::NoModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("12")) << digit.toStdString();
        EXPECT_EQ(beeps.count(), 1) << digit.toStdString();
    }
}

TEST_F(NumEditTest, TypingAndPastingStopWhereTheBoxIsFull) {
    // The narrow fixed width is what limits the text here; no maximum length is set.
    edit->setFixedWidth(60);
    focusEdit();
    prepare(0, QString(), 0);
    QSignalSpy beeps(edit, &TNumEdit::beeped);
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(edit, '8');
    }
    const QString full = edit->text();
    // How many digits fit depends on the font, so only bounds are checked: some must get in, and
    // not all 30.
    EXPECT_GT(full.size(), 3);
    EXPECT_LT(full.size(), 30);
    // Each refused key beeps once: if 6 digits fit, the other 24 presses give 24 beeps.
    EXPECT_EQ(beeps.count(), 30 - full.size());
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), full) << "no room for the sign either";
    // The whole text shows: the edit never scrolled sideways.
    EXPECT_LT(edit->fontMetrics().horizontalAdvance(full), edit->contentsRect().width());
    // The caret has to be visible as well, not just the digits.
    EXPECT_TRUE(
        edit->contentsRect().contains(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));

    edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("9").repeated(30));
    // The paste would replace the selected text, yet 30 digits do not fit, so the old text stays
    // complete. The selection has to survive the refusal, because the next paste replaces
    // everything with 77.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), full) << "a paste that does not fit is refused";
    QApplication::clipboard()->setText(QStringLiteral("77"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("77"));
}

TEST_F(NumEditTest, BackspaceInsideAFullDecimalPartRemovesOnlyOneDigit) {
    // The caret stands behind the 3, so that digit goes and the 4 moves up; no zero is filled in
    // to keep two decimals.
    prepare(2, QStringLiteral("12,34"), 4);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("12,4"));
}

TEST_F(NumEditTest, ValueReadsTheDigitsOfTheText) {
    // Points are skipped as group separators, and only the first comma separates the decimals, so
    // "12,3,4" reads as 12.34. A text without digits, a lone minus included, is 0.
    const std::pair<const char*, double> cases[] = {
        {"1.234,56", 1234.56}, {"-0,5", -0.5}, {"-", 0}, {"", 0}, {"abc", 0}, {"12,3,4", 12.34}};
    for (const auto& [text, value] : cases) {
        edit->setText(QString::fromUtf8(text));
        EXPECT_DOUBLE_EQ(edit->value(), value) << text;
    }
}

TEST_F(NumEditTest, UnfocusedShowsGroupedValueAndFocusedShowsPlainSelectedText) {
    edit->setDecimals(2);
    edit->setValue(1234.5);
    EXPECT_EQ(edit->formattedText(), QStringLiteral("1.234,50"));
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->formattedText(), QStringLiteral("1234,50"));
    edit->setShowSeparator(true);
    // Entering the edit rewrites its text without the group separator, even though showing it is
    // switched on, and selects it all so that typing replaces the value.
    focusEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1234,50"));

    // An emptied edit counts as 0 and is shown with its two decimals once the focus has left.
    edit->setText(QString());
    other->setFocus();
    EXPECT_DOUBLE_EQ(edit->value(), 0);
    EXPECT_EQ(edit->formattedText(), QStringLiteral("0,00"));
}

TEST_F(NumEditTest, AClickThatBringsTheFocusSelectsEverything) {
    edit->setDecimals(0);
    edit->setValue(4567);
    other->setFocus();
    // This click brings the focus, so it selects the whole text and does not place the caret where
    // the mouse is. The second click finds the edit already focused and acts as usual, which drops
    // the selection.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("4567"));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(NumEditTest, LeavingOutOfRangeBeepsSelectsAndKeepsTheFocus) {
    edit->setDecimals(0);
    edit->setMinValue(1);
    edit->setMaxValue(10);
    focusEdit();
    edit->setText(QStringLiteral("11"));
    QSignalSpy beeps(edit, &TNumEdit::beeped);
    QSignalSpy exits(edit, &TNumEdit::exited);
    other->setFocus(Qt::TabFocusReason);
    // The short wait lets queued focus events run before the result is checked.
    QTest::qWait(20);
    EXPECT_EQ(beeps.count(), 1);
    // Being sent back does not count as leaving, so no exit is signalled.
    EXPECT_EQ(exits.count(), 0);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("11"));

    // A handler replaces the beep.
    int calls = 0;
    edit->OnOutOfRange = [&](TNumEdit*) { ++calls; };
    other->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    EXPECT_EQ(calls, 1);
    // The count is still the one beep from the first attempt.
    EXPECT_EQ(beeps.count(), 1);

    // In range, or with no range at all, the focus leaves and OnExit runs.
    edit->setText(QStringLiteral("10"));
    other->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    EXPECT_TRUE(other->hasFocus());
    // This is the only attempt so far that was allowed to leave.
    EXPECT_EQ(exits.count(), 1);
    // Zero for both limits means no range, so 999 is accepted below.
    edit->setMinValue(0);
    edit->setMaxValue(0);
    focusEdit();
    edit->setText(QStringLiteral("999"));
    other->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    EXPECT_TRUE(other->hasFocus());
}
