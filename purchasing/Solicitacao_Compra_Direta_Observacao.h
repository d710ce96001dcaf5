#pragma once

// Every observation recorded for the console's current material, in a grid over the console's own
// observation query (DS_Observacao_Material): moving through the list moves that query's cursor, so the
// console's memo shows the observation the list stopped on once it closes. The console hands over that
// query and its observations printout.

#include "db/RecordSetModel.h"
#include "framework/Single_Form.h"
#include "ui_Solicitacao_Compra_Direta_Observacao.h"

#include <functional>

namespace qalta::printing {
class Report;
class TF_Preview;
} // namespace qalta::printing

namespace qalta::purchasing {

class TF_Solicitacao_Compra_Direta_Observacao : public framework::TF_Single_Form {
    Q_OBJECT
public:
    TF_Solicitacao_Compra_Direta_Observacao(db::Query& observacoes, printing::Report& relatorio,
                                            QWidget* parent = nullptr);

    db::QueryModel* modelo() const { return modelo_; }

    // Shows the dialog modally.
    void mostra();
    // "&Imprimir": the console's observations printout in the preview window.
    void SpeedButton1Click();

    // Runs the preview window on the printout (Execute unless replaced, e.g. by a test).
    std::function<void(printing::TF_Preview&, printing::Report&)> mostraPreview;

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::TF_Solicitacao_Compra_Direta_Observacao ui;
    db::Query& observacoes_;
    printing::Report& relatorio_;
    db::QueryModel* modelo_ = nullptr;
};

} // namespace qalta::purchasing
