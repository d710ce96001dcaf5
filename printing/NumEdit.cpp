/*
 * Edits a number directly as text: no separate value is stored, and value() parses the text each
 * time. A typed character passes through handleCharacter, where each stage may change it or clear
 * it to null, which ends its processing. On gaining focus the text is rewritten in plain form and
 * selected; on losing it the range is checked, and paintEvent draws the grouped form without
 * touching the text. fits() limits typing and pasting to what the box can show.
 */
#include "printing/NumEdit.h"

#include "framework/Guard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QValidator>
#include <cmath>

namespace qalta::printing {

namespace {

// Control characters as key text carries them: Ctrl with a letter gives the letter's place in the
// alphabet, so C is 3, V is 22 and X is 24.
constexpr QChar backspaceKey(8);
constexpr QChar ctrlC(3);
constexpr QChar ctrlV(22);
constexpr QChar ctrlX(24);

// Whatever reaches the text by editing (the context menu's paste included) must fit the visible width.
class FitsTheBox : public QValidator {
public:
    // The edit is also the validator's parent, so the raw pointer stays valid as long as the
    // validator lives.
    explicit FitsTheBox(TNumEdit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int&) const override { return edit_->fits(input) ? Acceptable : Invalid; }

private:
    TNumEdit* edit_;
};

bool isClipboardShortcut(const QKeyEvent* event) {
    const auto k = event->key();
    return (event->modifiers() & Qt::ControlModifier) && (k == Qt::Key_C || k == Qt::Key_V || k == Qt::Key_X);
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    // The locale is set first because fixedText reads it; with two decimals the starting text is
    // "0,00".
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(fixedText(0, false));
    setValidator(new FitsTheBox(this));
}

QChar TNumEdit::decimalSeparator() const {
    return locale().decimalPoint().at(0);
}

QString TNumEdit::fixedText(double value, bool grouped) const {
    QLocale loc = locale();
    // The options change only this copy of the locale. With two decimals 12345.5 gives "12.345,50"
    // grouped and "12345,50" ungrouped.
    loc.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return loc.toString(value, 'f', FDecimals);
}

QString TNumEdit::formattedText() const {
    return fixedText(value(), FShowSeparator);
}
QString TNumEdit::plainText() const {
    return fixedText(value(), false);
}

// Keeps digits and the first separator and skips other characters, so "-1.234,50" is collected as
// "01234.50" and then negated to -1234.5. The leading zero makes empty text, or a lone minus, read
// as 0. For "12," a zero is appended and "012.0" is parsed. A minus counts only as the first
// character.
double TNumEdit::TextToValue(const QString& text) const {
    const QChar separator = decimalSeparator();
    QString accumulator = QStringLiteral("0");
    bool hasSeparator = false;
    for (const QChar ch : text) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            accumulator += ch;
        } else if (ch == separator && !hasSeparator) {
            accumulator += QLatin1Char('.');
            hasSeparator = true;
        }
    }
    double value = QLocale::c().toDouble(hasSeparator && accumulator.endsWith(QLatin1Char('.'))
                                             ? accumulator + QLatin1Char('0')
                                             : accumulator);
    if (accumulator != QLatin1String("0") && text.startsWith(QLatin1Char('-'))) {
        value = -value;
    }
    return value;
}

void TNumEdit::setValue(double value) {
    // The value is rounded to the decimals shown and no range check is made: with two decimals,
    // 1.239 becomes "1,24" and reads back as 1.24.
    setText(fixedText(value, false));
    if (hasFocus()) {
        selectAll();
    }
    update();
}

void TNumEdit::setDecimals(int decimals) {
    // Read before the text is rewritten. Fewer places lose digits for good: "1,239" at two
    // decimals becomes "1,24", and back at three it is "1,240".
    const double current = value();
    FDecimals = std::clamp(decimals, 0, 255);
    setText(fixedText(current, false));
    if (hasFocus()) {
        selectAll();
    }
    update();
}

void TNumEdit::setShowSeparator(bool show) {
    if (show != FShowSeparator) {
        FShowSeparator = show;
        // Grouping exists only in the painted form, so a repaint is enough and the text stays as
        // it is.
        update();
    }
}

bool TNumEdit::wholeTextSelected() const {
    return hasSelectedText() && selectedText() == text();
}

// A null key tells the later stages that nothing is left to type.
void TNumEdit::refuse(QChar& key) {
    QApplication::beep();
    emit beeped();
    key = QChar();
}

void TNumEdit::FilterKey(QChar& key) {
    // Comma and dot both become the locale's separator, so either key types the decimal comma.
    if (key == QLatin1Char(',') || key == QLatin1Char('.')) {
        key = decimalSeparator();
    }
    // Only "0" to "9": other scripts' digits would be typed and then ignored by the value.
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    const bool allowed = digit || key == QLatin1Char(',') || key == QLatin1Char('-') ||
                         key == QLatin1Char('.') || key == backspaceKey || key == ctrlC || key == ctrlV ||
                         key == ctrlX;
    // Nothing can be typed in front of the minus sign.
    const bool beforeSign =
        value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != QLatin1Char('-');
    if (!allowed || beforeSign || (key == decimalSeparator() && FDecimals == 0)) {
        refuse(key);
    }
}

// A minus typed anywhere flips the sign instead of being inserted. In "12,00" with the caret at 1,
// the text becomes "-12,00" and the caret moves to 2, staying beside the same digit. At zero the
// key is consumed and the text does not change.
void TNumEdit::ToggleSign(QChar& key) {
    if (wholeTextSelected()) {
        return; // the minus replaces the selected text
    }
    const int position = cursorPosition();
    const auto before = text().size();
    const double current = value();
    if (current > 0 && !fits(QLatin1Char('-') + text())) {
        refuse(key);
        return;
    }
    if (current > 0) {
        setText(QLatin1Char('-') + text());
    } else if (current < 0) {
        setText(text().mid(1));
    }
    setCursorPosition(std::max(0, position + static_cast<int>(text().size() - before)));
    key = QChar();
}

// With a separator present the caret jumps just past it and the key is consumed. Otherwise the key
// stays to be inserted, after digits that would exceed the decimal places are cut: with two
// decimals, "12345" and the caret at 1 becomes "123", then "1,23".
void TNumEdit::MoveToDecimals(QChar& key) {
    const bool whole = wholeTextSelected();
    const auto existing = text().indexOf(decimalSeparator());
    if (existing >= 0 && !whole) {
        setCursorPosition(static_cast<int>(existing) + 1);
        key = QChar();
        return;
    }
    const int position = cursorPosition();
    if (!whole && text().size() - position > FDecimals) {
        setText(text().left(position + FDecimals));
        setCursorPosition(position);
    }
}

void TNumEdit::LimitDecimals(QChar& key) {
    // Only typed characters compete for a place in a full decimal part: Backspace and the clipboard
    // keys must never cost the user a digit.
    if (key == backspaceKey || key == ctrlC || key == ctrlV || key == ctrlX) {
        return;
    }
    const auto separator = text().indexOf(decimalSeparator());
    const int position = cursorPosition();
    if (separator < 0 || position <= separator || hasSelectedText() ||
        text().size() - separator - 1 < FDecimals) {
        return;
    }
    if (position < text().size()) {
        // In a full decimal part the last digit makes room: in "12,34" with the caret right after
        // the comma, typing 9 leaves "12,3" and then gives "12,93". At the end of the text nothing
        // can make room, so the key is refused.
        setText(text().chopped(1));
        setCursorPosition(position);
    } else {
        refuse(key);
    }
}

QString TNumEdit::inserted(const QString& typed) const {
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const auto length = hasSelectedText() ? selectedText().size() : 0;
    return QString(text()).replace(start, length, typed);
}

// The edit does not scroll sideways: a text wider than the visible width cannot be typed or pasted.
bool TNumEdit::fits(const QString& candidate) const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect area =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const QFontMetricsF metrics(font());
    // Glyphs may overhang their advance width at either end; negative bearings are added so that
    // such an overhang is not cut off.
    const double bearings =
        std::max(0.0, -metrics.minLeftBearing()) + std::max(0.0, -metrics.minRightBearing());
    constexpr int innerMargins = 2 * 2 + 1; // the line edit's own margin on each side and its caret
    // A text 60.2 pixels wide without overhang is rounded up to 61, plus 5 for margins and caret,
    // so it needs an area of at least 66.
    return std::ceil(metrics.horizontalAdvance(candidate) + bearings) + innerMargins <= area.width();
}

// The order matters: the caller's hook sees the raw character, the separator is normalised before
// it is compared, and the width is measured last, on text the earlier stages may have shortened.
void TNumEdit::handleCharacter(QKeyEvent* event, QChar key) {
    const QChar typed = key;
    if (OnKeyPress) {
        OnKeyPress(this, key);
    }
    if (!key.isNull()) {
        FilterKey(key);
    }
    if (key == QLatin1Char('-')) {
        ToggleSign(key);
    }
    if (!key.isNull() && key == decimalSeparator()) {
        MoveToDecimals(key);
    }
    if (!key.isNull()) {
        LimitDecimals(key);
    }
    // Backspace is exempt because it adds no text.
    if (!key.isNull() && key != backspaceKey && !fits(inserted(QString(key)))) {
        refuse(key);
    }
    if (key.isNull()) {
        return;
    }
    if (key == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The original event still carries the old character, so a changed one, such as a dot turned
    // into a comma, needs an event of its own.
    QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), QString(key));
    QLineEdit::keyPressEvent(&replaced);
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    guarded([&] {
        if (OnKeyDown) {
            OnKeyDown(this, event);
        }
        if (isClipboardShortcut(event)) {
            // A paste too wide for the box is refused whole, with a beep, rather than cut to size.
            if (event->matches(QKeySequence::Paste) &&
                !fits(inserted(QGuiApplication::clipboard()->text()))) {
                QChar refused = ctrlV;
                refuse(refused);
                return;
            }
            QLineEdit::keyPressEvent(event);
            return;
        }
        const QString typed = event->text();
        const bool character = !typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0) == backspaceKey);
        if (!character) {
            // Enter, Esc, Tab, arrows and the like are navigation, not typing.
            QLineEdit::keyPressEvent(event);
            return;
        }
        // Ctrl with a printable character or Backspace is refused here; other control characters
        // have already gone to the line edit.
        if (event->modifiers() & Qt::ControlModifier) {
            QChar refused = typed.at(0);
            refuse(refused);
            return;
        }
        handleCharacter(event, typed.at(0));
    });
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    guarded([&] {
        // Rewriting the text brings it to the full decimal places, for example "5" to "5,00",
        // before it is selected.
        setText(plainText());
        QLineEdit::focusInEvent(event);
        emit entered();
        selectAll();
        // When a click gives the focus, the press that follows would drop the selection; the flag
        // makes mousePressEvent select again.
        selectOnClick_ = event->reason() == Qt::MouseFocusReason;
    });
}

bool TNumEdit::CheckRange() {
    const double v = value();
    // Both limits at zero mean no range. Otherwise both bounds count and are inclusive: a maximum
    // of 100 with the minimum left at 0 accepts 0 to 100.
    if ((FMinValue == 0 && FMaxValue == 0) || (FMinValue <= v && v <= FMaxValue)) {
        return true;
    }
    if (OnOutOfRange) {
        OnOutOfRange(this);
    } else {
        QApplication::beep();
        emit beeped();
    }
    selectAll();
    // The focus is still changing at this point, so taking it back waits for the event loop.
    // Passing this as context cancels the call if the edit is destroyed first.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
    return false;
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    guarded([&] {
        QLineEdit::focusOutEvent(event);
        // Leaving the window (a message box, another application) is not leaving the field.
        const bool windowChange =
            event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
        // A window change skips the range check and does not emit exited(). A failed check does
        // not emit it either, since the focus is coming back.
        if (windowChange || CheckRange()) {
            update();
            if (!windowChange) {
                emit exited();
            }
        }
    });
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    guarded([&] {
        const bool selectAfter = selectOnClick_ && event->button() == Qt::LeftButton;
        // Cleared on the first press, so the next click places the caret as usual.
        selectOnClick_ = false;
        QLineEdit::mousePressEvent(event);
        if (selectAfter) {
            selectAll();
        }
    });
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    area = area.marginsRemoved(textMargins());
    // The same margin of 2 on each side that fits() allows for.
    constexpr int innerMargin = 2;
    area.adjust(innerMargin, 0, -innerMargin, 0);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setFont(font());
    painter.drawText(area, static_cast<int>((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                     formattedText());
}

} // namespace qalta::printing
