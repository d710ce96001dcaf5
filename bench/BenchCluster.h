#pragma once

// The benchmarks' private PostgreSQL cluster and its generated databases, shared by the benchmark
// programs. The cluster is started with scripts/pgcluster in a temporary folder and stopped (and
// removed) at exit; QALTA_BENCH_DIR names a folder to keep it, with its databases, between runs.
// A kept database is used again as long as the database sources it was built from are unchanged.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <memory>
#include <pwd.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace qalta::bench {

inline std::string sourceDir() {
    return QALTA_SOURCE_DIR;
}

inline std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline void run(const std::string& command) {
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}

// The private cluster: started on first use, stopped at exit unless kept.
class Cluster {
public:
    Cluster() {
        if (const char* keep = std::getenv("QALTA_BENCH_DIR")) {
            dir_ = keep;
        } else {
            temp_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qalta-bench.XXXXXX"));
            dir_ = temp_->path().toStdString();
        }
        // Room for the 100 000-material databases in shared buffers (the module's server would
        // have it), and for the statement's two sorts in memory.
        setenv("PGCLUSTER_OPTIONS", "-c shared_buffers=4GB -c work_mem=64MB", 0);
        // No scheduler: a job running on the 1st of a month would share the cores with the figures.
        setenv("PGCLUSTER_PRELOAD", "", 0);
        run(sourceDir() + "/scripts/pgcluster start " + shellQuote(dir_));
    }
    ~Cluster() { std::system((sourceDir() + "/scripts/pgcluster stop " + shellQuote(dir_)).c_str()); }
    Cluster(const Cluster&) = delete;
    Cluster& operator=(const Cluster&) = delete;
    std::string env() const { return "PGHOST=" + shellQuote(dir_) + " PGPORT=5432 PGUSER=$(id -un) "; }
    std::string conninfo(const std::string& db) const {
        return "host=" + dir_ + " port=5432 user=" + std::string(getpwuid(getuid())->pw_name) +
               " dbname=" + db;
    }

private:
    std::unique_ptr<QTemporaryDir> temp_;
    std::string dir_;
};

inline Cluster& cluster() {
    static Cluster instance;
    return instance;
}

struct ConnDeleter {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using ConnPtr = std::unique_ptr<PGconn, ConnDeleter>;

inline ConnPtr connect(const std::string& db) {
    ConnPtr conn(PQconnectdb(cluster().conninfo(db).c_str()));
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(conn.get()));
    return conn;
}

// psql on the cluster, quiet, stopping at the first error.
inline std::string psql() {
    return cluster().env() + "PGOPTIONS='-c client_min_messages=warning' psql -q -X -v ON_ERROR_STOP=1 ";
}

// Fingerprint of the database sources, so kept databases are rebuilt after they change.
inline std::string sourceFingerprint() {
    std::string all;
    for (const char* folder : {"schema", "demo", "naive"}) {
        QDir dir(QString::fromStdString(sourceDir() + "/database/" + folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll().toStdString();
        }
    }
    return std::to_string(std::hash<std::string>{}(all));
}

// The database exists, nobody uses it, and it was built from the current sources (markReady).
inline bool databaseReady(const std::string& db) {
    ConnPtr conn(PQconnectdb(cluster().conninfo("postgres").c_str()));
    const std::string sql = "SELECT 1 FROM pg_database WHERE datname = '" + db +
                            "' AND NOT EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = '" + db + "')";
    PGresult* r = PQexec(conn.get(), sql.c_str());
    const bool exists = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    PQclear(r);
    if (!exists)
        return false;
    ConnPtr target = connect(db);
    const std::string check =
        "SELECT obj_description('qalta_mat.material'::regclass) = 'bench " + sourceFingerprint() + "'";
    r = PQexec(target.get(), check.c_str());
    const bool ready = PQresultStatus(r) == PGRES_TUPLES_OK && std::string(PQgetvalue(r, 0, 0)) == "t";
    PQclear(r);
    return ready;
}

// `db` created again with the schema and the demo data of `materials` materials.
inline void loadDemoDatabase(const std::string& db, int materials) {
    char scale[32];
    std::snprintf(scale, sizeof scale, "%.6f", materials / 300.0);
    run(psql() + "-d postgres -c 'DROP DATABASE IF EXISTS " + db + " WITH (FORCE)' -c 'CREATE DATABASE " +
        db + "' >/dev/null");
    run(cluster().env() + sourceDir() + "/database/load " + db + " --demo=" + scale);
}

// Marks `db` as built from the current sources, with fresh statistics.
inline void markReady(const std::string& db) {
    run(psql() + "-d " + db + " -c \"COMMENT ON TABLE qalta_mat.material IS 'bench " + sourceFingerprint() +
        "'\" -c 'VACUUM ANALYZE' >/dev/null");
}

// CPU seconds the server process of a connection has used so far (user and system), from
// /proc: on a busy machine a steadier figure than the wall time, which counts the waits for a core.
inline double serverCpuSeconds(PGconn* conn) {
    std::FILE* file = std::fopen(("/proc/" + std::to_string(PQbackendPID(conn)) + "/stat").c_str(), "r");
    if (!file)
        return 0;
    char text[1024] = {};
    const size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    // Fields after the command name, which is in parentheses: utime and stime are the 12th and 13th.
    const char* after = std::strrchr(text, ')');
    if (!after || length == 0)
        return 0;
    unsigned long long utime = 0, stime = 0;
    if (std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return 0;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A fixed amount of server work, to read the other timings against on a busy machine: about
// 0.7 s on an idle core of the kind the project builds on.
inline void calibration(benchmark::State& state) {
    try {
        ConnPtr conn = connect("postgres");
        const double cpuBefore = serverCpuSeconds(conn.get());
        for (auto _ : state) {
            PGresult* r = PQexec(conn.get(), "SELECT count(*) FROM generate_series(1, 10000000)");
            PQclear(r);
        }
        state.counters["server_cpu_ms"] =
            (serverCpuSeconds(conn.get()) - cpuBefore) * 1000 / static_cast<double>(state.iterations());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The catalogue sizes to run: QALTA_BENCH_SIZES ("1000,10000"), or `fallback` in the same form.
inline std::vector<int64_t> sizes(const std::string& fallback) {
    std::vector<int64_t> out;
    const char* text = std::getenv("QALTA_BENCH_SIZES");
    const std::string list = text ? text : fallback;
    for (size_t at = 0; at < list.size();) {
        const size_t comma = list.find(',', at);
        out.push_back(std::stoll(list.substr(at, comma - at)));
        at = comma == std::string::npos ? list.size() : comma + 1;
    }
    return out;
}

} // namespace qalta::bench
