#pragma once

// Typing as a keyboard does it, for the tests that play a user.

#include <QString>
#include <QTest>
#include <QWidget>

namespace qalta::test {

// Each letter as a key press and release on `widget`, accented ones too ("ç" comes as Qt::Key_Ccedilla
// carrying the letter), where QTest::keyClicks takes only ASCII.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar letter : text) {
        const auto key = static_cast<Qt::Key>(letter.toUpper().unicode());
        for (const auto action : {QTest::Press, QTest::Release})
            QTest::sendKeyEvent(action, widget, key, QString(letter), Qt::NoModifier);
    }
}

} // namespace qalta::test
