// The banded engine end to end: reports rendered to PDF and read back as text.

#include "PdfProbe.h"
#include "db/DataSet.h"
#include "printing/DataRowSource.h"
#include "printing/ReportDocument.h"
#include "printing/ReportOutput.h"
#include "printing/U_Relatorio_Default.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qalta::printing;
using qalta::printing::test::PdfProbe;
using qalta::printing::test::squeezedLines;

namespace {

using Rows = std::vector<QVariantList>;

// A request-line data set: requester, material, value, description.
class RequestLines {
public:
    // set_ is declared before source_ because the source is built on it and must be destroyed
    // first. The set is opened before the first append, and a row enters it with post().
    explicit RequestLines(const Rows& rows)
        : set_({{QStringLiteral("SOLICITANTE"), qalta::db::FieldType::String, 60},
                {QStringLiteral("MATERIAL"), qalta::db::FieldType::String, 60},
                {QStringLiteral("VALOR_UNITARIO"), qalta::db::FieldType::Float, 0},
                {QStringLiteral("DESCRICAO"), qalta::db::FieldType::Memo, 0}}),
          source_(set_) {
        set_.open();
        for (const QVariantList& row : rows) {
            set_.append();
            // Values are matched to fields by position, in the order of the field list above. A
            // shorter row would leave its last fields unset.
            for (int i = 0; i < row.size(); ++i) {
                set_.field(i).setValue(row[i]);
            }
            set_.post();
        }
    }
    RowSource& source() { return source_; }

private:
    qalta::db::DataSet set_;
    DataRowSource source_;
};

const FontSpec arial8{QStringLiteral("Arial"), 8, false, false};
const FontSpec italic9{QStringLiteral("Arial"), 9, false, true};

// The shape of the material purchase request report: landscape frame, column titles, a group per
// requester on its own page with its total, and a grand total.
void buildGroupedReport(TF_Relatorio_Default& report, RowSource& source) {
    // The orientation comes first because the dotted line under the column titles takes its length
    // from printableWidth(), which is read once, here, for the page as set up by then.
    report.setLandscape();
    report.setTitle(QStringLiteral("Solicitações de Compra "));
    report.setSource(&source);
    report.columnHeader.height = 11.1;
    report.columnHeader.add(label(QRectF(63.5, 4.2, 30, 4), QStringLiteral("Material"), arial8));
    report.columnHeader.add(label(QRectF(238.7, 4.2, 14, 4), QStringLiteral("Valor"), arial8, Align::Right));
    report.columnHeader.add(hline(0, 9.5, report.printableWidth(), LineStyle::Dotted));
    Group group;
    // The expression carries a data set prefix while the fields below use the bare name; both must
    // reach the same SOLICITANTE column.
    group.expression = fieldExpression(QStringLiteral("Q_Solicitacao.SOLICITANTE"));
    group.newPage = true;
    group.header.height = 8.5;
    group.header.add(
        label(QRectF(1.1, 0, 20, 4.5), QStringLiteral("Solicitante:"), {u"Arial"_qs, 10, true, false}));
    // The box is given with width 0, so its width has to come from the requester's name through
    // sized().
    group.header
        .add(field(QRectF(23.0, 0.2, 0, 4.5), QStringLiteral("SOLICITANTE"), {u"Arial"_qs, 9, true, false}))
        .sized();
    group.footer.height = 4.8;
    group.footer.background = QColor(223, 223, 223);
    group.footer.add(label(QRectF(0, 0.3, 20, 4), QStringLiteral("Total"), italic9));
    // The band decides what a sum covers: in this group footer it is the rows of one requester,
    // while the same field in the summary adds up the whole report.
    group.footer.add(sum(QRectF(221.5, 0.3, 31.8, 4), QStringLiteral("VALOR_UNITARIO"),
                         QStringLiteral("#,###,###,##0.00"), italic9));
    report.groups.push_back(std::move(group));
    report.detail.height = 5.3;
    report.detail.add(field(QRectF(63.0, 0.5, 155, 4), QStringLiteral("MATERIAL"), arial8));
    report.detail
        .add(field(QRectF(236.3, 0.5, 16.9, 4), QStringLiteral("VALOR_UNITARIO"), arial8, Align::Right))
        .masked(QStringLiteral("###,##0.00"));
    report.summary.height = 5.0;
    report.summary.background = QColor(Qt::lightGray);
    report.summary.add(
        label(QRectF(0.3, 0.3, 30, 4), QStringLiteral("TOTAL GERAL"), {u"Arial"_qs, 9, true, true}));
    // The mask has three sections, for positive, negative and zero values. The last one prints a
    // plain 0 where the group total, whose mask has one section, prints 0,00.
    report.summary.add(sum(QRectF(205.8, 0.3, 47.4, 4), QStringLiteral("VALOR_UNITARIO"),
                           QStringLiteral("#,###,###,##0.00;;0"), {u"Arial"_qs, 9, true, true}));
}

TF_Relatorio_Default::LogoProvider noLogo() {
    return [] { return std::optional<QImage>(); };
}

// Returns the first match and compares case, so a search for "Total" passes over a "TOTAL GERAL"
// line.
int indexOfLineContaining(const QStringList& lines, const QString& text) {
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(text)) {
            return i;
        }
    }
    return -1;
}

} // namespace

TEST(ReportEngine, GroupsStartPagesWithTheirTotalsAndTheGrandTotalFollowsTheLastGroup) {
    // Rows of one requester stand together. ANA's total is 1234.50 + 10.00 = 1244.50, BRUNO's is
    // 1000000.25, and the grand total is 1001244.75. The large value also checks the thousands
    // separators.
    RequestLines data({{u"ANA"_qs, u"PARAFUSO"_qs, 1234.5, QString()},
                       {u"ANA"_qs, u"PORCA"_qs, 10.0, QString()},
                       {u"BRUNO"_qs, u"ARRUELA"_qs, 1000000.25, QString()}});
    TF_Relatorio_Default report(noLogo());
    buildGroupedReport(report, data.source());
    PdfProbe probe;
    const auto pdf = probe.render(report);

    ASSERT_EQ(pdf.pages, 2);
    const QStringList first = squeezedLines(pdf.pageTexts[0]);
    const QStringList second = squeezedLines(pdf.pageTexts[1]);
    // Band order on the first page: header, column titles, group header, details, group footer, footer.
    const QStringList expectedOrder{u"Solicitações de Compra"_qs,
                                    u"Material Valor"_qs,
                                    u"Solicitante: ANA"_qs,
                                    u"PARAFUSO 1.234,50"_qs,
                                    u"PORCA 10,00"_qs,
                                    u"Total 1.244,50"_qs,
                                    u"QALTA - Sistemas Corporativos"_qs};
    // Starting at -1 lets the first expected line be at index 0. A missing line also gives -1,
    // which is not greater than previous, so one comparison checks both presence and order.
    int previous = -1;
    for (const QString& expected : expectedOrder) {
        const int at = indexOfLineContaining(first, expected);
        EXPECT_GT(at, previous) << qPrintable(expected) << "\n" << qPrintable(first.join(u'\n'));
        previous = at;
    }
    // The new group must start on the next page, and the grand total must wait for the last group;
    // neither may appear on page 1.
    EXPECT_EQ(indexOfLineContaining(first, u"BRUNO"_qs), -1);
    EXPECT_EQ(indexOfLineContaining(first, u"TOTAL GERAL"_qs), -1);
    EXPECT_TRUE(first.last().contains(u"Página: 1"_qs)) << qPrintable(first.last());

    // The second group restarts its total; the grand total covers both.
    EXPECT_GE(indexOfLineContaining(second, u"Material Valor"_qs), 0);
    EXPECT_GE(indexOfLineContaining(second, u"Total 1.000.000,25"_qs), 0);
    EXPECT_GT(indexOfLineContaining(second, u"TOTAL GERAL 1.001.244,75"_qs),
              indexOfLineContaining(second, u"Total 1.000.000,25"_qs));
    EXPECT_TRUE(second.last().contains(u"Página: 2"_qs));
    EXPECT_TRUE(second.last().contains(u"Emissão:"_qs));
}

TEST(ReportEngine, GrandTotalOfZeroPrintsTheZeroSectionOfItsMask) {
    RequestLines data({{u"ANA"_qs, u"PARAFUSO"_qs, 0.0, QString()}});
    TF_Relatorio_Default report(noLogo());
    buildGroupedReport(report, data.source());
    PdfProbe probe;
    // value(0) gives an empty string when nothing was rendered, so the expectations below fail
    // normally instead of reading outside the list.
    const QStringList page = squeezedLines(probe.render(report).pageTexts.value(0));
    EXPECT_GE(indexOfLineContaining(page, u"Total 0,00"_qs), 0);
    const int grand = indexOfLineContaining(page, u"TOTAL GERAL"_qs);
    ASSERT_GE(grand, 0);
    // The whole line is compared because a search for "TOTAL GERAL 0" would also accept "TOTAL
    // GERAL 0,00".
    EXPECT_EQ(page[grand], u"TOTAL GERAL 0"_qs);
}

TEST(ReportEngine, ContinuationPagesRepeatColumnTitlesButNotTheGroupHeader) {
    Rows rows;
    // 45 rows at a height of 5.3 take 238.5, more than one landscape page holds, so the single
    // group runs on to a second page. Two-digit numbers keep one item's text from being part of
    // another's, as "ITEM 4" would be of "ITEM 44".
    for (int i = 0; i < 45; ++i) {
        rows.push_back(
            {u"ANA"_qs, QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')), 1.0, QString()});
    }
    RequestLines data(rows);
    TF_Relatorio_Default report(noLogo());
    buildGroupedReport(report, data.source());
    PdfProbe probe;
    const auto pdf = probe.render(report);

    ASSERT_EQ(pdf.pages, 2);
    const QStringList second = squeezedLines(pdf.pageTexts[1]);
    EXPECT_GE(indexOfLineContaining(second, u"Material Valor"_qs), 0);
    EXPECT_EQ(indexOfLineContaining(second, u"Solicitante:"_qs), -1);
    EXPECT_GE(indexOfLineContaining(second, u"ITEM 44"_qs), 0);
    // The total must cover the rows of both pages, 45 times 1.00, and not start again at the page
    // break.
    EXPECT_GE(indexOfLineContaining(second, u"Total 45,00"_qs), 0);
    // Every row printed exactly once across the pages.
    const QString all = pdf.pageTexts.join(u'\n');
    for (int i = 0; i < 45; ++i) {
        EXPECT_EQ(all.count(QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0'))), 1) << i;
    }
}

TEST(ReportEngine, WrappedTextGrowsItsBandOrIsClippedToAFixedBox) {
    // The words at both ends occur once in the text, so finding "fim" tells whether the text was
    // printed to its end or cut off.
    const QString longText =
        QStringLiteral("inicio ") + QStringLiteral("palavra ").repeated(60) + QStringLiteral("fim");
    RequestLines data(
        {{u"ANA"_qs, u"PRIMEIRO"_qs, 1.0, longText}, {u"ANA"_qs, u"SEGUNDO"_qs, 1.0, u"curto"_qs}});
    // The same data source is rendered twice, so the second report must start again from the first
    // row.
    for (const bool grows : {true, false}) {
        Report report;
        report.setSource(&data.source());
        report.detail.height = 9;
        report.detail.add(field(QRectF(0, 0, 25, 4), QStringLiteral("MATERIAL"), arial8));
        report.detail.add(field(QRectF(30, 0, 60, 4), QStringLiteral("DESCRICAO"), arial8)).wrapping(grows);
        // This label lies to the right of the text box, which ends at 90, but its top of 4.5 is
        // below the box's bottom of 4. It must move down all the same, so the vertical position
        // decides, not the column.
        report.detail.add(label(QRectF(100, 4.5, 20, 4), QStringLiteral("abaixo"), arial8));
        PdfProbe probe;
        const QStringList lines = squeezedLines(probe.render(report).pageTexts.value(0));
        const int first = indexOfLineContaining(lines, u"PRIMEIRO"_qs);
        const int end = indexOfLineContaining(lines, u"fim"_qs);
        const int below = indexOfLineContaining(lines, u"abaixo"_qs);
        const int second = indexOfLineContaining(lines, u"SEGUNDO"_qs);
        if (grows) {
            // The end of the text must be at least four lines below its row's first line, which a
            // single-line box could not give.
            EXPECT_GT(end, first + 3) << qPrintable(lines.join(u'\n'));
            EXPECT_GT(below, end); // the element under the text moved down with it
            EXPECT_GT(second, below);
        } else {
            // With a fixed box the end of the text is clipped and the band keeps its height, so
            // the second row follows directly after the label.
            EXPECT_EQ(end, -1) << qPrintable(lines.join(u'\n'));
            EXPECT_EQ(second, below + 1);
        }
    }
}

TEST(ReportEngine, TwoGrowingTextsAboveOneAnotherPushTogether) {
    const QString upper = QStringLiteral("alto ").repeated(80) + QStringLiteral("fimalto");
    const QString lower = QStringLiteral("baixo ").repeated(80) + QStringLiteral("fimbaixo");
    RequestLines data({{u"ANA"_qs, upper, 1.0, lower}});
    Report report;
    report.setSource(&data.source());
    report.detail.height = 20;
    // The boxes lie at 0, 5 and 10. The growth of the upper text has to push the lower one, and
    // the label has to move by the growth of both; adding just one of them would make the texts
    // overlap.
    report.detail.add(field(QRectF(0, 0, 60, 4), QStringLiteral("MATERIAL"), arial8)).wrapping(true);
    report.detail.add(field(QRectF(0, 5, 60, 4), QStringLiteral("DESCRICAO"), arial8)).wrapping(true);
    report.detail.add(label(QRectF(0, 10, 20, 4), QStringLiteral("rodape"), arial8));
    PdfProbe probe;
    const QStringList lines = squeezedLines(probe.render(report).pageTexts.value(0));
    const int upperEnd = indexOfLineContaining(lines, u"fimalto"_qs);
    // "baixo" is also part of "fimbaixo", but the search returns the first match, which is where
    // the lower text begins.
    const int lowerStart = indexOfLineContaining(lines, u"baixo"_qs);
    const int lowerEnd = indexOfLineContaining(lines, u"fimbaixo"_qs);
    const int footer = indexOfLineContaining(lines, u"rodape"_qs);
    EXPECT_LT(upperEnd, lowerStart) << qPrintable(lines.join(u'\n'));
    EXPECT_LT(lowerEnd, footer) << qPrintable(lines.join(u'\n'));
}

TEST(ReportEngine, EmptyDataSetPrintsNothing) {
    RequestLines data({});
    TF_Relatorio_Default report(noLogo());
    buildGroupedReport(report, data.source());
    ReportDocument document(report);
    // Without rows there is not even a page with titles and a zero total. The probe then writes no
    // file, which the last check confirms.
    EXPECT_EQ(document.pageCount(), 0);
    PdfProbe probe;
    EXPECT_EQ(probe.render(report).pages, 0);
    EXPECT_FALSE(QFile::exists(probe.path()));
}

TEST(ReportEngine, PagesAreLaidOutOnlyAsFarAsAsked) {
    Rows rows;
    for (int i = 0; i < 500; ++i) {
        // Each row has its own requester, and a group starts a new page, so 500 rows give 500
        // pages.
        rows.push_back({QStringLiteral("S%1").arg(i), u"M"_qs, 1.0, QString()});
    }
    RequestLines data(rows);
    TF_Relatorio_Default report(noLogo());
    buildGroupedReport(report, data.source());
    ReportDocument document(report);
    EXPECT_EQ(document.ensurePages(1), 1);
    EXPECT_FALSE(document.isComplete());
    // One page was asked for, but the layout may finish another on the way, so up to two complete
    // pages are accepted. pageCount() then forces the remaining layout.
    EXPECT_LT(document.completePages(), 3);
    EXPECT_EQ(document.pageCount(), 500);
    EXPECT_TRUE(document.isComplete());
}

TEST(PageFrame, OnePageReportCarriesHeaderAndFooterAndTheLogoWhenThereIsOne) {
    RequestLines data({{u"ANA"_qs, u"PARAFUSO"_qs, 1.0, QString()}});
    for (const bool withLogo : {true, false}) {
        QImage logo(40, 12, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        // The provider refers to withLogo and logo, which are declared before the report and so
        // outlive it within a pass of the loop.
        TF_Relatorio_Default report(
            [&]() -> std::optional<QImage> { return withLogo ? std::optional<QImage>(logo) : std::nullopt; });
        report.setTitle(QStringLiteral("Solicitação de Compras"));
        report.setSource(&data.source());
        report.detail.height = 5;
        report.detail.add(field(QRectF(0, 0, 50, 4), QStringLiteral("MATERIAL"), arial8));
        PdfProbe probe;
        const auto pdf = probe.render(report);
        ASSERT_EQ(pdf.pages, 1);
        const QStringList lines = squeezedLines(pdf.pageTexts[0]);
        EXPECT_TRUE(lines.first().contains(u"Solicitação de Compras"_qs));
        EXPECT_TRUE(lines.last().startsWith(u"QALTA - Sistemas Corporativos Emissão:"_qs))
            << qPrintable(lines.last());
        EXPECT_TRUE(lines.last().endsWith(u"Página: 1"_qs)) << qPrintable(lines.last());
        // The logo is the one picture in this report, so the image count tells directly whether
        // the header drew it.
        EXPECT_EQ(pdf.images, withLogo ? 1 : 0);
    }
}

TEST(PageFrame, AFailingLogoLeavesTheHeaderWithoutPicture) {
    RequestLines data({{u"ANA"_qs, u"PARAFUSO"_qs, 1.0, QString()}});
    // The page frame must absorb this exception. If it came out of the rendering, the test would
    // end here instead of finding one page without an image.
    TF_Relatorio_Default report([]() -> std::optional<QImage> { throw std::runtime_error("sem conexão"); });
    report.setSource(&data.source());
    report.detail.height = 5;
    report.detail.add(field(QRectF(0, 0, 50, 4), QStringLiteral("MATERIAL"), arial8));
    PdfProbe probe;
    const auto pdf = probe.render(report);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_EQ(pdf.images, 0);
}

TEST(ReportOutput, PdfFilesAreNamedAfterTitleAndDayWithoutOverwriting) {
    // A fixed day makes the file names predictable. The title's trailing space must not lead to
    // two spaces before the date.
    const QDate day(2026, 12, 15);
    EXPECT_EQ(pdfFileName(QStringLiteral("Solicitações de Compra "), day),
              QStringLiteral("Solicitações de Compra 2026-12-15.pdf"));
    // The characters / : and * become hyphens, which turns "../a/b:c*d" into "..-a-b-c-d". As that
    // begins with a dot, the default name is put in front; an empty title gets the default name
    // alone.
    EXPECT_EQ(pdfFileName(QStringLiteral("../a/b:c*d"), day),
              QStringLiteral("Relatorio..-a-b-c-d 2026-12-15.pdf"));
    EXPECT_EQ(pdfFileName(QString(), day), QStringLiteral("Relatorio 2026-12-15.pdf"));

    RequestLines data({{u"ANA"_qs, u"PARAFUSO"_qs, 1.0, u""_qs}});
    TF_Relatorio_Default report(noLogo());
    buildGroupedReport(report, data.source());
    QTemporaryDir folder;
    ReportDocument document(report);
    const QString first = writePdfInto(document, folder.path(), day);
    // Same title, day and folder, so the name is taken and the second file gets " (2)" before its
    // extension. Writing one document twice also shows that the first output does not use it up.
    const QString second = writePdfInto(document, folder.path(), day);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Solicitações de Compra 2026-12-15.pdf"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Solicitações de Compra 2026-12-15 (2).pdf"));
    EXPECT_TRUE(PdfProbe::text(second).contains(QStringLiteral("PARAFUSO")));
}

TEST(ReportOutput, AFileOrFolderThatCannotBeWrittenIsNamedAndNothingIsWritten) {
    RequestLines data({{u"ANA"_qs, u"PARAFUSO"_qs, 1.0, u""_qs}});
    TF_Relatorio_Default report(noLogo());
    buildGroupedReport(report, data.source());
    QTemporaryDir dir;
    // A plain file serves as the parent of two of the targets. No folder can be created beneath
    // it, whatever rights the user has.
    const QString notAFolder = dir.filePath(u"arquivo.txt"_qs);
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString missing = dir.filePath(u"sem pasta/relatorio.pdf"_qs);
    const QString underAFile = notAFolder + u"/relatorio.pdf"_qs;
    const QString folderUnderAFile = notAFolder + u"/pdf"_qs;

    // named is the text the error must contain: the path that could not be written in the first
    // four cases, and part of the message in the case of the unknown printer.
    struct Case {
        const char* name;
        std::function<void(ReportDocument&)> write;
        QString named;
    };
    const std::vector<Case> cases{
        {"PDF into a missing folder", [&](ReportDocument& d) { writePdf(d, missing); }, missing},
        {"PDF under a file", [&](ReportDocument& d) { writePdf(d, underAFile); }, underAFile},
        {"PDF folder that cannot be made", [&](ReportDocument& d) { writePdfInto(d, folderUnderAFile); },
         folderUnderAFile},
        {"printer writing a file into a missing folder",
         [&](ReportDocument& d) {
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(missing);
             printDocument(d, printer);
         },
         missing},
        {"printer the system does not know",
         [&](ReportDocument& d) {
             QPrinter printer(QPrinter::HighResolution);
             printer.setPrinterName(u"Impressora do Almoxarifado"_qs);
             printDocument(d, printer);
         },
         u"impressora escolhida não está disponível"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own document, so a failed output cannot affect the next one.
        ReportDocument document(report);
        try {
            c.write(document);
            // Reached when the write returned without an exception, which is a failure here. An
            // exception of another type is not caught below and fails the test too.
            ADD_FAILURE() << "reported as written";
        } catch (const OutputError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(c.named)) << error.what();
        }
        EXPECT_FALSE(QFileInfo::exists(c.named));
    }
}

namespace {

// Where an element of the first page was placed, by its text; an empty rectangle when absent.
QRectF placed(ReportDocument& document, const QString& text) {
    // Looks at the first page alone. The lines of a wrapped text are joined with a space before
    // comparing, so the text is found by its original wording wherever it was broken.
    for (const PlacedItem& item : document.page(0).items) {
        if (item.lines.join(u' ') == text) {
            return item.rect;
        }
    }
    return {};
}

} // namespace

TEST(ReportEngine, AGrowingTextMovesOnlyWhatItWouldOverlapAndTheRowsUnderItKeepTheirSpacing) {
    for (const int words : {1, 10, 40}) {
        SCOPED_TRACE(words);
        // Trimmed because the repetition leaves a trailing space, which the joined lines do not
        // have; placed() would then not find the text.
        const QString text = QStringLiteral("palavra ").repeated(words).trimmed();
        RequestLines data({{u"ANA"_qs, u"PARAFUSO"_qs, 1.0, text}});
        Report report;
        report.setSource(&data.source());
        report.detail.height = 22;
        report.detail.add(field(QRectF(0, 0, 60, 4), QStringLiteral("DESCRICAO"), arial8)).wrapping(true);
        report.detail.add(label(QRectF(0, 12, 20, 4), QStringLiteral("abaixo"), arial8));
        report.detail.add(label(QRectF(30, 12, 20, 4), QStringLiteral("ao lado"), arial8));
        report.detail.add(label(QRectF(0, 17, 20, 4), QStringLiteral("mais abaixo"), arial8));
        ReportDocument document(report);
        const QRectF grown = placed(document, text);
        const QRectF below = placed(document, u"abaixo"_qs);
        // Placed rectangles are measured from the edge of the paper. This report has no header
        // band, so the detail starts right at the top margin.
        const double top = report.margins.top();
        ASSERT_FALSE(grown.isNull());
        // One word fits the height of 4, while ten and forty need more lines.
        EXPECT_EQ(grown.height() > 4, words > 1) << "the longer texts grow";
        // The label starts at 12 and the text box ends at 4, so there is free space to grow into.
        // Text reaching 10 moves nothing; text reaching 20 moves the label to 20 and the one below
        // it from 17 to 25.
        if (grown.bottom() <= top + 12) {
            EXPECT_DOUBLE_EQ(below.top(), top + 12) << "nothing overlapped, nothing moves";
        } else {
            EXPECT_NEAR(below.top(), grown.bottom(), 1e-9) << "moved just clear of the text";
        }
        // This label starts at the same height as the first, so the two must stay side by side
        // however far the text pushes them.
        EXPECT_DOUBLE_EQ(placed(document, u"ao lado"_qs).top(), below.top());
        // The designed distance, 17 - 12 = 5, has to survive the move. The tolerance covers
        // rounding in the sums.
        EXPECT_NEAR(placed(document, u"mais abaixo"_qs).top() - below.top(), 5, 1e-9);
    }
}
