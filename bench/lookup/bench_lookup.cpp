// The lookup dialogs over the 100 000-material demo database, and the cancel of a running material
// query, as the user meets them (offscreen windows, the module's own data layer):
// - lookup_open: from the call of Open until the grid has painted its first rows, for the console's
//   material lookup (TF_PesquisaGlobal2, materials of the user's groups ordered by name) and the report
//   filter's (TF_PesquisaGlobal, every material, bound LIKE pattern);
// - lookup_search: a search that narrows the open console lookup, until the grid has painted again;
// - material_query_cancel: the console's material statement (all filters at 0) cancelled while the server
//   computes it, from the moment the cancel was due (a precise timer standing in for the click on
//   "Cancelar") until the statement has returned.
// The cluster and database are those of bench_material_query (bench/BenchCluster.h).
#include "bench/BenchCluster.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal2.h"
#include "purchasing/MaterialQuery.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>

using namespace qalta;
using namespace qalta::bench;

namespace {

constexpr int kMaterials = 100000;

const std::string& databaseName() {
    static const std::string name = "fast_" + std::to_string(kMaterials);
    return name;
}

// The module's connection (alias Data_Base) to the demo database, built first when missing.
db::Database& connection() {
    static db::Database* database = [] {
        if (!databaseReady(databaseName())) {
            std::fprintf(stderr, "building %s ...\n", databaseName().c_str());
            loadDemoDatabase(databaseName(), kMaterials);
            markReady(databaseName());
        }
        auto* opened = new db::Database(QStringLiteral("Data_Base"));
        opened->setParams(
            {QStringLiteral("SERVER NAME=") + QString::fromStdString(cluster().conninfo(databaseName()))});
        return opened;
    }();
    return *database;
}

// The console's material lookup: materials of the active groups the user may request for.
const QString kConsoleMaterialLookup = QStringLiteral(
    "SELECT /*PRG# 2075*/ M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\" FROM QALTA_MAT.MATERIAL M, "
    "QALTA_MAT.GRUPO G, QALTA_MAT.GRUPO_USUARIO U WHERE M.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND "
    "M.CODIGO_GRUPO = G.CODIGO_GRUPO AND G.CODIGO_GRUPO = U.CODIGO_GRUPO AND M.CODIGO_FAMILIA = "
    "U.CODIGO_FAMILIA AND U.USUARIO = TRIM(SESSION_USER) AND G.ATIVO = 1 AND U.SOLICITA_COMPRA = 1 ORDER BY "
    "M.NOME");
// The report filter's material lookup.
const QStringList kReportMaterialLookup = {
    QStringLiteral("Select nome \"Material\", codigo_material \"Código\" From Qalta_MAT.Material"),
    QStringLiteral("Where nome like :WordSearch"),
};

double millisecondsSince(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Calls `whenPainted` once, right after the grid's first paint that shows rows.
class FirstRowsPainted : public QObject {
public:
    FirstRowsPainted(QTableView* grid, std::function<void()> whenPainted)
        : grid_(grid), whenPainted_(std::move(whenPainted)) {
        grid_->viewport()->installEventFilter(this);
    }
    ~FirstRowsPainted() override { grid_->viewport()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && grid_->model() != nullptr &&
            grid_->model()->rowCount() > 0) {
            done_ = true;
            QTimer::singleShot(0, this, whenPainted_); // after this paint
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView* grid_;
    std::function<void()> whenPainted_;
    bool done_ = false;
};

QTableView* gridOf(QWidget* dialog) {
    return dialog->findChild<QTableView*>(QStringLiteral("DBGrid1"));
}

// One opening, timed from `open` to the first painted rows; the dialog is then cancelled.
double timeOpening(QDialog& dialog, const std::function<void()>& open, int& rows) {
    QElapsedTimer clock;
    double painted = 0;
    FirstRowsPainted watch(gridOf(&dialog), [&] {
        painted = millisecondsSince(clock);
        rows = gridOf(&dialog)->model()->rowCount();
        dialog.reject();
    });
    clock.start();
    open();
    return painted;
}

void consoleLookupOpen(benchmark::State& state) {
    try {
        connection();
        framework::TF_PesquisaGlobal2 dialog;
        int rows = 0;
        auto open = [&] { dialog.Open(kConsoleMaterialLookup, 1, 2, 1, framework::pgStyle::pgWordSearch); };
        timeOpening(dialog, open, rows); // warm the caches
        for (auto _ : state)
            state.SetIterationTime(timeOpening(dialog, open, rows) / 1e3);
        state.counters["rows"] = rows;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void reportLookupOpen(benchmark::State& state) {
    try {
        connection();
        framework::TF_PesquisaGlobal dialog;
        int rows = 0;
        auto open = [&] {
            dialog.Query.setSql(kReportMaterialLookup);
            dialog.ResultField = 2;
            dialog.WordSearch = true;
            dialog.Open();
        };
        timeOpening(dialog, open, rows);
        for (auto _ : state)
            state.SetIterationTime(timeOpening(dialog, open, rows) / 1e3);
        state.counters["rows"] = rows;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

struct Search {
    const char* text;
    const char* operador;
    const char* caseMode; // object name of the case-mode radio button
};

const Search kSearches[] = {
    {"parafuso", "Contendo", "RadioMaiuscula"},
    {"ref. 54321", "Contendo", "RadioMaiuscula"},
    {"cabo flex", "Iniciado", "RadioMaiuscula"},
    {"inox 20", "Contendo", "RadioMinuscula"},
};

// Searches in the open console lookup (description field), each timed until the grid has painted.
void consoleLookupSearch(benchmark::State& state) {
    const Search& search = kSearches[state.range(0)];
    state.SetLabel(std::string(search.operador) + " '" + search.text + "' " + search.caseMode);
    try {
        connection();
        framework::TF_PesquisaGlobal2 dialog;
        int rows = 0;
        FirstRowsPainted watch(gridOf(&dialog), [&] {
            dialog.findChild<QLineEdit*>(QStringLiteral("Word_Search"))
                ->setText(QString::fromUtf8(search.text));
            dialog.findChild<QComboBox*>(QStringLiteral("ComboBox2"))
                ->setCurrentText(QString::fromUtf8(search.operador));
            dialog.findChild<QRadioButton*>(QString::fromUtf8(search.caseMode))->setChecked(true);
            QTableView* grid = gridOf(&dialog);
            try {                         // inside the dialog's event loop, which no exception may cross
                dialog.B_PesquisaClick(); // warm
                for (auto _ : state) {
                    QElapsedTimer clock;
                    clock.start();
                    dialog.B_PesquisaClick();
                    grid->viewport()->repaint();
                    state.SetIterationTime(millisecondsSince(clock) / 1e3);
                }
            } catch (const std::exception& e) {
                state.SkipWithError(e.what());
            }
            rows = grid->model()->rowCount();
            dialog.reject();
        });
        dialog.Open(kConsoleMaterialLookup, 1, 2, 1, framework::pgStyle::pgWordSearch);
        state.counters["rows"] = rows;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The material statement bound as the console binds it: every filter at 0, company 1, today.
void bindConsoleRun(db::Query& run) {
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    run.setSql(purchasing::materialQuerySql());
    for (const char* code : {"CODIGO_MATERIAL", "CODIGO_IDENTIFICACAO", "CODIGO_FAMILIA", "CODIGO_GRUPO",
                             "CODIGO_ALMOXARIFADO", "ANO_SOLICITACAO", "NUMERO_SOLICITACAO"})
        run.param(QString::fromLatin1(code)).setFloat(0);
    run.param(QStringLiteral("CODIGO_EMPRESA")).setFloat(1);
    run.param(QStringLiteral("ESTOQUE")).setInteger(0);
    for (const char* date : {"DATA_INICIAL", "DATA_FINAL", "PARAMETRO_DATA"})
        run.param(QString::fromLatin1(date)).setDate(today);
    run.param(QStringLiteral("primeira_data")).setDate(monthStart.addMonths(-2));
    run.param(QStringLiteral("terceira_data")).setDate(monthStart);
    run.param(QStringLiteral("PARAMETRO_ENT_DATA")).setDate(monthStart);
    for (const char* xyz : {"X", "Y", "Z"})
        run.param(QString::fromLatin1(xyz)).setString(QString::fromLatin1(xyz));
}

// The cancel falls due `state.range(0)` ms after the start of the statement, while the server is still
// computing it (several seconds at 100 000 materials); the wait looks at the events every
// `state.range(1)` ms (100 was the interval before the default became db::Query::kWaitIntervalMs). The
// due times are no multiples of the intervals: a click comes at any moment of the wait's cycle.
void materialQueryCancel(benchmark::State& state) {
    const int dueMs = static_cast<int>(state.range(0));
    const int intervalMs = static_cast<int>(state.range(1));
    try {
        connection();
        double afterCancelCall = 0;
        double cancelCall = 0;
        for (auto _ : state) {
            db::Query run;
            bindConsoleRun(run);
            run.setCancellable(true, QEventLoop::ExcludeUserInputEvents);
            run.setWaitHook([] {}, intervalMs);
            QElapsedTimer clock;
            double called = 0;
            QTimer::singleShot(dueMs, Qt::PreciseTimer, &run, [&] {
                called = millisecondsSince(clock);
                run.cancel();
                cancelCall += millisecondsSince(clock) - called;
            });
            bool cancelled = false;
            clock.start();
            try {
                run.open();
            } catch (const db::QueryCancelled&) {
                cancelled = true;
            }
            const double returned = millisecondsSince(clock);
            if (!cancelled) {
                state.SkipWithError("the statement ended before its cancel");
                break;
            }
            state.SetIterationTime((returned - dueMs) / 1e3);
            afterCancelCall += returned - called;
        }
        // Means per run: from the call of cancel() until the statement returned, and inside that call
        // (PQcancel waits for the server to take the request).
        state.counters["ms_after_cancel_call"] =
            benchmark::Counter(afterCancelCall, benchmark::Counter::kAvgIterations);
        state.counters["ms_in_cancel_call"] =
            benchmark::Counter(cancelCall, benchmark::Counter::kAvgIterations);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void registerAll() {
    benchmark::RegisterBenchmark("calibration/count_10M_series", calibration)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("lookup_open/console_material", consoleLookupOpen)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("lookup_open/report_material", reportLookupOpen)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    for (int i = 0; i < static_cast<int>(std::size(kSearches)); ++i)
        benchmark::RegisterBenchmark("lookup_search/console_material", consoleLookupSearch)
            ->Arg(i)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    benchmark::RegisterBenchmark("material_query_cancel", materialQueryCancel)
        ->ArgNames({"due_ms", "interval_ms"})
        ->Args({537, db::Query::kWaitIntervalMs})
        ->Args({2071, db::Query::kWaitIntervalMs})
        ->Args({537, 100})
        ->Args({2071, 100})
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
}

} // namespace

int main(int argc, char** argv) {
    // Windows of their own, never on the user's screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
