// The pending requests list in both write-off modes, and the material observations.
#include "ConsoleFixture.h"
#include "purchasing/Solicitacao_Compra_Direta_Observacao.h"
#include "purchasing/SolicitacoesPendentes.h"
#include "support/PurchasingForms.h"

using namespace qalta;
using qalta::test::ConsoleTest;

namespace {

// Requests of material 9003 (numbers 8801..) in company 1, warehouse 90 unless said otherwise.
const char* const kRequests = R"SQL(
INSERT INTO qalta_mat.ordem_compra VALUES (1999, 8899, 1, current_date, 'A');
INSERT INTO qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, data, codigo_empresa,
       codigo_material, quantidade, aprovado, codigo_almoxarifado, id_item_compra, data_baixa,
       ano_processo, numero_processo) VALUES
    (2026, 8801, DATE '2026-03-01', 1, 9003, 5, 'S', 90, NULL, NULL, NULL, NULL),
    (2026, 8802, DATE '2026-03-02', 1, 9003, 7, 'P', 90, NULL, DATE '2026-03-05', NULL, NULL),
    (2026, 8803, DATE '2026-03-03', 2, 9003, 11, 'S', 90, NULL, NULL, NULL, NULL),
    (2026, 8804, DATE '2026-03-04', 1, 9003, 13, 'S', 91, NULL, NULL, NULL, NULL),
    (2026, 8805, DATE '2026-03-05', 1, 9003, 17, 'N', 90, NULL, NULL, NULL, NULL),
    (2026, 8806, DATE '2026-03-06', 1, 9003, 19, 'S', 90, 1, NULL, NULL, NULL),
    (2026, 8807, DATE '2026-04-01', 1, 9003, 23, 'S', 90, NULL, NULL, NULL, NULL),
    (2026, 8808, DATE '2026-03-07', 1, 9003, 29, 'S', 90, NULL, NULL, 1999, 8899);
)SQL";

struct PendingRow {
    int numero;
    double quantidade;
};

// Walks the form's own query from its first row to its end and leaves the cursor there. The rows
// keep the query's order, so the expected strings in the tests check the sorting too.
QList<PendingRow> rows(purchasing::TF_SolicitacoesPendentes& list) {
    QList<PendingRow> result;
    auto& q = qalta::test::child<qalta::db::Query>(list, "Q_SolicitacoesPendentes");
    for (q.first(); !q.eof(); q.next()) {
        result.push_back(
            {int(q.fieldByName("NUMERO_SOLICITACAO").asInteger()), q.fieldByName("QUANTIDADE").asFloat()});
    }
    return result;
}

// Turns the rows into one line such as "8801=5 8802=0", so that a failed comparison shows the
// whole list at once. An empty list gives an empty string.
QString describe(const QList<PendingRow>& list) {
    QStringList parts;
    for (const auto& r : list) {
        parts << QStringLiteral("%1=%2").arg(r.numero).arg(r.quantidade);
    }
    return parts.join(' ');
}

} // namespace

class PendingTest : public ConsoleTest {
protected:
    // The requests go in after the base fixture is set up, and both tests start with the same
    // eight.
    void SetUp() override {
        ConsoleTest::SetUp();
        exec(kRequests);
    }
    void TearDown() override {
        // WithoutWriteOff sets this to 0. It is put back to 1 here, whichever test ran, because
        // WithWriteOff relies on that mode without setting it.
        exec("UPDATE qalta.config_qalta SET utiliza_baixa_solicit_compra = 1");
        ConsoleTest::TearDown();
        exec("DELETE FROM qalta_mat.ordem_compra WHERE ano_ordem_compra = 1999 AND numero_ordem_compra = "
             "8899");
    }
    // Opens the pending list for material 9003 and returns it as text. Company 0 and warehouse 0
    // mean no filter, and year and number name the request being edited, with 0 and 0 for none.
    // The footer goes into a member because the form is destroyed on return.
    QString list(double company, double warehouse, QDate base, double year, double number) {
        purchasing::TF_SolicitacoesPendentes pendentes;
        // The base date carries a time of day, 15:00, while the requests are stored with plain
        // dates.
        pendentes.atualiza_Grid(9003, company, warehouse, QDateTime(base, QTime(15, 0)), year, number);
        footer = pendentes.rodapeQuantidade();
        EXPECT_EQ(qalta::test::child<qalta::db::Query>(pendentes, "Q_SolicitacoesPendentes")
                      .fieldByName("QUANTIDADE")
                      .displayFormat(),
                  "###,##0.00");
        return describe(rows(pendentes));
    }
    // Holds the footer of the latest call to list(), so a test must read it before calling list()
    // again.
    QString footer;
};

TEST_F(PendingTest, WithWriteOff) {
    // 8802 written off by the base date counts 0; 8805 refused, 8806 in a purchase item and 8807 after
    // the base date are left out; the request being edited (8801) is listed.
    EXPECT_EQ(list(1, 90, QDate(2026, 3, 31), 2026, 8801), "8801=5 8802=0 8808=29");
    // The total is 5 + 0 + 29: the written-off request stays in the list but adds nothing.
    EXPECT_EQ(footer, " 34,00");
    // Without filters 8804 of warehouse 91 and 8803 of company 2 join in. 8803 comes last, after
    // 8808, so the order is not by request number alone.
    EXPECT_EQ(list(0, 0, QDate(2026, 3, 31), 2026, 8801), "8801=5 8802=0 8804=13 8808=29 8803=11");
    // Written off after the base date: still pending then.
    EXPECT_EQ(list(1, 90, QDate(2026, 3, 4), 0, 0), "8801=5 8802=7");
    // The base date lies before the oldest request, and an empty list must still show a total of
    // zero.
    EXPECT_EQ(list(1, 90, QDate(2026, 2, 1), 0, 0), "");
    EXPECT_EQ(footer, " 0,00");
}

TEST_F(PendingTest, WithoutWriteOff) {
    // In this mode the write-off date has no effect: 8802 counts its full 7, although it was
    // written off on 5 March and the base date is the 31st.
    exec("UPDATE qalta.config_qalta SET utiliza_baixa_solicit_compra = 0");
    // The request being edited (8801) and the one whose process has an order (8808) are left out.
    EXPECT_EQ(list(1, 90, QDate(2026, 3, 31), 2026, 8801), "8802=7");
    // With no request being edited 8801 comes back, while 8808 stays out because the order
    // 1999/8899 belongs to its process.
    EXPECT_EQ(list(0, 0, QDate(2026, 3, 31), 0, 0), "8801=5 8802=7 8804=13 8803=11");
}

TEST_F(ConsoleTest, ObservationMemoShowsTheLatestAndTheDialogAll) {
    runFamily90();
    selectMaterial(9001);
    EXPECT_EQ(PART(console, DBMemo1)->toPlainText().toStdString(), "Última observação do parafuso");

    // Starts at a value no row count can have, so a dialog that never opened fails the check
    // below.
    int listed = -1;
    QString caption;
    // The values are copied out and checked after the callback, since the dialog can be reached
    // just inside it.
    inObservationsDialog([&](purchasing::TF_Solicitacao_Compra_Direta_Observacao& dialog) {
        listed = PART(dialog, DBGrid1)->model()->rowCount();
        caption = dialog.windowTitle();
        // The user stops on the older observation.
        auto* model = PART(dialog, DBGrid1)->model();
        // The older observation is looked up by its text, so the test does not depend on the order
        // of the grid.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString().startsWith("Primeira")) {
                PART(dialog, DBGrid1)->setCurrentIndex(model->index(row, 0));
            }
        }
    });
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(caption, "Observação de Material");
    // The memo shows where the dialog's list stopped until the material changes.
    EXPECT_EQ(PART(console, DBMemo1)->toPlainText().toStdString(), "Primeira observação do parafuso");
    // Changing the material drops the dialog's position, and a material without observations
    // leaves the memo empty.
    selectMaterial(9002);
    EXPECT_EQ(PART(console, DBMemo1)->toPlainText(), "");
}
