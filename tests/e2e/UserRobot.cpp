#include "UserRobot.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qalta::test {

namespace {

// How long the window manager may take to activate a window.
constexpr int kActivationMs = 15000;
// How long the user waits for the window manager before clicking the window to activate it.
constexpr int kClickAfterMs = 2000;
// How long a modal window may stay open with nobody acting in it.
constexpr int kStuckMs = 20000;

// Offscreen nobody activates windows: the robot does, standing in for the user's click into the window.
void activateOffscreen(QWidget* window) {
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }
}

} // namespace

UserRobot::UserRobot() {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &UserRobot::tick);
    timer_.start();
}

void UserRobot::when(const QString& objectName, std::function<void(QWidget*)> action) {
    steps_.push_back({objectName, std::move(action)});
}

void UserRobot::answer(const QString& text, QMessageBox::ButtonRole role) {
    answers_.push_back({text, role});
}

void UserRobot::watch(const QString& objectName) {
    watched_ << objectName;
}

bool UserRobot::onDesk() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QWidget* UserRobot::window(const QString& objectName) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->objectName() == objectName) {
            return top;
        }
    }
    return nullptr;
}

void UserRobot::waitActive(QWidget* window) {
    if (!onDesk()) {
        activateOffscreen(window);
    }
    // On a loaded machine the window manager now and then leaves the focus nowhere after a window
    // closes; the user then clicks the window they want, which asks the window manager to activate it.
    const auto active = [window] { return window->isActiveWindow(); };
    for (int waited = 0; !active() && waited < kActivationMs; waited += kClickAfterMs) {
        if (!QTest::qWaitFor(active, kClickAfterMs) && onDesk()) {
            window->activateWindow();
        }
    }
    ASSERT_TRUE(active()) << window->objectName().toStdString() << " never became the active window";
}

void UserRobot::click(QWidget* window, const QString& button) {
    auto* b = window->findChild<QAbstractButton*>(button);
    ASSERT_NE(b, nullptr) << button.toStdString();
    waitActive(window);
    ASSERT_TRUE(b->isVisible()) << button.toStdString() << " is not visible";
    ASSERT_TRUE(b->isEnabled()) << button.toStdString() << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
}

void UserRobot::typeInto(QWidget* window, const QString& field, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(field);
    ASSERT_NE(edit, nullptr) << field.toStdString();
    waitActive(window);
    ASSERT_TRUE(edit->isEnabled()) << field.toStdString() << " is disabled";
    QTest::mouseClick(edit, Qt::LeftButton);
    // A refused exit of the field left keeps the focus there: the user cannot type into this one.
    ASSERT_EQ(QApplication::focusWidget(), edit)
        << "clicked into " << field.toStdString() << ", the focus is in "
        << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName().toStdString()
                                                   : std::string("no widget"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

void UserRobot::type(QWidget* window, const QString& field, const QString& text) {
    typeInto(window, field, text);
    if (!::testing::Test::HasFatalFailure()) {
        press(Qt::Key_Tab);
    }
}

void UserRobot::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus for key " << key;
    QTest::keyClick(focus, key, modifiers);
}

void UserRobot::clickCell(QAbstractItemView* grid, int row, int column) {
    ASSERT_NE(grid, nullptr);
    const QModelIndex index = grid->model()->index(row, column);
    ASSERT_TRUE(index.isValid()) << "row " << row << " column " << column;
    waitActive(grid->window());
    grid->scrollTo(index); // the user scrolls the row into view
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
}

bool UserRobot::answerMessageBox(QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        return false;
    }
    if (onDesk() && !box->isActiveWindow()) {
        return true; // the window manager activates it on one of the next turns
    }
    activateOffscreen(box);
    QMessageBox::ButtonRole wanted = QMessageBox::YesRole;
    if (!answers_.empty() && box->text().startsWith(answers_.front().text)) {
        wanted = answers_.front().role;
        answers_.pop_front();
    }
    messages_ << box->text();
    if (box->icon() == QMessageBox::Critical) {
        errors_ << box->text();
    }
    QAbstractButton* button = box->buttons().value(0);
    for (QAbstractButton* b : box->buttons()) {
        const QMessageBox::ButtonRole role = box->buttonRole(b);
        if (role == wanted || (wanted == QMessageBox::YesRole && role == QMessageBox::AcceptRole)) {
            button = b;
            break;
        }
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

void UserRobot::checkStuck(QWidget* modal) {
    if (modal == nullptr || modal != lastModal_) {
        lastModal_ = modal;
        modalSince_.start();
        return;
    }
    const bool expected = !steps_.empty() && steps_.front().objectName == modal->objectName();
    if (expected || playing_.contains(modal) || modalSince_.elapsed() < kStuckMs) {
        return;
    }
    ADD_FAILURE() << "the window " << modal->objectName().toStdString() << " ("
                  << modal->windowTitle().toStdString() << ") stayed open with nobody acting in it";
    modalSince_.start();
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->done(QDialog::Rejected);
    } else {
        modal->close();
    }
}

void UserRobot::tick() {
    for (const QString& name : std::as_const(watched_)) {
        if (!seen_.contains(name) && window(name) != nullptr) {
            seen_ << name;
        }
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && answerMessageBox(modal)) {
        return;
    }
    checkStuck(modal);
    if (steps_.empty()) {
        return;
    }
    QWidget* target = window(steps_.front().objectName);
    if (target == nullptr || (modal != nullptr && modal != target)) {
        return;
    }
    if (onDesk() && !target->isActiveWindow()) {
        return; // the window manager activates it on one of the next turns
    }
    activateOffscreen(target);
    auto action = std::move(steps_.front().action);
    steps_.pop_front();
    // Run from the event loop, not inside this timer's slot: a timer does not fire again while its slot
    // runs, and the action may open windows of its own that need the robot.
    ++running_;
    playing_ << target;
    QTimer::singleShot(0, target, [this, action = std::move(action), target] {
        action(target);
        playing_.removeOne(target);
        --running_;
    });
}

} // namespace qalta::test
