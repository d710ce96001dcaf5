/*
 * Prepares the purchasing tests' shared database and drives the purchase request console on it the
 * way a user would. The database is built once, on first use, and keeps its fixture rows from test
 * to test, while each test gets a fresh console and has its purchase requests deleted at the end.
 * Console actions go through the guard, and the helpers then read either the query behind the
 * console or the grid's model. A helper that lists or finds materials has rows to read once the
 * query has run, for instance through runFamily90.
 */
#include "ConsoleFixture.h"

#include "core/Clock.h"
#include "db/RecordSetModel.h"
#include "framework/Guard.h"
#include "support/PurchasingForms.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace qalta::test {

namespace {

// Each material differs from the plain case 9001 in the property its test needs. The block history
// is decided by its latest row: 9004 ends on 'B' five days ago, 9001 on 'D'. Dates count back from
// current_date so their age is the same on every run, and session_user gives the group rights to
// whichever user connects.
const char* const kFixture = R"SQL(
INSERT INTO qalta_mat.familia (codigo_familia, nome) VALUES (90, 'Família de Teste'), (91, 'Outra Família');
INSERT INTO qalta_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) VALUES
    (90, 1, 'Grupo Liberado', 1), (90, 2, 'Grupo Sem Permissão', 1), (90, 3, 'Grupo Inativo', 0),
    (91, 1, 'Grupo da Outra', 1);
INSERT INTO qalta_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, solicita_compra)
SELECT f, g, u, s FROM (VALUES (90, 1, 1), (90, 2, 0), (90, 3, 1), (91, 1, 1)) AS x(f, g, s)
CROSS JOIN (VALUES (session_user::text)) AS usr(u);
INSERT INTO qalta_mat.identificacao (codigo_identificacao, descricao, confirma, compra) VALUES
    (90, 'Ident Aprovada', 0, 1), (91, 'Ident Pendente', 1, 1), (92, 'Ident Confirma Dois', 2, 1),
    (93, 'Ident Sem Compra', 0, 0), (94, 'Ident Nula', NULL, 1);
INSERT INTO qalta_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, ativo) VALUES
    (90, 'Almoxarifado de Teste', 1, 1), (91, 'Almoxarifado Inativo', 1, 0);
INSERT INTO qalta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo,
                                codigo_identificacao, codigo_almoxarifado, xyz, lead_time, data_visto) VALUES
    (9001, 'Teste Parafuso Sextavado', 'UN', 90, 1, 90, 90, 'X', 15, current_date - 100),
    (9002, 'Teste Porca Autotravante', 'UN', 90, 1, 91, 90, 'Y', 30, current_date - 100),
    (9003, 'Teste Arruela Lisa', 'UN', 90, 1, 92, 90, 'Z', NULL, current_date - 100),
    (9004, 'Teste Material Bloqueado', 'UN', 90, 1, 90, 90, 'X', 0, current_date - 100),
    (9005, 'Teste Material Sem Visto', 'UN', 90, 1, 90, 90, 'X', 0, NULL),
    (9006, 'Teste Material Sem Compra', 'UN', 90, 1, 93, 90, 'X', 0, current_date - 100),
    (9007, 'Teste Material Com Nome Muito Comprido Que Passa Dos Quarenta E Quatro', 'UN', 90, 1, 94, 90,
     'Y', 60, current_date - 100),
    (9008, 'Teste Material Do Grupo Sem Permissão', 'UN', 90, 2, 90, 90, 'X', 0, current_date - 100),
    (9009, 'Teste Material Inativo No Estoque', 'UN', 90, 1, 90, 90, 'X', 0, current_date - 100);
INSERT INTO qalta_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo, xyz, ativo)
VALUES (9001, 90, 10, 100, 'X', 1), (9002, 90, 50, 0, 'Y', 1), (9003, 90, 5, 20, 'Z', 1),
       (9004, 90, 1, 10, 'X', 1), (9005, 90, 1, 10, 'X', 1), (9006, 90, 1, 10, 'X', 1),
       (9007, 90, 40, 80, 'Y', 1), (9008, 90, 1, 10, 'X', 1), (9009, 90, 1, 10, 'X', 0);
INSERT INTO qalta_mat.historico_bloqueio_material (codigo_material, data, tipo) VALUES
    (9004, current_date - 10, 'D'), (9004, current_date - 5, 'B'),
    (9001, current_date - 10, 'B'), (9001, current_date - 5, 'D');
INSERT INTO qalta_mat.observacao_material (codigo_material, observacao) VALUES
    (9001, 'Primeira observação do parafuso'), (9001, 'Última observação do parafuso');
)SQL";

} // namespace

PurchasingDatabase& PurchasingDatabase::instance() {
    static PurchasingDatabase database;
    return database;
}

// The fixture goes in before the second connection opens. database_ gets only a raw pointer, so
// conn_ keeps ownership and, being declared earlier, outlives it. The company is set last because
// the call needs the attached connection.
PurchasingDatabase::PurchasingDatabase() : db_("purchasing") {
    loadFixture();
    conn_ = db_.connect();
    database_ = std::make_unique<qalta::db::Database>(QStringLiteral("Data_Base"));
    database_->attach(conn_.get());
    database_->execute(QStringLiteral("CALL pkg_qalta.set_empresa(1)"));
}

void PurchasingDatabase::loadFixture() {
    db_.exec(kFixture);
}

void ConsoleTest::SetUp() {
    PurchasingDatabase::instance();
    qalta::Clock::set({});
    configuracao = leConfiguracao();
    console = std::make_unique<qalta::purchasing::TF_Solicitacao_Compra_Direta>(configuracao);
    // Answers leave the queue from the front: with 7 and 8 queued, the third lookup gets an
    // invalid QVariant.
    console->pesquisa = [this](const QString& sql) {
        lookupStatements << sql;
        return lookupAnswers.isEmpty() ? QVariant() : lookupAnswers.takeFirst();
    };
    console->mostraDetalhe = [this](qalta::purchasing::TF_Detalhe_Solicitacao_Direta&) { ++editorShown; };
    console->show();
    // The console is the active window, as on a desk (the offscreen platform activates on request only).
    QApplication::setActiveWindow(console.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(console.get()));
    act([this] { console->FormActivate(); });
    // Messages raised while opening are dropped, so a test sees only its own.
    messages.clear();
}

// The console goes first, so no open form is left on the rows being deleted. The range covers all
// fixture materials, 9001 to 9009.
void ConsoleTest::TearDown() {
    console.reset();
    qalta::Clock::set({});
    exec("DELETE FROM qalta_mat.solicitacao_compra WHERE codigo_material BETWEEN 9000 AND 9999");
}

void ConsoleTest::runFamily90() {
    PART(console, Edit2)->setText("90");
    act([this] { console->b_executaClick(); });
}

// When the code is missing the cursor ends past the last row. FAIL leaves only this helper, so the
// calling test runs on.
void ConsoleTest::selectMaterial(int codigo) {
    auto& q = qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material");
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName("CODIGO_MATERIAL").asInteger() == codigo) {
            return;
        }
    }
    FAIL() << "material " << codigo << " not listed";
}

// The timer has to start before the click, because the click returns only after the dialog closes
// and the user's part must run meanwhile. If no dialog appears, the user function is not called.
void ConsoleTest::inObservationsDialog(
    const std::function<void(purchasing::TF_Solicitacao_Compra_Direta_Observacao&)>& user) {
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<purchasing::TF_Solicitacao_Compra_Direta_Observacao*>(top);
            if (dialog != nullptr && dialog->isVisible()) {
                // Stopped first: if the user function spins the event loop, another tick would run
                // it again.
                poll.stop();
                user(*dialog);
                dialog->B_Sair->click();
                return;
            }
        }
    });
    poll.start();
    act([this] { console->SpeedButton1Click(); });
}

// Reads by row number instead of walking the cursor as selectMaterial does. A query not yet opened
// gives an empty list.
QStringList ConsoleTest::materialCodes() {
    QStringList codes;
    auto& q = qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material");
    if (!q.isActive()) {
        return codes;
    }
    for (int row = 0; row < q.recordCount(); ++row) {
        codes << q.valueAt(row, q.fieldIndex("CODIGO_MATERIAL")).toString();
    }
    return codes;
}

QStringList ConsoleTest::shownCodes() {
    const QAbstractItemModel* model = PART(console, cxGrid1)->model();
    QStringList codes;
    for (int row = 0; row < model->rowCount(); ++row) {
        codes << model->index(row, 0).data(Qt::UserRole).toString();
    }
    return codes;
}

// Finds the column by field name, not position, then the row by the code held in column 0's
// UserRole. An unknown field leaves column at -1, which skips the row search.
QModelIndex ConsoleTest::materialCell(int codigo, const char* field) {
    const QAbstractItemModel* model = PART(console, cxGrid1)->model();
    int column = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal, db::RecordSetModel::FieldNameRole).toString() ==
            QLatin1String(field)) {
            column = c;
        }
    }
    for (int row = 0; column >= 0 && row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(Qt::UserRole).toInt() == codigo) {
            return model->index(row, column);
        }
    }
    // ADD_FAILURE, since FAIL cannot be used in a function that returns a value.
    ADD_FAILURE() << "material " << codigo << " or field " << field << " not listed";
    return {};
}

} // namespace qalta::test
