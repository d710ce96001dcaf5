#pragma once

// Read-only widgets (labels, memos) that show fields of a record set's current row, bound through
// Qt's QDataWidgetMapper: its delegate writes each field's display text (its mask applied) into the
// widget, and the widgets follow the set as it opens, closes and moves. Without a current row they
// are empty.

#include <QObject>
#include <QPointer>
#include <QStringList>

class QDataWidgetMapper;
class QWidget;

namespace qalta::db {
class RecordSet;
class RecordSetModel;
} // namespace qalta::db

namespace qalta::framework {

class CurrentRowDisplay : public QObject {
    Q_OBJECT
public:
    CurrentRowDisplay(db::RecordSet* set, QObject* parent);

    // Shows the field in the widget's text (a label) or plain text (a memo).
    void show(QWidget* widget, const QString& field);
    // Shows the texts again (another language formats numbers otherwise).
    void refresh() { follow(); }

private:
    void follow();

    QPointer<db::RecordSet> set_;
    db::RecordSetModel* model_;
    QDataWidgetMapper* mapper_;
    QStringList fields_;
    QList<QWidget*> widgets_;
};

} // namespace qalta::framework
