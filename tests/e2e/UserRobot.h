#pragma once

// Plays the user with real input events only: mouse clicks on buttons, fields and grid cells, typed keys,
// Tab, Enter and Esc. Windows that run their own modal loop are played from a timer: each expected window,
// once it shows and is the active window, gets its action. Message boxes are answered by a click on one of
// their buttons: "Sim"/"OK" unless an answer was asked for; what they said is recorded.
//
// On a desk (platform xcb with a window manager) the window manager activates windows and the robot waits
// for it; offscreen, where nobody does, the robot activates a window before acting in it, as a user's
// click into it would.

#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace qalta::test {

class UserRobot : public QObject {
    Q_OBJECT
public:
    UserRobot();

    // When the window named `objectName` shows, `action` runs once on it.
    void when(const QString& objectName, std::function<void(QWidget*)> action);
    // The next message box whose text starts with `text` is answered with the button of `role`.
    void answer(const QString& text, QMessageBox::ButtonRole role);
    // Notes whether a window of this name showed (one the user does not act in, such as a progress box).
    void watch(const QString& objectName);
    bool seen(const QString& objectName) const { return seen_.contains(objectName); }

    bool finished() const { return steps_.empty() && answers_.empty() && running_ == 0; }
    // Drops the windows and answers still expected (after a failure, so that they do not play later ones).
    void forget() {
        steps_.clear();
        answers_.clear();
    }
    // Every asked-for answer was given.
    bool answered() const { return answers_.empty(); }
    // What the message boxes that showed said, in order.
    const QStringList& messages() const { return messages_; }
    // Messages shown with the error icon.
    const QStringList& errors() const { return errors_; }

    static bool onDesk();
    // Finds a visible top-level window by its object name.
    static QWidget* window(const QString& objectName);
    // Waits until the window is the one the keyboard works in (see above); fails the test when it never is.
    static void waitActive(QWidget* window);

    // A mouse click on the named button (or check box, radio button) of the window.
    static void click(QWidget* window, const QString& button);
    // Clicks into the field, selects its text and types over it; the focus stays in the field.
    static void typeInto(QWidget* window, const QString& field, const QString& text);
    // The same, then Tab leaves the field.
    static void type(QWidget* window, const QString& field, const QString& text);
    // A key for the widget that has the focus.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A mouse click on a cell of a grid, scrolled into view first.
    static void clickCell(QAbstractItemView* grid, int row, int column = 0);

private:
    void tick();
    bool answerMessageBox(QWidget* modal);
    // A modal window nobody plays (one the test did not expect, or one its action left open) would block
    // the test for good: after a while it fails the test and is closed.
    void checkStuck(QWidget* modal);

    struct Step {
        QString objectName;
        std::function<void(QWidget*)> action;
    };
    struct Answer {
        QString text;
        QMessageBox::ButtonRole role;
    };
    std::deque<Step> steps_;
    std::deque<Answer> answers_;
    QStringList watched_;
    QStringList seen_;
    QStringList messages_;
    QStringList errors_;
    QTimer timer_;
    int running_ = 0;                  // actions started and not yet returned
    QList<QPointer<QWidget>> playing_; // their windows
    QPointer<QWidget> lastModal_;
    QElapsedTimer modalSince_;
};

} // namespace qalta::test
