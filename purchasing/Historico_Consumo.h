#pragma once

// "Histórico de consumo": a material's receipts and issues month by month (bars) for the last 24 months and
// the current one, with the three-month average of the issues, the stock at each month's end and the
// material's minimum and maximum (lines), the same figures in a grid ("Exportar…"), and the material's
// current purchase suggestion explained in the words of the console's material grid. "Imprimir" prints
// the chart and the figures through the report machinery. Esc closes it; it remembers its size.
//
// The console opens it for its current material (the grid's context menu, F4) and the line editor for
// its line's material (F4), with the console's company and warehouse filter.

#include "framework/Single_Form.h"
#include "purchasing/ConsumoMensal.h"
#include "purchasing/SugestaoExplicada.h"
#include "ui_Historico_Consumo.h"

#include <QImage>
#include <QString>
#include <optional>

class QChart;

namespace qalta::db {
class QueryModel;
}

namespace qalta::purchasing {

class TF_Historico_Consumo : public framework::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Historico_Consumo(QWidget* parent = nullptr);

    // Reads the material's months for the filter and shows them. `sugestao`: the figures of the material's
    // row of the console's material query, whose suggestion the window explains; none, nothing to explain.
    void carrega(const FiltroConsumoMensal& filtro, const std::optional<FigurasSugestao>& sugestao);
    // Shows the window modally.
    void mostra();

    ConsumoMensal& consumo() { return consumo_; }
    QChart* grafico() const;
    // The chart drawn afresh at a fixed size, as the printout shows it.
    QImage imagemDoGrafico(double dpi) const;

    // --- handlers
    void b_exportaClick();
    void b_imprimeClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    void montaGrade();
    void retraduz();
    void mostraGrafico();
    QString textoMaterial() const;
    QString textoEmpresa() const;
    QString textoAlmoxarifado() const;
    QString textoSugestao() const;

    Ui::TF_Historico_Consumo ui;
    ConsumoMensal consumo_;
    db::QueryModel* DS_Consumo = nullptr;
    std::optional<FigurasSugestao> sugestao_;
};

} // namespace qalta::purchasing
