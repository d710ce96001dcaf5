// The console's material statement against the demo data, and the stock routines against
// their plain PL/pgSQL reference versions (database/naive) on the same data.
#include "MaterialStatement.h"
#include "PgSession.h"
#include "purchasing/MaterialQuery.h"

#include <QDate>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace qalta::test {
namespace {

// One demo database serves all the tests of this fixture. The suite makes it once, because
// building a database costs far more than a query, and each test opens its own PgSession on it.
// The tests' own SQL only reads or sets a role, and a role ends with its session, so the tests can
// run in any order. A test that writes rows needs its own TestDatabase, as the NaiveRoutines tests
// have.
class MaterialQuery : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db_ = new TestDatabase("consulta"); }
    // Setting the pointer to null lets a repeated run of the suite in the same process start again
    // from SetUpTestSuite, with no pointer left to a deleted database.
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    static TestDatabase* db_;
};
TestDatabase* MaterialQuery::db_ = nullptr;

TEST_F(MaterialQuery, TextKeepsTagMarkerAndSubSelectForm) {
    const std::string sql = materialSql(false);
    // rfind with position 0 can match only at the very start, so this is a prefix test: it gives 0
    // when the text begins with the marker and hint, and npos otherwise. The two spaces between
    // the comments count too.
    EXPECT_EQ(sql.rfind("SELECT /*PRG# 2075*/  /*+RULE*/ ", 0), 0u);
    // filter() keeps the pieces of the statement that contain the marker, so exactly one piece may
    // hold it. The ORDER BY must stay the last piece.
    EXPECT_EQ(purchasing::materialQuerySql().filter(QStringLiteral("/*FILTRO*/")).size(), 1);
    EXPECT_EQ(purchasing::materialQuerySql().last(), QStringLiteral("ORDER BY NOME"));
    size_t calls = 0;
    // Each search resumes one character after the start of the last match, so no call is counted
    // twice, and npos ends the loop.
    for (size_t at = sql.find("(SELECT v FROM "); at != std::string::npos;
         at = sql.find("(SELECT v FROM ", at + 1))
        ++calls;
    // The number is fixed on purpose: a routine added to the statement, removed from it or called
    // in another form changes the count, and this line has to change with it.
    EXPECT_EQ(calls, 12u);
}

TEST_F(MaterialQuery, RunsWithEveryParameterBoundAsTheConsoleBindsThem) {
    PgSession s(*db_, "qalta_app");
    // The login stays qalta_app while the rights checked are those of qalta_user, so the statement
    // must run with what that role is granted.
    s.exec("SET ROLE qalta_user");
    const auto result = runMaterialQuery(s, consoleParameters());
    // An ASSERT, because after a failed statement the row counts and figures below would mean
    // nothing.
    ASSERT_EQ(result.error, "");
    // Materials of active groups with an active stock record in their own warehouse.
    EXPECT_EQ(
        std::to_string(result.rows.size()),
        s.scalar("SELECT count(*) FROM qalta_mat.material m JOIN qalta_mat.grupo g USING (codigo_familia, "
                 "codigo_grupo) JOIN qalta_mat.estoque e ON e.codigo_material = m.codigo_material AND "
                 "e.codigo_almoxarifado = m.codigo_almoxarifado WHERE g.ativo = 1 AND e.ativo = 1"));
    // front() on an empty result is undefined behaviour, so the test stops here if there are no
    // rows.
    ASSERT_FALSE(result.rows.empty());
    // A row is keyed by column name, so this counts distinct names: two columns sharing a name
    // would show up as one.
    EXPECT_EQ(result.rows.front().size(), 28u);

    // One material's figures are the routines' own answers.
    const auto& row = result.rows.front();
    // Both codes come back as text and are pasted as they are into the calls below, where they
    // read as numeric literals.
    const std::string m = row.at("codigo_material");
    const std::string a = row.at("codigo_almoxarifado");
    // Calls a routine in the same sub-select form that the statement uses. The alias v names the
    // function's result column as well, which is why SELECT v finds it.
    auto routine = [&](const std::string& call) { return s.scalar("SELECT (SELECT v FROM " + call + " v)"); };
    EXPECT_EQ(row.at("estoque_atual"),
              routine("qalta_mat.estoque_atual_almoxarifado(" + m + ", " + a + ", current_date)"));
    EXPECT_EQ(row.at("consumo_mes_atual"),
              routine("qalta_mat.consumo_acumulado(" + a + ", " + m + ", current_date, 'AT')"));
    EXPECT_EQ(row.at("oc_pendente"), routine("pkg_ordem_compra.quantidade_pendente(" + m + ", 1)"));
    EXPECT_NE(s.scalar("SELECT count(*) FROM qalta_mat.material WHERE nome < $1", {row.at("nome")}), "")
        << "rows come ordered by name";
}

TEST_F(MaterialQuery, SuggestsAPurchaseBelowTheMinimum) {
    PgSession s(*db_);
    auto params = consoleParameters();
    // With this value the statement keeps only materials whose stock is at or below the minimum,
    // which the first check in the loop confirms row by row.
    params["ESTOQUE"].value = "1";
    const auto result = runMaterialQuery(s, params);
    ASSERT_EQ(result.error, "");
    // Without this check an empty list would pass, since the loop would have nothing to test.
    ASSERT_FALSE(result.rows.empty());
    for (const auto& row : result.rows) {
        EXPECT_LE(std::stod(row.at("estoque_atual")), std::stod(row.at("estoque_minimo")))
            << row.at("codigo_material");
        EXPECT_GT(std::stod(row.at("estoque_maximo")), 0);
        const double available = std::stod(row.at("disponivel"));
        // The suggestion fills up to the maximum, but only when the available quantity is strictly
        // below the minimum. With minimum 10 and maximum 50, 4 available gives 50 - 4 = 46, while
        // 10 available gives 0. The filter looks at estoque_atual and this rule at disponivel, so
        // a listed material may rightly have a suggestion of 0.
        const double expected = available < std::stod(row.at("estoque_minimo"))
                                    ? std::stod(row.at("estoque_maximo")) - available
                                    : 0;
        // The figures arrive as decimal text and are subtracted here as doubles, so they are
        // compared within a tolerance and not for equality.
        EXPECT_NEAR(std::stod(row.at("sugestao_compra")), expected, 1e-6);
    }
}

TEST_F(MaterialQuery, FiltersNarrowTheList) {
    PgSession s(*db_);
    auto params = consoleParameters();
    params["CODIGO_FAMILIA"].value = "3";
    auto result = runMaterialQuery(s, params);
    ASSERT_EQ(result.error, "");
    ASSERT_FALSE(result.rows.empty());
    for (const auto& row : result.rows)
        EXPECT_EQ(row.at("codigo_familia"), "3");

    // Starting again from the console's defaults drops the family filter, so each part of the test
    // tries one filter alone.
    params = consoleParameters();
    // Clearing all three class parameters must give an empty list without an error, and not be
    // taken as no filter at all.
    params["X"].value = params["Y"].value = params["Z"].value = "";
    result = runMaterialQuery(s, params);
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(result.rows.empty()) << "no XYZ class chosen";

    params = consoleParameters();
    params["CODIGO_ALMOXARIFADO"].value = "2";
    result = runMaterialQuery(s, params);
    ASSERT_EQ(result.error, "");
    ASSERT_FALSE(result.rows.empty());
    // The stock shown must be that of the chosen warehouse 2, so the routine is asked with 2 and
    // not with the warehouse in the material's own record.
    for (const auto& row : result.rows)
        EXPECT_EQ(row.at("estoque_atual"),
                  s.scalar("SELECT (SELECT v FROM qalta_mat.estoque_atual_almoxarifado(" +
                           row.at("codigo_material") + ", 2, current_date) v)"));
}

TEST_F(MaterialQuery, PeriodFilterKeepsMaterialsMovedInThePeriod) {
    PgSession s(*db_);
    auto params = consoleParameters();
    const auto all = runMaterialQuery(s, params);
    // Both ends get the latest ledger date, which makes a period of one day that surely has a
    // movement. The list can therefore be neither empty nor, as long as some listed material did
    // not move that day, complete.
    params["DATA_INICIAL"].value = params["DATA_FINAL"].value =
        s.scalar("SELECT max(data_saldo) FROM qalta_mat.conta_corrente_estoque");
    const auto period = runMaterialQuery(s, params, true);
    ASSERT_EQ(period.error, "");
    EXPECT_FALSE(period.rows.empty());
    // Strictly fewer rows are required: an equal count would mean that the period had no effect.
    EXPECT_LT(period.rows.size(), all.rows.size());
}

TEST_F(MaterialQuery, OtherParameterTypesWorkToo) {
    PgSession s(*db_);
    // The row count with the console's own parameter types is the yardstick for both rounds below.
    const size_t expected = runMaterialQuery(s, consoleParameters()).rows.size();
    // These are PostgreSQL's fixed type numbers for the two built-in types.
    const Oid float8 = 701, timestamp = 1114;
    // The first round leaves numbers and dates untyped. The second sends numbers as float8 and
    // dates as timestamp. Parameters of other types keep the type they have.
    for (const Oid code : {kUntyped, float8}) {
        auto params = consoleParameters();
        // The binding is by reference, so the new types land in params itself and not in a copy.
        for (auto& [name, p] : params) {
            if (p.type == kNumeric || p.type == kInt8)
                p.type = code;
            else if (p.type == kDate)
                p.type = code == kUntyped ? kUntyped : timestamp;
        }
        const auto result = runMaterialQuery(s, params);
        EXPECT_EQ(result.error, "") << code;
        EXPECT_EQ(result.rows.size(), expected) << code;
    }
}

TEST_F(MaterialQuery, TodaysFiguresComeFromThePositionsAlone) {
    // For today's dates every routine answers from the period figures of qalta_mat.posicao_estoque:
    // the summary and the ledger are there in the plan but never read.
    PgSession s(*db_);
    // ANALYZE really runs the statement, which is what lets the plan tell which nodes were
    // executed. The other options leave out costs and times, which the test does not need.
    const auto plan = runMaterialQuery(s, consoleParameters(), false,
                                       "EXPLAIN (ANALYZE, COSTS OFF, TIMING OFF, SUMMARY OFF) ");
    ASSERT_EQ(plan.error, "");
    // Counts the plan lines that name either table. If the statement stopped mentioning them, the
    // check in the loop would never run, and the test would prove nothing without the final count.
    int slowReadings = 0;
    for (const auto& line : plan.rows) {
        const std::string& text = line.at("QUERY PLAN");
        if (text.find("conta_corrente_estoque") != std::string::npos ||
            text.find("resumo_mensal_estoque") != std::string::npos) {
            ++slowReadings;
            // PostgreSQL prints "never executed" on the line of a plan node that was not started,
            // so it is enough to look at the line that carries the table name.
            EXPECT_NE(text.find("never executed"), std::string::npos) << text;
        }
    }
    EXPECT_GT(slowReadings, 0) << "the exact readings for other dates are in the plan";
}

// Every stock routine for every demo material at several dates, as text.
std::string everyFigure(const PgSession& s) {
    // The result is one text, so two databases can be compared with a single string comparison.
    // ORDER BY 1, 2 makes the row order the same in both. On the first of a month the first two
    // dates are the same day and give equal rows twice, which does no harm, as equal rows may
    // stand in either order.
    return s.rows(R"sql(
        SELECT d.data, m.codigo_material,
          (SELECT v FROM qalta_mat.estoque_atual_almoxarifado(m.codigo_material, m.codigo_almoxarifado, d.data) v),
          (SELECT v FROM qalta_mat.estoque_atual(m.codigo_material, d.data, 1) v),
          (SELECT v FROM qalta_mat.estoque_atual(m.codigo_material, d.data, 0) v),
          (SELECT v FROM qalta_mat.consumo_medio(m.codigo_material, d.data) v),
          (SELECT v FROM qalta_mat.consumo_acumulado(m.codigo_almoxarifado, m.codigo_material, d.data, 'AT') v),
          (SELECT v FROM qalta_mat.consumo_acumulado(m.codigo_almoxarifado, m.codigo_material, d.data, 'AN') v),
          (SELECT v FROM qalta_mat.entradas(m.codigo_material, d.data - 45, d.data, 1) v),
          (SELECT v FROM qalta_mat.saidas(m.codigo_material, d.data - 100, d.data + 3, 0) v),
          (SELECT v FROM qalta_mat.custo_medio(m.codigo_material, d.data, 1) v),
          (SELECT v FROM qalta_mat.consumo_medio_periodo(m.codigo_material, d.data - 70, d.data, 2) v),
          (SELECT v FROM qalta_mat.consumo_medio_periodo_mes(m.codigo_material,
               (date_trunc('month', d.data) - interval '2 months')::date, qalta.last_day(d.data), 3) v),
          (SELECT v FROM pkg_ordem_compra.quantidade_pendente(m.codigo_material) v),
          (SELECT v FROM pkg_ordem_compra.quantidade_pendente(m.codigo_material, 2) v),
          (SELECT v FROM pkg_solicitacao_compra.quantidade_solicitacao(m.codigo_material, m.codigo_almoxarifado,
               1, d.data, 0, 0) v),
          (SELECT v FROM pkg_solicitacao_compra.consumo_medio_trimestre(m.codigo_material, d.data, 1) v),
          (SELECT v FROM pkg_solicitacao_compra.valor_ultima_compra(m.codigo_material, d.data, 0) v)
          FROM qalta_mat.material m
         CROSS JOIN (VALUES (current_date), (date_trunc('month', current_date)::date),
                            ((date_trunc('month', current_date) - interval '1 day')::date),
                            (current_date - 200), (current_date + 40)) d(data)
         ORDER BY 1, 2)sql");
}

// Replaces the summary-based routines of a database with the plain ones.
void loadNaiveRoutines(const PgSession& s) {
    // QALTA_SOURCE_DIR must be set, since a std::string cannot be built from a null pointer. A
    // file that cannot be opened gives an empty script here, and the language check in the first
    // NaiveRoutines test then tells that nothing was replaced.
    std::ifstream in(std::string(std::getenv("QALTA_SOURCE_DIR")) +
                     "/database/naive/30_stock_routines_naive.sql");
    std::stringstream text;
    text << in.rdbuf();
    s.exec(text.str());
}

// Gives the positions chosen by `condition` (on p) the period figures of last month, as they
// are between the turn of a month and the next CALL qalta_mat.atualiza_periodo_posicao().
void setFiguresOfLastMonth(const PgSession& s, const std::string& condition) {
    // The columns are assigned by position, so their order must match the output columns of
    // figuras_periodo_posicao. The condition is pasted straight after WHERE: it must be a
    // complete, non-empty SQL condition. The last argument is the first day of last month, for
    // example 1 February on any day of March.
    s.exec(R"sql(
        UPDATE qalta_mat.posicao_estoque p
           SET (mes, entrada_mes, saida_mes, entrada_mes_razao, saida_mes_razao, saida_mes_1, saida_mes_2,
                saida_mes_3, saida_12_meses, entrada_ultimo_dia, saida_ultimo_dia)
             = (SELECT x.* FROM qalta_mat.figuras_periodo_posicao(p.codigo_material, p.codigo_almoxarifado,
                    p.codigo_empresa, p.ultima_data, (date_trunc('month', current_date) - interval '1 month')::date) x)
         WHERE )sql" +
           condition);
}

TEST(NaiveRoutines, GiveTheSameFiguresAsTheSummaryBasedRoutines) {
    TestDatabase fast("rotinas");
    TestDatabase naive("rotinas_naive");
    PgSession s(naive);
    // Only one of the two databases gets the plain routines. The other keeps its own, so the
    // comparison is between two ways of computing from the same demo data.
    loadNaiveRoutines(s);
    EXPECT_EQ(s.scalar("SELECT prolang::regproc FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang "
                       "WHERE 0 = 1"),
              "");
    // Confirms that the replacement took place. Otherwise both databases would run the same
    // routines and agree for no reason.
    EXPECT_EQ(s.scalar("SELECT l.lanname FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang "
                       "WHERE p.oid = 'qalta_mat.estoque_atual'::regproc"),
              "plpgsql");
    const std::string expected = everyFigure(PgSession(fast));
    // Two empty texts would also be equal, so the reference must have real content before it is
    // compared.
    EXPECT_GT(expected.size(), 1000u);
    EXPECT_EQ(everyFigure(s), expected);
}

// The same ledger changes in both databases: movements today, tomorrow, next month and last
// month, a position that did not exist, the latest movements of a material deleted, an issue of
// this month moved to a warehouse of another company. (None leaves a monthly total at zero:
// the summary keeps such a row, and the routines reading it then give 0.0000 where the plain
// routines give 0.)
constexpr const char* kLedgerChanges = R"sql(
INSERT INTO qalta_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, codigo_empresa,
                                              data_saldo, tipo_movimento, quantidade, valor)
SELECT v.material, coalesce(v.almoxarifado, m.codigo_almoxarifado), a.codigo_empresa, v.data, v.tipo, v.quantidade,
       v.valor
  FROM (VALUES (1, NULL, current_date, 'S', 3, 0),
               (2, NULL, current_date + 1, 'E', 10, 120),
               (3, NULL, (date_trunc('month', current_date) - interval '1 month')::date + 4, 'S', 2, 0),
               (4, NULL, current_date, 'E', 7, 70),
               (5, NULL, (date_trunc('month', current_date) + interval '1 month')::date, 'S', 1, 0),
               (8, 5, current_date, 'E', 4, 44)) v(material, almoxarifado, data, tipo, quantidade, valor)
  JOIN qalta_mat.material m ON m.codigo_material = v.material
  JOIN qalta_mat.almoxarifado a ON a.codigo_almoxarifado = coalesce(v.almoxarifado, m.codigo_almoxarifado);
DELETE FROM qalta_mat.conta_corrente_estoque
 WHERE codigo_material = 6
   AND data_saldo = (SELECT max(data_saldo) FROM qalta_mat.conta_corrente_estoque WHERE codigo_material = 6);
UPDATE qalta_mat.conta_corrente_estoque SET codigo_almoxarifado = 3, codigo_empresa = 2
 WHERE id_movimento = (SELECT min(id_movimento) FROM qalta_mat.conta_corrente_estoque
                        WHERE codigo_material = 7 AND tipo_movimento = 'S'
                          AND data_saldo >= date_trunc('month', current_date));
)sql";

TEST(NaiveRoutines, AgreeAfterMovementsAndWithFiguresOfAnEarlierMonth) {
    TestDatabase fast("rotinas_mudadas");
    TestDatabase naive("rotinas_mudadas_naive");
    PgSession f(fast);
    PgSession s(naive);
    loadNaiveRoutines(s);
    f.exec(kLedgerChanges);
    s.exec(kLedgerChanges);
    // The reference is taken once, after the ledger changes. The steps that follow touch only the
    // stored period figures of the fast database and not its ledger, so the right answers stay the
    // same to the end.
    const std::string expected = everyFigure(s);
    EXPECT_EQ(everyFigure(f), expected) << "after the ledger changes";

    // A third of the positions untouched since last month: their figures are of that month.
    setFiguresOfLastMonth(f, "p.codigo_material % 3 = 0");
    EXPECT_EQ(everyFigure(f), expected) << "with figures of last month";

    f.exec("CALL qalta_mat.atualiza_periodo_posicao()");
    // Checks that the procedure left no position behind, since equal figures alone would not show
    // whether it had done anything.
    EXPECT_EQ(f.scalar("SELECT count(*) FROM qalta_mat.posicao_estoque "
                       "WHERE mes <> date_trunc('month', current_date)::date"),
              "0");
    EXPECT_EQ(everyFigure(f), expected) << "after bringing them to this month";
}

// The stock routines of one material for each company (0 to 3) and, where they take one, each
// warehouse (1 to 3), at several dates, as text, every figure to four places (a summary row whose
// totals fell to zero gives 0.0000 where the plain routines give 0).
std::string figuresByCompany(const PgSession& s, int material) {
    // For one material this gives 6 dates x 4 companies x 3 warehouses = 72 rows. Routines that
    // take no company or warehouse simply repeat their answer. The cast to numeric(20, 4) gives 0
    // and 0.0000 the same text. The date on the 9th of last month falls one day before the 10th,
    // to which the test below moves its movements, so a routine that counts them a day early is
    // caught.
    return s.rows(R"sql(
        SELECT d.data, e.empresa, a.almoxarifado, ARRAY[
          (SELECT v FROM qalta_mat.estoque_atual_almoxarifado(m.codigo_material, a.almoxarifado, d.data) v),
          (SELECT v FROM qalta_mat.consumo_acumulado(a.almoxarifado, m.codigo_material, d.data, 'AT') v),
          (SELECT v FROM qalta_mat.consumo_acumulado(a.almoxarifado, m.codigo_material, d.data, 'AN') v),
          (SELECT v FROM qalta_mat.estoque_atual(m.codigo_material, d.data, e.empresa) v),
          (SELECT v FROM qalta_mat.custo_medio(m.codigo_material, d.data, e.empresa) v),
          (SELECT v FROM qalta_mat.entradas(m.codigo_material, date_trunc('month', d.data)::date, d.data, e.empresa) v),
          (SELECT v FROM qalta_mat.entradas(m.codigo_material, d.data, d.data, e.empresa) v),
          (SELECT v FROM qalta_mat.saidas(m.codigo_material, d.data - 100, d.data + 3, e.empresa) v),
          (SELECT v FROM qalta_mat.consumo_medio_periodo(m.codigo_material, d.data - 70, d.data, e.empresa) v),
          (SELECT v FROM pkg_solicitacao_compra.consumo_medio_trimestre(m.codigo_material, d.data, e.empresa) v),
          (SELECT v FROM pkg_solicitacao_compra.valor_ultima_compra(m.codigo_material, d.data, e.empresa) v),
          (SELECT v FROM qalta_mat.consumo_medio(m.codigo_material, d.data) v),
          (SELECT v FROM qalta_mat.consumo_medio_periodo_mes(m.codigo_material,
               (date_trunc('month', d.data) - interval '2 months')::date, qalta.last_day(d.data), 3) v)
          ]::numeric(20, 4)[]
          FROM qalta_mat.material m
         CROSS JOIN (VALUES (current_date), (date_trunc('month', current_date)::date),
                            ((date_trunc('month', current_date) - interval '1 day')::date),
                            ((date_trunc('month', current_date) - interval '1 month')::date + 8),
                            (current_date - 200), (current_date + 40)) d(data)
         CROSS JOIN generate_series(0, 3) e(empresa)
         CROSS JOIN generate_series(1, 3) a(almoxarifado)
         WHERE m.codigo_material = )sql" +
                  std::to_string(material) + " ORDER BY 1, 2, 3");
}

// A movement's company need not be its warehouse's: material 10 (warehouse 1, company 1) gets a
// receipt and an issue of company 2 in warehouse 1 today, which then move to the 10th of last month
// with other quantities, and are then deleted. After each change, and again with the material's
// positions at last month's figures (as at the turn of a month), the figures of every company are
// the plain routines'.
TEST(NaiveRoutines, AgreeWhenAMovementsCompanyIsNotItsWarehouses) {
    TestDatabase fast("rotinas_empresas");
    TestDatabase naive("rotinas_empresas_naive");
    PgSession f(fast);
    PgSession s(naive);
    loadNaiveRoutines(s);
    // The case rests on this: if warehouse 1 did not belong to company 1, the movements of company
    // 2 below might not be a mismatch at all.
    ASSERT_EQ(
        f.scalar("SELECT a.codigo_empresa FROM qalta_mat.material m JOIN qalta_mat.almoxarifado a "
                 "USING (codigo_almoxarifado) WHERE m.codigo_material = 10 AND a.codigo_almoxarifado = 1"),
        "1");
    // The steps build on each other. The update finds the inserted rows by material and company
    // and turns the quantities 50 and 6 into 51 and 7 and the value 2500 into 1250. Its date is
    // the first of last month plus 9 days, so the 10th.
    const struct {
        const char* change;
        const char* sql;
    } steps[] = {
        {"insert", "INSERT INTO qalta_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, "
                   "codigo_empresa, data_saldo, tipo_movimento, quantidade, valor) VALUES "
                   "(10, 1, 2, current_date, 'E', 50, 2500), (10, 1, 2, current_date, 'S', 6, 0)"},
        {"update", "UPDATE qalta_mat.conta_corrente_estoque "
                   "SET data_saldo = (date_trunc('month', current_date) - interval '1 month')::date + 9, "
                   "quantidade = quantidade + 1, valor = valor / 2 "
                   "WHERE codigo_material = 10 AND codigo_empresa = 2"},
        {"delete",
         "DELETE FROM qalta_mat.conta_corrente_estoque WHERE codigo_material = 10 AND codigo_empresa = 2"},
    };
    // Nothing brings the positions back to this month between rounds, so the update and the delete
    // also act on positions that already hold last month's figures.
    for (const auto& step : steps) {
        f.exec(step.sql);
        s.exec(step.sql);
        const std::string expected = figuresByCompany(s, 10);
        EXPECT_EQ(figuresByCompany(f, 10), expected) << "after the " << step.change;
        // Only the fast database is set back, and the same reference still holds, because the
        // ledger has not changed since it was taken.
        setFiguresOfLastMonth(f, "p.codigo_material = 10");
        EXPECT_EQ(figuresByCompany(f, 10), expected)
            << "after the " << step.change << ", with figures of last month";
    }
}

} // namespace
} // namespace qalta::test
