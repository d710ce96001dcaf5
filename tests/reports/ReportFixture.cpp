/*
 * Seeds a test database with purchase request rows and gives each test a fresh filter dialog on
 * top of it. The database is built on first use and then shared, while the dialog and the
 * recording fields are reset in SetUp. The dialog's lookups and preview are replaced by lambdas
 * that record statements and count previews in the fixture and return prepared answers. A test
 * therefore queues an answer, acts on the dialog and reads what was recorded.
 */
#include "ReportFixture.h"

#include "purchasing/Relatorio_Solicitacao_Material_Compra.h"
#include "support/PurchasingForms.h"

#include <QApplication>
#include <QTest>

namespace qalta::test {

namespace {

// Unit costs follow from the stock entries: 9701 has 10 units for 100, so 10 each, and 9702 has 4
// for 10, so 2.5. Families, groups and materials are inserted before the rows that refer to them.
// Employees 11 to 13 are referred to but not inserted here.
const char* const kFixture = R"SQL(
INSERT INTO qalta_mat.familia (codigo_familia, nome) VALUES (97, 'Família Relatório'), (98, 'Outra Família Relatório');
INSERT INTO qalta_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) VALUES
    (97, 1, 'Grupo Relatório A', 1), (97, 2, 'Grupo Relatório B', 1), (98, 1, 'Grupo Da Outra', 1);
INSERT INTO qalta_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, ativo) VALUES
    (97, 'Almoxarifado Relatório', 1, 1);
INSERT INTO qalta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo,
                                codigo_identificacao, codigo_almoxarifado) VALUES
    (9701, 'Relatório Parafuso', 'UN', 97, 1, 1, 97),
    (9702, 'Relatório Porca', 'UN', 97, 2, 1, 97),
    (9703, 'Relatório Sem Custo', 'UN', 97, 1, 1, 97);
INSERT INTO qalta_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo, xyz, ativo)
VALUES (9701, 97, 1, 10, 'X', 1), (9701, 1, 1, 10, 'X', 1);
INSERT INTO qalta_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, codigo_empresa, data_saldo,
                                              tipo_movimento, quantidade, valor) VALUES
    (9701, 97, 1, '2001-01-10', 'E', 10, 100), (9702, 97, 1, '2001-01-10', 'E', 4, 10);
INSERT INTO qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, ano_processo, numero_processo,
                                          previsao_entrega, data, codigo_empresa, codigo_funcionario,
                                          codigo_material, quantidade, data_baixa) VALUES
    (2001, 97001, 2001, 5, '2001-04-05', '2001-03-05', 1, 11, 9701, 2, NULL),
    (2001, 97002, 2001, 5, '2001-04-06', '2001-03-06', 1, 11, 9702, 4, NULL),
    (2001, 97003, 2001, 6, '2001-04-07', '2001-03-07', 1, 12, 9701, 1, NULL),
    (2001, 97004, NULL, NULL, '2001-04-08', '2001-03-08', 1, 12, 9702, 3, '2001-03-20'),
    (2001, 97005, NULL, NULL, '2001-04-09', '2001-03-09', 1, 11, 9701, 5, NULL),
    (2001, 97006, 2001, 7, '2001-05-02', '2001-04-02', 1, 13, 9703, 1, NULL),
    (2001, 97007, 2001, 8, '2001-06-01', '2001-05-10 09:07:42', 1, 13, 9701, 1, NULL);
)SQL";

} // namespace

ReportDatabase& ReportDatabase::instance() {
    static ReportDatabase database;
    return database;
}

// The second connection is opened once the rows are in place, and company 1 is set on that same
// connection. database_ is given a raw pointer to conn_, so it is declared after conn_ and
// destroyed before it.
ReportDatabase::ReportDatabase() : db_("reports") {
    db_.exec(kFixture);
    conn_ = db_.connect();
    database_ = std::make_unique<qalta::db::Database>(QStringLiteral("Data_Base"));
    database_->attach(conn_.get());
    database_->execute(QStringLiteral("CALL pkg_qalta.set_empresa(1)"));
}

void ReportDialogTest::SetUp() {
    ReportDatabase::instance();
    lookupAnswers.clear();
    lookupStatements.clear();
    warehouseAnswer.reset();
    previews = 0;
    dialog = std::make_unique<qalta::purchasing::TF_Rel_Solicitacao_Material_Compra>();
    // The lookups are replaced before the dialog is shown. Answers leave the queue in order, and
    // an empty queue gives an invalid QVariant.
    dialog->pesquisaGlobal = [this](const QStringList& sql, int) {
        lookupStatements << sql.join(QLatin1Char('\n'));
        return lookupAnswers.isEmpty() ? QVariant() : lookupAnswers.takeFirst();
    };
    dialog->pesquisaGlobal2 = [this](const QString& sql) {
        lookupStatements << sql;
        return lookupAnswers.isEmpty() ? QVariant() : lookupAnswers.takeFirst();
    };
    dialog->pesquisaRelatorio = [this](const QString& sql) {
        lookupStatements << sql;
        return warehouseAnswer;
    };
    dialog->visualiza = [this](qalta::purchasing::TF_Relatorio_Solicitacao_Material_Compra&) { ++previews; };
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // Drops whatever was recorded while the dialog opened, so that a test sees only its own
    // messages.
    messages.clear();
}

void ReportDialogTest::TearDown() {
    dialog.reset();
}

void ReportDialogTest::setPeriod(const QString& from, const QString& to) {
    PART(dialog, DateEdit1)->setText(from);
    PART(dialog, DateEdit2)->setText(to);
}

QStringList ReportDialogTest::listedNumbers() const {
    QStringList numbers;
    const auto& q = qalta::test::child<qalta::db::Query>(dialog, "Q_Solicitacao");
    // A query that never ran gives the same empty list as one that found no rows, so tests that
    // need the difference check isActive() themselves.
    if (!q.isActive()) {
        return numbers;
    }
    for (int row = 0; row < q.recordCount(); ++row) {
        numbers << q.valueAt(row, q.fieldIndex(QStringLiteral("NUMERO_SOLICITACAO"))).toString();
    }
    return numbers;
}

} // namespace qalta::test
