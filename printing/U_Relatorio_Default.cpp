/*
 * Builds the frame shared by banded reports and offers ways to output it. The constructor lays out
 * header and footer as named elements, and later calls find them again by those names to set the
 * title, turn the page or fill in the logo. Layout changes therefore come before output, when the
 * before-print hook loads the logo. Preview hands the report itself to a window, while the
 * printing and PDF methods each wrap it in a ReportDocument of their own.
 */
#include "printing/U_Relatorio_Default.h"

#include "core/Qalta.h"
#include "printing/PrintHandler.h"
#include "printing/ReportDocument.h"
#include "printing/ReportOutput.h"
#include "printing/U_Preview.h"

namespace qalta::printing {

namespace {

const FontSpec footerFont{QStringLiteral("Arial"), 10, false, false};
const FontSpec titleFont{QStringLiteral("Tahoma"), 14, false, false};
// Room the footer keeps between a label and its value (about a space of its font), and between the issue
// date and the page.
constexpr double footerSpace = 1.2;
constexpr double footerPairGap = 3.0;

} // namespace

TF_Relatorio_Default::TF_Relatorio_Default(LogoProvider logo) : logo_(std::move(logo)) {
    // Calling an empty std::function throws, so a missing provider is replaced here, before the
    // hook can reach it.
    if (!logo_) {
        logo_ = [] { return CompanyLogo(); };
    }
    documentName = tr("Título do Relatório");
    buildHeader();
    buildFooter();
    // The lambda holds this, so the hook is tied to this very object.
    beforePrint.emplace_back([this](Report& report) { F_Relatorio_DefaultBeforePrint(report); });
}

void TF_Relatorio_Default::buildHeader() {
    pageHeader.name = QStringLiteral("QRBand2");
    pageHeader.height = 14.8;
    pageHeader.add(image(QRectF(0.5, 0.5, 38.6, 12.4))).named(QStringLiteral("QRImage1"));
    // Right-aligned over the whole band, so a long title wraps and pushes the line down.
    pageHeader
        .add(label(QRectF(0, 5.3, printableWidth(), 6.3), tr("Título do Relatório"), titleFont, Align::Right))
        .named(QStringLiteral("QRLabel1"))
        .wrapping(true);
    pageHeader.add(hline(0, 13.0, printableWidth())).named(QStringLiteral("QRShape1"));
}

void TF_Relatorio_Default::buildFooter() {
    pageFooter.name = QStringLiteral("QRBand4");
    pageFooter.height = 9.0;
    const double w = printableWidth();
    pageFooter.add(hline(0, 0, w)).named(QStringLiteral("QRShape2"));
    pageFooter
        .add(label(QRectF(0.5, 1.1, 48.9, 4.2), QStringLiteral("QALTA - Sistemas Corporativos"), footerFont))
        .named(QStringLiteral("QRLabel4"))
        .sized();
    // The issue date and the page keep their places unless a longer text would run into the piece on its
    // right: then they move left, the page number staying at the right edge.
    pageFooter.add(label(QRectF(112.4, 1.1, 14.8, 4.2), tr("Emissão:"), footerFont))
        .named(QStringLiteral("QRLabel5"))
        .sized()
        .before(QStringLiteral("QRSysData1"), footerSpace);
    pageFooter.add(systemValue(QRectF(128.1, 1.1, 31.8, 4.2), SystemValue::DateTime, footerFont))
        .named(QStringLiteral("QRSysData1"))
        .sized()
        .before(QStringLiteral("QRLabel6"), footerPairGap);
    pageFooter.add(label(QRectF(167.2, 1.1, 11.9, 4.2), tr("Página:"), footerFont))
        .named(QStringLiteral("QRLabel6"))
        .sized()
        .before(QStringLiteral("QRSysData2"), footerSpace);
    pageFooter
        .add(systemValue(QRectF(w - 7.9, 1.1, 7.9, 4.2), SystemValue::PageNumber, footerFont, Align::Right))
        .named(QStringLiteral("QRSysData2"));
}

// The title lives in three places: the label drawn on the page, the document name and the report's
// own title. Setting just one would let them drift apart.
void TF_Relatorio_Default::setTitle(const QString& title) {
    QRLabel1()->text = title;
    documentName = title;
    this->title = title;
}

void TF_Relatorio_Default::setLandscape() {
    // The orientation comes before printableWidth(), because the positions below need the wide
    // page: 277 mm on A4 with 10 mm margins leaves the page number 277 - 270.9 = 6.1 mm, while the
    // portrait 190 mm would give a negative width.
    orientation = QPageLayout::Landscape;
    const double w = printableWidth();
    pageHeader.height = 13.0;
    // The logo shrinks with the band: it ends at 0.5 + 10.8 = 11.3 mm, still above the line at
    // 12.0.
    QRImage1()->rect = QRectF(0.5, 0.5, 38.6, 10.8);
    QRLabel1()->rect.setWidth(w);
    // find() is dereferenced directly, so these names must match the ones given in buildHeader and
    // buildFooter.
    pageHeader.find(QStringLiteral("QRShape1"))->rect = QRectF(0, 12.0, w, 0);
    pageFooter.height = 7.4;
    pageFooter.find(QStringLiteral("QRShape2"))->rect.setWidth(w);
    pageFooter.find(QStringLiteral("QRLabel4"))->rect.moveLeft(-0.5);
    pageFooter.find(QStringLiteral("QRLabel5"))->rect.moveLeft(210.1);
    pageFooter.find(QStringLiteral("QRSysData1"))->rect = QRectF(225.7, 1.1, 257.5 - 225.7, 4.2);
    pageFooter.find(QStringLiteral("QRLabel6"))->rect.moveLeft(258.5);
    pageFooter.find(QStringLiteral("QRSysData2"))->rect = QRectF(270.9, 1.1, w - 270.9, 4.2);
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(Report&) {
    CarregaLogotipo();
}

void TF_Relatorio_Default::CarregaLogotipo() {
    loadPictureOnce(QRImage1(), QRImage1Tag, logo_);
}

void TF_Relatorio_Default::Preview(QWidget* parent) {
    TF_Preview preview(parent);
    // The mode is set first because Execute is modal and returns only when the window has closed.
    preview.setEngineMode();
    preview.Execute(*this);
}

void TF_Relatorio_Default::Print(QWidget* parent) {
    // The document is local, so the handler may use it only during the call.
    ReportDocument document(*this);
    printHandler()(document, parent);
}

int TF_Relatorio_Default::PrintTo(QPrinter& printer) {
    ReportDocument document(*this);
    return printDocument(document, printer);
}

int TF_Relatorio_Default::ExportPdf(const QString& path) {
    ReportDocument document(*this);
    return writePdf(document, path);
}

} // namespace qalta::printing
