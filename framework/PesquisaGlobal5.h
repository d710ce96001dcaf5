#pragma once

// Shared lookup dialog like TF_PesquisaGlobal2, with an initial sort column, its own operator order, a
// hidden row-id column (ROWID, or PostgreSQL's ctid) and a search that accepts a single hit by itself.
//   const QVariant code = dlg.Open(sql, 1, 2, 3, pgStyle::pgWordSearch, "Nome");

#include "framework/FieldSearchLookup.h"

namespace Ui {
class TF_PesquisaGlobal5;
}

namespace qalta::framework {

// Whether a column is the row id the lookups hide (Oracle's ROWID or PostgreSQL's ctid).
bool isRowIdColumn(const QString& name);

class TF_PesquisaGlobal5 : public FieldSearchLookup {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    QVariant Open(const QString& sql, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);

    // Searches; exactly one hit accepts it, two or more make the first current and end the action.
    void B_LocalizaClick();
    void DBGrid1TitleClick(int section) { runTitleSort(section); }

protected:
    void search() override { B_LocalizaClick(); }
    void showEvent(QShowEvent* event) override;
    void retranslate() override;

private:
    void hideRowIdColumns();

    std::unique_ptr<Ui::TF_PesquisaGlobal5> ui_;
};

// Shared by the dialogs that accept a single hit: with exactly one row the dialog accepts it; with more
// the first row becomes current and the user's action ends (Abort).
void acceptSingleHit(db::Query& query, QDialog& dialog);

} // namespace qalta::framework
