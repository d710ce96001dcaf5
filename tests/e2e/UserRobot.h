#pragma once

// Plays the user in windows that run their own modal loop: each expected window, once it is the active
// modal window, gets its action. Message boxes nobody expected are answered "Sim"/"OK" and recorded.

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

namespace qalta::test {

class UserRobot : public QObject {
    Q_OBJECT
public:
    UserRobot();

    // When the window named `objectName` shows, `action` runs once on it.
    void when(const QString& objectName, std::function<void(QWidget*)> action);
    bool finished() const { return steps_.empty() && running_ == 0; }
    // What the message boxes that showed said, in order.
    const QStringList& messages() const { return messages_; }
    // Messages shown with the error icon.
    const QStringList& errors() const { return errors_; }

    // Finds a visible top-level window by its object name.
    static QWidget* window(const QString& objectName);
    // Makes the window the one the keyboard works in (the offscreen platform does not do it).
    static void activate(QWidget* window);
    // Types into a field and leaves it with Tab, as the user does.
    static void type(QWidget* window, const QString& field, const QString& text);
    // Types into a field and stays there.
    static void fill(QWidget* window, const QString& field, const QString& text);
    static void click(QWidget* window, const QString& button);

private:
    void tick();
    bool answerMessageBox(QWidget* modal);

    struct Step {
        QString objectName;
        std::function<void(QWidget*)> action;
    };
    std::deque<Step> steps_;
    QStringList messages_;
    QStringList errors_;
    QTimer timer_;
    int running_ = 0; // actions started and not yet returned
};

} // namespace qalta::test
