#pragma once

// Single-line edit for numbers under the pt_BR locale (decimal comma, thousands dot). The text is the
// value: keys are filtered so only a number can be typed, the decimal part is kept to `decimals` places,
// and the value is painted formatted (optionally grouped) while the control does not have the focus.

#include <QLineEdit>
#include <functional>

namespace qalta::printing {

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(bool showSeparator READ showSeparator WRITE setShowSeparator)
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double value() const { return TextToValue(text()); }
    void setValue(double value);
    int decimals() const { return FDecimals; }
    void setDecimals(int decimals);
    double minValue() const { return FMinValue; }
    void setMinValue(double v) { FMinValue = v; }
    double maxValue() const { return FMaxValue; }
    void setMaxValue(double v) { FMaxValue = v; }
    bool showSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool show);

    // The text painted while the control does not have the focus.
    QString formattedText() const;
    // The value in plain fixed-point notation with `decimals` places, no grouping ("1234,50").
    QString plainText() const;

    // Range failure: called instead of the beep when set.
    std::function<void(TNumEdit*)> OnOutOfRange;
    // Runs before the control's own handling of a key; may change or clear the character (OnKeyPress).
    std::function<void(TNumEdit*, QChar&)> OnKeyPress;
    // Runs before any handling of a key press (OnKeyDown).
    std::function<void(TNumEdit*, QKeyEvent*)> OnKeyDown;

    double TextToValue(const QString& text) const;
    // The control does not scroll sideways: true when the text shows whole in the visible width.
    bool fits(const QString& candidate) const;

signals:
    void entered(); // OnEnter
    void exited();  // OnExit: only after a passing range check
    void beeped();  // a refused key or a failed range check without OnOutOfRange

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QChar decimalSeparator() const;
    bool wholeTextSelected() const;
    void refuse(QChar& key);
    void FilterKey(QChar& key);
    void ToggleSign(QChar& key);
    void MoveToDecimals(QChar& key);
    void LimitDecimals(QChar& key);
    bool CheckRange();
    void handleCharacter(QKeyEvent* event, QChar key);
    // The text as it would read with `typed` in place of the selection or at the caret.
    QString inserted(const QString& typed) const;
    QString fixedText(double value, bool grouped) const;

    int FDecimals = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool FShowSeparator = true;
    bool selectOnClick_ = false;
};

} // namespace qalta::printing
