#pragma once

#include <QDate>
#include <QLineEdit>

namespace qalta::purchasing {

// A date field typed as "dd/mm/yyyy" that may also stand empty (no date). Reading a half-typed or
// impossible date raises a conversion error, as reading any other typed value does.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // True when no digit has been typed.
    bool isEmpty() const;
    // The typed date; a null QDate when empty. Throws std::invalid_argument for text that is no date.
    QDate date() const;
    // A null date empties the field.
    void setDate(const QDate& date);
};

} // namespace qalta::purchasing
