// The console's material list on the client side: what 100 000 rows of the material statement's shape
// cost the process once loaded into the query and its grid model, and how long the material grid takes
// to paint each frame while it is scrolled from the top to the bottom.
//
// The rows come from a real query: a private PostgreSQL cluster (scripts/pgcluster, in a temporary
// folder, or in QALTA_BENCH_DIR to keep it) holds a generated table with the statement's 28 columns and
// their types (integer codes, varchar texts, numeric figures, some nulls). The list is opened the way the
// console opens it: the calculated "Cobertura" field, the quantity masks, the grid model with the
// console's fifteen columns and its banded header, on a grid shown offscreen.
#include "bench/BenchCluster.h"
#include "db/Database.h"
#include "db/Query.h"
#include "framework/Grids.h"
#include "purchasing/BandedHeaderView.h"
#include "purchasing/Solicitacao_Compra_Direta.h"
#include "purchasing/SugestaoExplicada.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <libpq-fe.h>
#include <memory>
#include <pwd.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace qalta;

namespace {

constexpr int kRows = 100000;

void execute(PGconn* conn, const std::string& sql) {
    PGresult* result = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    const std::string message = PQresultErrorMessage(result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(message);
}

// The material statement's columns in its order, with the types its expressions give.
std::string tableSql() {
    return R"(
CREATE TABLE lista_material AS
SELECT i AS codigo_material,
       ('MATERIAL DE CONSUMO ' || lpad(i::text, 6, '0') || ' ' ||
        (ARRAY['ELETRICO', 'MECANICO', 'PREDIAL', 'HIDRAULICO', 'ESCRITORIO'])[1 + i % 5])::varchar(250) AS nome,
       (ARRAY['X', 'Y', 'Z'])[1 + i % 3]::char(1) AS xyz,
       (ARRAY['UN', 'KG', 'M', 'L', 'CX', 'PC'])[1 + i % 6]::varchar(3) AS codigo_unidade_medida,
       (i * 7919 % 10007) / 7.0 AS estoque_atual,
       CASE WHEN i % 7 = 0 THEN NULL ELSE (i % 101 * 2.5)::numeric(15, 4) END AS estoque_minimo,
       CASE WHEN i % 7 = 0 THEN NULL ELSE (i % 101 * 6.25)::numeric(15, 4) END AS estoque_maximo,
       1 + i % 20 AS codigo_almoxarifado,
       1 + i / 2000 AS codigo_familia,
       ('FAMILIA ' || (1 + i / 2000))::varchar(40) AS familia,
       1 + i / 200 AS codigo_grupo,
       ('GRUPO DE MATERIAIS ' || (1 + i / 200))::varchar(40) AS grupo,
       (i % 2)::smallint AS aplicacao_direta,
       (i * 31 % 977) / 3.0 AS consumo_medio,
       (i * 17 % 311)::numeric AS consumo_mes_atual,
       (i * 13 % 307)::numeric AS consumo_mes_anterior,
       (i * 11 % 401)::numeric AS entrada_mes,
       CASE WHEN i % 3 = 0 THEN (i % 50)::numeric ELSE 0 END AS quantidade_pendente,
       CASE WHEN i % 11 = 0 THEN (i % 40)::numeric ELSE 0 END AS quantidade_solicitacao,
       (i * 37 % 100003) / 100.0 AS custo_medio,
       (i * 7919 % 10007) / 7.0 - i % 101 * 2.5 AS posicao,
       (i * 29 % 1009) / 3.0 AS media_consumo,
       (i * 23 % 1013) / 12.0 AS consumo_periodo,
       (i % 90)::numeric(5) AS lead_time,
       (i % 50)::numeric AS oc_pendente,
       (i * 29 % 1009) / 3.0 * (i % 90) / 30 AS consumo_ressuprimentos,
       (i * 7919 % 10007) / 7.0 + i % 50 - (i * 29 % 1009) / 3.0 * (i % 90) / 30 AS disponivel,
       GREATEST(0, i % 101 * 6.25 - (i * 7919 % 10007) / 7.0) AS sugestao_compra
  FROM generate_series(1, )" +
           std::to_string(kRows) + ") i";
}

// 4 KiB pages resident, from /proc/self/statm.
double residentMb() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    long size = 0;
    long resident = 0;
    if (statm == nullptr || std::fscanf(statm, "%ld %ld", &size, &resident) != 2)
        throw std::runtime_error("/proc/self/statm");
    std::fclose(statm);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The console's material query, grid model and grid, set up as the console sets them up.
struct MaterialList {
    qalta::bench::Cluster& cluster = qalta::bench::cluster();
    db::Database database{QStringLiteral("Data_Base")};
    db::Query query;
    purchasing::MaterialGridModel model{&query};
    framework::CxGrid grid;

    MaterialList() {
        PGconn* admin = PQconnectdb(cluster.conninfo("postgres").c_str());
        execute(admin, "DROP DATABASE IF EXISTS client_bench WITH (FORCE)");
        execute(admin, "CREATE DATABASE client_bench");
        PQfinish(admin);
        PGconn* conn = PQconnectdb(cluster.conninfo("client_bench").c_str());
        execute(conn, tableSql());
        PQfinish(conn);
        database.setParams(
            {QStringLiteral("SERVER NAME=") + QString::fromStdString(cluster.conninfo("client_bench"))});

        query.setSql({QStringLiteral("SELECT * FROM lista_material ORDER BY nome")});
        query.addCalculatedField(QStringLiteral("Cobertura"), db::FieldType::String, 10);
        query.setCalcFieldsHook([](db::RecordSet& row) {
            const double consumoMedio = row.fieldByName(QStringLiteral("CONSUMO_MEDIO")).asFloat();
            const double estoque = row.fieldByName(QStringLiteral("ESTOQUE_ATUAL")).asFloat();
            row.fieldByName(QStringLiteral("Cobertura"))
                .setString(purchasing::cobertura(estoque, consumoMedio));
        });
        for (const char* name :
             {"ESTOQUE_ATUAL", "ESTOQUE_MINIMO", "ESTOQUE_MAXIMO", "POSICAO", "MEDIA_CONSUMO",
              "CONSUMO_PERIODO", "SUGESTAO_COMPRA", "CONSUMO_MES_ATUAL", "CONSUMO_MES_ANTERIOR",
              "ENTRADA_MES", "QUANTIDADE_PENDENTE", "QUANTIDADE_SOLICITACAO", "CUSTO_MEDIO", "LEAD_TIME",
              "OC_PENDENTE", "CONSUMO_RESSUPRIMENTOS", "DISPONIVEL"})
            query.setDisplayFormatOf(QString::fromLatin1(name), QStringLiteral("###,##0.00"));
        setUpGrid();
        // The connection is no part of the list's cost.
        db::Query connect;
        connect.setSql({QStringLiteral("SELECT 1")});
        connect.open();
        QApplication::processEvents();
    }

    void setUpGrid() {
        auto* header = new purchasing::BandedHeaderView(&grid);
        grid.setHorizontalHeader(header);
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
        model.setColumns({
            {"CODIGO_MATERIAL", "Código", 60, right},
            {"NOME", "Material", 240, left},
            {"CODIGO_UNIDADE_MEDIDA", "Unid", 46, Qt::AlignCenter},
            {"CONSUMO_MES_ATUAL", "Mês Atual", 71, right},
            {"POSICAO", "Posição", 61, right},
            {"XYZ", "XYZ", 48, Qt::AlignCenter},
            {"ESTOQUE_MINIMO", "Mínimo", 62, right},
            {"ESTOQUE_MAXIMO", "Máximo", 62, right},
            {"LEAD_TIME", "Lead Time", 77, right},
            {"MEDIA_CONSUMO", "Média Trimestre", 101, right},
            {"ESTOQUE_ATUAL", "Saldo", 70, right},
            {"OC_PENDENTE", "Ordem Compra Pendente", 141, right},
            {"CONSUMO_RESSUPRIMENTOS", "Consumo Ressuprimentos", 146, right},
            {"DISPONIVEL", "Disponível", 78, right},
            {"SUGESTAO_COMPRA", "Sugestão", 69, right},
        });
        // As the console's form sets the grid: read-only, whole rows selected, no row numbers.
        grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid.setSelectionMode(QAbstractItemView::SingleSelection);
        grid.setSelectionBehavior(QAbstractItemView::SelectRows);
        grid.verticalHeader()->setVisible(false);
        grid.setModel(&model);
        header->setBands({{QString(), 0, 10}, {QStringLiteral("Sugestão"), 11, 14}});
        for (int i = 0; i < model.columns().size(); ++i)
            grid.setColumnWidth(i, model.columns().at(i).width);
        grid.resize(1366, 700);
        grid.show();
        QApplication::processEvents();
    }
};

std::unique_ptr<MaterialList> theList;

MaterialList& materialList() {
    if (!theList)
        theList = std::make_unique<MaterialList>();
    return *theList;
}

void BM_LoadMaterialList(benchmark::State& state) {
    MaterialList& list = materialList();
    double before = 0;
    double after = 0;
    double loadMs = 0;
    for (auto _ : state) {
        list.query.close();
        QApplication::processEvents();
        before = residentMb();
        QElapsedTimer timer;
        timer.start();
        list.query.open();
        list.grid.repaint();
        loadMs = static_cast<double>(timer.elapsed());
        after = residentMb();
    }
    state.counters["rows"] = list.query.recordCount();
    state.counters["load_ms"] = loadMs;
    state.counters["MB_before"] = before;
    state.counters["MB_added"] = after - before;
    state.counters["bytes_per_row"] = (after - before) * 1024 * 1024 / std::max(1, list.query.recordCount());
}
BENCHMARK(BM_LoadMaterialList)->Unit(benchmark::kMillisecond)->Iterations(1);

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double percentile(std::vector<double> values, int percent) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * static_cast<size_t>(percent) / 100)];
}

// Page by page from the first row to the last: each step moves the scroll bar as a drag of the bar
// does, and the frame is what the window then paints (the rows and the bar).
// Wall time counts whatever else the machine runs; CPU time is the painting's own.
void BM_ScrollMaterialGrid(benchmark::State& state) {
    MaterialList& list = materialList();
    if (!list.query.isActive())
        list.query.open();
    QScrollBar* bar = list.grid.verticalScrollBar();
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        wall.clear();
        cpu.clear();
        bar->setValue(0);
        QApplication::processEvents();
        for (int at = bar->pageStep(); at <= bar->maximum() + bar->pageStep(); at += bar->pageStep()) {
            QElapsedTimer timer;
            timer.start();
            const double cpuStart = threadCpuMs();
            bar->setValue(std::min(at, bar->maximum()));
            QApplication::processEvents();
            cpu.push_back(threadCpuMs() - cpuStart);
            wall.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
    }
    state.counters["frames"] = static_cast<double>(wall.size());
    state.counters["rows_per_frame"] = bar->pageStep();
    state.counters["median_ms"] = percentile(wall, 50);
    state.counters["p99_ms"] = percentile(wall, 99);
    state.counters["max_ms"] = percentile(wall, 100);
    state.counters["cpu_median_ms"] = percentile(cpu, 50);
    state.counters["cpu_p99_ms"] = percentile(cpu, 99);
    state.counters["cpu_max_ms"] = percentile(cpu, 100);
    state.counters["cpu_over_16ms"] =
        static_cast<double>(std::count_if(cpu.begin(), cpu.end(), [](double ms) { return ms >= 16; }));
}
BENCHMARK(BM_ScrollMaterialGrid)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // Whatever the grid remembers goes to a folder of the run's own.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theList.reset();
    return 0;
}
