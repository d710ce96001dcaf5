#pragma once

// The accounting inconsistencies the server recorded for a failed posting, one row each, with a button
// that prints them. Created by TF_Erro for one error and shown only when there are rows.
//
// The printout belongs to the printing layer: it installs the print handler at module load, and
// "&Imprime" calls it with this window (its Q_Inconsistencia, sEmpresaContabil, sPeriodoContabil).

#include "db/Query.h"
#include "db/RecordSetModel.h"
#include "framework/Single_Form.h"

#include <functional>
#include <memory>

namespace Ui {
class TF_ProcessarContabilizacaoInconsistencia;
}

namespace qalta::framework {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    using PrintHandler = std::function<void(TF_ProcessarContabilizacaoInconsistencia&)>;
    // The report behind "&Imprime"; without one the button does nothing.
    static void setPrintHandler(PrintHandler handler);

    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    void B_ImprimeClick();
    // "Total:" and the number of rows, as the grid's footer shows it.
    QString footerText() const;

    db::Query Q_Inconsistencia{QStringLiteral("Data_Base")};
    db::QueryModel* DS_Inconsistencia = nullptr;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    QToolButton* B_Imprime = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillReportLines();
    void updateFooter();

    std::unique_ptr<Ui::TF_ProcessarContabilizacaoInconsistencia> ui_;
};

} // namespace qalta::framework
