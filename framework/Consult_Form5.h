#pragma once

// Family 5 consultation window: the close button plus B_Localiza (takes the focus off every control),
// b_detalhe, b_imprime and the hidden b_grafico (no action here: descendants bind them), and
// CliqueTitulo, the sort by a clicked grid title (see framework/FormBase.h for how to derive).

#include "framework/Single_Form.h"

#include <memory>

class QPrintDialog;
class QPrinter;

namespace qalta::db {
class Query;
}

namespace qalta::framework {

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    void B_LocalizaClick();

    // Re-runs the query sorted ascending by the clicked column's field: the marker convention of
    // framework/SqlText.h, the parameter values kept, the wait cursor while it runs. A failure is not
    // caught here; it reaches the guard of the click that called it.
    void CliqueTitulo(db::Query& query, const QString& fieldName);

    // The standard print dialog, created when first asked for.
    QPrintDialog* PrintDialog1();

    QWidget* ToolButton1 = nullptr;
    QToolButton* B_Localiza = nullptr;
    QToolButton* b_detalhe = nullptr;
    QToolButton* b_imprime = nullptr;
    QToolButton* b_grafico = nullptr;

private:
    std::unique_ptr<QPrinter> printer_;
    QPrintDialog* printDialog_ = nullptr;
};

} // namespace qalta::framework
