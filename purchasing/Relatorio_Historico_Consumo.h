#pragma once

// The consumption history printed: on the module's page frame, the material and the figures' company and
// warehouse, the chart as the window draws it, the months' figures one line each, and the current
// suggestion with how it was made.

#include "printing/DataRowSource.h"
#include "printing/U_Relatorio_Default.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QStringList>

namespace qalta::db {
class RecordSet;
}

namespace qalta::purchasing {

struct TextosHistorico {
    QString material; // code and name
    QString filtro;   // the company and the warehouse of the figures
    QString sugestao; // the current suggestion and how it was made, one line each
};

class RelatorioHistoricoConsumo : public printing::TF_Relatorio_Default {
    Q_DECLARE_TR_FUNCTIONS(RelatorioHistoricoConsumo)

public:
    // `meses` supplies MES, ENTRADAS, SAIDAS, MEDIA_TRIMESTRE and ESTOQUE_FINAL (ConsumoMensal's rows);
    // `grafico` is drawn at the page's width, kept in proportion.
    RelatorioHistoricoConsumo(db::RecordSet& meses, const QImage& grafico, const TextosHistorico& textos,
                              LogoProvider logo = {});

    // The chart's size on the page, in millimetres.
    static QSizeF tamanhoGrafico();

private:
    void montaCabecalho(const QImage& grafico, const TextosHistorico& textos);
    void montaDetalhe();
    void montaResumo(const TextosHistorico& textos);

    printing::DataRowSource fonte_;
};

} // namespace qalta::purchasing
