// Report engine speed: paginating and writing a 1 000-page report to PDF, and the time until the preview
// can show page 1 of it.

#include "printing/ReportDocument.h"
#include "printing/U_Relatorio_Default.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qalta::printing;

namespace {

// Rows of the material purchase request report's shape, generated on the fly.
class GeneratedRows : public RowSource {
public:
    // The row count is fixed at construction, so a source is never exhausted for good: first()
    // rewinds it for another pass.
    explicit GeneratedRows(int rows) : rows_(rows) {}
    // Moves to row 0 and tests it in the same expression; with a count of 0 the answer is already
    // false, so the source reads as empty.
    bool first() override { return (at_ = 0) < rows_; }
    bool next() override { return ++at_ < rows_; }
    QVariant value(const QString& field) const override {
        if (field == QLatin1String("SOLICITANTE")) {
            // Integer division makes the groups: rows 0 to 99 give "SOLICITANTE 0", rows 100 to
            // 199 give "SOLICITANTE 1", so the group expression changes its value every 100 rows.
            return QStringLiteral("SOLICITANTE %1").arg(at_ / rowsPerGroup);
        }
        // Any other field name yields a number that grows with the row: row 0 gives 1234.5 and row
        // 10 gives 1244.5. The text of MATERIAL therefore exists only in displayText.
        return 1234.5 + at_;
    }
    QString displayText(const QString& field, const QString& mask) const override {
        if (field == QLatin1String("VALOR_UNITARIO")) {
            // The mask is applied to this one field; for the others it is ignored.
            return formatNumber(value(field).toDouble(), mask);
        }
        if (field == QLatin1String("MATERIAL")) {
            return QStringLiteral("MATERIAL DE CONSUMO NUMERO %1 PARA MANUTENCAO").arg(at_);
        }
        return value(field).toString();
    }
    static constexpr int rowsPerGroup = 100;

private:
    int rows_;
    int at_ = 0;
};

// 1000 pages at 4 pages per group are 250 groups, and 250 times 100 rows are 25 000 rows. Within a
// group the pages take 28 + 29 + 29 + 14 rows. The division is integral, so a page count that is
// not a multiple of 4 is cut down.
constexpr int pagesWanted = 1000;
// Landscape body: 28 detail rows on a page that opens a group, 29 on the others; a group of 100 rows
// takes 4 pages (new page per group).
constexpr int rowsFor1000Pages = pagesWanted / 4 * GeneratedRows::rowsPerGroup;

// The report receives the address of rows, so each benchmark declares its rows before the report
// and they outlive it.
void buildReport(TF_Relatorio_Default& report, RowSource& rows) {
    const FontSpec arial8{QStringLiteral("Arial"), 8, false, false};
    report.setLandscape();
    report.setTitle(QStringLiteral("Solicitações de Compra "));
    report.setSource(&rows);
    report.columnHeader.height = 11.1;
    report.columnHeader.add(label(QRectF(63.5, 4.2, 30, 4), QStringLiteral("Material"), arial8));
    report.columnHeader.add(label(QRectF(238.7, 4.2, 14, 4), QStringLiteral("Valor"), arial8, Align::Right));
    // The line's length is the printable width at this moment, which is why the orientation is set
    // before any band is filled.
    report.columnHeader.add(hline(0, 9.5, report.printableWidth(), LineStyle::Dotted));
    Group group;
    group.expression = fieldExpression(QStringLiteral("SOLICITANTE"));
    group.newPage = true;
    group.header.height = 8.5;
    group.header.add(field(QRectF(23.0, 0.2, 0, 4.5), QStringLiteral("SOLICITANTE"), arial8)).sized();
    group.footer.height = 4.8;
    group.footer.background = QColor(223, 223, 223);
    group.footer.add(sum(QRectF(221.5, 0.3, 31.8, 4), QStringLiteral("VALOR_UNITARIO"),
                         QStringLiteral("#,###,###,##0.00"), arial8));
    // The group is moved into the report, so its header and footer have to be complete by now.
    report.groups.push_back(std::move(group));
    report.detail.height = 5.3;
    report.detail.add(field(QRectF(63.0, 0.5, 155, 4), QStringLiteral("MATERIAL"), arial8));
    report.detail
        .add(field(QRectF(236.3, 0.5, 16.9, 4), QStringLiteral("VALOR_UNITARIO"), arial8, Align::Right))
        .masked(QStringLiteral("###,##0.00"));
}

// The picture is drawn in memory at each call, so the measurement needs neither an image file nor
// a database.
TF_Relatorio_Default::LogoProvider logo() {
    return [] {
        QImage picture(300, 90, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        return std::optional<QImage>(picture);
    };
}

void BM_PaginateAndWritePdf1000Pages(benchmark::State& state) {
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        // Rows, report and document are built anew inside the timed loop: each pass starts without
        // pages left from the one before, and the set-up counts in the result.
        GeneratedRows rows(rowsFor1000Pages);
        TF_Relatorio_Default report(logo());
        buildReport(report, rows);
        ReportDocument document(report);
        pages = writePdf(document, dir.filePath(QStringLiteral("report.pdf")));
    }
    state.counters["pages"] = pages;
    // kIsRate divides by the measured time of all passes, so the pages of one pass are multiplied
    // by the passes: 3 passes of 1000 pages count as 3000.
    state.counters["pages_per_second"] = benchmark::Counter(
        static_cast<double>(pages) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaginateAndWritePdf1000Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Paginate1000Pages(benchmark::State& state) {
    int pages = 0;
    for (auto _ : state) {
        GeneratedRows rows(rowsFor1000Pages);
        TF_Relatorio_Default report(logo());
        buildReport(report, rows);
        ReportDocument document(report);
        // Asking for the page count is the whole work here; nothing is written to a file, unlike
        // in the PDF benchmark.
        pages = document.pageCount();
    }
    state.counters["pages_per_second"] = benchmark::Counter(
        static_cast<double>(pages) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Paginate1000Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the preview does before it can show anything: lay out page 1 and draw it at screen resolution.
void BM_TimeToFirstPreviewPage(benchmark::State& state) {
    for (auto _ : state) {
        GeneratedRows rows(rowsFor1000Pages);
        TF_Relatorio_Default report(logo());
        buildReport(report, rows);
        ReportDocument document(report);
        document.ensurePages(1);
        // ensurePages takes a number of pages, renderPage an index from 0, so both mean the first
        // page. DoNotOptimize keeps the compiler from dropping the unused result.
        benchmark::DoNotOptimize(document.renderPage(0, 96));
        state.counters["pages_laid_out"] = document.completePages();
    }
}
BENCHMARK(BM_TimeToFirstPreviewPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The platform is read while QApplication is constructed, so it has to be set before. A value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QApplication takes Qt's own options out of argc and argv first; the benchmark library then
    // parses what remains.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
