#pragma once

// The purchase requests of one material that are still pending, with the sum of their quantities. The
// line editor opens it to explain the pending quantity it shows.

#include "db/Query.h"
#include "db/RecordSetModel.h"
#include "framework/Consult_Form5.h"
#include "ui_SolicitacoesPendentes.h"

#include <QDate>

namespace qalta::purchasing {

class TF_SolicitacoesPendentes : public framework::TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_SolicitacoesPendentes(QWidget* parent = nullptr);
    ~TF_SolicitacoesPendentes() override;

    // Lists the pending requests of the material; a company or warehouse of 0 stands for all of them.
    // The request being edited (year, number) is left out when requests are not written off.
    void atualiza_Grid(double p_codigo_material, double p_codigo_empresa, double p_codigo_almoxarifado,
                       const QDateTime& p_data_base, double p_ano_solicitacao, double p_numero_solicitacao);

    // The footer's sum of the quantities, as shown.
    QString rodapeQuantidade() const;

    void Q_SolicitacoesPendentesAfterOpen();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void atualizaRodape();
    void posicionaRodape();

    Ui::TF_SolicitacoesPendentes ui;
    db::Query Q_SolicitacoesPendentes;
    db::QueryModel* DS_SolicitacoesPendentes = nullptr;
};

} // namespace qalta::purchasing
