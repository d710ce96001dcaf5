// The working set of request lines: adding with its refusals, altering, removing, selecting and
// cancelling.
#include "ConsoleFixture.h"
#include "core/Clock.h"
#include "support/PurchasingForms.h"

using namespace qalta;
using qalta::test::ConsoleTest;

// Tests the console's list of purchase request lines, Q_Solicitacao_Compra, by calling the button
// handlers and reading the resulting lines, messages and database rows. SetUp runs the query for
// family 90 first, because adding takes its material from the current row of Q_Material. From
// there add() selects a material and clicks, and line() reads the current line, which after an
// accepted add is the new one. Requests already stored in solicitacao_compra are separate from
// these lines, so several tests insert such rows themselves and check which ones survive.
class WorkingSetTest : public ConsoleTest {
protected:
    // A failed assertion in SetUp keeps the test body from running, so no test works on a query
    // that didn't open or with the add button disabled.
    void SetUp() override {
        ConsoleTest::SetUp();
        runFamily90();
        ASSERT_TRUE(
            qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").isActive());
        ASSERT_TRUE(PART(console, b_adiciona)->isEnabled());
    }

    // Reading last_value draws no number, so comparing it before and after a click shows how many
    // the click used.
    long sequenceValue() {
        return std::stol(scalar("select last_value from qalta_mat.sq_solicitacao_compra"));
    }

    // Adds the material as the "&Adiciona" click does.
    void add(int material) {
        selectMaterial(material);
        act([this] { console->b_adicionaClick(); });
    }

    // The field belongs to whichever line is current, so moving the data set with first() changes
    // what this reads.
    db::Field& line(const char* name) {
        return qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra").fieldByName(name);
    }
};

TEST_F(WorkingSetTest, AddFillsTheLineFromMaterialTodayAndEmployee) {
    // The clock is fixed because both the request's year and its date are taken from it.
    Clock::set([] { return QDateTime(QDate(2026, 7, 9), QTime(10, 30)); });
    add(9001);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    ASSERT_EQ(lineCount(), 1);
    EXPECT_EQ(editorShown, 1);
    EXPECT_EQ(console->situacao(), "N");
    // Browse means the new line was already posted when the click returned, not left in an open
    // insert.
    EXPECT_EQ(qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra").state(),
              db::DataSet::State::Browse);
    // The line carries the number drawn last from the sequence, so exactly that draw was used for
    // it.
    EXPECT_EQ(line("NUMERO_SOLICITACAO").asInteger(), sequenceValue());
    EXPECT_EQ(line("ANO_SOLICITACAO").asInteger(), 2026);
    EXPECT_EQ(line("DATA").asDate(), QDate(2026, 7, 9));
    EXPECT_EQ(line("CODIGO_MATERIAL").asInteger(), 9001);
    EXPECT_EQ(line("NOME").asString(), "Teste Parafuso Sextavado");
    EXPECT_EQ(line("CODIGO_UNIDADE_MEDIDA").asString(), "UN");
    EXPECT_EQ(line("CODIGO_EMPRESA").asInteger(), 1);
    EXPECT_EQ(line("CODIGO_ALMOXARIFADO").asInteger(), 0);
    EXPECT_EQ(line("CODIGO_EMPENHO").asInteger(), 0);
    EXPECT_EQ(line("TIPO").asInteger(), 1);
    EXPECT_EQ(line("FORMA").asInteger(), 1);
    EXPECT_EQ(line("PRIORIDADE").asInteger(), 0);
    EXPECT_TRUE(line("PREVISAO_ENTREGA").isNull());
    EXPECT_TRUE(line("CODIGO_OBJETO_CUSTO").isNull());
    // The connected user is employee 1 with cost object 30 in the demo data.
    EXPECT_EQ(line("CODIGO_FUNCIONARIO").asInteger(), 1);
    EXPECT_EQ(line("CODIGO_OBJETO_CUSTO_ORCAMENTO").asInteger(), 30);
    // The list is still on 9001, so the line's balance and quantity can be compared with the row
    // they were taken from; the quantity starts as the suggestion.
    EXPECT_DOUBLE_EQ(line("ESTOQUE_ATUAL").asFloat(),
                     qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material")
                         .fieldByName("ESTOQUE_ATUAL")
                         .asFloat());
    EXPECT_DOUBLE_EQ(line("QUANTIDADE").asFloat(),
                     qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material")
                         .fieldByName("SUGESTAO_COMPRA")
                         .asFloat());
    EXPECT_EQ(line("QUANTIDADE").displayFormat(), "###,##0.00");
    // With one line in the set, all five buttons must be usable.
    for (QWidget* w : std::initializer_list<QWidget*>{PART(console, b_adiciona), PART(console, b_cancela),
                                                      PART(console, b_remove), PART(console, b_imprime),
                                                      PART(console, B_Altera)}) {
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    }
}

TEST_F(WorkingSetTest, ApprovalFollowsTheIdentificationAndNameIsCut) {
    struct Case {
        int material;
        QString aprovado;
    };
    // confirma 0 -> S, 1 -> P, 2 -> empty, null reads as 0 -> S
    for (const Case& c : {Case{9001, "S"}, Case{9002, "P"}, Case{9003, ""}, Case{9007, "S"}}) {
        add(c.material);
        EXPECT_EQ(line("APROVADO").asString(), c.aprovado) << c.material;
    }
    EXPECT_EQ(lineCount(), 4);
    // The name is limited to 44 characters, so this one ends in "Que P".
    EXPECT_EQ(line("NOME").asString(),
              QString("Teste Material Com Nome Muito Comprido Que Passa Dos Quarenta E Quatro").left(44));
}

// The number is drawn before the material is checked, so a refusal leaves a gap in the numbering.
// Code that expects consecutive numbers would be wrong.
TEST_F(WorkingSetTest, RefusalsShowTheirMessageAndStillConsumeANumber) {
    struct Case {
        int material;
        QString message;
    };
    const Case cases[] = {
        {9004, "Não é possível realizar esta operação com um material bloqueado !"},
        {9005, "ATENÇÃO: Este material não está liberado para compra.\rPor favor entre em contato com o "
               "Departamento de Compras."},
        {9006, "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! "},
    };
    for (const Case& c : cases) {
        // Messages are cleared for each case so that the count of one belongs to this refusal
        // alone.
        messages.clear();
        const long before = sequenceValue();
        add(c.material);
        EXPECT_EQ(sequenceValue(), before + 1) << c.material;
        ASSERT_EQ(messages.shown().size(), 1) << c.material;
        EXPECT_EQ(messages.shown()[0].text, c.message);
        EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
        EXPECT_EQ(lineCount(), 0);
    }
    // A refused material must never open the editor, and this counter covers all three cases.
    EXPECT_EQ(editorShown, 0);
    // The next accepted line skips the numbers the refusals drew; a material blocked once and released
    // later is accepted.
    const long before = sequenceValue();
    add(9001);
    EXPECT_EQ(line("NUMERO_SOLICITACAO").asInteger(), before + 1);
}

TEST_F(WorkingSetTest, QuantityIsZeroWhenTheSuggestionIsHidden) {
    exec("UPDATE qalta_mat.parametro_materiais SET visualiza_sugestao_compra = 1");
    // The setting is read while it is 1 and the table is put back at once, so the change lives
    // only in this test's configuration and not in the database.
    configuracao = leConfiguracao();
    exec("UPDATE qalta_mat.parametro_materiais SET visualiza_sugestao_compra = 0");
    // Selecting and clicking are separate here, instead of add(), so that the suggestion can be
    // checked in between.
    selectMaterial(9001);
    // The suggestion must be above zero, or the quantity of 0 below would prove nothing about the
    // setting.
    ASSERT_GT(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material")
                  .fieldByName("SUGESTAO_COMPRA")
                  .asFloat(),
              0.0);
    act([this] { console->b_adicionaClick(); });
    EXPECT_EQ(line("QUANTIDADE").asFloat(), 0.0);
}

TEST_F(WorkingSetTest, WarehouseThatIsNoNumberAddsNoLine) {
    // An empty text can't be converted to a warehouse number, so the add fails partway, after the
    // request number has been drawn.
    PART(console, Edit4)->setText("");
    const long before = sequenceValue();
    add(9001);
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(editorShown, 0);
    // The half-built line has to be dropped: no line remains, and the data set is back in Browse
    // instead of waiting in an insert.
    EXPECT_EQ(qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra").state(),
              db::DataSet::State::Browse);
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(sequenceValue(), before + 1);
}

TEST_F(WorkingSetTest, AlterOpensTheEditorOnTheCurrentLine) {
    add(9001);
    add(9002);
    // After the two adds the current line is 9002, so moving to the first proves that the editor
    // opens on the cursor's line and not on the newest.
    qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra").first();
    act([this] { console->B_AlteraClick(); });
    EXPECT_EQ(console->situacao(), "A");
    // Two openings come from the adds and the third from the alteration.
    EXPECT_EQ(editorShown, 3);
    EXPECT_EQ(line("CODIGO_MATERIAL").asInteger(), 9001);
}

TEST_F(WorkingSetTest, RemoveDeletesTheStoredRequestAndTheLine) {
    act([this] { console->b_removeClick(); }); // empty: nothing happens
    EXPECT_TRUE(messages.shown().isEmpty());

    add(9001);
    add(9002);
    // Year and number are taken from the line for 9002, the last one added, which is also the one
    // removed below.
    const long numero = line("NUMERO_SOLICITACAO").asInteger();
    const long ano = line("ANO_SOLICITACAO").asInteger();
    exec("INSERT INTO qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, data, "
         "codigo_empresa, "
         "codigo_material, quantidade, aprovado) VALUES (" +
         std::to_string(ano) + ", " + std::to_string(numero) + ", localtimestamp(0), 1, 9002, 3, 'S')");
    // Only lines marked this way have a stored request that removal may delete; the mark is the
    // pair of year and number.
    console->marcaGravada(double(ano), double(numero)); // as the editor's save does
    act([this] { console->b_removeClick(); });
    EXPECT_EQ(scalar("select count(*) from qalta_mat.solicitacao_compra where numero_solicitacao = " +
                     std::to_string(numero)),
              "0");
    ASSERT_EQ(lineCount(), 1);
    // The cursor must land on the line that remains, or the next removal would have nothing to act
    // on.
    EXPECT_EQ(qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra").recNo(), 1);
    EXPECT_EQ(line("CODIGO_MATERIAL").asInteger(), 9001);
    // A line this console never saved deletes nothing, even when another request holds its number.
    const long outro = line("NUMERO_SOLICITACAO").asInteger();
    exec("INSERT INTO qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, data, "
         "codigo_empresa, codigo_material, quantidade, aprovado) VALUES (" +
         std::to_string(ano) + ", " + std::to_string(outro) + ", localtimestamp(0), 1, 9001, 7, 'S')");
    act([this] { console->b_removeClick(); });
    EXPECT_EQ(lineCount(), 0);
    // The line has left the list, but the stored row still has its quantity of 7, so removal
    // didn't reach it.
    EXPECT_EQ(scalar("select quantidade::int from qalta_mat.solicitacao_compra where numero_solicitacao = " +
                     std::to_string(outro)),
              "7");
}

TEST_F(WorkingSetTest, SelectAllMarksEveryLineAndEndsOnTheLast) {
    // With no lines the click must do nothing, not select a row that isn't there.
    act([this] { console->b_selecionaClick(); });
    EXPECT_TRUE(
        qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra").selectedRows().isEmpty());
    add(9001);
    add(9002);
    add(9003);
    act([this] { console->b_selecionaClick(); });
    // Selected rows count from 0 while recNo counts from 1, so the third line is 2 here and 3
    // below.
    EXPECT_EQ(qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra").selectedRows(),
              (QList<int>{0, 1, 2}));
    EXPECT_EQ(qalta::test::child<qalta::db::DataSet>(console, "Q_Solicitacao_Compra").recNo(), 3);
    // The grid's own selection has to match the data set's, since the user sees only the grid.
    EXPECT_EQ(PART(console, DBGrid2)->selectionModel()->selectedRows().size(), 3);
}

TEST_F(WorkingSetTest, CancelEmptiesTheListsButKeepsSavedRequests) {
    add(9001);
    const long numero = line("NUMERO_SOLICITACAO").asInteger();
    // A stored request under the line's number lets the test tell clearing the screen from
    // deleting in the database.
    exec("INSERT INTO qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, data, "
         "codigo_empresa, "
         "codigo_material, quantidade, aprovado) VALUES (2026, " +
         std::to_string(numero) + ", localtimestamp(0), 1, 9001, 3, 'S')");
    act([this] { console->b_cancelaClick(); });
    EXPECT_EQ(messages.texts(), QStringList{"Operação cancelada !"});
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Information);
    EXPECT_EQ(lineCount(), 0);
    // Cancelling closes the material query as well, so the grid has no rows and a new run is
    // needed before anything can be added.
    EXPECT_FALSE(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").isActive());
    EXPECT_EQ((&qalta::test::child<qalta::purchasing::MaterialGridModel>(console, "DS_Material"))->rowCount(),
              0);
    // The stored row must still be there: unlike removal, cancelling never deletes a request.
    EXPECT_EQ(scalar("select count(*) from qalta_mat.solicitacao_compra where numero_solicitacao = " +
                     std::to_string(numero)),
              "1");
    // These four need a list or a line to work on, and after cancelling there is neither.
    for (QWidget* w : std::initializer_list<QWidget*>{PART(console, b_adiciona), PART(console, b_remove),
                                                      PART(console, b_imprime), PART(console, B_Altera)}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
}

// A new run starts a fresh set of lines, so unsaved ones are lost, while the material list is
// filled again and stays open.
TEST_F(WorkingSetTest, RunningTheQueryAgainEmptiesTheWorkingSetOnly) {
    add(9001);
    add(9002);
    act([this] { console->b_executaClick(); });
    EXPECT_EQ(lineCount(), 0);
    EXPECT_TRUE(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console, "Q_Material").isActive());
    // Adding lines and discarding them must write nothing to the table; only a save stores a
    // request, and this test makes none.
    EXPECT_EQ(
        scalar(
            "select count(*) from qalta_mat.solicitacao_compra where codigo_material between 9000 and 9999"),
        "0");
}
