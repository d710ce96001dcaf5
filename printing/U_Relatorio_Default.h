#pragma once

// Page frame of the module's banded reports: A4 with 10 mm margins, the page header with the company logo
// and the title, and the page footer with the system's name, the issue date and time and the page
// number. A concrete report sets its row source and title, may turn landscape, and adds its own bands.

#include "printing/Report.h"

#include <QCoreApplication>
#include <QImage>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace qalta::printing {

class TF_Relatorio_Default : public Report {
    Q_DECLARE_TR_FUNCTIONS(TF_Relatorio_Default)

public:
    using LogoProvider = std::function<std::optional<QImage>()>;

    // The logo comes from the session company unless another provider is given.
    explicit TF_Relatorio_Default(LogoProvider logo = {});

    void setTitle(const QString& title);
    // Landscape A4: the footer keeps its sequence and ends at the right edge of the wider band.
    void setLandscape();

    // Before-print: loads the logo, once per report object.
    void F_Relatorio_DefaultBeforePrint(Report& report);
    void CarregaLogotipo();

    // The engine's own preview (maximised, whole page, PDF offered first when saving); modal.
    void Preview(QWidget* parent = nullptr);
    // Prints through the print handler (the print dialog unless replaced).
    void Print(QWidget* parent = nullptr);
    // Prints the whole report to a printer already set up (for example a PDF printer).
    int PrintTo(QPrinter& printer);
    // Writes the report as PDF; returns the pages written.
    int ExportPdf(const QString& path);

    Element* QRImage1() { return pageHeader.find(QStringLiteral("QRImage1")); }
    Element* QRLabel1() { return pageHeader.find(QStringLiteral("QRLabel1")); }
    // Marks that the logo was loaded into this report object.
    int QRImage1Tag = 0;

private:
    void buildHeader();
    void buildFooter();

    LogoProvider logo_;
};

} // namespace qalta::printing
