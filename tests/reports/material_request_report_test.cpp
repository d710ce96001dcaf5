// The material purchase request report as printed: pages per requester, totals and the grand total,
// read back from the PDF the print produces.

#include "ReportFixture.h"
#include "printing/PdfProbe.h"
#include "printing/PrintHandler.h"
#include "printing/ReportDocument.h"
#include "support/Language.h"

namespace qalta::test {

namespace {

using qalta::printing::test::PdfProbe;
using qalta::printing::test::squeezedLines;

// Fixture that sends the dialog's print into a PDF at probe.path() instead of a printer. print()
// does the round trip and returns the pages as lines, and a test may then read the same file again
// through the probe for word positions.
class ReportPrintTest : public ReportDialogTest {
protected:
    // Prints the report for the period with the dialog's other fields as they are; the pages as text.
    QList<QStringList> print(const QString& from, const QString& to) {
        // Stays 0 when the click produces no document, which is how an empty period is told apart
        // below without reading a file that may not exist or may be left from an earlier print.
        int pages = 0;
        qalta::printing::setPrintHandler([&](qalta::printing::ReportDocument& document, QWidget*) {
            pages = qalta::printing::writePdf(document, probe.path());
            return true;
        });
        setPeriod(from, to);
        click(dialog->B_Imprime);
        // The handler holds a reference to the local page count, so it must be gone before this
        // function returns.
        qalta::printing::setPrintHandler({});
        QList<QStringList> out;
        if (pages == 0) {
            return out;
        }
        QString all = PdfProbe::text(probe.path());
        // A form feed after the last page would make split() add an empty page: "A\fB\f" gives
        // three parts, and "A\fB" gives the right two.
        if (all.endsWith('\f')) {
            all.chop(1);
        }
        for (const QString& page : all.split('\f')) {
            out << squeezedLines(page);
        }
        // An EXPECT because the function returns a value: a failing ASSERT does a plain return,
        // which compiles only in a void function.
        EXPECT_EQ(out.size(), pages);
        return out;
    }

    // Matches a case-sensitive part of one line, so "Total 30,00" is not found in a "TOTAL GERAL"
    // line, and a text broken over two lines is not found at all.
    static bool has(const QStringList& lines, const QString& text) {
        for (const QString& line : lines) {
            if (line.contains(text)) {
                return true;
            }
        }
        return false;
    }

    PdfProbe probe;
};

// Words of a page whose boxes overlap on the same line: a text grown past its box runs into its neighbour.
QStringList overlappingWords(const std::vector<qalta::printing::test::PdfWord>& words, int page) {
    QStringList out;
    for (size_t i = 0; i < words.size(); ++i) {
        for (size_t j = i + 1; j < words.size(); ++j) {
            const auto& a = words[i];
            const auto& b = words[j];
            // Shrinking one box by 0.3 on each side lets neighbours touch or overlap slightly. A
            // word from 10 to 20 counts as 10.3 to 19.7, so one starting at 19.8 passes and one at
            // 19.5 is reported if they also meet vertically.
            if (a.page == page && b.page == page && a.box.adjusted(0.3, 0.3, -0.3, -0.3).intersects(b.box)) {
                out << a.text + QStringLiteral(" / ") + b.text;
            }
        }
    }
    return out;
}

} // namespace

TEST_F(ReportPrintTest, EachRequesterOnItsOwnPageWithItsTotalAndOneGrandTotal) {
    const QList<QStringList> pages = print("01/03/2001", "31/03/2001");
    ASSERT_EQ(pages.size(), 2);
    const QStringList& first = pages[0];
    const QStringList& second = pages[1];

    // value(0) gives an empty string for a page without lines, so the check fails there instead of
    // reading out of range.
    for (const QStringList& page : pages) {
        EXPECT_EQ(page.value(0), "Solicitações de Compra");
        EXPECT_TRUE(has(page, "Empresa Data Solicitação Código Material Qtde. Valor"))
            << qPrintable(page.join('\n'));
        EXPECT_TRUE(has(page, "QALTA - Sistemas Corporativos"));
    }
    EXPECT_TRUE(has(first, "Solicitante: Diego Souza Martins"));
    EXPECT_TRUE(has(first, "1 05/03/2001 97001 9701 Relatório Parafuso 2 20,00 05/04/2001"))
        << qPrintable(first.join('\n'));
    EXPECT_TRUE(has(first, "1 06/03/2001 97002 9702 Relatório Porca 4 10,00 06/04/2001"));
    // The printed amounts are added as they stand, not multiplied by the quantities 2 and 4: 20,00
    // + 10,00 = 30,00. With the second page's 10,00 the grand total is 40,00.
    EXPECT_TRUE(has(first, "Total 30,00"));
    EXPECT_FALSE(has(first, "Eduarda"));
    EXPECT_FALSE(has(first, "TOTAL GERAL"));
    EXPECT_TRUE(has(first, "Página: 1"));

    EXPECT_TRUE(has(second, "Solicitante: Eduarda Ribeiro Alves"));
    EXPECT_TRUE(has(second, "97003"));
    EXPECT_TRUE(has(second, "Total 10,00"));
    EXPECT_TRUE(has(second, "TOTAL GERAL 40,00"));
    EXPECT_TRUE(has(second, "Página: 2"));
}

TEST_F(ReportPrintTest, ZeroGrandTotalPrintsZero) {
    const QList<QStringList> pages = print("01/04/2001", "30/04/2001");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(has(pages[0], "Solicitante: Fernando Gomes Pereira"));
    EXPECT_TRUE(has(pages[0], "Total 0,00")) << qPrintable(pages[0].join('\n'));
    // Here the list's own contains() compares the whole line. has() would also accept "TOTAL GERAL
    // 0,00", and the grand total must print a bare 0 although the requester's total prints 0,00.
    EXPECT_TRUE(pages[0].contains("TOTAL GERAL 0")) << qPrintable(pages[0].join('\n'));
}

TEST_F(ReportPrintTest, NoLinesNoPages) {
    EXPECT_TRUE(print("01/01/1990", "31/01/1990").isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A request stored with a time prints its day under the column's mask, whole inside the "Data" column, as
// printed and on the screen, where every text of the page stays inside its box.
TEST_F(ReportPrintTest, ARequestStoredWithATimePrintsItsDayWholeInTheDateColumn) {
    std::vector<qalta::printing::DrawnText> onScreen;
    double margin = 0;
    int pages = 0;
    // A handler of its own instead of print(), because the screen rendering and the margin have to
    // be taken from the document while the handler has it.
    qalta::printing::setPrintHandler([&](qalta::printing::ReportDocument& document, QWidget*) {
        pages = qalta::printing::writePdf(document, probe.path());
        document.renderPage(0, 96.0, &onScreen);
        margin = document.report().margins.left();
        return true;
    });
    setPeriod("01/05/2001", "31/05/2001");
    click(dialog->B_Imprime);
    qalta::printing::setPrintHandler({});
    ASSERT_EQ(pages, 1);

    // The column's box, 12.2 mm to 28.3 mm into the detail band, in points.
    constexpr double pointsPerMm = 72.0 / 25.4;
    const double left = (margin + 12.2) * pointsPerMm;
    const double right = (margin + 28.3) * pointsPerMm;
    const auto words = PdfProbe::words(probe.path());
    // The request number finds the row, and its top edge then selects the other words printed on
    // the same line.
    const auto number =
        std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text == "97007"; });
    ASSERT_NE(number, words.end());
    QStringList inColumn;
    for (const auto& word : words) {
        // Any overlap with the column is enough to pick a word. Asking for words wholly inside
        // would skip one that sticks out, which is the case the two edge checks must catch.
        if (std::abs(word.box.top() - number->box.top()) < 1 && word.box.right() > left &&
            word.box.left() < right) {
            inColumn << word.text;
            EXPECT_GE(word.box.left(), left - 0.3) << qPrintable(word.text);
            EXPECT_LE(word.box.right(), right + 0.3) << qPrintable(word.text);
        }
    }
    // Comparing the full list also fails when a time is printed beside the day, or when nothing is
    // printed in the column.
    EXPECT_EQ(inColumn, QStringList{"10/05/2001"});

    QStringList drawn;
    for (const auto& line : onScreen) {
        drawn << line.text;
        if (!line.box.isEmpty()) {
            EXPECT_GE(line.extent.left(), line.box.left() - 0.01) << qPrintable(line.text);
            EXPECT_LE(line.extent.right(), line.box.right() + 0.01) << qPrintable(line.text);
        }
    }
    EXPECT_TRUE(drawn.contains("10/05/2001")) << qPrintable(drawn.join(" | "));
}

TEST_F(ReportPrintTest, PrintedInSpanishAndEnglishWithEveryTextInsideItsBox) {
    const struct {
        const char* code;
        QStringList texts;
    } cases[] = {
        {"es",
         {"Solicitudes de Compra", "Empresa Fecha Solicitud Código Material Cant. Valor", "Plazo de",
          "Solicitante: Diego Souza Martins", "TOTAL GENERAL", "Emisión:", "Página:"}},
        {"en",
         {"Purchase Requests", "Company Date Request Code Material Qty Amount", "Delivery",
          "Requester: Diego Souza Martins", "GRAND TOTAL", "Printed:", "Page:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Lives for one pass of the loop, so one language's translators are removed before the
        // next are installed.
        qalta::test::Language language(QString::fromLatin1(c.code));
        const QList<QStringList> pages = print("01/03/2001", "31/03/2001");
        ASSERT_EQ(pages.size(), 2);
        // The pages are searched together because the texts are spread over them: the first
        // requester and the grand total are on different pages.
        const QStringList all = pages[0] + pages[1];
        for (const QString& text : c.texts) {
            EXPECT_TRUE(has(all, text)) << text.toStdString() << "\n" << all.join('\n').toStdString();
        }
        const auto words = PdfProbe::words(probe.path());
        for (int page = 0; page < 2; ++page) {
            EXPECT_EQ(overlappingWords(words, page), QStringList{}) << "page " << page;
        }
    }
}

} // namespace qalta::test
