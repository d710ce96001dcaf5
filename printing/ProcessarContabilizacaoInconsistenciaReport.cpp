/*
 * Lays out the accounting inconsistency printout and connects it to the window that owns the rows.
 * The constructor sets the margins first, then builds the header, detail and footer bands, whose
 * widths derive from those margins. Creating a ReportDocument over the report runs the beforePrint
 * hook, which replaces the placeholder company and period labels, and the document then goes to
 * the current print handler. The report keeps a reference to the window, so the window must
 * outlive it.
 */
#include "printing/ProcessarContabilizacaoInconsistenciaReport.h"

#include "framework/ProcessarContabilizacaoInconsistencia.h"
#include "printing/PrintHandler.h"
#include "printing/ReportDocument.h"

namespace qalta::printing {

namespace {

const FontSpec arial8{QStringLiteral("Arial"), 8, false, false};
const FontSpec arial9{QStringLiteral("Arial"), 9, false, false};
const FontSpec italic9{QStringLiteral("Arial"), 9, false, true};
const FontSpec title14{QStringLiteral("Arial"), 14, true, false};

} // namespace

TRelatorioInconsistencia::TRelatorioInconsistencia(
    framework::TF_ProcessarContabilizacaoInconsistencia& window)
    : window_(window), Q_Relatorio(window.Q_Inconsistencia) {
    documentName = tr("Relação Inconsistências Contabilização");
    // Left, top, right and bottom in millimetres; printableWidth() becomes 210 - 6.35 - 6.35 =
    // 197.3, so this must precede the build calls.
    margins = QMarginsF(6.35, 6.35, 6.35, 19.05);
    setSource(&Q_Relatorio);
    buildHeader();
    buildDetail();
    buildFooter();
    // The hook captures this, so the object must stay where it was built; Report forbids copying,
    // which also keeps the pointer given to setSource valid.
    beforePrint.emplace_back([this](Report&) { RelatorioBeforePrint(); });
}

void TRelatorioInconsistencia::buildHeader() {
    const double w = printableWidth();
    pageHeader.name = QStringLiteral("ppHeaderBand1");
    pageHeader.height = 27.0;
    pageHeader.add(label(QRectF(w / 2, 1.0, w / 2, 6.5), tr("Relação Inconsistências Contabilização"),
                         title14, Align::Right));
    pageHeader.add(hline(0, 8.5, w));
    pageHeader.add(label(QRectF(0, 10.0, 16, 4), tr("Empresa:"), italic9));
    // The dash stands until RelatorioBeforePrint finds the element by its name and overwrites the
    // text.
    pageHeader.add(label(QRectF(17, 10.0, w - 17, 4), QStringLiteral("-"), italic9))
        .named(QStringLiteral("pplbEmpresa"));
    pageHeader.add(label(QRectF(0, 14.5, 16, 4), tr("Período:"), italic9));
    pageHeader.add(label(QRectF(17, 14.5, w - 17, 4), QStringLiteral("-"), italic9))
        .named(QStringLiteral("pplbPeriodo"));
    pageHeader.add(hline(0, 20.0, w));
    pageHeader.add(label(QRectF(0, 21.5, 14, 4), tr("Empresa"), arial8, Align::Right));
    pageHeader.add(label(QRectF(17, 21.5, 18, 4), tr("Data"), arial8));
    pageHeader.add(label(QRectF(36, 21.5, 16, 4), tr("Chave"), arial8, Align::Right));
    pageHeader.add(label(QRectF(55, 21.5, 30, 4), tr("Espécie"), arial8));
    pageHeader.add(label(QRectF(86, 21.5, 30, 4), tr("Documento"), arial8));
    pageHeader.add(label(QRectF(118, 21.5, w - 118, 4), tr("Descrição"), arial8));
    pageHeader.add(hline(0, 26.0, w));
}

void TRelatorioInconsistencia::buildDetail() {
    detail.name = QStringLiteral("ppDetailBand1");
    detail.height = 4.5;
    // The left offsets repeat those of the captions in buildHeader, so moving a column means
    // changing both places.
    detail.add(field(QRectF(0, 0.3, 14, 4), QStringLiteral("CODIGO_EMPRESA"), arial8, Align::Right));
    detail.add(field(QRectF(17, 0.3, 18, 4), QStringLiteral("DATA"), arial8));
    detail.add(field(QRectF(36, 0.3, 16, 4), QStringLiteral("CHAVE"), arial8, Align::Right));
    detail.add(field(QRectF(55, 0.3, 30, 4), QStringLiteral("ESPECIE"), arial8));
    detail.add(field(QRectF(86, 0.3, 31, 4), QStringLiteral("DOCUMENTO"), arial8));
    // The full text, not the 250-character column the grid shows.
    detail.add(field(QRectF(118, 0.3, printableWidth() - 118, 4), QStringLiteral("DESCRICAO_ERRO"), arial8))
        .wrapping(true);
}

void TRelatorioInconsistencia::buildFooter() {
    const double w = printableWidth();
    pageFooter.name = QStringLiteral("ppFooterBand1");
    // With the 19.05 mm bottom margin the footer starts at 297 - 19.05 - 6 = 271.95 mm, which is
    // also where the rows must end.
    pageFooter.height = 6.0;
    pageFooter.add(hline(0, 0, w));
    pageFooter.add(
        label(QRectF(0, 1.0, 80, 4), QStringLiteral("Qalta - Sistemas Corporativos - RB"), arial9));
    pageFooter.add(label(QRectF(w - 75, 1.0, 15, 4), tr("Emissão:"), arial9));
    pageFooter.add(systemValue(QRectF(w - 60, 1.0, 22, 4), SystemValue::Date, arial9));
    pageFooter.add(label(QRectF(w - 30, 1.0, 10, 4), tr("Pag.:"), arial9));
    pageFooter.add(systemValue(QRectF(w - 15, 1.0, 15, 4), SystemValue::PageNumber, arial9, Align::Right));
}

void TRelatorioInconsistencia::RelatorioBeforePrint() {
    // findElement returns null for an unknown name and the result is used directly, so both names
    // must match the ones given in buildHeader.
    findElement(QStringLiteral("pplbEmpresa"))->text = window_.sEmpresaContabil;
    findElement(QStringLiteral("pplbPeriodo"))->text = window_.sPeriodoContabil;
}

void B_ImprimeClick(framework::TF_ProcessarContabilizacaoInconsistencia& window) {
    // Declared before the document, which holds a reference to it, so that it is destroyed after
    // the document.
    TRelatorioInconsistencia Relatorio(window);
    ReportDocument document(Relatorio);
    printHandler()(document, &window);
}

void installInconsistenciaPrinting() {
    framework::TF_ProcessarContabilizacaoInconsistencia::setPrintHandler(
        [](framework::TF_ProcessarContabilizacaoInconsistencia& window) { B_ImprimeClick(window); });
}

} // namespace qalta::printing
