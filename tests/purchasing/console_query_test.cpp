// The material query: parameters, criteria, the computed columns against an independent computation
// from the raw movements, and a run the user cancels.
#include "ConsoleFixture.h"
#include "core/Clock.h"
#include "db/DisplayFormat.h"
#include "support/PurchasingForms.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>
#include <cmath>
#include <map>
#include <random>
#include <sstream>

using namespace qalta;
using qalta::test::ConsoleTest;

namespace {

// Drives the purchasing console's material query through its controls and checks the parameters,
// rows and cells that come out. A test sets filters, dates or the clock, runs the query with
// runFamily90 or b_executaClick, and then reads Q_Material, the grid model DS_Material or the
// labels bound to the current row. Figures that belong to one material need the cursor on it
// first, so selectMaterial comes before those reads. GeneratedData holds one set of random
// movements and orders, writes it out as SQL and computes the expected columns from the same
// vectors. The cancellation test alters the SQL text of Q_BacMateriais and puts it back before the
// next run.
QDate paramDate(db::Query& q, const char* name) {
    return q.param(name).value().toDate();
}

} // namespace

// The window opens two months before the first day of today's month: 20 January 2026 gives 1
// November 2025, which also crosses the year. DateEdit3 stays at 20 June 2025 in each case, so a
// window taken from that date instead of the clock would fail.
TEST_F(ConsoleTest, QuarterWindowFollowsTodayAndBaseDateOnlyTheReferenceDates) {
    struct Case {
        QDate today;
        QDate primeira;
        QDate terceira;
    };
    const Case cases[] = {
        {QDate(2026, 1, 20), QDate(2025, 11, 1), QDate(2026, 1, 1)},
        {QDate(2026, 2, 10), QDate(2025, 12, 1), QDate(2026, 2, 1)},
        {QDate(2026, 3, 31), QDate(2026, 1, 1), QDate(2026, 3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        Clock::set([&c] { return QDateTime(c.today, QTime(9, 0)); });
        PART(console, DateEdit3)->setDate(QDate(2025, 6, 20));
        runFamily90();
        // The parameters mean nothing if the run was refused, so a failure stops here and prints
        // the messages the console showed.
        ASSERT_TRUE(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").isActive())
            << messages.texts().join('|').toStdString();
        auto& q = qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material");
        EXPECT_EQ(paramDate(q, "primeira_data"), c.primeira);
        EXPECT_EQ(paramDate(q, "terceira_data"), c.terceira);
        EXPECT_EQ(paramDate(q, "PARAMETRO_DATA"), QDate(2025, 6, 20));
        // The receipt date is the first day of the month chosen in DateEdit3, not of today's
        // month.
        EXPECT_EQ(paramDate(q, "PARAMETRO_ENT_DATA"), QDate(2025, 6, 1));
        EXPECT_EQ(paramDate(q, "DATA_INICIAL"), c.today);
        EXPECT_EQ(paramDate(q, "DATA_FINAL"), c.today);
    }
}

// The family filter alone decides the rows here, and the grid is checked for its shape: index 14
// is the last of the 15 columns and holds the suggestion.
TEST_F(ConsoleTest, FamilyFilterListsActiveStockRowsByName) {
    runFamily90();
    // 9009 has an inactive stock row; all others of family 90 are listed, ordered by name.
    const QStringList codes = materialCodes();
    EXPECT_EQ(codes.size(), 8) << codes.join(',').toStdString();
    EXPECT_FALSE(codes.contains("9009"));
    EXPECT_TRUE(PART(console, b_adiciona)->isEnabled());
    EXPECT_EQ(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material")
                  .fieldByName("ESTOQUE_MAXIMO")
                  .displayFormat(),
              "###,##0.00");
    EXPECT_EQ(
        (&qalta::test::child<qalta::purchasing::MaterialGridModel>(console, "DS_Material"))->columnCount(),
        15);
    EXPECT_EQ((&qalta::test::child<qalta::purchasing::MaterialGridModel>(console, "DS_Material"))
                  ->headerData(14, Qt::Horizontal)
                  .toString(),
              "Sugestão");
}

// With no class ticked the query still opens, but with zero rows, which is a different result from
// a query that never ran.
TEST_F(ConsoleTest, NoXyzClassGivesNoRow) {
    PART(console, Check_X)->setChecked(false);
    PART(console, Check_Y)->setChecked(false);
    PART(console, Check_Z)->setChecked(false);
    // The button is enabled by hand first, so finding it disabled below proves that the empty run
    // switched it off.
    PART(console, b_adiciona)->setEnabled(true);
    runFamily90();
    ASSERT_TRUE(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").isActive());
    EXPECT_EQ(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").recordCount(),
              0);
    EXPECT_FALSE(PART(console, b_adiciona)->isEnabled());

    // One class ticked brings back just its rows. 9007 before 9002 shows that they are sorted by
    // name and not by code.
    PART(console, Check_Y)->setChecked(true);
    runFamily90();
    EXPECT_EQ(materialCodes(), (QStringList{"9007", "9002"}));
}

// With CheckBox1 ticked, a material stays when its balance is at or below the minimum and its
// maximum is not zero.
TEST_F(ConsoleTest, MinimumStockCriterion) {
    // The rows are inserted on the first pass only, so repeating the test in the same process
    // doesn't insert the same codes twice.
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        // One material for each side of the rule, with a minimum of 10: 9601 has 10 and is kept
        // because equality counts, 9602 has 5 but a maximum of 0 and is dropped, 9603 has 11 and
        // is dropped, 9604 has 4 and is kept.
        exec(R"SQL(
INSERT INTO qalta_mat.familia (codigo_familia, nome) VALUES (96, 'Família Mínimo');
INSERT INTO qalta_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) VALUES (96, 1, 'Mínimo', 1);
INSERT INTO qalta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo,
                                codigo_identificacao, codigo_almoxarifado, xyz, data_visto) VALUES
    (9601, 'Mínimo Igual', 'UN', 96, 1, 90, 90, 'X', current_date),
    (9602, 'Mínimo Sem Máximo', 'UN', 96, 1, 90, 90, 'X', current_date),
    (9603, 'Mínimo Acima', 'UN', 96, 1, 90, 90, 'X', current_date),
    (9604, 'Mínimo Abaixo', 'UN', 96, 1, 90, 90, 'X', current_date);
INSERT INTO qalta_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo, xyz, ativo)
VALUES (9601, 90, 10, 50, 'X', 1), (9602, 90, 10, 0, 'X', 1), (9603, 90, 10, 50, 'X', 1),
       (9604, 90, 10, 50, 'X', 1);
INSERT INTO qalta_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, codigo_empresa, data_saldo,
                                              tipo_movimento, quantidade, valor) VALUES
    (9601, 90, 1, current_date - 3, 'E', 10, 100), (9602, 90, 1, current_date - 3, 'E', 5, 50),
    (9603, 90, 1, current_date - 3, 'E', 11, 110), (9604, 90, 1, current_date - 3, 'E', 4, 40);
)SQL");
    }
    PART(console, Edit2)->setText("96");
    act([this] { console->b_executaClick(); });
    // Without the criterion all four are listed, so the two missing later are missing because of
    // CheckBox1 and not because of the data.
    EXPECT_EQ(materialCodes().size(), 4);
    PART(console, CheckBox1)->setChecked(true);
    act([this] { console->b_executaClick(); });
    EXPECT_EQ(materialCodes(), (QStringList{"9604", "9601"})); // ordered by name: "Abaixo", "Igual"
}

TEST_F(ConsoleTest, CoberturaFollowsTheCursorInTheDetails) {
    runFamily90();
    selectMaterial(9001);
    // No movements: a zero average gives "0 Semanas".
    EXPECT_EQ(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material")
                  .fieldByName("Cobertura")
                  .asString(),
              "0 Semanas");
    // The labels have to show the row selectMaterial moved to, with the same text as the computed
    // field.
    EXPECT_EQ(PART(console, DBText9)->text(), "0 Semanas");
    EXPECT_EQ(PART(console, DBText1)->text(), "Família de Teste");
    EXPECT_EQ(PART(console, DBText2)->text(), "Grupo Liberado");
}

// A cancelled run must leave the screen as it was: the material list, the request lines and the
// cursor shape. A completed run would have emptied the request lines.
TEST_F(ConsoleTest, CancelledRunKeepsTheListShownBefore) {
    runFamily90();
    ASSERT_EQ(materialCodes().size(), 8);
    // The line is posted straight into the data set, which gives the working set one row to lose
    // without going through the add button.
    qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra").append();
    qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra")
        .fieldByName("CODIGO_MATERIAL")
        .setFloat(9001);
    qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra").post();

    // The next run is slow on the server; the user presses "Cancelar" on the progress box.
    QStringList& pristine = qalta::test::child<qalta::db::Query>(console, "Q_BacMateriais").sql();
    const QStringList original = pristine;
    // A regular expression passed to indexOf must match the whole string, hence the ".*" on both
    // sides of the marker. The result is -1 when no line has it, and the assertion stops the test
    // before that could be used as an index.
    const qsizetype marker = pristine.indexOf(QRegularExpression(".*/\\*FILTRO\\*/.*"));
    ASSERT_GE(marker, 0);
    // The condition is true once the sleep ends, so it delays the query by 30 seconds without
    // rejecting rows.
    pristine[marker] = " AND (SELECT 1 FROM pg_sleep(30)) = 1";
    bool sawProgress = false;
    QTimer canceller;
    canceller.setInterval(100);
    // The timer can only fire if the console keeps processing events while it waits for the
    // server. Ticks before the box exists do nothing, and later ones may send the signal more than
    // once, yet a single message is expected below.
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        if (auto* progress = console->findChild<QProgressDialog*>("ProgressoConsulta")) {
            sawProgress = true;
            emit progress->canceled(); // what its "Cancelar" button sends
        }
    });
    canceller.start();
    QElapsedTimer elapsed;
    elapsed.start();
    PART(console, Edit2)->setText("0");
    act([this] { console->b_executaClick(); });
    canceller.stop();
    // The SQL goes back before any check, because the last run in this test needs the real filter
    // line again.
    pristine = original;

    // The limit of 20 seconds lies below the 30 of the sleep, so it holds only if the statement
    // was really interrupted and not waited out.
    EXPECT_LT(elapsed.elapsed(), 20000);
    EXPECT_TRUE(sawProgress);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, "Consulta interrompida pelo usuário.");
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Plain);
    EXPECT_EQ(materialCodes().size(), 8);
    EXPECT_EQ(lineCount(), 1);
    // A null override cursor means that each wait cursor set during the run was also taken off,
    // even on the cancelled path.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The connection is usable afterwards.
    PART(console, Edit2)->setText("90");
    act([this] { console->b_executaClick(); });
    EXPECT_EQ(materialCodes().size(), 8);
}

// Every computed column of the material query, on generated movements, against the same figures
// computed here from the raw movements.
namespace {

// One stock movement. A receipt is written as 'E' and adds to the balance; an issue is written as
// 'S', subtracts from it and carries a value of 0.
struct Movement {
    int material;
    int warehouse;
    int company;
    QDate date;
    bool receipt;
    double quantity;
    double value;
};

// One purchase order with a single item. An open order is written as 'A', a closed one as 'F', and
// received may be larger than quantity.
struct OrderItem {
    int material;
    int company;
    bool open;
    double quantity;
    double received;
};

// The stock limits and class of one material. A null leadTime is stored as NULL and counts as zero
// days in the expected figures.
struct MaterialGerado {
    int code;
    double minimum;
    double maximum;
    QVariant leadTime;
    char xyz;
};

// Rounds to four decimals, halves away from zero: 2 / 3 becomes 0.6667. The comparison allows a
// difference of 1e-6, so an unrounded 0.666667 would already fail.
double round4(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

// The vectors are the single source for both sides of the comparison: sql() stores them and
// expected() sums them. A change to what is stored must also be made in the sums, or the two will
// disagree.
class GeneratedData {
public:
    explicit GeneratedData(const QDate& today) : today_(today) {
        // The fixed seed gives the same draws on each run, so a failure can be repeated and a
        // second object built on the same day matches the rows already stored. Adding or moving a
        // draw changes everything drawn after it.
        std::mt19937 random(20261215);
        auto uniform = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        for (int i = 0; i < 14; ++i) {
            const int code = 9501 + i;
            // Values in braces are evaluated from left to right, so the draws happen in a defined
            // order. About half the materials get a maximum of 0 and about a fifth have no lead
            // time.
            MaterialGerado material{
                code, double(uniform(0, 40)), double(uniform(0, 1) == 0 ? 0 : uniform(40, 200)),
                uniform(0, 4) == 0 ? QVariant() : QVariant(uniform(0, 90)), "XYZ"[uniform(0, 2)]};
            materials.push_back(material);
            const int movements = uniform(0, 60);
            for (int m = 0; m < movements; ++m) {
                // Four of the six entries are 95, the materials' own warehouse. 96 belongs to the
                // same company and 97 to company 2, so columns that differ only in scope get
                // different totals.
                const int warehouse = std::array{95, 95, 95, 95, 96, 97}[uniform(0, 5)];
                // The draw runs from 3 days ahead to 430 days back. The longest window starts at
                // most 396 days before today, so some movements can fall outside it at both ends.
                const QDate date = today.addDays(-uniform(-3, 430)); // a few after today too
                const bool receipt = uniform(0, 2) == 0;
                const double quantity = uniform(1, 40);
                // A receipt is priced between 1.00 and 9.00 a unit, so 10 units at 2.50 have a
                // value of 25.
                this->movements.push_back({code, warehouse, warehouse == 97 ? 2 : 1, date, receipt, quantity,
                                           receipt ? quantity * uniform(100, 900) / 100.0 : 0.0});
            }
            for (int o = uniform(0, 3); o > 0; --o) {
                // Up to 60 received against 5 to 50 ordered makes some orders over-received, which
                // exercises the floor at zero in expected().
                orders.push_back({code, uniform(1, 2), uniform(0, 3) != 0, double(uniform(5, 50)),
                                  double(uniform(0, 60))});
            }
        }
    }

    // Writes one long script in which family, group and warehouses come before the materials, and
    // each material before its stock row, movements and order items.
    std::string sql() const {
        std::ostringstream out;
        // With fifteen significant digits a value such as 37 * 8.99 is written as 332.63, without
        // the binary remainder of the double.
        out.precision(15);
        out << "INSERT INTO qalta_mat.familia VALUES (95, 'Família Gerada');"
               "INSERT INTO qalta_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) VALUES (95, 1, "
               "'Gerado', 1);"
               "INSERT INTO qalta_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, ativo) VALUES "
               "(95, 'Gerado Próprio', 1, 1), (96, 'Gerado Mesma Empresa', 1, 1), (97, 'Gerado Filial', 2, "
               "1);";
        for (const MaterialGerado& m : materials) {
            out << "INSERT INTO qalta_mat.material (codigo_material, nome, codigo_unidade_medida, "
                   "codigo_familia, "
                   "codigo_grupo, codigo_identificacao, codigo_almoxarifado, xyz, lead_time, data_visto) "
                   "VALUES ("
                << m.code << ", 'Gerado " << m.code << "', 'UN', 95, 1, 90, 95, '" << m.xyz << "', "
                << (m.leadTime.isNull() ? std::string("NULL") : std::to_string(m.leadTime.toInt()))
                << ", current_date);"
                << "INSERT INTO qalta_mat.estoque VALUES (" << m.code << ", 95, " << m.minimum << ", "
                << m.maximum << ", '" << m.xyz << "', 1);";
        }
        for (const Movement& mv : movements) {
            out << "INSERT INTO qalta_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, "
                   "codigo_empresa, data_saldo, tipo_movimento, quantidade, valor) VALUES ("
                << mv.material << ", " << mv.warehouse << ", " << mv.company << ", '"
                << mv.date.toString(Qt::ISODate).toStdString() << "', '" << (mv.receipt ? 'E' : 'S') << "', "
                << mv.quantity << ", " << mv.value << ");";
        }
        int number = 9500;
        for (const OrderItem& o : orders) {
            // The number grows with each order whatever its company, so the first is 9501 and no
            // two share a key within 1999.
            ++number;
            out << "INSERT INTO qalta_mat.ordem_compra VALUES (1999, " << number << ", " << o.company
                << ", current_date, '" << (o.open ? 'A' : 'F') << "');"
                << "INSERT INTO qalta_mat.item_ordem_compra (ano_ordem_compra, numero_ordem_compra, "
                   "sequencia, "
                   "codigo_material, quantidade, quantidade_recebida) VALUES (1999, "
                << number << ", 1, " << o.material << ", " << o.quantity << ", " << o.received << ");";
        }
        return out.str();
    }

    // Adds up the quantity, or the value when the last argument is true, of one material's
    // receipts or issues that pass the predicate. No match gives 0.
    template <class Pred> double sum(int material, bool receipts, Pred pred, bool value = false) const {
        double total = 0;
        for (const Movement& mv : movements) {
            if (mv.material == material && mv.receipt == receipts && pred(mv)) {
                total += value ? mv.value : mv.quantity;
            }
        }
        return total;
    }

    std::map<QString, double> expected(const MaterialGerado& m) const {
        const QDate d = today_;
        // All windows are counted from the first of the month, which no month lacks, so adding
        // months never clamps the day. For 31 March 2026 they start on 1 March, 1 February and 1
        // January 2026 and on 1 March 2025.
        const QDate monthStart(d.year(), d.month(), 1);
        const QDate previousStart = monthStart.addMonths(-1);
        const QDate quarterStart = monthStart.addMonths(-2);
        const QDate yearStart = monthStart.addMonths(-12);
        auto upTo = [d](const Movement& mv) { return mv.date <= d; };
        auto inOwn = [](const Movement& mv) { return mv.warehouse == 95; };
        auto company1 = [](const Movement& mv) { return mv.company == 1; };
        auto between = [](QDate a, QDate b) {
            return [a, b](const Movement& mv) { return mv.date >= a && mv.date <= b; };
        };

        std::map<QString, double> e;
        // The balance is receipts less issues in warehouse 95 up to and including today; movements
        // dated ahead are left out.
        const double stock = sum(m.code, true, [&](auto& mv) { return inOwn(mv) && upTo(mv); }) -
                             sum(m.code, false, [&](auto& mv) { return inOwn(mv) && upTo(mv); });
        // The same balance for the whole of company 1, which adds warehouse 96. Only POSICAO uses
        // it.
        const double stockCompany = sum(m.code, true, [&](auto& mv) { return company1(mv) && upTo(mv); }) -
                                    sum(m.code, false, [&](auto& mv) { return company1(mv) && upTo(mv); });
        e["ESTOQUE_ATUAL"] = stock;
        e["ESTOQUE_MINIMO"] = m.minimum;
        e["ESTOQUE_MAXIMO"] = m.maximum;
        e["CONSUMO_MES_ATUAL"] =
            sum(m.code, false, [&](auto& mv) { return inOwn(mv) && between(monthStart, d)(mv); });
        e["CONSUMO_MES_ANTERIOR"] = sum(m.code, false, [&](auto& mv) {
            return inOwn(mv) && between(previousStart, monthStart.addDays(-1))(mv);
        });
        // Receipts count to the end of the month and for the whole company, so one dated tomorrow
        // may be included. The month's consumption above stops at today and at warehouse 95.
        e["ENTRADA_MES"] = sum(m.code, true, [&](auto& mv) {
            return company1(mv) && between(monthStart, monthStart.addMonths(1).addDays(-1))(mv);
        });
        const double receivedQty = sum(m.code, true, [&](auto& mv) { return company1(mv) && upTo(mv); });
        const double receivedValue = sum(
            m.code, true, [&](auto& mv) { return company1(mv) && upTo(mv); }, true);
        // The average is weighted by quantity: 10 units for 30 and 5 for 40 give 70 / 15 = 4.6667.
        // Without receipts it is 0, which also avoids the division by zero.
        e["CUSTO_MEDIO"] = receivedQty == 0 ? 0 : round4(receivedValue / receivedQty);
        e["POSICAO"] = stockCompany - m.minimum;
        // Issues of all companies over this month and the two before it. The divisor stays 3 even
        // when the month has just begun: 100 units give 33.3333.
        e["MEDIA_CONSUMO"] =
            round4(sum(m.code, false, between(quarterStart, monthStart.addMonths(1).addDays(-1))) / 3.0);
        // A weekly figure over the twelve full months before this one, again for all companies.
        // With 365 days in the window, 730 units issued give 14 a week.
        e["CONSUMO_MEDIO"] = round4(sum(m.code, false, between(yearStart, monthStart.addDays(-1))) * 7.0 /
                                    double(yearStart.daysTo(monthStart)));
        // The period is today alone, because the query gets today as both DATA_INICIAL and
        // DATA_FINAL.
        e["CONSUMO_PERIODO"] =
            round4(sum(m.code, false, [&](auto& mv) { return company1(mv) && mv.date == d; }));
        double pendingAll = 0;
        double pendingCompany = 0;
        for (const OrderItem& o : orders) {
            if (o.material == m.code && o.open) {
                // Each order is floored at zero on its own, so 25 received of 20 ordered counts as
                // 0 and doesn't reduce what another order still owes.
                pendingAll += std::max(o.quantity - o.received, 0.0);
                pendingCompany += o.company == 1 ? std::max(o.quantity - o.received, 0.0) : 0.0;
            }
        }
        e["QUANTIDADE_PENDENTE"] = pendingAll;
        e["OC_PENDENTE"] = pendingCompany;
        // The generated data contains no purchase requests, so nothing can be pending here.
        e["QUANTIDADE_SOLICITACAO"] = 0;
        e["LEAD_TIME"] = m.leadTime.toDouble();
        // Consumption expected during the lead time, with a month taken as 30 days: an average of
        // 12 and 45 days give 18. MEDIA_CONSUMO must be set before this, since reading an absent
        // key would insert 0.
        const double resupply =
            e["MEDIA_CONSUMO"] * (m.leadTime.isNull() ? 0.0 : m.leadTime.toDouble() / 30.0);
        e["CONSUMO_RESSUPRIMENTOS"] = resupply;
        // Mixes two scopes on purpose of the column: the balance is that of warehouse 95, the
        // pending orders are those of the whole company.
        e["DISPONIVEL"] = stock + pendingCompany - resupply;
        // Below the minimum the suggestion fills up to the maximum: 12 available, a minimum of 20
        // and a maximum of 100 give 88. Exactly 20 available gives 0.
        e["SUGESTAO_COMPRA"] = e["DISPONIVEL"] < m.minimum ? m.maximum - e["DISPONIVEL"] : 0.0;
        return e;
    }

    std::vector<MaterialGerado> materials;
    std::vector<Movement> movements;
    std::vector<OrderItem> orders;

private:
    QDate today_;
};

} // namespace

TEST_F(ConsoleTest, ComputedColumnsMatchTheRawMovements) {
    // Built on each pass because the expectations come from it, while its rows are stored only
    // once.
    const GeneratedData data(QDate::currentDate());
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        exec(data.sql());
    }
    // The expected figures are counted from the machine's date, so the console's clock and
    // DateEdit3 have to agree with it.
    Clock::set({});
    PART(console, DateEdit3)->setDate(QDate::currentDate());
    PART(console, Edit2)->setText("95");
    act([this] { console->b_executaClick(); });
    ASSERT_TRUE(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").isActive())
        << messages.texts().join('|').toStdString();
    auto& q = qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material");
    // Materials that drew no movements or orders must be listed too, with zeros, so the count has
    // to equal all those generated.
    ASSERT_EQ(q.recordCount(), int(data.materials.size()));
    for (const MaterialGerado& m : data.materials) {
        selectMaterial(m.code);
        SCOPED_TRACE("material " + std::to_string(m.code));
        EXPECT_EQ(q.fieldByName("XYZ").asString(), QString(QChar(m.xyz)));
        // The map's keys are the field names, so a column added to expected() is compared here
        // without further code.
        for (const auto& [name, value] : data.expected(m)) {
            EXPECT_NEAR(q.fieldByName(name).asFloat(), value, 1e-6) << name.toStdString();
        }
        // The text comes from the console's own cobertura function, fed with the independent
        // weekly average. This checks which figures the column uses, not how the text is worded.
        EXPECT_EQ(q.fieldByName("Cobertura").asString(),
                  purchasing::cobertura(q.fieldByName("ESTOQUE_ATUAL").asFloat(),
                                        data.expected(m).at("CONSUMO_MEDIO")));
    }
}

namespace qalta::test {

// The suggestion's cells explain themselves with the row's figures; a material already requested is
// marked and its explanation says how much is pending.
TEST_F(ConsoleTest, SuggestionCellsExplainTheirFiguresAndMarkPendingRequests) {
    // First the plain state of 9001: the tooltip begins with the figure the cell shows, and there
    // is neither a pending note nor a mark.
    runFamily90();
    const QModelIndex sugestao = materialCell(9001, "SUGESTAO_COMPRA");
    EXPECT_TRUE(
        sugestao.data(Qt::ToolTipRole).toString().startsWith("Sugestão " + sugestao.data().toString()));
    EXPECT_FALSE(sugestao.data(Qt::ToolTipRole).toString().contains("pendente:"));
    EXPECT_FALSE(sugestao.data(Qt::DecorationRole).isValid());
    const QModelIndex disponivel = materialCell(9001, "DISPONIVEL");
    EXPECT_TRUE(disponivel.data(Qt::ToolTipRole)
                    .toString()
                    .startsWith("Disponível " + disponivel.data().toString() + " = Saldo "));
    EXPECT_FALSE(materialCell(9001, "NOME").data(Qt::ToolTipRole).isValid());

    // An approved request for 20 units, dated yesterday, is what turns the same cell into a marked
    // one.
    exec("INSERT INTO qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, data, "
         "codigo_empresa, "
         "codigo_material, quantidade, aprovado, codigo_almoxarifado) VALUES (2000, 777001, current_date - "
         "1, 1, "
         "9001, 20, 'S', 90)");
    runFamily90();
    // The index is fetched again because a model index shouldn't be kept once the query has
    // refilled the grid.
    const QModelIndex pendente = materialCell(9001, "SUGESTAO_COMPRA");
    EXPECT_TRUE(pendente.data(Qt::ToolTipRole).toString().contains("Já solicitado e pendente: 20,00"))
        << pendente.data(Qt::ToolTipRole).toString().toStdString();
    EXPECT_TRUE(pendente.data(Qt::DecorationRole).isValid());
    // Takes the request away so that later runs on this database don't find 9001 pending. The
    // checks above are EXPECT, so a failed one still gets here.
    exec("DELETE FROM qalta_mat.solicitacao_compra WHERE numero_solicitacao = 777001");
}

} // namespace qalta::test
