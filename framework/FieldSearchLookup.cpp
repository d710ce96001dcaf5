/*
 * Runs the search panel of a lookup dialog. The combo boxes show translated captions while each
 * item's data keeps the untranslated key, and the predicate is built from that data, so a change
 * of language alters only what is seen. A search or a title sort rewrites the SQL lines of Query
 * and then reopens it. The panel must be handed over before the other methods run; only the
 * language handling copes without it.
 */
#include "framework/FieldSearchLookup.h"

#include "framework/ColumnTitles.h"
#include "framework/SqlText.h"
#include "framework/WaitCursor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace qalta::framework {

namespace {

// The operators that are words; the signs read the same in every language.
const char* const kOperatorWords[] = {QT_TRANSLATE_NOOP("FieldSearchLookup", "Contendo"),
                                      QT_TRANSLATE_NOOP("FieldSearchLookup", "Iniciado"),
                                      QT_TRANSLATE_NOOP("FieldSearchLookup", "Finalizado")};

// A key outside the word list, such as "=", comes back unchanged.
QString operatorCaption(const QString& key) {
    for (const char* word : kOperatorWords)
        if (key == QLatin1String(word))
            return QCoreApplication::translate("FieldSearchLookup", word);
    return key;
}

} // namespace

void FieldSearchLookup::setSearchPanel(const SearchPanel& panel, const QStringList& operators) {
    panel_ = panel;
    for (const QString& key : operators)
        panel_.operators->addItem(operatorCaption(key), key);
}

// The event can arrive while panel_ still holds null pointers, before setSearchPanel, hence the
// null checks.
void FieldSearchLookup::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && panel_.operators != nullptr)
        for (int i = 0; i < panel_.operators->count(); ++i)
            panel_.operators->setItemText(i, operatorCaption(panel_.operators->itemData(i).toString()));
    if (event->type() == QEvent::LanguageChange && panel_.fields != nullptr)
        for (int i = 0; i < panel_.fields->count(); ++i)
            panel_.fields->setItemText(i, columnTitle(panel_.fields->itemData(i).toString()));
    LookupDialog::changeEvent(event);
}

CaseMode FieldSearchLookup::caseMode() const {
    if (panel_.lower->isChecked())
        return CaseMode::Lower;
    if (panel_.exact->isChecked())
        return CaseMode::Exact;
    // Upper is also the answer when no button is checked.
    return CaseMode::Upper;
}

QString FieldSearchLookup::predicateLine() const {
    return searchPredicateLine(panel_.fields->currentData().toString(),
                               panel_.operators->currentData().toString(), panel_.text->text(), caseMode());
}

void FieldSearchLookup::fillFieldList(const QStringList& names) {
    panel_.fields->clear();
    for (const QString& name : names)
        panel_.fields->addItem(columnTitle(name), name);
}

void FieldSearchLookup::selectDefaults(int defaultField, int defaultOperator) {
    auto select = [](QComboBox* box, int oneBased) {
        // With 3 items, 3 selects index 2, while 0 and 4 give -1, which clears the selection.
        box->setCurrentIndex(oneBased >= 1 && oneBased <= box->count() ? oneBased - 1 : -1);
    };
    select(panel_.fields, defaultField);
    select(panel_.operators, defaultOperator);
}

void FieldSearchLookup::removeFieldEntry(const QString& upperName) {
    // Runs from the end because a removal shifts the later items down; going forward would skip
    // one.
    for (int i = panel_.fields->count() - 1; i >= 0; --i)
        if (panel_.fields->itemData(i).toString().toUpper() == upperName)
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
    // A column without a field leaves the query open as it was.
    if (field == nullptr)
        return;
    const QString name = field->name();
    const WaitCursor wait;
    applyTitleSort(Query.sql(), name);
    Query.close();
    Query.open();
}

} // namespace qalta::framework
