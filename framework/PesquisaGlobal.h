#pragma once

// Shared lookup dialog whose query the caller writes itself, comparing the searched column by LIKE with
// the parameter WordSearch:
//   dlg.Query.sql().clear();
//   dlg.Query.sql() << "select nome, codigo from ... where upper(nome) like :WordSearch";
//   dlg.ResultField = 2; dlg.WordSearch = true;
//   const QVariant code = dlg.Open();   // null on cancel
// The typed text reaches the query only as the bound value of WordSearch, upper-cased; the dialog runs the
// comparison as ILIKE (wordSearchIgnoringCase), so descriptions in any case are found.

#include "framework/LookupDialog.h"
#include "framework/PesquisaSql.h"

#include <QVector>

namespace Ui {
class TF_PesquisaGlobal;
}

namespace qalta::framework {

class TF_PesquisaGlobal : public LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    int ResultField = 1;
    bool WordSearch = false;

    // Shows the dialog modally; the value of column ResultField of the accepted row, or null on cancel
    // (and on OK with an empty list). The query is closed when it returns.
    QVariant Open();
    // Column `index` (1-based) of the row accepted last.
    QVariant GetResults(int index) const;

    void B_PesquisaClick();
    // Sort by a clicked title: ascending, then descending on the next click on the same title.
    void SortByTitle(const QString& fieldName);

protected:
    void search() override { B_PesquisaClick(); }
    void showEvent(QShowEvent* event) override;
    void retranslate() override;

private:
    MatchMode matchMode() const;
    void bindPattern();
    void openQuery();

    std::unique_ptr<Ui::TF_PesquisaGlobal> ui_;
    QVector<QVariant> Results;
};

} // namespace qalta::framework
