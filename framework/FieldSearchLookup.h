#pragma once

// The search panel of the lookup dialogs that wrap the caller's SELECT and build their own predicate:
// a field list, an operator list, the search box and the three case modes.

#include "framework/LookupDialog.h"
#include "framework/PesquisaSql.h"

class QComboBox;
class QRadioButton;

namespace qalta::framework {

class FieldSearchLookup : public LookupDialog {
    Q_OBJECT
public:
    // The style of the last Open (word search or list only), remembered until the next one.
    pgStyle style() const { return style_; }

protected:
    using LookupDialog::LookupDialog;

    struct SearchPanel {
        QComboBox* fields;
        QComboBox* operators;
        QLineEdit* text;
        QRadioButton* upper;
        QRadioButton* lower;
        QRadioButton* exact;
    };
    void setSearchPanel(const SearchPanel& panel, const QStringList& operators);

    // Operators show in the user's language; their Portuguese words stay the items' data.
    void changeEvent(QEvent* event) override;

    CaseMode caseMode() const;
    // The predicate line for what the panel holds now.
    QString predicateLine() const;
    // Fills the field list and selects the 1-based default field and operator (none when out of range).
    void fillFieldList(const QStringList& names);
    void selectDefaults(int defaultField, int defaultOperator);
    void removeFieldEntry(const QString& upperName);

    // Search and title sort on the query's lines (marker convention), then the query closed and opened
    // again, so that each of them reads the rows as they are now.
    void runSearch();
    void runTitleSort(int section);

    SearchPanel panel_{};
    pgStyle style_ = pgStyle::pgWordSearch;
};

} // namespace qalta::framework
