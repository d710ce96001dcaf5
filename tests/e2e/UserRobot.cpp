#include "UserRobot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace qalta::test {

UserRobot::UserRobot() {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &UserRobot::tick);
    timer_.start();
}

void UserRobot::when(const QString& objectName, std::function<void(QWidget*)> action) {
    steps_.push_back({objectName, std::move(action)});
}

QWidget* UserRobot::window(const QString& objectName) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->objectName() == objectName) {
            return top;
        }
    }
    return nullptr;
}

void UserRobot::activate(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

void UserRobot::type(QWidget* window, const QString& field, const QString& text) {
    fill(window, field, text);
    if (auto* edit = window->findChild<QLineEdit*>(field)) {
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
}

void UserRobot::fill(QWidget* window, const QString& field, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(field);
    ASSERT_NE(edit, nullptr) << field.toStdString();
    if (!window->isActiveWindow()) {
        activate(window); // a closed dialog leaves no active window on the offscreen platform
    }
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    edit->selectAll();
    edit->setText(text);
}

void UserRobot::click(QWidget* window, const QString& button) {
    auto* b = window->findChild<QAbstractButton*>(button);
    ASSERT_NE(b, nullptr) << button.toStdString();
    ASSERT_TRUE(b->isEnabled()) << button.toStdString();
    b->click();
}

bool UserRobot::answerMessageBox(QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        return false;
    }
    messages_ << box->text();
    if (box->icon() == QMessageBox::Critical) {
        errors_ << box->text();
    }
    for (QAbstractButton* b : box->buttons()) {
        const QMessageBox::ButtonRole role = box->buttonRole(b);
        if (role == QMessageBox::YesRole || role == QMessageBox::AcceptRole) {
            b->click();
            return true;
        }
    }
    box->buttons().value(0)->click();
    return true;
}

void UserRobot::tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && answerMessageBox(modal)) {
        return;
    }
    if (steps_.empty()) {
        return;
    }
    QWidget* target = window(steps_.front().objectName);
    if (target == nullptr || (modal != nullptr && modal != target)) {
        return;
    }
    auto action = std::move(steps_.front().action);
    steps_.pop_front();
    activate(target);
    // Run from the event loop, not inside this timer's slot: a timer does not fire again while its slot
    // runs, and the action may open windows of its own that need the robot.
    ++running_;
    QTimer::singleShot(0, target, [this, action = std::move(action), target] {
        action(target);
        --running_;
    });
}

} // namespace qalta::test
