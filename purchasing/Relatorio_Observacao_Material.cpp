/*
 * Lays out the material observations in the constructor, as a page header, a fixed-height detail
 * line and a page footer, all fed by the record set behind ppBDEPipeline1. The material's code and
 * name sit in the page header, not in the detail, so they are not repeated on every observation.
 * The logo is the one part left open: its image element starts empty and is filled by a hook that
 * runs before printing and finds the element by name.
 */
#include "purchasing/Relatorio_Observacao_Material.h"

#include "core/Qalta.h"

namespace qalta::purchasing {

using printing::Align;
using printing::FontSpec;

namespace {

const FontSpec kArial8{QStringLiteral("Arial"), 8, false, false};
const double kLargura = 197.4;

} // namespace

RelatorioObservacaoMaterial::RelatorioObservacaoMaterial(db::RecordSet& observacoes, Logotipo logotipo)
    : ppBDEPipeline1(observacoes), logotipo_(std::move(logotipo)) {
    // An empty source is replaced here, so later code can call logotipo_ without testing it. The
    // lambda also puts off reading the company logo until a printout asks for it.
    if (!logotipo_) {
        logotipo_ = [] { return CompanyLogo(); };
    }
    documentName = QStringLiteral("Report");
    title = tr("Observação de Material");
    margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    setSource(&ppBDEPipeline1);
    montaCabecalho();
    montaDetalhe();
    montaRodape();
    // The hook captures `this`, so it stays bound to this very object and to its header, tag and
    // logo source.
    beforePrint.emplace_back([this](Report&) { ppReport1BeforePrint(); });
}

void RelatorioObservacaoMaterial::montaCabecalho() {
    using namespace printing;
    pageHeader.name = QStringLiteral("ppHeaderBand1");
    pageHeader.height = 33.9;
    // Created without a picture. ppImage1() finds it by this name, so the two strings must change
    // together.
    pageHeader.add(image(QRectF(0.0, 0.3, 52.9, 15.9), {}, ImageMode::Stretch))
        .named(QStringLiteral("ppImage1"));
    pageHeader
        .add(label(QRectF(111.9, 5.8, 81.0, 8.5), tr("Observação de Material"),
                   FontSpec{QStringLiteral("Arial"), 20, true, false}))
        .named(QStringLiteral("ppLabel4"))
        .sized(); // a translated title may be a little longer: it grows towards the margin

    pageHeader.add(label(QRectF(0.5, 18.0, 8.7, 3.8), tr("Código"), kArial8))
        .named(QStringLiteral("ppLabel2"))
        .sized();
    pageHeader.add(label(QRectF(11.4, 18.0, 9.5, 3.8), tr("Detalhe"), kArial8))
        .named(QStringLiteral("ppLabel3"))
        .sized();
    pageHeader.add(hline(0.0, 22.5, kLargura)).named(QStringLiteral("ppLine2"));
    pageHeader
        .add(field(QRectF(0.0, 23.5, 9.3, 3.8), QStringLiteral("CODIGO_MATERIAL"), kArial8, Align::Right))
        .named(QStringLiteral("ppDBText1"));
    pageHeader.add(field(QRectF(11.4, 23.5, 83.6, 3.8), QStringLiteral("NOME"), kArial8))
        .named(QStringLiteral("ppDBText2"));
    pageHeader.add(label(QRectF(11.4, 29.1, 15.9, 3.8), tr("Observação"), kArial8))
        .named(QStringLiteral("ppLabel1"))
        .sized();
    pageHeader.add(hline(0.0, 33.6, kLargura)).named(QStringLiteral("ppLine1"));
}

void RelatorioObservacaoMaterial::montaDetalhe() {
    detail.name = QStringLiteral("ppDetailBand1");
    // The text box runs from 0.5 to 5.0, which leaves 0.6 before the next observation.
    detail.height = 5.6;
    // Fixed height: a longer observation prints only what fits in its box.
    detail.add(printing::field(QRectF(11.4, 0.5, 181.5, 4.5), QStringLiteral("OBSERVACAO"), kArial8))
        .named(QStringLiteral("ppDBMemo1"))
        .wrapping(false);
}

void RelatorioObservacaoMaterial::montaRodape() {
    using namespace printing;
    pageFooter.name = QStringLiteral("ppFooterBand1");
    pageFooter.height = 5.0;
    pageFooter.add(hline(0.0, 0.0, 197.1)).named(QStringLiteral("ppLine3"));
    // A plain literal, not passed through tr(), so this line reads the same in every language.
    pageFooter
        .add(label(QRectF(0.8, 0.8, 39.2, 3.8), QStringLiteral("QALTA - Sistemas Coporativos"), kArial8))
        .named(QStringLiteral("ppLabel5"));
    pageFooter.add(systemValue(QRectF(149.0, 0.8, 26.2, 3.8), SystemValue::DateTime, kArial8))
        .named(QStringLiteral("ppSystemVariable2"));
    pageFooter.add(systemValue(QRectF(179.9, 0.8, 10.8, 3.8), SystemValue::PageOfCount, kArial8))
        .named(QStringLiteral("ppSystemVariable1"))
        .sized();
}

// The tag goes along with the image so that a repeated printout can tell the logo is already in
// place and does not ask logotipo_ again.
void RelatorioObservacaoMaterial::ppReport1BeforePrint() {
    printing::loadPictureOnce(ppImage1(), ppImage1Tag, logotipo_);
}

} // namespace qalta::purchasing
