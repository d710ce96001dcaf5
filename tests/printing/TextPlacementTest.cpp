// Text lands where it was measured on every device: in the PDF (600 dpi, read back by poppler) and in the
// preview's images (96 dpi, and 150 % zoom), every word of every wrapped line is drawn inside its box, and
// the page footer's pieces keep a space apart, also as a printer prints them.

#include "PdfProbe.h"
#include "printing/ReportDocument.h"
#include "printing/ReportOutput.h"
#include "printing/U_Relatorio_Default.h"
#include "support/Language.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace qalta::printing;
using qalta::printing::test::PdfProbe;
using qalta::printing::test::PdfWord;

namespace {

constexpr double pointsPerMm = 72.0 / 25.4;

// One row whose every field reads the same text.
class OneRow : public RowSource {
public:
    explicit OneRow(QString text) : text_(std::move(text)) {}
    bool first() override { return true; }
    bool next() override { return false; }
    QVariant value(const QString&) const override { return text_; }
    QString displayText(const QString&, const QString&) const override { return text_; }

private:
    QString text_;
};

// Words of every width, so that some lines end close to the box's edge.
QString memoText() {
    const QStringList words{u"Parafuso"_qs,     u"sextavado"_qs,  u"com"_qs,     u"trava"_qs,
                            u"de"_qs,           u"nylon,"_qs,     u"zincado"_qs, u"M12x1,75"_qs,
                            u"para"_qs,         u"fixação"_qs,    u"das"_qs,     u"chapas"_qs,
                            u"WWW"_qs,          u"inoxidável"_qs, u"ilha"_qs,    u"MMMMMM"_qs,
                            u"lubrificado;"_qs, u"a"_qs,          u"I"_qs,       u"Ótimo"_qs};
    QStringList text;
    for (int i = 0; i < 160; ++i) {
        text << words[(i * 7 + i / 5) % words.size()];
    }
    return text.join(u' ');
}

struct BoxCase {
    const char* name;
    QRectF box; // mm in the detail band
    Align align;
};

const BoxCase boxCases[] = {
    {"observation memo", QRectF(11.4, 0.5, 181.5, 4.5), Align::Left},
    {"right-aligned", QRectF(40, 0.5, 97.3, 4.0), Align::Right},
    {"centred", QRectF(20, 0.5, 63.1, 4.0), Align::Center},
};

void buildMemoReport(Report& report, RowSource& row, const BoxCase& c) {
    report.setSource(&row);
    report.detail.height = 6;
    report.detail.add(field(c.box, u"OBSERVACAO"_qs, FontSpec{u"Arial"_qs, 8, false, false}, c.align))
        .wrapping(true);
}

QStringList wordsOf(const QString& text) {
    return text.split(u' ', Qt::SkipEmptyParts);
}

} // namespace

TEST(TextPlacement, EveryWordOfAWrappedTextIsInsideItsBoxInThePdf) {
    const QString memo = memoText();
    for (const BoxCase& c : boxCases) {
        SCOPED_TRACE(c.name);
        OneRow row(memo);
        Report report;
        buildMemoReport(report, row, c);
        PdfProbe probe;
        ASSERT_EQ(probe.render(report).pages, 1);
        const std::vector<PdfWord> words = PdfProbe::words(probe.path());
        QStringList read;
        const double left = (report.margins.left() + c.box.left()) * pointsPerMm;
        const double right = (report.margins.left() + c.box.right()) * pointsPerMm;
        for (const PdfWord& word : words) {
            read << word.text;
            EXPECT_GE(word.box.left(), left - 0.3) << qPrintable(word.text);
            EXPECT_LE(word.box.right(), right + 0.3) << qPrintable(word.text) << " ends beyond the box";
        }
        EXPECT_EQ(read, wordsOf(memo));
    }
}

TEST(TextPlacement, EveryLineDrawnOnTheScreenFitsItsBoxAtAnyZoom) {
    const QString memo = memoText();
    for (const BoxCase& c : boxCases) {
        for (const double dpi : {96.0, 144.0}) { // 100 % and 150 % on a 96 dpi screen
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi));
            OneRow row(memo);
            Report report;
            buildMemoReport(report, row, c);
            ReportDocument document(report);
            std::vector<DrawnText> drawn;
            document.renderPage(0, dpi, &drawn);
            ASSERT_GT(drawn.size(), 5u);
            QStringList read;
            for (const DrawnText& line : drawn) {
                read << wordsOf(line.text);
                EXPECT_GE(line.extent.left(), line.box.left() - 0.01) << qPrintable(line.text);
                EXPECT_LE(line.extent.right(), line.box.right() + 0.01) << qPrintable(line.text);
                EXPECT_LE(line.extent.bottom(), line.box.bottom() + 0.01) << qPrintable(line.text);
            }
            EXPECT_EQ(read, wordsOf(memo));
        }
    }
}

namespace {

// Columns of the image, within rows [top, bottom), that carry ink: first and last.
std::pair<int, int> inkColumns(const QImage& page, int top, int bottom) {
    int first = page.width();
    int last = -1;
    for (int y = std::max(0, top); y < std::min(page.height(), bottom); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(line[x]) < 160) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

} // namespace

TEST(TextPlacement, ALineInABoxOfItsMeasuredWidthShowsAllItsInkOnTheScreen) {
    const QString text =
        u"Parafuso sextavado com trava de nylon, zincado M12x1,75 para fixação das chapas"_qs;
    const FontSpec arial8{u"Arial"_qs, 8, false, false};
    // The width the engine measures for the line: a box that follows the text.
    OneRow row(text);
    Report measuring;
    measuring.setSource(&row);
    measuring.detail.height = 6;
    measuring.detail.add(field(QRectF(20, 0, 1, 4), u"MATERIAL"_qs, arial8)).sized();
    ReportDocument measured(measuring);
    const double width = measured.page(0).items.at(0).rect.width();
    ASSERT_GT(width, 50);

    for (const Align align : {Align::Left, Align::Right}) {
        // The same line in a box exactly that wide, and in a roomy box with the same edge on its side.
        Report report;
        report.setSource(&row);
        report.detail.height = 20;
        report.detail.add(field(QRectF(20, 0, width, 4), u"MATERIAL"_qs, arial8, align));
        const double roomyLeft = align == Align::Left ? 20 : 20 + width - 3 * width;
        report.detail.add(field(QRectF(roomyLeft, 10, 3 * width, 4), u"MATERIAL"_qs, arial8, align));
        for (const double dpi : {96.0, 144.0}) {
            SCOPED_TRACE(QStringLiteral("%1 aligned at %2 dpi")
                             .arg(align == Align::Left ? "left" : "right")
                             .arg(dpi)
                             .toStdString());
            ReportDocument document(report);
            const QImage page = document.renderPage(0, dpi);
            const double pxPerMm = dpi / 25.4;
            const int top = qRound(report.margins.top() * pxPerMm);
            const auto boxed = inkColumns(page, top, top + qRound(5 * pxPerMm));
            const auto roomy = inkColumns(page, top + qRound(10 * pxPerMm), top + qRound(15 * pxPerMm));
            ASSERT_GE(roomy.second, 0);
            EXPECT_NEAR(boxed.first, roomy.first, 1) << "the line's start is cut";
            EXPECT_NEAR(boxed.second, roomy.second, 1) << "the line's end is cut";
        }
    }
}

namespace {

// A space of the page footer's font (Arial 10 pt: 0.98 mm), a little less: pieces of the footer closer than
// that read as one word ("23:23:23Página:").
constexpr double footerSpaceMm = 0.9;

struct FooterWords {
    const char* language; // none: the source texts
    QString issued;
    QString page;
};

const FooterWords footerWords[] = {
    {nullptr, u"Emissão:"_qs, u"Página:"_qs},
    {"es", u"Emisión:"_qs, u"Página:"_qs},
    {"en", u"Printed:"_qs, u"Page:"_qs},
};

const QRegularExpression issuedAt(u"^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"_qs);

// The footer's pieces left to right ("Emissão:", the date and time of issue, "Página:", the number), each
// ending a space before the next begins; `pieces` in millimetres.
void expectApart(const QList<QRectF>& pieces, const std::string& where) {
    ASSERT_EQ(pieces.size(), 4) << where;
    for (int i = 1; i < pieces.size(); ++i) {
        EXPECT_GE(pieces[i].left() - pieces[i - 1].right(), footerSpaceMm) << where << ": piece " << i;
    }
}

} // namespace

// The page frame's footer in both orientations and in every language, on the screen (100 % and 150 %) and
// as a printer prints it (its own resolution, read back from the file it wrote).
TEST(TextPlacement, TheFooterKeepsItsPiecesASpaceApart) {
    OneRow row(u"PARAFUSO"_qs);
    for (const FooterWords& words : footerWords) {
        std::optional<qalta::test::Language> language;
        if (words.language != nullptr) {
            language.emplace(QString::fromLatin1(words.language));
            ASSERT_TRUE(language->loaded());
        }
        for (const bool landscape : {false, true}) {
            const std::string where = std::string(words.language != nullptr ? words.language : "pt") +
                                      (landscape ? " landscape" : " portrait");
            TF_Relatorio_Default report([] { return std::optional<QImage>(); });
            if (landscape) {
                report.setLandscape();
            }
            report.setTitle(u"Solicitações de Compra "_qs);
            report.setSource(&row);
            report.detail.height = 5;
            report.detail.add(field(QRectF(0, 0, 60, 4), u"MATERIAL"_qs));

            for (const double dpi : {96.0, 144.0}) {
                ReportDocument document(report);
                std::vector<DrawnText> drawn;
                document.renderPage(0, dpi, &drawn);
                QList<QRectF> pieces;
                for (const DrawnText& line : drawn) {
                    if (line.text == words.issued || line.text.contains(issuedAt) ||
                        line.text == words.page || line.text == u"1"_qs) {
                        const double mmPerPixel = 25.4 / dpi;
                        pieces << QRectF(line.extent.topLeft() * mmPerPixel, line.extent.size() * mmPerPixel);
                    }
                }
                expectApart(pieces, where + " on the screen at " + std::to_string(int(dpi)) + " dpi");
            }

            QTemporaryDir folder;
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(folder.filePath(u"footer.pdf"_qs));
            printer.setFullPage(true);
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), report.orientation,
                                              QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
            ReportDocument document(report);
            ASSERT_EQ(printDocument(document, printer), 1);
            const std::vector<PdfWord> printed = PdfProbe::words(printer.outputFileName());
            QList<QRectF> pieces;
            for (auto it = printed.begin(); it != printed.end(); ++it) {
                if (it->text == words.issued && printed.end() - it >= 5) {
                    // The date and the time are one piece.
                    EXPECT_EQ(it[3].text, words.page) << where << " printed: the word after the time";
                    EXPECT_EQ(it[4].text, u"1"_qs) << where << " printed";
                    for (const QRectF& box : {it->box, it[1].box.united(it[2].box), it[3].box, it[4].box}) {
                        pieces << QRectF(box.topLeft() / pointsPerMm, box.size() / pointsPerMm);
                    }
                }
            }
            expectApart(pieces, where + " printed at " + std::to_string(printer.logicalDpiX()) + " dpi");
        }
    }
}
