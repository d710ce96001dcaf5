// One run of the console's material statement (all filters at 0, every row fetched) over
// generated databases of 1 000, 10 000 and 100 000 materials (twelve months, about eight
// movements per material and month), with the summary-based routines of database/migrations and,
// side by side, the plain PL/pgSQL routines of database/naive; plus a run filtered to one
// family (about 2 000 materials at 100 000).
//
// The databases live in a private PostgreSQL cluster started with scripts/pgcluster in a
// temporary folder and removed afterwards. QALTA_BENCH_DIR names a folder to keep the cluster
// (and its databases) between runs instead; QALTA_BENCH_SIZES limits the sizes (e.g. "1000,10000").
#include "bench/BenchCluster.h"
#include "purchasing/MaterialQuery.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <pwd.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace qalta::bench;

// Seconds the demo loader took to build fast_N (schema, ledger, summaries, VACUUM), by size;
// absent when the kept database was reused.
std::map<int, double>& buildSeconds() {
    static std::map<int, double> seconds;
    return seconds;
}

// fast_N: schema + demo at N materials; naive_N: a copy of it with the naive routines.
void buildDatabases(int materials) {
    const std::string fast = "fast_" + std::to_string(materials);
    const std::string naive = "naive_" + std::to_string(materials);
    if (databaseReady(fast) && databaseReady(naive))
        return;
    std::fprintf(stderr, "building %s and %s ...\n", fast.c_str(), naive.c_str());
    run(psql() + "-d postgres -c 'DROP DATABASE IF EXISTS " + naive + " WITH (FORCE)' >/dev/null");
    const auto started = std::chrono::steady_clock::now();
    loadDemoDatabase(fast, materials);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    buildSeconds()[materials] = seconds;
    std::fprintf(stderr, "built %s in %.1f s\n", fast.c_str(), seconds);
    run(psql() + "-d postgres -c 'CREATE DATABASE " + naive + " TEMPLATE " + fast + "' >/dev/null");
    run(psql() + "-d " + naive + " -f " + sourceDir() +
        "/database/naive/30_stock_routines_naive.sql >/dev/null");
    for (const auto& db : {fast, naive})
        markReady(db);
}

// :NAME parameters to $n, skipping literals and comments (the statement's own syntax).
std::string positional(const std::string& sql, std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < sql.size();) {
        if (sql[i] == '\'' || sql.compare(i, 2, "/*") == 0) {
            const std::string end = sql[i] == '\'' ? "'" : "*/";
            const size_t stop = sql.find(end, i + 1);
            const size_t last = stop == std::string::npos ? sql.size() : stop + end.size();
            out += sql.substr(i, last - i);
            i = last;
        } else if (sql[i] == ':' && i + 1 < sql.size() &&
                   (std::isalpha(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_')) {
            size_t j = i + 1;
            while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_'))
                ++j;
            std::string name = sql.substr(i + 1, j - i - 1);
            for (auto& c : name)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            size_t n = 0;
            while (n < names.size() && names[n] != name)
                ++n;
            if (n == names.size())
                names.push_back(name);
            out += "$" + std::to_string(n + 1);
            i = j;
        } else {
            out += sql[i++];
        }
    }
    return out;
}

// Binds as the module's data layer does: floats as numeric, integers as bigint, dates as date,
// text untyped. Returns the number of rows fetched.
int runMaterialQuery(PGconn* conn, int family) {
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    auto iso = [](QDate d) { return d.toString(Qt::ISODate).toStdString(); };
    const Oid numeric = 1700, bigint = 20, date = 1082;
    const std::map<std::string, std::pair<Oid, std::string>> values = {
        {"CODIGO_MATERIAL", {numeric, "0"}},
        {"CODIGO_IDENTIFICACAO", {numeric, "0"}},
        {"CODIGO_FAMILIA", {numeric, std::to_string(family)}},
        {"CODIGO_GRUPO", {numeric, "0"}},
        {"CODIGO_ALMOXARIFADO", {numeric, "0"}},
        {"CODIGO_EMPRESA", {numeric, "1"}},
        {"ESTOQUE", {bigint, "0"}},
        {"DATA_INICIAL", {date, iso(today)}},
        {"DATA_FINAL", {date, iso(today)}},
        {"PRIMEIRA_DATA", {date, iso(monthStart.addMonths(-2))}},
        {"TERCEIRA_DATA", {date, iso(monthStart)}},
        {"PARAMETRO_DATA", {date, iso(today)}},
        {"PARAMETRO_ENT_DATA", {date, iso(monthStart)}},
        {"ANO_SOLICITACAO", {numeric, "0"}},
        {"NUMERO_SOLICITACAO", {numeric, "0"}},
        {"X", {0, "X"}},
        {"Y", {0, "Y"}},
        {"Z", {0, "Z"}},
    };
    std::vector<std::string> names;
    const std::string sql =
        positional(qalta::purchasing::materialQuerySql().join(QLatin1Char('\n')).toStdString(), names);
    std::vector<Oid> types;
    std::vector<const char*> params;
    for (const auto& name : names) {
        types.push_back(values.at(name).first);
        params.push_back(values.at(name).second.c_str());
    }
    PGresult* r = PQexecParams(conn, sql.c_str(), static_cast<int>(names.size()), types.data(), params.data(),
                               nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const std::string error = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(error);
    }
    const int rows = PQntuples(r);
    PQclear(r);
    return rows;
}

// The family with the most materials (about 2 000 from 20 000 materials up).
int largestFamily(PGconn* conn) {
    PGresult* r = PQexec(
        conn, "SELECT codigo_familia FROM qalta_mat.material GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1");
    const int family = std::atoi(PQgetvalue(r, 0, 0));
    PQclear(r);
    return family;
}

void materialQuery(benchmark::State& state, const char* variant, bool oneFamily) {
    const int materials = static_cast<int>(state.range(0));
    try {
        buildDatabases(materials);
        ConnPtr conn = connect(std::string(variant) + "_" + std::to_string(materials));
        const int family = oneFamily ? largestFamily(conn.get()) : 0;
        runMaterialQuery(conn.get(), family); // warm the caches
        int rows = 0;
        const double cpuBefore = serverCpuSeconds(conn.get());
        for (auto _ : state)
            rows = runMaterialQuery(conn.get(), family);
        state.counters["rows"] = rows;
        state.counters["server_cpu_ms"] =
            (serverCpuSeconds(conn.get()) - cpuBefore) * 1000 / static_cast<double>(state.iterations());
        if (const auto built = buildSeconds().find(materials);
            built != buildSeconds().end() && !oneFamily && std::string(variant) == "fast")
            state.counters["build_s"] = built->second;
        state.counters["us_per_row"] =
            benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void registerAll() {
    benchmark::RegisterBenchmark("calibration/count_10M_series", calibration)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (const int64_t n : sizes("1000,10000,100000")) {
        const int iterations = n >= 100000 ? 1 : n >= 10000 ? 3 : 10;
        benchmark::RegisterBenchmark("material_query/fast", materialQuery, "fast", false)
            ->Arg(n)
            ->Iterations(iterations)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("material_query/naive", materialQuery, "naive", false)
            ->Arg(n)
            ->Iterations(iterations)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        if (n >= 10000)
            benchmark::RegisterBenchmark("material_query/fast_one_family", materialQuery, "fast", true)
                ->Arg(n)
                ->Iterations(5)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
