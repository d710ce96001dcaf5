// The consumption history's statement (purchasing/ConsumoMensal.cpp: 24 months and the current one for a
// material, from the monthly summaries), run through the data layer as the window runs it, over the
// generated databases of 1 000 and 100 000 materials that bench_material_query uses (fast_N):
// - fixture: a material like the tests' one, added for the run (and rolled back): movements in every month
//   from 30 months back to one ahead, in two warehouses of two companies; every company and warehouse, and
//   company 1 in its own warehouse;
// - demo: the demo material with the most monthly summaries (twelve months of movements), company 1.
//
// QALTA_BENCH_DIR keeps the cluster and its databases between runs; QALTA_BENCH_SIZES limits the sizes.
#include "bench/BenchCluster.h"
#include "db/Database.h"
#include "purchasing/ConsumoMensal.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace qalta::bench;
using qalta::purchasing::ConsumoMensal;
using qalta::purchasing::FiltroConsumoMensal;

std::string databaseOf(int materials) {
    return "fast_" + std::to_string(materials);
}

void ensureDatabase(int materials) {
    const std::string db = databaseOf(materials);
    if (databaseReady(db))
        return;
    std::fprintf(stderr, "building %s ...\n", db.c_str());
    loadDemoDatabase(db, materials);
    markReady(db);
}

std::string scalar(PGconn* conn, const std::string& sql) {
    PGresult* r = PQexec(conn, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
        const std::string error = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(error);
    }
    std::string value = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return value;
}

// The tests' material in the demo's registers: its own warehouse 1 (company 1), also stocked in 3
// (company 2); company 2 issues from 1 and company 1 receives in 3. Returns its code.
qint64 addFixtureMaterial(PGconn* conn) {
    const std::string code = scalar(conn, "SELECT max(codigo_material) + 1 FROM qalta_mat.material");
    scalar(conn,
           "INSERT INTO qalta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, "
           "codigo_grupo, codigo_identificacao, codigo_almoxarifado, xyz, lead_time, data_visto) VALUES (" +
               code + ", 'Histórico de consumo', 'UN', 1, 1, 1, 1, 'X', 30, current_date - 100)");
    scalar(conn, "INSERT INTO qalta_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, "
                 "estoque_maximo, xyz, ativo) VALUES (" +
                     code + ", 1, 40, 160, 'X', 1), (" + code + ", 3, 10, 50, 'X', 1)");
    scalar(
        conn,
        "INSERT INTO qalta_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, codigo_empresa, "
        "data_saldo, tipo_movimento, quantidade, valor) "
        "SELECT " +
            code +
            ", v.almoxarifado, v.empresa, "
            "(date_trunc('month', current_date) + make_interval(months => m.mes, days => v.dia - 1))::date, "
            "v.tipo, v.quantidade, v.quantidade * 3 "
            "FROM generate_series(-30, 1) AS m(mes), LATERAL (VALUES "
            "(1, 1, 1, 'E', CASE WHEN m.mes = -30 THEN 120 END), "
            "(1, 1, 2, 'E', CASE WHEN m.mes % 3 = 0 THEN 40 + abs(m.mes) % 5 * 3 END), "
            "(1, 1, 5, 'S', 7 + abs(m.mes) % 6), (1, 1, 15, 'S', 4.5 + abs(m.mes) % 3), "
            "(1, 2, 20, 'S', 2 + abs(m.mes) % 4 * 0.25), (3, 2, 3, 'E', CASE WHEN m.mes % 4 = 0 THEN 30 "
            "END), "
            "(3, 2, 10, 'S', 5 + abs(m.mes) % 5), (3, 1, 12, 'E', CASE WHEN m.mes % 6 = 1 THEN 12.25 END)) "
            "AS v(almoxarifado, empresa, dia, tipo, quantidade) WHERE v.quantidade IS NOT NULL");
    return std::stoll(code);
}

qint64 busiestDemoMaterial(PGconn* conn) {
    return std::stoll(scalar(conn, "SELECT codigo_material FROM qalta_mat.resumo_mensal_estoque "
                                   "GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1"));
}

enum class Material { Fixture, FixtureOneWarehouse, Demo };

void history(benchmark::State& state, Material which) {
    const int materials = static_cast<int>(state.range(0));
    try {
        ensureDatabase(materials);
        ConnPtr conn = connect(databaseOf(materials));
        qalta::db::Database session(QStringLiteral("Data_Base"));
        session.attach(conn.get());
        scalar(conn.get(), "BEGIN");
        FiltroConsumoMensal filtro{0, 0, 0, QDate::currentDate()};
        if (which == Material::Demo) {
            filtro.material = busiestDemoMaterial(conn.get());
            filtro.empresa = 1;
        } else {
            filtro.material = addFixtureMaterial(conn.get());
            if (which == Material::FixtureOneWarehouse) {
                filtro.empresa = 1;
                filtro.almoxarifado = 1;
            }
        }
        ConsumoMensal consumo;
        consumo.consulta(filtro); // warm the caches
        const double cpuBefore = serverCpuSeconds(conn.get());
        for (auto _ : state)
            consumo.consulta(filtro);
        state.counters["months"] = static_cast<double>(consumo.meses().size());
        state.counters["server_cpu_ms"] =
            (serverCpuSeconds(conn.get()) - cpuBefore) * 1000 / static_cast<double>(state.iterations());
        scalar(conn.get(), "ROLLBACK");
        session.detach();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void registerAll() {
    benchmark::RegisterBenchmark("calibration/count_10M_series", calibration)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (const int64_t n : sizes("1000,100000")) {
        for (const auto& [name, which] :
             {std::pair{"consumption_history/fixture", Material::Fixture},
              std::pair{"consumption_history/fixture_one_warehouse", Material::FixtureOneWarehouse},
              std::pair{"consumption_history/demo", Material::Demo}}) {
            benchmark::RegisterBenchmark(name, history, which)
                ->Arg(n)
                ->Iterations(200)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
