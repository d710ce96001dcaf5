// Stock and consumption routines against a small ledger whose figures are worked out by
// hand, and the summary tables that the ledger triggers keep.
#include "PgSession.h"

#include <gtest/gtest.h>

namespace qalta::test {
namespace {

// Material 900001 in warehouses 91 and 92 (company 1) and 93 (company 3), early 2024:
//   91: 01-10 E 100 (1000.00)  01-31 S 10  02-01 S 20  02-15 E 50 (600.00)  02-29 S 5
//       03-01 S 7  03-10 S 3
//   92: 02-10 E 40 (400.00)  03-05 S 4
//   93: 02-20 E 30 (900.00)  03-02 S 6  04-02 S 1
constexpr const char* kFixture = R"sql(
INSERT INTO qalta_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, ativo) VALUES
    (91, 'Teste A', 1, 1), (92, 'Teste B', 1, 1), (93, 'Teste C', 3, 1);
INSERT INTO qalta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo,
                                codigo_identificacao, codigo_almoxarifado, xyz)
VALUES (900001, 'Material de teste', 'UN', 1, 1, 1, 91, 'X');
INSERT INTO qalta_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, codigo_empresa,
                                              data_saldo, tipo_movimento, quantidade, valor) VALUES
    (900001, 91, 1, '2024-01-10', 'E', 100, 1000), (900001, 91, 1, '2024-01-31', 'S', 10, 0),
    (900001, 91, 1, '2024-02-01', 'S', 20, 0), (900001, 91, 1, '2024-02-15', 'E', 50, 600),
    (900001, 91, 1, '2024-02-29', 'S', 5, 0), (900001, 91, 1, '2024-03-01', 'S', 7, 0),
    (900001, 91, 1, '2024-03-10', 'S', 3, 0),
    (900001, 92, 1, '2024-02-10', 'E', 40, 400), (900001, 92, 1, '2024-03-05', 'S', 4, 0),
    (900001, 93, 3, '2024-02-20', 'E', 30, 900), (900001, 93, 3, '2024-03-02', 'S', 6, 0),
    (900001, 93, 3, '2024-04-02', 'S', 1, 0);
-- Orders: open in company 1 (30 and, over-received, 0 to come), open in company 3 (10),
-- closed in company 1.
INSERT INTO qalta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data, situacao) VALUES
    (2024, 9001, 1, '2024-03-01', 'A'), (2024, 9002, 3, '2024-03-01', 'A'), (2024, 9003, 1, '2024-03-01', 'F');
INSERT INTO qalta_mat.item_ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencia, codigo_material,
                                         quantidade, quantidade_recebida) VALUES
    (2024, 9001, 1, 900001, 50, 20), (2024, 9001, 2, 900001, 5, 8),
    (2024, 9002, 1, 900001, 10, 0), (2024, 9003, 1, 900001, 99, 0);
-- Requests (year 2024): 1 S wh 91; 2 P wh 92; 3 S no warehouse; 4 refused; 5 in a purchase
-- item; 6 written off on 03-02; 7 company 3; 8 its process has an order; 9 dated 03-10.
INSERT INTO qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_material, codigo_empresa,
                                          codigo_almoxarifado, data, quantidade, aprovado, id_item_compra,
                                          data_baixa, ano_processo, numero_processo) VALUES
    (2024, 1, 900001, 1, 91, '2024-03-01 10:00', 5, 'S', NULL, NULL, NULL, NULL),
    (2024, 2, 900001, 1, 92, '2024-03-02 10:00', 7, 'P', NULL, NULL, NULL, NULL),
    (2024, 3, 900001, 1, 0, '2024-03-03 10:00', 11, 'S', NULL, NULL, NULL, NULL),
    (2024, 4, 900001, 1, 91, '2024-03-04 10:00', 13, 'N', NULL, NULL, NULL, NULL),
    (2024, 5, 900001, 1, 91, '2024-03-01 10:00', 17, 'S', 1, NULL, NULL, NULL),
    (2024, 6, 900001, 1, 91, '2024-02-01 10:00', 19, 'S', NULL, '2024-03-02 08:00', NULL, NULL),
    (2024, 7, 900001, 3, 93, '2024-03-01 10:00', 23, 'S', NULL, NULL, NULL, NULL),
    (2024, 8, 900001, 1, 91, '2024-03-01 10:00', 29, 'S', NULL, NULL, 2024, 9001),
    (2024, 9, 900001, 1, 91, '2024-03-10 10:00', 31, 'S', NULL, NULL, NULL, NULL);
)sql";

// One database serves every test of the suite. The tests only run SELECT or EXPLAIN, so they can
// share it and run in any order. A test that changed the ledger would shift the figures the others
// expect and should build its own database, as the summary test further down does.
class StockRoutines : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Google Test calls this once, before the suite's first test, so the fixture rows are
        // inserted a single time.
        db_ = new TestDatabase("stock");
        db_->exec(kFixture);
    }
    static void TearDownTestSuite() {
        // The suite owns the database through a raw pointer; clearing the pointer afterwards keeps
        // a stale address from being used.
        delete db_;
        db_ = nullptr;
    }
    // The routine's single value, called in the sub-select form the module uses.
    static double value(const std::string& call) {
        // Each call opens a session of its own, so no session state passes from one case to the
        // next.
        PgSession s(*db_);
        // A function that returns a plain value gives its column the name of the table alias,
        // which is why v can be selected. As a scalar sub-select, a routine that returns no row
        // gives NULL, and one that returns several rows is an error.
        const std::string text = s.scalar("SELECT (SELECT v FROM " + call + " v)");
        // std::stod throws on an empty text. An empty result becomes -999999 instead, a figure
        // that no case expects, so the case fails with its call printed and the remaining cases
        // still run.
        return text.empty() ? -999999 : std::stod(text);
    }
    static TestDatabase* db_;
};
// The static member needs this one definition outside the class; it stays null until
// SetUpTestSuite runs.
TestDatabase* StockRoutines::db_ = nullptr;

// One expectation: the SQL text of a routine call, which is also the failure message, and the
// figure worked out from the fixture.
struct Case {
    const char* call;
    double expected;
};

// The reader comes in as a function pointer because value is a protected static member: the bodies
// of TEST_F can name it, a free function cannot.
void expectAll(double (*value)(const std::string&), std::initializer_list<Case> cases) {
    // The tolerance of 1e-4 suits expectations written with four decimals: 2000 / 190 = 10.52632
    // passes against 10.5263. EXPECT_NEAR does not stop at a failure, so one run reports all wrong
    // cases.
    for (const auto& c : cases)
        EXPECT_NEAR(value(c.call), c.expected, 1e-4) << c.call;
}

// Movements dated on the asked day count: the issue of 10 on 01-31 turns 100 into 90 that same
// day. The end of February is 100 - 10 - 20 + 50 - 5 = 115. Dates before the first movement and a
// warehouse without movements give 0, not NULL, and a date far in the future gives the last
// balance.
TEST_F(StockRoutines, StockInAWarehouseAtTheEndOfADay) {
    expectAll(value, {
                         {"qalta_mat.estoque_atual_almoxarifado(900001, 91, '2023-12-31')", 0},
                         {"qalta_mat.estoque_atual_almoxarifado(900001, 91, '2024-01-30')", 100},
                         {"qalta_mat.estoque_atual_almoxarifado(900001, 91, '2024-01-31')", 90},
                         {"qalta_mat.estoque_atual_almoxarifado(900001, 91, '2024-02-29')", 115},
                         {"qalta_mat.estoque_atual_almoxarifado(900001, 91, '2024-03-01')", 108},
                         {"qalta_mat.estoque_atual_almoxarifado(900001, 91, '2024-03-10')", 105},
                         {"qalta_mat.estoque_atual_almoxarifado(900001, 91, '2030-01-01')", 105},
                         {"qalta_mat.estoque_atual_almoxarifado(900001, 92, '2024-03-04 23:59')", 40},
                         {"qalta_mat.estoque_atual_almoxarifado(900001, 99, '2024-03-31')", 0},
                     });
}

// Company 1 adds warehouses 91 and 92: 115 + 40 = 155 at the end of February, 105 + 36 = 141 at
// the end of March. Company 0 means all companies, 141 + 24 = 165, and a company without stock
// gives 0.
TEST_F(StockRoutines, StockOfACompanyAddsItsWarehouses) {
    expectAll(value, {
                         {"qalta_mat.estoque_atual(900001, '2024-02-29', 1)", 155},
                         {"qalta_mat.estoque_atual(900001, '2024-03-31', 1)", 141},
                         {"qalta_mat.estoque_atual(900001, '2024-03-31', 3)", 24},
                         {"qalta_mat.estoque_atual(900001, '2024-04-30', 3)", 23},
                         {"qalta_mat.estoque_atual(900001, '2024-03-31', 0)", 165},
                         {"qalta_mat.estoque_atual(900001, '2024-03-31', 2)", 0},
                     });
}

// AT sums the issues from the first of the date's month up to the date: on 03-05 only the 7 of
// 03-01 counts, on 03-31 also the 3 of 03-10. AN takes the whole month before, so any March date
// gives 20 + 5 = 25. The code may be in lower case, and an unknown one gives 0.
TEST_F(StockRoutines, MonthlyIssuesOfAWarehouse) {
    expectAll(value, {
                         {"qalta_mat.consumo_acumulado(91, 900001, '2024-03-05', 'AT')", 7},
                         {"qalta_mat.consumo_acumulado(91, 900001, '2024-03-31', 'at')", 10},
                         {"qalta_mat.consumo_acumulado(91, 900001, '2024-03-05', 'AN')", 25},
                         {"qalta_mat.consumo_acumulado(91, 900001, '2024-02-29', 'AN')", 10},
                         {"qalta_mat.consumo_acumulado(91, 900001, '2024-02-29', 'AT')", 25},
                         {"qalta_mat.consumo_acumulado(92, 900001, '2024-03-31', 'AT')", 4},
                         {"qalta_mat.consumo_acumulado(91, 900001, '2024-03-05', 'XX')", 0},
                     });
}

// Both end dates are included: the one-day period 01-10 finds its receipt of 100. The periods
// start and end inside months as well as on their edges, so whole-month totals alone cannot answer
// them. From 01-31 to 03-01 company 1 issued 10 + 20 + 5 + 7 = 42. Company 0 again adds all
// companies, and a period whose end precedes its start gives 0.
TEST_F(StockRoutines, ReceiptsAndIssuesBetweenDatesAcrossMonthBoundaries) {
    expectAll(value, {
                         {"qalta_mat.entradas(900001, '2024-02-01', '2024-02-29', 1)", 90},
                         {"qalta_mat.entradas(900001, '2024-02-01', '2024-02-29', 3)", 30},
                         {"qalta_mat.entradas(900001, '2024-02-01', '2024-02-29', 0)", 120},
                         {"qalta_mat.entradas(900001, '2024-01-10', '2024-01-10', 1)", 100},
                         {"qalta_mat.entradas(900001, '2024-02-16', '2024-02-19', 0)", 0},
                         {"qalta_mat.saidas(900001, '2024-01-31', '2024-03-01', 1)", 42},
                         {"qalta_mat.saidas(900001, '2024-01-15', '2024-03-31', 0)", 55},
                         {"qalta_mat.saidas(900001, '2024-02-01', '2024-03-31', 1)", 39},
                         {"qalta_mat.saidas(900001, '2024-03-31', '2024-01-01', 0)", 0},
                     });
}

// The cost is the value of all receipts up to the date divided by their quantity; issues do not
// change it. Company 1 at the end of February has (1000 + 600 + 400) / (100 + 50 + 40) = 10.5263.
// Without receipts there is nothing to divide by and the result is 0.
TEST_F(StockRoutines, AverageCostOfReceiptsUpToADate) {
    expectAll(value, {
                         {"qalta_mat.custo_medio(900001, '2023-12-31', 1)", 0},
                         {"qalta_mat.custo_medio(900001, '2024-01-31', 1)", 10},
                         {"qalta_mat.custo_medio(900001, '2024-02-29', 1)", 10.5263},
                         {"qalta_mat.custo_medio(900001, '2024-02-29', 3)", 30},
                         {"qalta_mat.custo_medio(900001, '2024-02-14', 0)", 10},
                     });
}

// consumo_medio_periodo divides by the calendar months the period touches, not by its days: 01-31
// to 03-01 touches three months, so 42 / 3 = 14, and February to March gives 39 / 2 = 19.5. The
// _mes form takes the number of months from the caller, 55 / 3 = 18.3333, and a 0 there gives 0
// instead of a division error. The quarter before 2024-04-10 is January to March: 49 / 3 =
// 16.3333. Reversed or NULL dates give 0.
TEST_F(StockRoutines, AverageConsumptions) {
    expectAll(value,
              {
                  // 55 issued from 2023-04-01 to 2024-03-31 (366 days), per week.
                  {"qalta_mat.consumo_medio(900001, '2024-04-15')", 1.0519},
                  {"qalta_mat.consumo_medio(900001, '2023-06-15')", 0},
                  {"qalta_mat.consumo_medio_periodo(900001, '2024-02-01', '2024-03-31', 1)", 19.5},
                  {"qalta_mat.consumo_medio_periodo(900001, '2024-01-31', '2024-03-01', 0)", 14},
                  {"qalta_mat.consumo_medio_periodo(900001, '2024-03-31', '2024-01-01', 0)", 0},
                  {"qalta_mat.consumo_medio_periodo(900001, NULL, '2024-01-01', 0)", 0},
                  {"qalta_mat.consumo_medio_periodo_mes(900001, '2024-01-01', '2024-03-31', 3)", 18.3333},
                  {"qalta_mat.consumo_medio_periodo_mes(900001, '2024-01-01', '2024-03-31', 0)", 0},
                  {"pkg_solicitacao_compra.consumo_medio_trimestre(900001, '2024-04-10', 1)", 16.3333},
              });
}

// The price is the value per unit of the latest receipt up to the date, not an average: company 1
// at the end of February gets 600 / 50 = 12 from 02-15. With company 0 the receipt of company 3 on
// 02-20 is later, so 900 / 30 = 30 wins. Before the first receipt the result is 0.
TEST_F(StockRoutines, LastPurchasePrice) {
    expectAll(value, {
                         {"pkg_solicitacao_compra.valor_ultima_compra(900001, '2024-01-01', 1)", 0},
                         {"pkg_solicitacao_compra.valor_ultima_compra(900001, '2024-02-14', 1)", 10},
                         {"pkg_solicitacao_compra.valor_ultima_compra(900001, '2024-02-29', 1)", 12},
                         {"pkg_solicitacao_compra.valor_ultima_compra(900001, '2024-02-29', 0)", 30},
                     });
}

// Each open item counts what is still to come, but never less than zero. For company 1 that is 50
// - 20 = 30 plus 0 for the item with 8 received of 5; letting that item count as -3 would give 27.
// The closed order's 99 stays out. Leaving the company out and passing 0 both mean all companies,
// 30 + 10 = 40.
TEST_F(StockRoutines, QuantityOnOpenPurchaseOrders) {
    expectAll(value, {
                         {"pkg_ordem_compra.quantidade_pendente(900001)", 40},
                         {"pkg_ordem_compra.quantidade_pendente(900001, 1)", 30},
                         {"pkg_ordem_compra.quantidade_pendente(900001, 3)", 10},
                         {"pkg_ordem_compra.quantidade_pendente(900001, 0)", 40},
                         {"pkg_ordem_compra.quantidade_pendente(900002)", 0},
                     });
}

// Warehouse 91 on 03-05 gets request 1 and request 3, which names no warehouse and so counts for
// each one: 5 + 11 = 16. On 03-01 request 6 is not yet written off and request 3 does not exist
// yet, so 5 + 19 = 24. Zeros for warehouse and company lift those filters: 5 + 7 + 11 + 23 = 46.
// The last two arguments are the year and number of the request to leave out.
TEST_F(StockRoutines, QuantityOnPendingRequestsExceptTheGivenOne) {
    expectAll(value,
              {
                  {"pkg_solicitacao_compra.quantidade_solicitacao(900001, 91, 1, '2024-03-05', 0, 0)", 16},
                  {"pkg_solicitacao_compra.quantidade_solicitacao(900001, 91, 1, '2024-03-01', 0, 0)", 24},
                  {"pkg_solicitacao_compra.quantidade_solicitacao(900001, 0, 0, '2024-03-05', 0, 0)", 46},
                  {"pkg_solicitacao_compra.quantidade_solicitacao(900001, 91, 1, '2024-03-05', 2024, 1)", 11},
                  {"pkg_solicitacao_compra.quantidade_solicitacao(900001, 92, 1, '2024-03-05', 0, 0)", 18},
              });
}

// The expected figures repeat those of the tests above, so only the argument types differ. A call
// that matched no overload would fail as an SQL error, and a timestamp at 18:00 must still cover
// its whole day.
TEST_F(StockRoutines, TypedArgumentsOfTheModuleAreAccepted) {
    // The module binds codes as floating-point numbers and dates as date or timestamp.
    expectAll(value,
              {
                  {"qalta_mat.estoque_atual(900001::float8, DATE '2024-02-29', 1::float8)", 155},
                  {"qalta_mat.estoque_atual(900001::numeric, TIMESTAMP '2024-02-29 18:00', 1::numeric)", 155},
                  {"qalta_mat.entradas(900001, DATE '2024-02-01', qalta.last_day(DATE '2024-02-10'), 1)", 90},
              });
}

// PostgreSQL can merge a simple SQL function in FROM into the calling query and plan it together
// with that query. A change to a routine that prevents this still gives right figures, so the
// value tests would not notice it. A routine is checked here only if it has a sub-select in the
// list.
TEST_F(StockRoutines, EveryStockRoutineIsInlinedIntoTheCallingStatement) {
    PgSession s(*db_);
    // The arguments come from the column of m, so the calls depend on the outer row as they would
    // in a real query. VERBOSE and COSTS OFF give a plan text without cost estimates.
    const std::string plan = s.rows(
        "EXPLAIN (VERBOSE, COSTS OFF) SELECT "
        "(SELECT v FROM qalta_mat.estoque_atual_almoxarifado(m.codigo_material, 91, current_date) v),"
        "(SELECT v FROM qalta_mat.estoque_atual(m.codigo_material, current_date, 1) v),"
        "(SELECT v FROM qalta_mat.consumo_medio(m.codigo_material, current_date) v),"
        "(SELECT v FROM qalta_mat.consumo_acumulado(91, m.codigo_material, current_date, 'AT') v),"
        "(SELECT v FROM qalta_mat.entradas(m.codigo_material, current_date, current_date, 1) v),"
        "(SELECT v FROM qalta_mat.custo_medio(m.codigo_material, current_date, 1) v),"
        "(SELECT v FROM qalta_mat.consumo_medio_periodo(m.codigo_material, current_date, current_date, 1) v),"
        "(SELECT v FROM qalta_mat.consumo_medio_periodo_mes(m.codigo_material, current_date, current_date, "
        "3) v),"
        "(SELECT v FROM pkg_ordem_compra.quantidade_pendente(m.codigo_material) v),"
        "(SELECT v FROM pkg_ordem_compra.quantidade_pendente(m.codigo_material, 1) v),"
        "(SELECT v FROM pkg_solicitacao_compra.quantidade_solicitacao(m.codigo_material, 91, 1, "
        "current_date, 0, 0) v)"
        " FROM qalta_mat.material m WHERE m.codigo_material = 900001");
    // A function that was not merged shows up in the plan as a Function Scan node; the whole plan
    // is printed on failure.
    EXPECT_EQ(plan.find("Function Scan"), std::string::npos) << plan;
}

// The summaries equal the ledger's totals by material, warehouse and the movements' own
// company (rows whose totals fell to zero may stay).
std::string summaryDifferences(const PgSession& s) {
    // Returns one line for each row found on only one side, so an empty text means equality.
    // EXCEPT runs in both directions because one direction misses rows that exist only on the
    // other side. The sums need coalesce, since a filtered sum without matching rows is NULL while
    // the tables are compared with 0. Nothing filters by material, so all ledger rows take part.
    return s.rows(R"sql(
        WITH razao AS (
            SELECT codigo_material, codigo_almoxarifado, codigo_empresa,
                   date_trunc('month', data_saldo)::date AS mes,
                   sum(quantidade) FILTER (WHERE tipo_movimento = 'E') AS e,
                   sum(quantidade) FILTER (WHERE tipo_movimento = 'S') AS s,
                   sum(valor) FILTER (WHERE tipo_movimento = 'E') AS v
              FROM qalta_mat.conta_corrente_estoque GROUP BY 1, 2, 3, 4),
        razao0 AS (SELECT codigo_material, codigo_almoxarifado, codigo_empresa, mes,
                          coalesce(e, 0) e, coalesce(s, 0) s, coalesce(v, 0) v FROM razao),
        resumo AS (SELECT codigo_material, codigo_almoxarifado, codigo_empresa, mes, quantidade_entrada e,
                          quantidade_saida s, valor_entrada v
                     FROM qalta_mat.resumo_mensal_estoque
                    WHERE quantidade_entrada <> 0 OR quantidade_saida <> 0 OR valor_entrada <> 0),
        posicao AS (SELECT codigo_material, codigo_almoxarifado, codigo_empresa, sum(e - s) q, sum(e) e, sum(v) v
                      FROM razao0 GROUP BY 1, 2, 3),
        posicao_tabela AS (SELECT codigo_material, codigo_almoxarifado, codigo_empresa, quantidade q,
                                  quantidade_entrada e, valor_entrada v
                             FROM qalta_mat.posicao_estoque
                            WHERE quantidade <> 0 OR quantidade_entrada <> 0 OR valor_entrada <> 0)
        SELECT 'resumo', * FROM ((SELECT * FROM razao0 WHERE e <> 0 OR s <> 0 OR v <> 0 EXCEPT SELECT * FROM resumo)
                                 UNION ALL (SELECT * FROM resumo EXCEPT SELECT * FROM razao0)) d
        UNION ALL
        SELECT 'posicao', codigo_material, codigo_almoxarifado, codigo_empresa, NULL, q, e, v
          FROM ((SELECT * FROM posicao WHERE q <> 0 OR e <> 0 OR v <> 0 EXCEPT SELECT * FROM posicao_tabela)
                UNION ALL (SELECT * FROM posicao_tabela EXCEPT SELECT * FROM posicao)) p
    )sql");
}

// After each kind of change the summaries are compared with totals computed afresh from the
// ledger. The steps build on one another: each starts from the rows the previous one left.
TEST(StockSummaries, TriggersKeepMonthlyTotalsAndPositionEqualToTheLedger) {
    // This test changes the ledger, so it has its own database and leaves the one of StockRoutines
    // alone.
    TestDatabase db("summaries");
    PgSession s(db);
    db.exec(kFixture);
    EXPECT_EQ(summaryDifferences(s), "") << "after insert";

    // A receipt of company 3 in warehouse 91 (company 1) has summary rows of its own, through its
    // update and delete; the company figures go by it.
    const struct {
        // Names the step in the failure messages.
        const char* change;
        const char* sql;
        // The receipt lies in a warehouse of company 1 but belongs to company 3. Its quantity
        // therefore moves only the second figure: 24 + 8 = 32, then 24 + 9 = 33, then back to 24,
        // while company 1 stays at 141.
        double stock1, stock3; // estoque_atual of companies 1 and 3 on 2024-03-31
    } mixed[] = {
        {"insert",
         "INSERT INTO qalta_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, "
         "codigo_empresa, data_saldo, tipo_movimento, quantidade, valor) "
         "VALUES (900001, 91, 3, '2024-03-15', 'E', 8, 240)",
         141, 32},
        {"update",
         "UPDATE qalta_mat.conta_corrente_estoque SET data_saldo = '2024-01-20', quantidade = 9 "
         "WHERE codigo_almoxarifado = 91 AND codigo_empresa = 3",
         141, 33},
        {"delete",
         "DELETE FROM qalta_mat.conta_corrente_estoque WHERE codigo_almoxarifado = 91 AND codigo_empresa = 3",
         141, 24},
    };
    for (const auto& m : mixed) {
        // The order of the array matters: the update and the delete find their row only because
        // the insert ran first.
        s.exec(m.sql);
        // The update moves the receipt from March to January, so the March row of the monthly
        // summary must lose the 8 and January must gain the 9.
        EXPECT_EQ(summaryDifferences(s), "") << "after the mixed company's " << m.change;
        for (const auto& [company, stock] : {std::pair{1, m.stock1}, std::pair{3, m.stock3}})
            EXPECT_EQ(
                std::stod(s.scalar("SELECT (SELECT v FROM qalta_mat.estoque_atual(900001, '2024-03-31', " +
                                   std::to_string(company) + ") v)")),
                stock)
                << "company " << company << " after the mixed company's " << m.change;
    }

    // Move an issue into another month and warehouse, change a quantity and a value.
    s.exec("UPDATE qalta_mat.conta_corrente_estoque SET data_saldo = '2024-04-01', codigo_almoxarifado = 92 "
           "WHERE codigo_material = 900001 AND data_saldo = '2024-03-10'");
    // Only receipts change here: each grows by one unit and doubles its value, which the monthly
    // totals and the position must both follow.
    s.exec("UPDATE qalta_mat.conta_corrente_estoque SET quantidade = quantidade + 1, valor = valor * 2 "
           "WHERE codigo_material = 900001 AND tipo_movimento = 'E'");
    EXPECT_EQ(summaryDifferences(s), "") << "after update";
    // Warehouse 92 now holds 40 + 1 - 4 - 3 = 34, the 3 being the issue moved in from warehouse
    // 91. The comparison is on text, so the four decimals count too.
    EXPECT_EQ(
        s.scalar("SELECT (SELECT v FROM qalta_mat.estoque_atual_almoxarifado(900001, 92, '2024-04-30') v)"),
        "34.0000");

    // This removes the early receipts but keeps later issues, so positions may go below zero:
    // warehouse 92 is left with its issues of 4 and 3, that is -7. The summaries have to follow
    // the ledger there as well.
    s.exec("DELETE FROM qalta_mat.conta_corrente_estoque WHERE codigo_material = 900001 AND data_saldo < "
           "'2024-02-20'");
    EXPECT_EQ(summaryDifferences(s), "") << "after delete";

    // A statement touching the demo ledger and the fixture at once.
    s.exec("DELETE FROM qalta_mat.conta_corrente_estoque WHERE id_movimento % 7 = 0");
    // Rows are picked by their number, so one statement hits many materials, months and
    // warehouses, and the triggers must handle each of them.
    s.exec(
        "UPDATE qalta_mat.conta_corrente_estoque SET quantidade = quantidade + 1 WHERE id_movimento % 5 = 0");
    EXPECT_EQ(summaryDifferences(s), "") << "after bulk changes";
}

// No fixture is loaded: the summaries that a new test database starts with must already agree with
// its ledger, before any change made by a test.
TEST(StockSummaries, DemoSummariesMatchTheDemoLedger) {
    TestDatabase db("demosummaries");
    PgSession s(db);
    EXPECT_EQ(summaryDifferences(s), "");
}

} // namespace
} // namespace qalta::test
