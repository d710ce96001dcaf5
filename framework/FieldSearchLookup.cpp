#include "framework/FieldSearchLookup.h"

#include "framework/SqlText.h"
#include "framework/WaitCursor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace qalta::framework {

void FieldSearchLookup::setSearchPanel(const SearchPanel& panel, const QStringList& operators) {
    panel_ = panel;
    panel_.operators->addItems(operators);
}

CaseMode FieldSearchLookup::caseMode() const {
    if (panel_.lower->isChecked())
        return CaseMode::Lower;
    if (panel_.exact->isChecked())
        return CaseMode::Exact;
    return CaseMode::Upper;
}

QString FieldSearchLookup::predicateLine() const {
    return searchPredicateLine(panel_.fields->currentText(), panel_.operators->currentText(),
                               panel_.text->text(), caseMode());
}

void FieldSearchLookup::fillFieldList(const QStringList& names) {
    panel_.fields->clear();
    panel_.fields->addItems(names);
}

void FieldSearchLookup::selectDefaults(int defaultField, int defaultOperator) {
    auto select = [](QComboBox* box, int oneBased) {
        box->setCurrentIndex(oneBased >= 1 && oneBased <= box->count() ? oneBased - 1 : -1);
    };
    select(panel_.fields, defaultField);
    select(panel_.operators, defaultOperator);
}

void FieldSearchLookup::removeFieldEntry(const QString& upperName) {
    for (int i = panel_.fields->count() - 1; i >= 0; --i)
        if (panel_.fields->itemText(i).toUpper() == upperName)
            panel_.fields->removeItem(i);
}

void FieldSearchLookup::runSearch() {
    const WaitCursor wait;
    applySearch(Query.sql(), predicateLine());
    // Sent to the server again even when the text is the same as before: rows change in between.
    Query.close();
    Query.open();
}

void FieldSearchLookup::runTitleSort(int section) {
    const db::Field* field = model_->fieldOfColumn(section);
    if (field == nullptr)
        return;
    const QString name = field->name();
    const WaitCursor wait;
    applyTitleSort(Query.sql(), name);
    Query.close();
    Query.open();
}

} // namespace qalta::framework
