#pragma once

// Shared lookup dialog over any SELECT: the dialog wraps the caller's text and builds its own search
// predicate on the field, operator and case mode the user picks.
//   const QVariant code = dlg.Open(sql, 1, 2, 1, pgStyle::pgWordSearch);   // null on cancel

#include "framework/FieldSearchLookup.h"

namespace Ui {
class TF_PesquisaGlobal2;
}

namespace qalta::framework {

class TF_PesquisaGlobal2 : public FieldSearchLookup {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    // Runs the caller's query (a failure propagates before anything shows), shows the dialog modally and
    // returns column ResultField of the accepted row, or null on cancel or with an empty list.
    // DefaultField and DefaultOperator are 1-based entries of the field and operator lists.
    QVariant Open(const QString& sql, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void B_PesquisaClick() { runSearch(); }
    void DBGrid1TitleClick(int section) { runTitleSort(section); }

protected:
    void search() override { B_PesquisaClick(); }
    void showEvent(QShowEvent* event) override;
    void retranslate() override;

private:
    std::unique_ptr<Ui::TF_PesquisaGlobal2> ui_;
};

} // namespace qalta::framework
