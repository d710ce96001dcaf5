#pragma once

// The material observations printout: a header with the logo, the title and the material (code and name
// of the page's first observation), then one fixed-height line per observation. It lives as long as its
// console, so the logo is read at the first printout and reused afterwards.

#include "printing/DataRowSource.h"
#include "printing/Report.h"

#include <QCoreApplication>
#include <QImage>
#include <functional>
#include <optional>

namespace qalta::db {
class RecordSet;
}

namespace qalta::purchasing {

class RelatorioObservacaoMaterial : public printing::Report {
    Q_DECLARE_TR_FUNCTIONS(RelatorioObservacaoMaterial)

public:
    using Logotipo = std::function<std::optional<QImage>()>;

    // `observacoes` supplies CODIGO_MATERIAL, NOME and OBSERVACAO; the logo is the session company's
    // unless another source is given.
    explicit RelatorioObservacaoMaterial(db::RecordSet& observacoes, Logotipo logotipo = {});

    printing::Element* ppImage1() { return pageHeader.find(QStringLiteral("ppImage1")); }
    // Set once the logo was loaded into this report.
    int ppImage1Tag = 0;

    void ppReport1BeforePrint();

private:
    void montaCabecalho();
    void montaDetalhe();
    void montaRodape();

    printing::DataRowSource ppBDEPipeline1;
    Logotipo logotipo_;
};

} // namespace qalta::purchasing
