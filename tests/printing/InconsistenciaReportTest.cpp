// The accounting inconsistency printout, from the list window's query to the page text.

#include "PdfProbe.h"
#include "db/Database.h"
#include "framework/ProcessarContabilizacaoInconsistencia.h"
#include "printing/PrintHandler.h"
#include "printing/ProcessarContabilizacaoInconsistenciaReport.h"
#include "printing/ReportDocument.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QToolButton>
#include <gtest/gtest.h>

using namespace qalta;
using namespace qalta::printing;
using qalta::printing::test::PdfProbe;
using qalta::printing::test::squeezedLines;

// Follows a click on the list's print button through the query, the report document and a PDF
// whose text is read back, so the checks cover what reaches the page.
TEST(InconsistenciaReport, ImprimePrintsEveryRowWithItsWholeDescriptionUnderTheCompanyAndPeriod) {
    qalta::test::TestDatabase database("printing_inconsistencia");
    db::Database connection(QStringLiteral("Data_Base"));
    connection.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(database.conninfo())});
    // The 300 letters without a space cannot be wrapped between words and force a break inside the
    // word. The final word marks where the description ends.
    const std::string longText =
        "inicio " + std::string(40, 'a') + " " + std::string(300, 'b') + " fimdotexto";
    database.exec("DELETE FROM qalta_fis.inconsistencia_contabilizacao;"
                  "INSERT INTO qalta_fis.inconsistencia_contabilizacao"
                  " (codigo_empresa, data, chave, especie, documento, descricao_erro) VALUES"
                  " (1, date '2024-03-05', 2, 'NF', 'DOC2', 'curta'),"
                  " (1, date '2024-03-04', 1, 'Req', 'DOC1', '" +
                  longText +
                  "'),"
                  " (1, date '2024-03-05', 3, 'Ajuste', 'DOC3', 'outra')");
    qalta::test::ScriptedMessages messages;
    framework::TF_ProcessarContabilizacaoInconsistencia list;
    list.sEmpresaContabil = QStringLiteral("EMPRESA DEMONSTRACAO");
    // Company and period are printed as given here and do not filter the rows: the one dated 04/03
    // is outside this period and is still expected.
    list.sPeriodoContabil = QStringLiteral("05/03/2024 a 05/03/2024");

    // The list has to be connected to the report before its button is clicked.
    installInconsistenciaPrinting();
    PdfProbe probe;
    int pages = 0;
    // The handler writes the document to a file in place of the usual output. It captures locals
    // by reference, so both handlers are cleared once the click is done.
    setPrintHandler([&](ReportDocument& document, QWidget*) {
        pages = writePdf(document, probe.path());
        return true;
    });
    list.B_Imprime->click();
    setPrintHandler({});
    framework::TF_ProcessarContabilizacaoInconsistencia::setPrintHandler({});

    ASSERT_EQ(pages, 1);
    const QString text = PdfProbe::text(probe.path());
    const QStringList lines = squeezedLines(text);
    EXPECT_EQ(lines.value(0), QStringLiteral("Relação Inconsistências Contabilização"));
    EXPECT_EQ(lines.value(1), QStringLiteral("Empresa: EMPRESA DEMONSTRACAO"));
    EXPECT_EQ(lines.value(2), QStringLiteral("Período: 05/03/2024 a 05/03/2024"));
    EXPECT_EQ(lines.value(3), QStringLiteral("Empresa Data Chave Espécie Documento Descrição"));
    EXPECT_TRUE(lines.value(4).startsWith(QStringLiteral("1 04/03/2024 1 Req DOC1 inicio")))
        << qPrintable(lines.value(4));
    // The whole description, wrapped over several lines, before the next row.
    const auto lineOf = [&](const QString& needle) {
        // Gives the first line that contains the text, or -1 if there is none.
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(needle)) {
                return i;
            }
        }
        return -1;
    };
    EXPECT_GT(lineOf(QStringLiteral("fimdotexto")), 5);
    // The title has a b of its own, which is subtracted; exactly 300 left means that wrapping
    // neither lost nor repeated a letter.
    EXPECT_EQ(text.count(QLatin1Char('b')) - lines.value(0).count(QLatin1Char('b')), 300);
    // DOC1 comes first by its earlier date. DOC3 and DOC2 share a date, and DOC3 precedes although
    // its key is higher and it was inserted last: Ajuste sorts before NF.
    EXPECT_EQ(lineOf(QStringLiteral("DOC3")), lineOf(QStringLiteral("fimdotexto")) + 1);
    EXPECT_EQ(lineOf(QStringLiteral("DOC2")), lineOf(QStringLiteral("DOC3")) + 1);
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Qalta - Sistemas Corporativos - RB Emissão:")));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Pag.: 1")));
}
