/*
 * Converts between the masked text of a line edit and a QDate. Reading has three outcomes: a null
 * date when no digit is typed, the parsed date, or an exception that quotes what was typed.
 */
#include "purchasing/DateEdit.h"

#include <QCoreApplication>
#include <stdexcept>

namespace qalta::purchasing {

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");

QString digitsAndSlashes(const QString& text) {
    QString kept;
    for (QChar c : text) {
        if (c.isDigit() || c == u'/') {
            kept += c;
        }
    }
    return kept;
}
} // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999; "));
    setMaximumWidth(90);
}

bool DateEdit::isEmpty() const {
    // The mask's slashes stay in text() when nothing is typed, so only a digit counts as content.
    for (QChar c : text()) {
        if (c.isDigit()) {
            return false;
        }
    }
    return true;
}

QDate DateEdit::date() const {
    if (isEmpty()) {
        return {};
    }
    const QString typed = digitsAndSlashes(text());
    const QDate parsed = QDate::fromString(typed, kFormat);
    if (!parsed.isValid()) {
        throw std::invalid_argument(
            QCoreApplication::translate("DateEdit", "'%1' não é uma data válida").arg(typed).toStdString());
    }
    return parsed;
}

void DateEdit::setDate(const QDate& date) {
    if (date.isValid()) {
        setText(date.toString(kFormat));
    } else {
        // An invalid date counts as no date.
        clear();
    }
}

} // namespace qalta::purchasing
