#pragma once

// The printout of the accounting inconsistency list: the window's rows under a header with the current
// company and period, each description printed whole and word-wrapped. The framework window calls it
// on "&Imprime" through its print hook, which installInconsistenciaPrinting sets at module load.

#include "printing/DataRowSource.h"
#include "printing/Report.h"

#include <QCoreApplication>

namespace qalta::framework {
class TF_ProcessarContabilizacaoInconsistencia;
}

namespace qalta::printing {

class TRelatorioInconsistencia : public Report {
    Q_DECLARE_TR_FUNCTIONS(TRelatorioInconsistencia)

public:
    explicit TRelatorioInconsistencia(framework::TF_ProcessarContabilizacaoInconsistencia& window);

    // Puts the window's company and period lines into the header labels.
    void RelatorioBeforePrint();

private:
    void buildHeader();
    void buildDetail();
    void buildFooter();

    framework::TF_ProcessarContabilizacaoInconsistencia& window_;
    DataRowSource Q_Relatorio;
};

// "&Imprime" of the inconsistency list: the report straight to the printer.
void B_ImprimeClick(framework::TF_ProcessarContabilizacaoInconsistencia& window);

// Makes the inconsistency list print through this layer; called once when the module loads.
void installInconsistenciaPrinting();

} // namespace qalta::printing
