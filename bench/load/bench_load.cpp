// N storekeepers at once through the data layer (Database, Query, ReadServer; no windows), each playing a
// day's mix on a connection of its own: the material query at 10 000 materials, lookups, saves, an
// alteration, a removal and the summary's statement. Run against one server, and against a primary whose
// read-only work goes to a synchronous hot standby (scripts/pgreplica). For each configuration and N it
// prints the throughput, the 50th and 95th percentiles of each operation, the server CPU each operation
// took (the storekeeper's backends on both servers, from /proc), the errors, and whether every request
// the storekeepers were told was saved (and not removed) is stored exactly once.
//
//   bench_load [N...]       default 1 5 20; QALTA_LOAD_DAYS=D days per storekeeper (default 12/N, at
//                           least 2); QALTA_BENCH_DIR keeps the seed database between runs
#include "bench/BenchCluster.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/ReadServer.h"
#include "purchasing/MaterialQuery.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

using namespace qalta;

namespace {

// executa prepares the servers and calls roda for each configuration and each N. roda opens the
// connections, releases one thread per storekeeper, joins them, then merges their records, checks
// the stored rows and prints one table row. Each thread repeats dia, whose steps all go through
// mede, where timing, CPU readings and error handling sit together. A thread writes only to its
// own Almoxarife, so the records need no lock; the start flag is what the threads share. The runs
// with the standby must come first, because the other configuration shuts it down.
constexpr int kMaterials = 10000;

// kOperacoes comes last because it is the count: it sizes kNomes and the per-operation arrays. A
// new operation goes before it, with its name at the same position in kNomes.
enum Operacao { ConsultaMaterial, Pesquisa, Gravacao, Alteracao, Remocao, Resumo, kOperacoes };
const char* const kNomes[kOperacoes] = {"material query", "lookup",  "save",
                                        "alteration",     "removal", "summary"};

// The module's statements as the windows run them (the console's lookup of materials, its request
// number, the save's delete and insert, the summary of one request).
const QStringList kPesquisaSql = {QStringLiteral(
    "SELECT /*PRG# 2075*/ M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\" FROM QALTA_MAT.MATERIAL M, "
    "QALTA_MAT.GRUPO G WHERE M.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND M.CODIGO_GRUPO = G.CODIGO_GRUPO AND "
    "G.ATIVO = 1 AND UPPER(M.NOME) LIKE :palavra ORDER BY M.NOME")};
const QStringList kNumeroSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ nextval('qalta_mat.sq_solicitacao_compra') \"NUMERO\"")};
const QStringList kApagaSql = {
    QStringLiteral("DELETE /*PRG# 2075*/ FROM QALTA_MAT.Solicitacao_Compra"),
    QStringLiteral(" WHERE Numero_Solicitacao = :numero_solicitacao"),
    QStringLiteral("   AND Ano_Solicitacao = :ano_solicitacao"),
};
const QStringList kInsereSql = {
    QStringLiteral(" insert into /*PRG# 1599*/ QALTA_MAT.SOLICITACAO_COMPRA "),
    QStringLiteral(" (ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_MATERIAL, APROVADO, DATA, QUANTIDADE, "
                   "CODIGO_FUNCIONARIO, CODIGO_EMPRESA, TIPO, FORMA, PRIORIDADE, CODIGO_ALMOXARIFADO) "),
    QStringLiteral(" Values (:ANO_SOLICITACAO, :NUMERO_SOLICITACAO, :CODIGO_MATERIAL, 'N', :DATA, "
                   ":QUANTIDADE, 1, 1, 1, 1, 0, 1) "),
};
const QStringList kResumoSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ V.*, '('||TO_CHAR(E.CODIGO_EMPRESA,'09')||') '||E.RAZAO_SOCIAL "
                   "RAZAO_SOCIAL"),
    QStringLiteral("FROM QALTA_MAT.V_HISTORICO_CONSUMO_COMPRA V, QALTA_FIS.EMPRESA E"),
    QStringLiteral("WHERE V.CODIGO_EMPRESA = E.CODIGO_EMPRESA"),
    QStringLiteral("AND V.NUMERO_SOLICITACAO = :numero AND V.ANO_SOLICITACAO = :ano"),
};

struct Amostra {
    Operacao operacao;
    double ms;
    double cpuMs;
};

// One storekeeper: the session and its read server, what it did and what it was told.
struct Almoxarife {
    // Declared before leitura and so destroyed after it; roda therefore has to unhook the router
    // before these objects go.
    std::unique_ptr<db::Database> sessao;
    std::unique_ptr<db::ReadServer> leitura;
    std::vector<Amostra> amostras;
    std::vector<qint64> gravadas;  // told saved and not removed
    std::vector<qint64> removidas; // told removed
    int erros = 0;
    std::string primeiroErro;
};

// Adds up the backends on both servers, because an operation may run on either one. A connection
// that is not open adds nothing.
double cpuMs(const Almoxarife& a) {
    double total = 0;
    if (PGconn* c = a.sessao->currentConnection())
        total += bench::serverCpuSeconds(c);
    if (PGconn* c = a.leitura->database().currentConnection())
        total += bench::serverCpuSeconds(c);
    return total * 1000;
}

// Runs one operation and records a sample only if it succeeds. A std::exception is counted, the
// storekeeper's first message is kept, and the day goes on with its next step.
template <class F> void mede(Almoxarife& a, Operacao operacao, F&& f) {
    // Read before the clock starts, so that the cost of reading the CPU time stays out of the
    // latency.
    const double cpuAntes = cpuMs(a);
    QElapsedTimer relogio;
    relogio.start();
    try {
        f();
    } catch (const std::exception& e) {
        if (a.erros++ == 0)
            a.primeiroErro = e.what();
        return;
    }
    // The braces evaluate from left to right, so the clock is read before the second CPU reading.
    // 2 500 000 ns become 2.5 ms.
    a.amostras.push_back({operacao, static_cast<double>(relogio.nsecsElapsed()) / 1e6, cpuMs(a) - cpuAntes});
}

void consultaMaterial(const QString& alias) {
    db::Query q(alias);
    // Marks the query as work that the read server may take; the statements that write, and the
    // one that draws a number, are left unmarked.
    q.setReadOnlyWork(true);
    q.setSql(purchasing::materialQuerySql());
    const QDate hoje = QDate::currentDate();
    // On 15 May this is 1 May, so PRIMEIRA_DATA becomes 1 March and TERCEIRA_DATA 1 May.
    const QDate mes(hoje.year(), hoje.month(), 1);
    for (const char* nome : {"CODIGO_MATERIAL", "CODIGO_IDENTIFICACAO", "CODIGO_FAMILIA", "CODIGO_GRUPO",
                             "CODIGO_ALMOXARIFADO", "ANO_SOLICITACAO", "NUMERO_SOLICITACAO"})
        q.param(QString::fromLatin1(nome)).setFloat(0);
    q.param(QStringLiteral("CODIGO_EMPRESA")).setFloat(1);
    q.param(QStringLiteral("ESTOQUE")).setInteger(0);
    q.param(QStringLiteral("DATA_INICIAL")).setDate(hoje);
    q.param(QStringLiteral("DATA_FINAL")).setDate(hoje);
    q.param(QStringLiteral("PRIMEIRA_DATA")).setDate(mes.addMonths(-2));
    q.param(QStringLiteral("TERCEIRA_DATA")).setDate(mes);
    q.param(QStringLiteral("PARAMETRO_DATA")).setDate(hoje);
    q.param(QStringLiteral("PARAMETRO_ENT_DATA")).setDate(mes);
    // Each of these parameters is bound to its own name as text, so X receives "X".
    for (const char* nome : {"X", "Y", "Z"})
        q.param(QString::fromLatin1(nome)).setString(QString::fromLatin1(nome));
    q.open();
    // An empty list would give a fast but meaningless sample; the throw makes mede count it as an
    // error instead.
    if (q.recordCount() == 0)
        throw std::runtime_error("the material query listed nothing");
}

void pesquisa(const QString& alias, const QString& palavra) {
    db::Query q(alias);
    q.setReadOnlyWork(true);
    q.setSql(kPesquisaSql);
    q.param(QStringLiteral("palavra")).setString(palavra);
    q.open();
}

// Runs before the save's transaction. A sequence never gives two sessions the same value, so
// storekeepers saving at once get different numbers. nextval changes the sequence, which a hot
// standby refuses, so this query must stay on the primary.
qint64 novoNumero(const QString& alias) {
    db::Query q(alias);
    q.setSql(kNumeroSql);
    q.open();
    return q.field(0).asInteger();
}

// The save's transaction: the earlier row of the request (when replacing it) and the new one.
void escreve(const QString& alias, qint64 numero, double quantidade, bool substitui) {
    db::Query apaga(alias);
    apaga.setSql(kApagaSql);
    apaga.param(QStringLiteral("numero_solicitacao")).setFloat(double(numero));
    apaga.param(QStringLiteral("ano_solicitacao")).setFloat(QDate::currentDate().year());
    db::Query insere(alias);
    insere.setSql(kInsereSql);
    insere.param(QStringLiteral("ANO_SOLICITACAO")).setFloat(QDate::currentDate().year());
    insere.param(QStringLiteral("NUMERO_SOLICITACAO")).setFloat(double(numero));
    insere.param(QStringLiteral("CODIGO_MATERIAL")).setFloat(4);
    insere.param(QStringLiteral("DATA")).setDateTime(QDateTime::currentDateTime());
    insere.param(QStringLiteral("QUANTIDADE")).setFloat(quantidade);
    // Opened once both statements are bound, so it spans just the delete and the insert. Both
    // queries use the same alias, and an exception from either one skips the commit.
    db::Transaction transacao(insere.database());
    // A first save uses a number fresh from the sequence, so there is no earlier row to delete.
    if (substitui)
        apaga.execSQL();
    insere.execSQL();
    transacao.commit();
}

void remove(const QString& alias, qint64 numero) {
    db::Query apaga(alias);
    apaga.setSql(kApagaSql);
    apaga.param(QStringLiteral("numero_solicitacao")).setFloat(double(numero));
    apaga.param(QStringLiteral("ano_solicitacao")).setFloat(QDate::currentDate().year());
    // Returns only after the commit, which lets dia record the number as removed once this call is
    // over.
    db::Transaction transacao(apaga.database());
    apaga.execSQL();
    transacao.commit();
}

void resumo(const QString& alias, qint64 numero) {
    db::Query q(alias);
    q.setSql(kResumoSql);
    q.param(QStringLiteral("numero")).setFloat(double(numero));
    q.param(QStringLiteral("ano")).setFloat(QDate::currentDate().year());
    q.open();
}

// A day: the list, two lookups, two lines saved, the list again (it must show them), the first line
// altered, the second removed, the summary of the first.
void dia(Almoxarife& a) {
    const QString alias = a.sessao->alias();
    mede(a, ConsultaMaterial, [&] { consultaMaterial(alias); });
    mede(a, Pesquisa, [&] { pesquisa(alias, QStringLiteral("%PARAFUSO%")); });
    mede(a, Pesquisa, [&] { pesquisa(alias, QStringLiteral("%CABO%")); });
    // Zero marks a request that never got a number.
    qint64 numeros[2] = {0, 0};
    // Taken by reference, because the lambda stores the number that the later steps alter, remove
    // and summarise.
    for (qint64& numero : numeros)
        mede(a, Gravacao, [&] {
            numero = novoNumero(alias);
            escreve(alias, numero, 5, false);
        });
    mede(a, ConsultaMaterial, [&] { consultaMaterial(alias); });
    mede(a, Alteracao, [&] { escreve(alias, numeros[0], 7, true); });
    mede(a, Remocao, [&] {
        remove(alias, numeros[1]);
        // Reached only when remove did not throw. After a failed removal the number is in neither
        // list, so the final check makes no claim about it.
        a.removidas.push_back(numeros[1]);
    });
    mede(a, Resumo, [&] { resumo(alias, numeros[0]); });
    // Only the first number belongs here, as the second was meant to be removed. A number still at
    // 0 means that novoNumero failed, and there is nothing to look for.
    if (numeros[0] != 0)
        a.gravadas.push_back(numeros[0]);
}

struct Par {
    std::string dir;
    // A host that begins with a slash is a socket directory to libpq: with dir /x/pair, "primary"
    // gives host=/x/pair/primary.
    std::string conninfo(const char* servidor) const {
        return "host=" + dir + "/" + servidor + " port=5432 dbname=qalta";
    }
    void sql(const char* servidor, const std::string& comando) const {
        // The connection string contains spaces and the command may contain quotes, so each is
        // quoted to reach psql as one argument. -X keeps a user's psqlrc from changing the
        // session.
        bench::run("psql -X -q -d " + bench::shellQuote(conninfo(servidor)) + " -c " +
                   bench::shellQuote(comando) + " >/dev/null");
    }
};

// Takes the sample at the rounded position, without interpolating. With 12 samples, p = 0.95 gives
// 0.95 * 11 = 10.45, so index 10, the eleventh smallest. The vector is passed by value, so sorting
// leaves the caller's order alone; no samples give 0.
double percentil(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<size_t>(std::lround(p * static_cast<double>(v.size() - 1)));
    return v[std::min(v.size() - 1, at)];
}

// N storekeepers, each `dias` days, on the primary alone or with the standby as their read server.
void roda(const Par& par, int n, int dias, bool comStandby) {
    // Sized once and never resized, because the threads hold references to its elements.
    std::vector<Almoxarife> almoxarifes(static_cast<size_t>(n));
    // Counts the calls so that aliases differ between runs: the second run starts with Carga_2_0.
    static int rodada = 0;
    ++rodada;
    for (int i = 0; i < n; ++i) {
        Almoxarife& a = almoxarifes[static_cast<size_t>(i)];
        const QString alias = QStringLiteral("Carga_%1_%2").arg(rodada).arg(i);
        a.sessao = std::make_unique<db::Database>(alias);
        a.sessao->setParams(
            {QStringLiteral("SERVER NAME=") + QString::fromStdString(par.conninfo("primary"))});
        a.leitura = std::make_unique<db::ReadServer>(alias);
        // The session is given a plain pointer while the storekeeper keeps ownership, so it has to
        // be cleared at the end of the run.
        a.sessao->setReadRouter(a.leitura.get());
        if (comStandby)
            a.leitura->configure(
                {QStringLiteral("SERVER NAME=") + QString::fromStdString(par.conninfo("standby"))});
        // Connects here, before the threads start, so that the first operation's time does not
        // include it.
        a.sessao->connection();
    }
    // Holds the threads back until all of them exist; otherwise the early ones would work for a
    // while without competition.
    std::atomic<bool> partida{false};
    std::vector<std::thread> threads;
    threads.reserve(almoxarifes.size());
    for (auto& a : almoxarifes)
        threads.emplace_back([&a, &partida, dias] {
            while (!partida)
                std::this_thread::yield();
            for (int d = 0; d < dias; ++d)
                dia(a);
        });
    QElapsedTimer relogio;
    // Started just before the release and read after the last join, so the throughput covers the
    // time until the slowest storekeeper is done.
    relogio.start();
    partida = true;
    for (auto& t : threads)
        t.join();
    const double segundos = static_cast<double>(relogio.elapsed()) / 1000;

    std::vector<double> ms[kOperacoes];
    std::vector<double> cpu[kOperacoes];
    int erros = 0;
    std::string primeiroErro;
    std::vector<qint64> gravadas;
    std::vector<qint64> removidas;
    size_t operacoes = 0;
    for (const auto& a : almoxarifes) {
        for (const auto& s : a.amostras) {
            ms[s.operacao].push_back(s.ms);
            cpu[s.operacao].push_back(s.cpuMs);
        }
        // Failed operations leave no sample, so ops/s counts only those that succeeded.
        operacoes += a.amostras.size();
        erros += a.erros;
        // Keeps the message of the first storekeeper in the list that had one, which need not be
        // the earliest error in time.
        if (primeiroErro.empty())
            primeiroErro = a.primeiroErro;
        gravadas.insert(gravadas.end(), a.gravadas.begin(), a.gravadas.end());
        removidas.insert(removidas.end(), a.removidas.begin(), a.removidas.end());
    }
    // Every request told saved and not removed is stored once; every one removed is gone.
    bench::ConnPtr conn(PQconnectdb(par.conninfo("primary").c_str()));
    // Runs one aggregate over the rows with the given numbers. A failed query gives -1, which
    // equals none of the expected counts, so it fails the check instead of passing it.
    const auto contagem = [&conn](const std::vector<qint64>& numeros, const char* o_que) {
        // The leading 0 keeps the IN list valid when there are no numbers; 7 and 9 give "0,7,9".
        std::string lista = "0";
        for (qint64 n : numeros)
            lista += "," + std::to_string(n);
        const std::string sql = std::string("select ") + o_que +
                                " from qalta_mat.solicitacao_compra where ano_solicitacao = "
                                "extract(year from current_date) and numero_solicitacao in (" +
                                lista + ")";
        PGresult* r = PQexec(conn.get(), sql.c_str());
        const long valor = PQresultStatus(r) == PGRES_TUPLES_OK ? std::atol(PQgetvalue(r, 0, 0)) : -1;
        PQclear(r);
        return valor;
    };
    const auto quantas = static_cast<long>(gravadas.size());
    // Both counts are needed. With three saved requests, one lost and another stored twice,
    // count(*) is still 3, but the distinct count is 2.
    const bool integra = contagem(gravadas, "count(*)") == quantas &&
                         contagem(gravadas, "count(distinct numero_solicitacao)") == quantas &&
                         contagem(removidas, "count(*)") == 0;

    // Five storekeepers with 2 days each in 30 seconds make 10 * 60 / 30 = 20 days per minute.
    std::printf("| %s | %d | %d | %.1f | %.1f |", comStandby ? "primary + standby" : "one server", n,
                n * dias, double(n * dias) * 60 / segundos, double(operacoes) / segundos);
    for (int o = 0; o < kOperacoes; ++o)
        std::printf(" %.0f / %.0f |", percentil(ms[o], 0.5), percentil(ms[o], 0.95));
    for (int o = 0; o < kOperacoes; ++o) {
        // The mean over the successful samples, with 0 printed when there are none, which also
        // avoids dividing by zero.
        const double media = cpu[o].empty() ? 0
                                            : std::accumulate(cpu[o].begin(), cpu[o].end(), 0.0) /
                                                  static_cast<double>(cpu[o].size());
        std::printf(" %.1f |", media);
    }
    std::printf(" %d | %s |\n", erros, integra ? "ok" : "LOST OR DOUBLED");
    if (!primeiroErro.empty())
        std::printf("<!-- first error: %s -->\n", primeiroErro.c_str());
    std::fflush(stdout);
    // Must happen while the read servers still exist: each leitura is destroyed before its sessao,
    // which would otherwise be left with a dangling router.
    for (auto& a : almoxarifes)
        a.sessao->setReadRouter(nullptr);
}

} // namespace

namespace {

int executa(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> ns;
    for (int i = 1; i < argc; ++i)
        ns.push_back(std::atoi(argv[i]));
    if (ns.empty())
        ns = {1, 5, 20};
    const std::string scripts = bench::sourceDir() + "/scripts/";
    const char* kept = std::getenv("QALTA_BENCH_DIR");
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/qalta-load.XXXXXX"));
    const std::string base = kept != nullptr ? kept : temp.path().toStdString();
    // No statement log, and room for the statement's sorts in memory, as on the material benchmark.
    setenv("PGREPLICA_OPTIONS", "-c log_statement=none -c shared_buffers=1GB -c work_mem=64MB", 1);
    char escala[32];
    // 10000 / 300.0 is written as --demo=33.333333; the floating divisor keeps the fraction.
    std::snprintf(escala, sizeof escala, "--demo=%.6f", kMaterials / 300.0);
    bench::run("chmod 755 " + bench::shellQuote(base)); // the servers run as another user when root
    // The seed is built only when its file is absent, so a kept directory skips this step on later
    // runs.
    if (std::system(("test -f " + base + "/pgreplica.seed").c_str()) != 0)
        bench::run(scripts + "pgreplica seed " + base + " " + escala + " >/dev/null");
    Par par{base + "/pair"};
    // A kept directory may still hold a pair from an earlier run, which has to be down before a
    // new one is set up there.
    bench::run(scripts + "pgreplica stop " + par.dir);
    bench::run(scripts + "pgreplica pair " + base + " " + par.dir);
    // Gives the planner fresh statistics before anything is timed.
    par.sql("primary", "vacuum analyze");

    std::printf("%d materials; days per storekeeper: QALTA_LOAD_DAYS or 12/N (at least 2)\n\n", kMaterials);
    std::printf("| servers | N | days | days/min | ops/s |");
    for (const char* nome : kNomes)
        std::printf(" %s p50 / p95 ms |", nome);
    for (const char* nome : kNomes)
        std::printf(" %s CPU ms |", nome);
    std::printf(" errors | rows |\n|---|---|---|---|---|");
    // The five leading columns are already in the string above; two per operation plus errors and
    // rows add 2 * 6 + 2 = 14, for 19 in all, matching the header and the rows that roda prints.
    for (int o = 0; o < 2 * kOperacoes + 2; ++o)
        std::printf("---|");
    std::printf("\n");
    // This order matters, as nothing starts the standby again once the second pass has stopped it.
    for (const bool comStandby : {true, false}) {
        if (!comStandby) { // one server: the standby stopped, its commits no longer wait for it
            // The setting has to be emptied and reloaded before the standby stops, or commits on
            // the primary would wait for a confirmation that cannot come. The alter only writes
            // the configuration; the reload makes it take effect.
            par.sql("primary", "alter system set synchronous_standby_names = ''");
            par.sql("primary", "select pg_reload_conf()");
            bench::run(scripts + "pgreplica ctl " + par.dir + " standby stop -m fast -w");
        }
        for (const int n : ns) {
            // Without the variable the integer division sets the days: N = 1 gives 12, N = 5 gives
            // 2, and N = 20 gives 0, raised to 2.
            const char* dias = std::getenv("QALTA_LOAD_DAYS");
            roda(par, n, dias != nullptr ? std::atoi(dias) : std::max(2, 12 / n), comStandby);
        }
    }
    bench::run(scripts + "pgreplica stop " + par.dir);
    // Only the temporary base is cleaned up; a directory named by the user keeps its seed for the
    // next run.
    if (kept == nullptr)
        bench::run(scripts + "pgreplica cleanup " + base);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A failure in the preparation ends here with its message on stderr and exit code 1, apart
    // from the table on stdout. Errors within an operation were already counted by mede.
    try {
        return executa(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_load: %s\n", e.what());
        return 1;
    }
}
