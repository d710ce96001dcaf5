#pragma once

// Request summary: one page per purchase request line of the history view, with the request, the
// material and its taxes, the consumption of the three months ending with the request's month, and the
// stock figures the console computed for that request.

#include "db/Query.h"
#include "printing/DataRowSource.h"
#include "printing/U_Relatorio_Default.h"

#include <QCoreApplication>
#include <functional>

namespace qalta::purchasing {

class TF_Relatorio_Solicitacao_Compra : public printing::TF_Relatorio_Default {
    Q_DECLARE_TR_FUNCTIONS(TF_Relatorio_Solicitacao_Compra)

public:
    // The figures printed beside the consumption ("MEDIA_CONSUMO", "ESTOQUE_MINIMO", "ESTOQUE_ATUAL",
    // "SUGESTAO_COMPRA") for the page's row; the console answers them from its working set and material
    // list. Unset: the figures stay empty.
    using Indicador = std::function<QString(const printing::RowSource& row, const QString& figure)>;

    explicit TF_Relatorio_Solicitacao_Compra(LogoProvider logo = {});

    db::Query Q_Relatorio;
    Indicador indicador;

    // The statement's text as designed (without the filter line of a printout).
    static QStringList textoBase();
    // "Outubro/2026: 96,00" for each of the three months of the row, oldest first.
    static QString consumoTrimestre(const printing::RowSource& row);

private:
    void montaDetalhe();

    printing::DataRowSource pipeline_;
};

} // namespace qalta::purchasing
