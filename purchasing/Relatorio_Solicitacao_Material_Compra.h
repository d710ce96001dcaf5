#pragma once

// Landscape listing of purchase request lines grouped by requester: a page per requester with the
// requester's total, and the grand total after the last group.

#include "printing/DataRowSource.h"
#include "printing/U_Relatorio_Default.h"

#include <QCoreApplication>

namespace qalta::db {
class RecordSet;
}

namespace qalta::purchasing {

class TF_Relatorio_Solicitacao_Material_Compra : public printing::TF_Relatorio_Default {
    Q_DECLARE_TR_FUNCTIONS(TF_Relatorio_Solicitacao_Material_Compra)

public:
    // Reads the rows of `Q_Solicitacao` (the filter dialog's report query), which must outlive the report.
    explicit TF_Relatorio_Solicitacao_Material_Compra(db::RecordSet& Q_Solicitacao, LogoProvider logo = {});

private:
    void montaCabecalhoColunas();
    void montaGrupo();
    void montaDetalhe();
    void montaResumo();

    printing::DataRowSource linhas_;
};

} // namespace qalta::purchasing
