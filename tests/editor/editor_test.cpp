// The request line editor on a real console and database: showing, field checks, budget rules and the
// save of a line as a purchase request.
#include "EditorFixture.h"
#include "purchasing/SolicitacoesPendentes.h"
#include "support/PurchasingForms.h"

#include <QDate>
#include <QRegularExpression>

using namespace qalta;
using namespace qalta::purchasing;
using namespace qalta::purchasing::editor_fixture;
using qalta::test::child;

namespace {

// The tests on leaving the editor compare whole message lists against this text, so an extra
// message fails them just as a changed wording does.
const QString kDadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// One line goes through three stages: added, altered, removed. The stored row is looked up each
// time by the number read after the first save. Expectations inside a lambda hold while the editor
// is open, and those after adiciona or altera hold for what its closing left behind.
TEST_F(Editor, FirstRequestEndToEndAddAlterRemove) {
    qint64 n = 0;
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        EXPECT_EQ(editor.objectName(), QStringLiteral("F_Detalhe_Solicitacao_Direta"));
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Detalhe Solicitacao Compra"));
        EXPECT_EQ(linha().state(), db::DataSet::State::Edit);
        EXPECT_EQ(PART(editor, DBEdit2)->text(), QStringLiteral("4"));
        EXPECT_FALSE(PART(editor, Label8)->text().isEmpty());  // the company's name
        EXPECT_FALSE(PART(editor, Label21)->text().isEmpty()); // the requester's name
        preencheMinimo(editor);
        // Each field is typed with the focus in it; leaving it takes the text into the line, and the
        // save takes the one still focused.
        PART(editor, DBMemo1)->setFocus();
        PART(editor, DBMemo1)->setPlainText(QStringLiteral("Para a linha 2"));
        PART(editor, DBEdit5)->setFocus();
        PART(editor, DBEdit5)->setText(QStringLiteral("Acme"));
        PART(editor, cb_Prioridade)->click();
        PART(editor, DBMemo2)->setFocus();
        PART(editor, DBMemo2)->setPlainText(QStringLiteral("uso"));
        // DBMemo2 still has the focus at this call, so the "uso" expected in uso_interno below is
        // the proof that the save itself takes the focused field into the line.
        editor.b_gravaClick();
        EXPECT_FALSE(editor.isVisible());
    });
    // The number is kept in n because the removal at the end leaves no line to read it from, while
    // the count of stored rows is still asked for by that number.
    n = numero();
    ASSERT_GT(n, 0);
    // Questions and notices may appear during a good save, so the texts are not compared here. An
    // Error is the one kind that must be absent.
    for (const auto& shown : messages_.shown()) {
        EXPECT_NE(shown.kind, MessageKind::Error) << shown.text.toStdString();
    }
    // The line was in Edit while the editor showed it. Browse here tells that the save posted the
    // line and did not merely close the window.
    EXPECT_EQ(linha().state(), db::DataSet::State::Browse);
    // The date column is compared as text with its time part, so the request must carry midnight:
    // an ISO date followed by 00:00:00, not the moment of the save.
    const std::string hoje = QDate::currentDate().toString(Qt::ISODate).toStdString();
    // The values are compared as the database writes them, scale included: a quantity of 5 has to
    // read 5.0000. The budget columns were not typed by this test but derived from the material's
    // group and from the warehouse.
    const std::pair<std::string, std::string> esperado[] = {
        {"ano_solicitacao", std::to_string(QDate::currentDate().year())},
        {"codigo_empenho", "1101"},    // the group's stock account
        {"codigo_objeto_custo", "50"}, // warehouse 1's cost object
        {"codigo_objeto_custo_orcamento", "50"},
        {"codigo_material", "4"},
        {"aprovado", "S"},
        {"data", hoje + " 00:00:00"},
        {"quantidade", "5.0000"},
        {"previsao_entrega", ""},
        {"observacao", "Para a linha 2"},
        {"codigo_funcionario", "1"},
        {"codigo_unidade_medida", "L"},
        {"codigo_empresa", "1"},
        {"uso_interno", "uso"},
        {"marca", "Acme"},
        {"tipo", "1"},
        {"forma", "1"},
        {"prioridade", "1"},
        {"codigo_almoxarifado", "1"},
        {"sequencial_ordem_servico", ""}, // stock lines store no service order
    };
    for (const auto& [column, value] : esperado) {
        EXPECT_EQ(armazenado(column, n), value) << column;
    }

    // digita is given the field's exit handler together with the text, so the check made on
    // leaving the field is part of the step.
    altera([&](TF_Detalhe_Solicitacao_Direta& editor) {
        digita(PART(editor, DBEdit3), QStringLiteral("7"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit3Exit);
        editor.b_gravaClick();
    });
    // The alteration keeps the line's number. A count of 1 shows that the second save replaced the
    // row; a save that merely added would leave 2.
    EXPECT_EQ(linhasGravadas(n), "1");
    EXPECT_EQ(armazenado("quantidade", n), "7.0000");
    // The editor's closing leaves the console's line buttons as the line calls for.
    EXPECT_TRUE(PART(console_, B_Altera)->isEnabled());
    EXPECT_TRUE(PART(console_, b_remove)->isEnabled());

    // Removing a saved line has to act in two places: the stored request goes from the table and
    // the line goes from the console's data set.
    console_->b_removeClick();
    EXPECT_EQ(linhasGravadas(n), "0");
    EXPECT_EQ(linha().recordCount(), 0);
}

TEST_F(Editor, FiguresPanelShowsTheMaterialsFiguresUnderTheLocale) {
    // The request is stored under year 2000 and number 1, apart from the numbers of the current
    // year, but for the line's own company, material and warehouse, so that it counts as pending.
    // The quantity 1234.5 needs both a thousands separator and a decimal comma when shown.
    database_->exec("insert into qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, data, "
                    "codigo_empresa, codigo_material, quantidade, aprovado, codigo_almoxarifado) values "
                    "(2000, 1, current_date - 1, 1, 4, 1234.5, 'S', 1)");
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        // At least the 1 234,5 inserted above: grouped thousands and a decimal comma.
        const QString pendente = PART(editor, stSolicitacoesPendentes)->text();
        // The pattern fixes the format and leaves the total open, as other pending requests may
        // add to it. 1.234,50 matches; 1234,50 fails for want of a group, and 1.234,5 for want of
        // a second decimal.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{3})+,[0-9]{2}$"))
                        .match(pendente)
                        .hasMatch())
            << pendente.toStdString();
        // isHidden looks at the widget's own flag, so the result does not depend on whether its
        // parent is on the screen.
        EXPECT_FALSE(PART(editor, B_SolicitacoesPendentes)->isHidden());
        // These two figures depend on the stored data, so the decimal comma is all that is asked
        // of them.
        for (QLabel* box : {PART(editor, stEstoqueMinimo), PART(editor, stPrecoUltimaCompra)}) {
            EXPECT_TRUE(box->text().contains(u',')) << box->objectName().toStdString();
        }
        // done(0) ends the dialog without going through the leave button's handler. Tests that
        // have finished their checks close the editor this way.
        editor.done(0);
    });
}

TEST_F(Editor, SavingAsksOnceAboutPendingRequestsAndNoKeepsTheStoredRow) {
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        preencheMinimo(editor);
        editor.b_gravaClick();
    });
    const qint64 n = numero();
    // The pending request is stored between the two openings, so the altered line meets a request
    // other than its own when the editor works out the figures again.
    database_->exec("insert into qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, data, "
                    "codigo_empresa, codigo_material, quantidade, aprovado, codigo_almoxarifado) values "
                    "(2000, 1, current_date - 1, 1, 4, 3, 'S', 1)");
    // Messages of the first save are dropped here, so the count of 1 below belongs to the second
    // save alone.
    messages_.clear();
    altera([&](TF_Detalhe_Solicitacao_Direta& editor) {
        EXPECT_NE(PART(editor, stSolicitacoesPendentes)->text(), QStringLiteral("0,00"));
        digita(PART(editor, DBEdit3), QStringLiteral("9"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit3Exit);
        messages_.answer(MessageAnswer::No);
        // Answering No makes the save throw Abort before anything is stored. The editor stays
        // usable afterwards, with the line still in Edit and the typed 9 not yet in the table.
        EXPECT_THROW(editor.b_gravaClick(), Abort);
        EXPECT_EQ(messages_.texts().count(
                      QStringLiteral("Já existem Solicitações de Compra/Ordens de Compra pendentes "
                                     "deste material. Realmente deseja continuar? ")),
                  1);
        EXPECT_EQ(linha().state(), db::DataSet::State::Edit);
        editor.done(0);
    });
    // The 9 had reached the line but not the table: the row still carries the 5 of the first save.
    EXPECT_EQ(armazenado("quantidade", n), "5.0000");
}

TEST_F(Editor, FailingInsertLeavesTheEarlierRowInPlace) {
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        preencheMinimo(editor);
        editor.b_gravaClick();
    });
    const qint64 n = numero();
    // The limit is added after the first save so that the line has a stored row to lose. Adding a
    // check also tests the rows already present, so this statement needs every stored quantity to
    // be below 100.
    database_->exec(
        "alter table qalta_mat.solicitacao_compra add constraint quantidade_limite check (quantidade < 100)");
    altera([&](TF_Detalhe_Solicitacao_Direta& editor) {
        digita(PART(editor, DBEdit3), QStringLiteral("500"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit3Exit);
        // The typed 500 passes the field's own exit and is refused by the database, since 500 <
        // 100 is false. The type of the exception matters less than what it leaves: an open window
        // and a line still in Edit, ready to be corrected.
        EXPECT_THROW(editor.b_gravaClick(), std::exception);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(linha().state(), db::DataSet::State::Edit);
        editor.done(0);
    });
    // If a save took out the old row and then failed to insert the new one, this count would be 0.
    // One row with 5.0000 shows that the two steps stand or fall together.
    EXPECT_EQ(linhasGravadas(n), "1");
    EXPECT_EQ(armazenado("quantidade", n), "5.0000");
}

// The number drawn for a new line may already belong to another request: the first save of the line must
// neither overwrite that request nor delete it, and removing the line must not either. A line that the
// console did save is replaced by its later saves.
TEST_F(Editor, NumberHeldByAnotherRequestIsNeverOverwrittenNorRemoved) {
    const std::string ano = std::to_string(QDate::currentDate().year());
    // The number comes from the sequence that the console's lines draw on. A request is then
    // stored under it, and the line added next is expected to draw the same number, which sets up
    // the collision.
    const std::string outra = database_->scalar("select nextval('qalta_mat.sq_solicitacao_compra')");
    const std::string original = ocupaNumero(*database_, ano, outra);
    // Without a stored row to start from, the later comparisons would be comparing nothing with
    // nothing and would pass for the wrong reason.
    ASSERT_NE(original, "");
    // The cast turns the whole row into one text, so a change in any column shows up in the
    // comparison. string_agg would also bring in a second row stored under the same year and
    // number, joined by a bar.
    const auto outraLinha = [&] {
        return database_->scalar("select string_agg(s::text, ' | ') from qalta_mat.solicitacao_compra s "
                                 "where ano_solicitacao = " +
                                 ano + " and numero_solicitacao = " + outra);
    };

    const QString recusa = numeroEmUso(outra, ano);
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        // This guards the setup: had the line drawn another number, the refusal below could not
        // occur. An ASSERT inside a lambda leaves just the lambda, so the rest of the test would
        // still run.
        ASSERT_EQ(std::to_string(numero()), outra);
        preencheMinimo(editor);
        messages_.clear();
        EXPECT_THROW(editor.b_gravaClick(), Abort);
        EXPECT_EQ(messages_.texts().count(recusa), 1);
        // The refusal may be shown as an Error, but no other Error may come with it, such as one
        // from a failing statement.
        for (const auto& shown : messages_.shown()) {
            EXPECT_TRUE(shown.kind != MessageKind::Error || shown.text == recusa) << shown.text.toStdString();
        }
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(linha().state(), db::DataSet::State::Edit);
        editor.done(0);
    });
    // The console does not count the refused line among those it has saved. The removal that
    // follows therefore takes away the line, while the request that holds the number stays as it
    // was.
    EXPECT_FALSE(console_->solicitacaoGravada(QDate::currentDate().year(), std::stod(outra)));
    EXPECT_EQ(outraLinha(), original);
    console_->b_removeClick();
    EXPECT_EQ(linha().recordCount(), 0);
    EXPECT_EQ(outraLinha(), original);

    // As the message tells: the material added again gets a new number, and its saves replace its own row.
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        preencheMinimo(editor);
        editor.b_gravaClick();
    });
    const qint64 n = numero();
    // The second line draws a fresh number, so from here on the two requests can be followed
    // separately: n for this line, outra for the one that was there first.
    EXPECT_NE(std::to_string(n), outra);
    altera([&](TF_Detalhe_Solicitacao_Direta& editor) {
        digita(PART(editor, DBEdit3), QStringLiteral("8"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit3Exit);
        editor.b_gravaClick();
    });
    EXPECT_EQ(linhasGravadas(n), "1");
    EXPECT_EQ(armazenado("quantidade", n), "8.0000");
    EXPECT_EQ(outraLinha(), original);
    // The same button behaves differently now: this line was saved by the console, so its row is
    // deleted along with it, and the other request is still untouched.
    console_->b_removeClick();
    EXPECT_EQ(linhasGravadas(n), "0");
    EXPECT_EQ(outraLinha(), original);
}

// A sequence in use for years draws numbers in the millions: the refusal names the number as the user
// knows it, digit for digit (never as a floating-point value, "1.23457e+06").
TEST_F(Editor, NumberInUseIsNamedInFull) {
    const std::string ano = std::to_string(QDate::currentDate().year());
    // Seven digits are the fewest that show the difference. Default formatting of a double keeps
    // six significant digits, so 123456 would come out whole in either way, while 1234567 would
    // not.
    ocupaNumero(*database_, ano, "1234567");
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        preencheMinimo(editor);
        messages_.clear();
        EXPECT_THROW(editor.b_gravaClick(), Abort);
        EXPECT_EQ(messages_.texts().count(numeroEmUso("1234567", ano)), 1)
            << messages_.texts().join(QStringLiteral(" | ")).toStdString();
        editor.done(0);
    });
}

TEST_F(Editor, WarehouseCodeIsAWholeNumberOfTheLinesCompany) {
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        // The first three texts begin with 1 or 2, the codes of this company's warehouses, so a
        // reader that stopped at the first odd character would accept them. The last is a proper
        // number of another company. A null message means that the wording is not compared, just
        // the Abort and the single message.
        const std::pair<const char*, const char*> casos[] = {
            {"1 OR 1=1",
             "Código de almoxarifado inválido! Informe o número do almoxarifado, sem letras nem sinais."},
            {"1;delete from qalta_mat.solicitacao_compra", nullptr},
            {"2.5", nullptr},
            {"3", "Almoxarifado não pertence a empresa selecionada!"}, // company 2's warehouse
        };
        for (const auto& [texto, mensagem] : casos) {
            messages_.clear();
            PART(editor, DBEdit13)->setText(QString::fromUtf8(texto));
            EXPECT_THROW(editor.DBEdit13Exit(), Abort) << texto;
            // Exactly one message is required for each text, so a code refused as badly formed
            // must not also be looked up and reported a second time.
            ASSERT_EQ(messages_.shown().size(), 1) << texto;
            if (mensagem != nullptr) {
                EXPECT_EQ(messages_.shown().front().text, QString::fromUtf8(mensagem)) << texto;
            }
        }
        // The list was cleared at the start of each round, so it holds the message of the last
        // case here, the warehouse of another company.
        EXPECT_EQ(messages_.shown().front().kind, MessageKind::Plain);
        digita(PART(editor, DBEdit13), QStringLiteral("2"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit13Exit);
        EXPECT_EQ(campo("CODIGO_ALMOXARIFADO"), 2.0);
        EXPECT_EQ(PART(editor, Label29)->text(), QStringLiteral("Almoxarifado de Manutenção"));
        editor.done(0);
    });
    // The second text was taken as a code and not run as a statement: the table still has rows.
    EXPECT_NE(database_->scalar("select count(*) from qalta_mat.solicitacao_compra"), "0");
}

// The line goes from stock to direct application and back. The last block expects the same hidden
// group, the same height of 566 and the same disabled order field as the first, so a switch must
// undo everything that the other one did.
TEST_F(Editor, TypeSwitchClearsTheServiceOrderAndFollowsTheBudgetGroup) {
    database_->exec("update qalta.config_qalta set plano_contas_unificado = 1");
    adiciona(kMaterialAplicacao, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        EXPECT_TRUE(PART(editor, GroupBox1)->isHidden()); // unified chart, stock line
        EXPECT_EQ(editor.height(), 566);
        EXPECT_EQ(PART(editor, Label15)->text(), QStringLiteral("Conta Contábil"));
        EXPECT_FALSE(PART(editor, edtOrdemServico)->isEnabled());

        PART(editor, RadioAplicacaoDireta)->click();
        EXPECT_EQ(campo("TIPO"), 2.0);
        EXPECT_FALSE(PART(editor, GroupBox1)->isHidden());
        EXPECT_EQ(editor.height(), 660);
        ASSERT_TRUE(PART(editor, edtOrdemServico)->isEnabled());
        digita(PART(editor, edtOrdemServico), QStringLiteral("501"), editor,
               &TF_Detalhe_Solicitacao_Direta::edtOrdemServicoExit);
        EXPECT_EQ(PART(editor, txtOrdemServico)->text(), QStringLiteral("Troca de rolamentos da prensa 3"));
        messages_.clear();
        digita(PART(editor, edtOrdemServico), QStringLiteral("503"), editor, // pre-closed: told, not refused
               &TF_Detalhe_Solicitacao_Direta::edtOrdemServicoExit);
        EXPECT_EQ(messages_.texts(),
                  QStringList{QStringLiteral("Ordem de Serviço Inexistente ou Encerrada!")});
        EXPECT_TRUE(PART(editor, txtOrdemServico)->text().isEmpty());
        // The refused 503 emptied the description, so order 501 is entered again. Without it the
        // switch below would have nothing to clear and its checks would prove little.
        digita(PART(editor, edtOrdemServico), QStringLiteral("501"), editor,
               &TF_Detalhe_Solicitacao_Direta::edtOrdemServicoExit);

        // The order has to go from three places at once: the line's field, the edit box and the
        // description. A value left in the line would be stored with a stock request, and one left
        // on the screen would mislead the user.
        PART(editor, RadioEstoque)->click();
        EXPECT_TRUE(linha().fieldByName(QStringLiteral("SEQUENCIAL_ORDEM_SERVICO")).isNull());
        EXPECT_TRUE(PART(editor, edtOrdemServico)->text().isEmpty());
        EXPECT_TRUE(PART(editor, txtOrdemServico)->text().isEmpty());
        EXPECT_FALSE(PART(editor, edtOrdemServico)->isEnabled());
        EXPECT_TRUE(PART(editor, GroupBox1)->isHidden());
        EXPECT_EQ(editor.height(), 566);
        editor.done(0);
    });
}

TEST_F(Editor, LeadTimeRecomputesTheDeliveryDateOnEveryShowing) {
    database_->exec("update qalta.config_qalta set utiliza_lead_time = 1");
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        // The expected date is today plus 40 days, the lead time of this material. The date field
        // is disabled meanwhile, as the user has no say in a derived date.
        const QDate esperado = QDate::currentDate().addDays(40);
        EXPECT_EQ(editor.previsaoEntregaMostrada(), esperado);
        EXPECT_FALSE(PART(editor, KestroDBDateTimeEdit2)->isEnabled());
        // A plainly wrong date is put into the line behind the editor's back. The next showing
        // must replace it, which tells a real recomputation from a date that is filled in just
        // when it is missing.
        linha().fieldByName(QStringLiteral("PREVISAO_ENTREGA")).setDate(QDate(2001, 1, 1));
        mostraDeNovo(editor);
        EXPECT_EQ(editor.previsaoEntregaMostrada(), esperado);
        preencheMinimo(editor);
        editor.b_gravaClick();
    });
    EXPECT_EQ(armazenado("previsao_entrega"),
              QDate::currentDate().addDays(40).toString(Qt::ISODate).toStdString());
}

// A single line is shown four times while its type and the set of active accounts change
// underneath. Each showing must judge by the state of that moment, without relying on what an
// earlier one picked.
TEST_F(Editor, AutomaticCommitmentPickByTypeAndNumberOfCandidates) {
    // Company 1's candidates without group links: every active financial leaf account.
    adiciona(kMaterialAplicacao, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        EXPECT_NE(campo("CODIGO_EMPENHO"), 0.0); // stock line: the first candidate

        // The commitment is emptied along with the change of type. If the pick of the first
        // showing stayed in the line, the 0 expected below could not tell whether anything was
        // taken.
        linha().fieldByName(QStringLiteral("CODIGO_EMPENHO")).setFloat(0);
        linha().fieldByName(QStringLiteral("TIPO")).setFloat(2);
        mostraDeNovo(editor);
        EXPECT_EQ(campo("CODIGO_EMPENHO"), 0.0); // several candidates: nothing taken

        // Six accounts are switched off to leave 3101 as the single active candidate. With just
        // one to choose from, a direct-application line takes it without asking.
        database_->exec(
            "update qalta_ger.empenho set ativo = 0 where codigo_empenho in (1101, 1102, 1103, 3102, "
            "3103, 3104)");
        mostraDeNovo(editor);
        EXPECT_EQ(campo("CODIGO_EMPENHO"), 3101.0); // the only candidate
        EXPECT_EQ(PART(editor, DBEdit14)->text(), QStringLiteral("3101"));

        database_->exec("update qalta_ger.empenho set ativo = 0 where codigo_empenho = 3101");
        linha().fieldByName(QStringLiteral("TIPO")).setFloat(1);
        mostraDeNovo(editor);
        // A stock line without candidates: the group's stock account, which its save takes.
        EXPECT_EQ(campo("CODIGO_EMPENHO"), 1102.0);
        editor.done(0);
    });
}

// The same text is put through the same exit twice, before and after the check is armed. The
// fields are disabled on a stock line, but setting their text and calling their exits directly
// works regardless.
TEST_F(Editor, CommitmentExitChecksExistenceOnlyOnceArmedAndActivityAlways) {
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        ASSERT_FALSE(editor.verificaEmpenho());
        messages_.clear();
        // The check for an inactive commitment does not wait for arming: 1004 is refused while
        // verificaEmpenho is still false.
        PART(editor, DBEdit14)->setText(QStringLiteral("1004")); // exists, inactive
        EXPECT_THROW(editor.DBEdit14Exit(), Abort);
        ASSERT_EQ(messages_.shown().size(), 1);
        EXPECT_EQ(messages_.shown().front().text, QStringLiteral("Empenho Desativado!!"));
        EXPECT_EQ(messages_.shown().front().kind, MessageKind::Warning);

        // The unknown 9999 is let through here because existence is not yet checked. Leaving the
        // cost object field in the next step is what arms that check.
        digita(PART(editor, DBEdit14), QStringLiteral("9999"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit14Exit);
        digita(PART(editor, DBEdit12), QStringLiteral("10"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit12Exit);
        EXPECT_TRUE(editor.verificaEmpenho());
        messages_.clear();
        // The text 9999 still stands in the field from before. The arming alone turns the outcome
        // of this exit from accepted to refused.
        EXPECT_THROW(editor.DBEdit14Exit(), Abort);
        EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("Empenho Inexistente !")});
        EXPECT_TRUE(PART(editor, Label18)->text().isEmpty());

        messages_.clear();
        digita(PART(editor, DBEdit14), QString(), editor, &TF_Detalhe_Solicitacao_Direta::DBEdit14Exit);
        EXPECT_TRUE(messages_.texts().isEmpty()); // an empty commitment is never examined

        // The group links commitment 1001 to cost object 10 only for family 1 group 2.
        digita(PART(editor, DBEdit14), QStringLiteral("1001"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit14Exit);
        EXPECT_EQ(PART(editor, Label18)->text(), QStringLiteral("Verba de Consumo 2024"));
        editor.done(0);
    });
}

TEST_F(Editor, GroupLinkOfTheCommitmentSetsItsCostObject) {
    constexpr int kMaterialDoGrupoDe1001 = 14; // family 1 group 2: 1001 linked with cost object 10
    adiciona(kMaterialDoGrupoDe1001, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        // The cost object is first set to 30, a value other than the linked one, so the 10 found
        // below can have come from nothing but the link of commitment 1001.
        digita(PART(editor, DBEdit12), QStringLiteral("30"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit12Exit);
        digita(PART(editor, DBEdit14), QStringLiteral("1001"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit14Exit);
        EXPECT_EQ(campo("CODIGO_OBJETO_CUSTO_ORCAMENTO"), 10.0);
        EXPECT_EQ(PART(editor, DBEdit12)->text(), QStringLiteral("10"));
        EXPECT_EQ(PART(editor, Label17)->text(), QStringLiteral("Produção - Linha 1"));
        editor.done(0);
    });
}

TEST_F(Editor, CostObjectExitRefusesUnknownAndInactiveCodes) {
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        messages_.clear();
        PART(editor, DBEdit12)->setText(QStringLiteral("777"));
        EXPECT_THROW(editor.DBEdit12Exit(), Abort);
        // An unknown code goes through both checks: the first tells and lets the handler go on,
        // the second refuses. So 777 gives two messages in this order, while 70, which exists,
        // gives just the second.
        EXPECT_EQ(messages_.texts(), (QStringList{QStringLiteral("Objeto de Custo Inexistente !"),
                                                  QStringLiteral("Objeto de Custo não esta Ativo!!")}));
        messages_.clear();
        PART(editor, DBEdit12)->setText(QStringLiteral("70")); // "Projeto Encerrado", inactive
        EXPECT_THROW(editor.DBEdit12Exit(), Abort);
        EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("Objeto de Custo não esta Ativo!!")});
        // The description is filled in even though the code is refused, so the user can see which
        // cost object the message is about.
        EXPECT_EQ(PART(editor, Label17)->text(), QStringLiteral("Projeto Encerrado"));
        editor.done(0);
    });
}

// Each case types one account into a direct-application line and expects a different reason for
// its refusal: not configured for the material's group, not usable by the company, or not there at
// all.
TEST_F(Editor, UnifiedChartCandidateCheckNamesWhyAnAccountIsRefused) {
    database_->exec("update qalta.config_qalta set plano_contas_unificado = 1");
    struct Caso {
        int material;
        const char* conta;
        QString mensagem;
        const char* preparo;
    };
    const QString longa =
        QStringLiteral("Conta contábil inválida para o material informado (Material: %1).") + QChar(13) +
        QStringLiteral("Só serão permitidas o uso das contas contábeis configuradas na aba "
                       "\"Consumo\" do cadastro do grupo deste material(Grupo: %2).");
    // The order matters: preparo changes the database for good within this test. The last case
    // takes the financial type from every account, which would leave the earlier ones without
    // candidates if it came first.
    const Caso casos[] = {
        {kMaterialGrupoVinculado, "3101", longa, nullptr},
        {kMaterialAplicacao, "1001", QStringLiteral("Conta contábil inválida para esta empresa"), nullptr},
        {kMaterialAplicacao, "3101", QStringLiteral("Código conta contábil informado não existe"),
         "update qalta_ger.empenho set tipo_empenho_financeiro = 0"},
    };
    for (const Caso& caso : casos) {
        if (caso.preparo != nullptr) {
            database_->exec(caso.preparo);
        }
        adiciona(caso.material, [&](TF_Detalhe_Solicitacao_Direta& editor) {
            PART(editor, RadioAplicacaoDireta)->click();
            messages_.clear();
            PART(editor, DBEdit14)->setText(QString::fromLatin1(caso.conta));
            EXPECT_THROW(editor.DBEdit14Exit(), Abort) << caso.conta;
            ASSERT_FALSE(messages_.shown().isEmpty());
            // The first message names the material and the group as the editor shows them, so its
            // placeholders are filled from the two fields. The others have none, and arg on a text
            // without placeholders would only bring a warning from Qt.
            const QString esperada =
                caso.mensagem.contains(QStringLiteral("%1"))
                    ? caso.mensagem.arg(PART(editor, DBEdit4)->text(), PART(editor, DBEdit9)->text())
                    : caso.mensagem;
            // The last message is compared because other messages may come before it during the
            // same exit.
            EXPECT_EQ(messages_.shown().back().text, esperada);
            EXPECT_EQ(messages_.shown().back().kind, MessageKind::Warning);
            EXPECT_TRUE(PART(editor, Label18)->text().isEmpty());
            if (caso.material == kMaterialGrupoVinculado) {
                // 3102 is linked to the group and a leaf account of company 1: accepted.
                messages_.clear();
                digita(PART(editor, DBEdit14), QStringLiteral("3102"), editor,
                       &TF_Detalhe_Solicitacao_Direta::DBEdit14Exit);
                EXPECT_TRUE(messages_.texts().isEmpty());
            }
            editor.done(0);
        });
    }
}

// Three accounts are checked one after another on the same line: 3101 fixes the cost object to 10
// and locks it, 3102 frees it, 3103 empties and locks it. Each call has to undo what the one
// before left, in the value as well as in the two controls.
TEST_F(Editor, AccountDecidesTheCostObjectUnderTheUnifiedChart) {
    database_->exec("update qalta.config_qalta set plano_contas_unificado = 1");
    adiciona(kMaterialAplicacao, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        editor.verifica_conta_contabil(3101); // needs a cost object and allows exactly one
        EXPECT_EQ(campo("CODIGO_OBJETO_CUSTO_ORCAMENTO"), 10.0);
        EXPECT_EQ(PART(editor, Label17)->text(), QStringLiteral("Produção - Linha 1"));
        EXPECT_TRUE(PART(editor, DBEdit12)->isReadOnly());
        EXPECT_FALSE(PART(editor, SpeedButton4)->isEnabled());

        editor.verifica_conta_contabil(3102); // two allowed: free choice
        EXPECT_FALSE(PART(editor, DBEdit12)->isReadOnly());
        EXPECT_TRUE(PART(editor, SpeedButton4)->isEnabled());

        editor.verifica_conta_contabil(3103); // needs none
        EXPECT_TRUE(linha().fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO")).isNull());
        EXPECT_TRUE(PART(editor, Label17)->text().isEmpty());
        EXPECT_TRUE(PART(editor, DBEdit12)->isReadOnly());
        EXPECT_FALSE(PART(editor, SpeedButton4)->isEnabled());
        editor.done(0);
    });
}

TEST_F(Editor, UnifiedSaveChecksTheAccountAndItsAllowedCostObject) {
    database_->exec("update qalta.config_qalta set plano_contas_unificado = 1");
    adiciona(kMaterialAplicacao, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        preencheMinimo(editor);
        PART(editor, RadioAplicacaoDireta)->click();
        // The account is typed before the cost object, as the allowed cost objects depend on it.
        // The exit of the cost object accepts 10, which exists and is active; whether 3102 allows
        // it is left to the save.
        digita(PART(editor, DBEdit14), QStringLiteral("3102"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit14Exit);
        digita(PART(editor, DBEdit12), QStringLiteral("10"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit12Exit);
        messages_.clear();
        EXPECT_THROW(editor.b_gravaClick(), Abort); // 3102 allows 20 and 30 only
        EXPECT_TRUE(messages_.texts().contains(QStringLiteral(
            "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ")));
        // The refusal comes before anything is written, so no row exists yet under the line's
        // number.
        EXPECT_EQ(linhasGravadas(numero()), "0");

        // The editor is still open after the refusal, and the line can be put right in place: 30
        // is one of the two cost objects that 3102 allows, and the same save then goes through.
        digita(PART(editor, DBEdit12), QStringLiteral("30"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit12Exit);
        digita(PART(editor, edtOrdemServico), QStringLiteral("502"), editor,
               &TF_Detalhe_Solicitacao_Direta::edtOrdemServicoExit);
        editor.b_gravaClick();
    });
    EXPECT_EQ(armazenado("codigo_empenho"), "3102");
    EXPECT_EQ(armazenado("codigo_objeto_custo"), "30");
    EXPECT_EQ(armazenado("tipo"), "2");
    EXPECT_EQ(armazenado("sequencial_ordem_servico"), "502");
}

TEST_F(Editor, WithoutPermissionTheCommitmentIsLockedButStillPickedAndChecked) {
    // The permission belongs to the employee who makes the request, number 1 here, and is
    // withdrawn before the editor opens. The lock concerns the user's hand alone: the automatic
    // pick and the description still have to work.
    database_->exec(
        "update qalta_rh.funcionario set alterar_empenho_solicit_compra = 0 where codigo_funcionario = 1");
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        EXPECT_FALSE(PART(editor, DBEdit14)->isEnabled());
        EXPECT_FALSE(PART(editor, SpeedButton5)->isEnabled());
        EXPECT_FALSE(PART(editor, Label15)->isEnabled());
        EXPECT_NE(campo("CODIGO_EMPENHO"), 0.0);
        EXPECT_FALSE(PART(editor, Label18)->text().isEmpty());
        editor.done(0);
    });
}

// The same editor is left twice. Cancel keeps it open with the line intact, which makes the second
// attempt possible, and No then closes it and takes the new line away.
TEST_F(Editor, LeavingAsksAboutTheAlteredLine) {
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        messages_.answer(MessageAnswer::Cancel);
        editor.B_SairClick();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(messages_.shown().back().text,
                  QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        messages_.answer(MessageAnswer::No); // a new line is dropped
        editor.B_SairClick();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(linha().recordCount(), 0);
}

TEST_F(Editor, EmptyQuantityIsRefusedAndEnterMovesOnExceptInMemos) {
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        messages_.clear();
        // The exit is called directly first, to look at its message and its Abort. The steps after
        // it go through real focus changes and show what the same refusal does to the user.
        PART(editor, DBEdit3)->setText(QString());
        EXPECT_THROW(editor.DBEdit3Exit(), Abort);
        EXPECT_EQ(messages_.shown().front().kind, MessageKind::Information);
        EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("É necessario digitar a quantidade !")});

        // Leaving the empty quantity is refused: the focus comes back to it.
        PART(editor, DBMemo1)->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), PART(editor, DBEdit3));
        PART(editor, DBEdit3)->setText(QStringLiteral("3"));
        PART(editor, DBMemo1)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), PART(editor, DBMemo1));
        EXPECT_EQ(campo("QUANTIDADE"), 3.0);

        // The result tells whether the form has used up the key. In a memo it is false, so Enter
        // still breaks the line there; in a line edit it is true and the focus has moved. One
        // event serves both calls, as just the focused widget differs.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        EXPECT_FALSE(editor.FormKeyPress(&enter)); // a memo keeps Enter
        PART(editor, DBEdit5)->setFocus();
        EXPECT_TRUE(editor.FormKeyPress(&enter));
        EXPECT_EQ(QApplication::focusWidget(), PART(editor, DBEdit3)); // the next in tab order
        editor.done(0);
    });
}

// The lookups run their statements on the real database: the test plays the dialog by taking the first
// row (a search word matching everything), and the value then passes the field's own check.
TEST_F(Editor, LookupsRunTheirStatementsAndCheckWhatIsChosen) {
    // Each statement run by a lookup is noted here. The count shows that none was skipped, and the
    // last entry is examined for the conditions that it must contain.
    QStringList executadas;
    // The search word has to be set before the query opens; "%" matches every text. The result
    // field is counted from 1 and the query's fields from 0, hence the subtraction. An empty
    // result gives an invalid QVariant, as if nothing had been chosen.
    const auto primeiraLinha = [&executadas](db::Query& query, int resultField) -> QVariant {
        if (query.findParam(QStringLiteral("wordsearch")) != nullptr) {
            query.param(QStringLiteral("wordsearch")).setString(QStringLiteral("%"));
        }
        query.open();
        executadas << query.text();
        return query.isEmpty() ? QVariant() : query.field(resultField - 1).value();
    };
    // The editor has two ways to open a lookup, one with a finished statement and one with a
    // statement and named parameters. Both are replaced, and this has to be done again for each
    // new editor, as the hooks belong to the editor.
    const auto comDialogos = [&](TF_Detalhe_Solicitacao_Direta& editor) {
        editor.pesquisaGlobal2 = [&](const QString& sql, int resultField, int, int) {
            db::Query query;
            query.sql() << sql;
            return primeiraLinha(query, resultField);
        };
        editor.pesquisaGlobal = [&](const QStringList& sql, const QVariantMap& params, int resultField) {
            db::Query query;
            query.setSql(sql);
            for (auto it = params.cbegin(); it != params.cend(); ++it) {
                query.param(it.key()).setValue(it.value());
            }
            return primeiraLinha(query, resultField);
        };
    };
    adiciona(kMaterialAplicacao, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        comDialogos(editor);
        messages_.clear();
        editor.b_EmpresaClick();
        EXPECT_FALSE(PART(editor, Label8)->text().isEmpty());
        editor.B_AlmoxarifadoClick();
        EXPECT_FALSE(PART(editor, Label29)->text().isEmpty());
        // The type is switched before the order lookup because a stock line takes no service
        // order.
        PART(editor, RadioAplicacaoDireta)->click();
        editor.btnOrdemServicoClick();
        EXPECT_EQ(campo("SEQUENCIAL_ORDEM_SERVICO"), 506.0); // the most recent open order
        EXPECT_EQ(PART(editor, txtOrdemServico)->text(), QStringLiteral("Ajuste do torno CNC 2"));
        editor.SpeedButton4Click();
        EXPECT_FALSE(PART(editor, Label17)->text().isEmpty());
        editor.SpeedButton5Click();
        EXPECT_NE(campo("CODIGO_EMPENHO"), 0.0);
        // No message at all means that each chosen value passed the exit check of its field. A
        // statement that offered a value its own field refuses would show up here.
        EXPECT_TRUE(messages_.texts().isEmpty())
            << messages_.texts().join(QStringLiteral(" | ")).toStdString();

        // The start value of -1 tells a hook that never ran from a list without rows: 0 is
        // accepted, -1 is not. Replacing the hook also keeps the list from waiting for a user.
        int pendentes = -1;
        editor.mostraPendentes = [&pendentes](TF_SolicitacoesPendentes& lista) {
            pendentes = qalta::test::child<qalta::db::Query>(lista, "Q_SolicitacoesPendentes").recordCount();
        };
        editor.B_SolicitacoesPendentesClick();
        EXPECT_GE(pendentes, 0);
        editor.done(0);
    });
    // Five lookups were opened: company, warehouse, service order, cost object and commitment,
    // with one statement each. The list of pending requests goes through a hook of its own and is
    // not counted.
    EXPECT_EQ(executadas.size(), 5);

    database_->exec("update qalta.config_qalta set plano_contas_unificado = 1");
    adiciona(kMaterialAplicacao, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        comDialogos(editor);
        PART(editor, RadioAplicacaoDireta)->click();
        digita(PART(editor, DBEdit14), QStringLiteral("3102"), editor,
               &TF_Detalhe_Solicitacao_Direta::DBEdit14Exit);
        messages_.clear();
        editor.SpeedButton4Click(); // narrowed to the account's cost objects (20 and 30)
        EXPECT_TRUE(
            executadas.back().contains(QStringLiteral("co.codigo_conta_contabil = :codigo_conta_contabil")));
        EXPECT_EQ(campo("CODIGO_OBJETO_CUSTO_ORCAMENTO"), 30.0);
        editor.SpeedButton5Click(); // candidates of the account check
        EXPECT_TRUE(executadas.back().contains(QStringLiteral("POSSUI_FILHOS")));
        EXPECT_TRUE(messages_.texts().isEmpty())
            << messages_.texts().join(QStringLiteral(" | ")).toStdString();
        editor.done(0);
    });
}

// The field being typed in goes into the stored row whatever the user clicks next: "&Grava" and the lookup
// buttons take no focus, and a lookup moves the focus to its own field.
TEST_F(Editor, TypedValueIsSavedWhateverIsClickedNext) {
    // The fields and the buttons are given by object name, so each case is plain data and the loop
    // finds the widgets in the editor that it has just opened.
    struct Caso {
        const char* nome;
        const char* campo;
        const char* antes; // typed and left first; null: nothing
        const char* digitado;
        const char* pesquisa; // another field's lookup, opened and cancelled; null: none
        const char* coluna;
        const char* gravado;
    };
    // Where antes is given, the line already holds an older value of the field. In the quantity
    // case 5 is typed and left, then 7 is typed and the focus stays; a save that missed the typed
    // text would store 5.0000 instead of 7.0000.
    const Caso casos[] = {
        {"brand, then Grava", "DBEdit5", nullptr, "Acme", nullptr, "marca", "Acme"},
        {"quantity, cost object lookup", "DBEdit3", "5", "7", "SpeedButton4", "quantidade", "7.0000"},
        {"cost object, commitment lookup", "DBEdit12", "30", "20", "SpeedButton5", "codigo_objeto_custo",
         "20"},
        {"service order, company lookup", "edtOrdemServico", "501", "502", "b_Empresa",
         "sequencial_ordem_servico", "502"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        int abertas = 0;
        adiciona(kMaterialAplicacao, [&](TF_Detalhe_Solicitacao_Direta& editor) {
            pesquisasCanceladas(editor, abertas);
            linhaDeAplicacao(editor);
            QLineEdit* field = &child<QLineEdit>(editor, caso.campo);
            if (caso.antes != nullptr) {
                // Tab really leaves the field, so the first value goes into the line before the
                // second one is typed over it.
                digitaNoCampo(field, QString::fromLatin1(caso.antes));
                QTest::keyClick(field, Qt::Key_Tab);
            }
            digitaNoCampo(field, QString::fromLatin1(caso.digitado));
            if (caso.pesquisa != nullptr) {
                // A real click is needed, since the point is where the focus goes. One opened
                // lookup also shows that the typed value passed its check first, as a refused one
                // would have ended the click.
                clica(&child<QToolButton>(editor, caso.pesquisa));
                EXPECT_EQ(abertas, 1);
            }
            clica(PART(editor, b_grava));
            EXPECT_FALSE(editor.isVisible());
        });
        for (const auto& shown : messages_.shown()) {
            EXPECT_NE(shown.kind, MessageKind::Error) << shown.text.toStdString();
        }
        EXPECT_EQ(armazenado(caso.coluna), caso.gravado);
        // The messages are cleared after each case, so an Error is reported for the case that
        // caused it.
        messages_.clear();
    }
}

// "&Sair" and Esc ask about the altered line; answering Yes saves the value still being typed, and its
// exit runs once (the service order's exit tells about a closed order without refusing it).
TEST_F(Editor, LeavingWithSaveKeepsTheValueBeingTyped) {
    // The cases differ in the way out, the button or Esc, and in whether the exit of the field has
    // something to say. The brand goes both ways; the service order brings a message that can be
    // counted.
    struct Caso {
        bool esc;
        const char* campo;
        const char* digitado;
        const char* coluna;
        const char* gravado;
        const char* aviso; // the exit's message, expected once; null: none
    };
    const Caso casos[] = {
        {false, "DBEdit5", "Acme", "marca", "Acme", nullptr},
        {true, "DBEdit5", "Acme", "marca", "Acme", nullptr},
        {true, "edtOrdemServico", "503", "sequencial_ordem_servico", "503",
         "Ordem de Serviço Inexistente ou Encerrada!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.esc ? "Esc, " : "Sair, ") + caso.coluna);
        adiciona(kMaterialAplicacao, [&](TF_Detalhe_Solicitacao_Direta& editor) {
            linhaDeAplicacao(editor);
            QLineEdit* field = &child<QLineEdit>(editor, caso.campo);
            digitaNoCampo(field, QString::fromLatin1(caso.digitado));
            messages_.clear(); // Yes to every question
            if (caso.esc) {
                QTest::keyClick(field, Qt::Key_Escape);
            } else {
                clica(PART(editor, B_Sair));
            }
            EXPECT_FALSE(editor.isVisible());
        });
        const QStringList textos = messages_.texts();
        EXPECT_EQ(textos.count(QStringLiteral("Dados alterados. Deseja gravar o registro?")), 1);
        if (caso.aviso != nullptr) {
            // If the exit ran once when the field lost the focus and again during the save, the
            // notice about order 503 would appear twice. The order is stored all the same, since
            // the notice does not refuse it.
            EXPECT_EQ(textos.count(QString::fromUtf8(caso.aviso)), 1);
        }
        EXPECT_EQ(armazenado(caso.coluna), caso.gravado);
    }
}

// A typed value that its field's check refuses ends the click that would have left it, with one message
// for each click, and nothing is stored until the value is put right.
TEST_F(Editor, RefusedTypedValueEndsEachClickWithOneMessage) {
    const QString recusa = QStringLiteral("É necessario digitar a quantidade !");
    int abertas = 0;
    adiciona(kMaterialAplicacao, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        pesquisasCanceladas(editor, abertas);
        linhaDeAplicacao(editor);
        // A quantity of 0 is treated like a missing one and gets the same message as an empty
        // field.
        digitaNoCampo(PART(editor, DBEdit3), QStringLiteral("0"));
        messages_.clear();

        clica(PART(editor, SpeedButton5)); // another field's lookup
        EXPECT_EQ(messages_.texts(), QStringList{recusa});
        // The lookup did not open: the refusal of the quantity ended the click before the handler
        // of the other field could start, and the focus stayed where the correction is due.
        EXPECT_EQ(abertas, 0);
        EXPECT_EQ(QApplication::focusWidget(), PART(editor, DBEdit3));

        clica(PART(editor, b_grava));
        EXPECT_EQ(messages_.texts(), (QStringList{recusa, recusa}));
        // Esc asks first; "Yes" (to save) takes the field and meets its refusal.
        QTest::keyClick(PART(editor, DBEdit3), Qt::Key_Escape);
        EXPECT_EQ(messages_.texts(), (QStringList{recusa, recusa, kDadosAlterados, recusa}));
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(linhasGravadas(numero()), "0");
        EXPECT_EQ(QApplication::focusWidget(), PART(editor, DBEdit3));

        // The correction is made in the same window. It adds no further refusal, so the total
        // below stays at 3: the lookup, the save and the Esc.
        digitaNoCampo(PART(editor, DBEdit3), QStringLiteral("3"));
        clica(PART(editor, b_grava));
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(messages_.texts().count(recusa), 3);
    EXPECT_EQ(armazenado("quantidade"), "3.0000");
}

// Every way out of a new line whose quantity is still missing asks first, and "No" leaves without any
// field check: the line goes, and the console has no line left to alter.
TEST_F(Editor, NoLeavesANewLineWithoutCheckingItsFields) {
    enum class Saida { Sair, Esc, Fechar };
    for (const Saida saida : {Saida::Sair, Saida::Esc, Saida::Fechar}) {
        SCOPED_TRACE(static_cast<int>(saida));
        adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
            // The empty quantity would be refused if its exit ran. The list expected below holds
            // nothing but the question, which shows that leaving with No skips that check.
            digitaNoCampo(PART(editor, DBEdit3), QString());
            messages_.clear();
            // The answer is set after the clearing, because clearing puts the answers back to Yes.
            messages_.answer(MessageAnswer::No);
            if (saida == Saida::Sair) {
                clica(PART(editor, B_Sair));
            } else if (saida == Saida::Esc) {
                QTest::keyClick(PART(editor, DBEdit3), Qt::Key_Escape);
            } else {
                // close sends a close event instead of pressing a button of the editor, so the
                // question has to be asked on that path too.
                editor.close(); // the window's close button
            }
            EXPECT_FALSE(editor.isVisible());
        });
        EXPECT_EQ(messages_.texts(), QStringList{kDadosAlterados});
        EXPECT_EQ(linha().recordCount(), 0);
        // With no line left there is nothing to alter or remove, but adding must be possible
        // again, as the next round of the loop does just that.
        EXPECT_FALSE(PART(console_, B_Altera)->isEnabled());
        EXPECT_FALSE(PART(console_, b_remove)->isEnabled());
        EXPECT_TRUE(PART(console_, b_adiciona)->isEnabled());
    }
}

// "No" on an altered line leaves the stored request as it was and gives the line its stored values back.
TEST_F(Editor, NoOnAnAlteredLineKeepsTheStoredRequest) {
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        digitaNoCampo(PART(editor, DBEdit3), QStringLiteral("5"));
        digitaNoCampo(PART(editor, DBEdit5), QStringLiteral("Acme"));
        clica(PART(editor, b_grava));
        EXPECT_FALSE(editor.isVisible());
    });
    // armazenado takes an SQL expression as well as a column name. The joined text 5.0000Acme1
    // reads as quantity, brand and warehouse 1; a null in any of them would make the whole text
    // null, so the check also proves that all three are filled.
    const std::string antes = armazenado("quantidade || marca || codigo_almoxarifado");
    ASSERT_EQ(antes, "5.0000Acme1");
    altera([&](TF_Detalhe_Solicitacao_Direta& editor) {
        digitaNoCampo(PART(editor, DBEdit3), QStringLiteral("9"));
        // The two values are in different stages when the editor is left: the 9 has gone into the
        // line through Tab, while the new brand is still being typed. No has to discard both.
        QTest::keyClick(PART(editor, DBEdit3), Qt::Key_Tab);
        digitaNoCampo(PART(editor, DBEdit5), QStringLiteral("Outra"));
        messages_.clear();
        messages_.answer(MessageAnswer::No);
        clica(PART(editor, B_Sair));
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(messages_.texts(), QStringList{kDadosAlterados});
    EXPECT_EQ(armazenado("quantidade || marca || codigo_almoxarifado"), antes);
    EXPECT_EQ(linha().state(), db::DataSet::State::Browse);
    // The line in the console must agree with the table again. If it kept the 9, a later
    // alteration would start from a value that was never stored.
    EXPECT_EQ(campo("QUANTIDADE"), 5.0);
    EXPECT_EQ(linha().fieldByName(QStringLiteral("MARCA")).asString(), QStringLiteral("Acme"));
}

// A console without a warehouse filter gives the line warehouse 0: the user leaves that field, completes
// the line and saves it without a warehouse, as an emptied field would.
TEST_F(Editor, DefaultConsoleWarehouseZeroDoesNotHoldTheUserInTheField) {
    // The console is set up by hand here so that its warehouse filter keeps its default, which is
    // checked to be 0 before the line is added.
    abreConsole();
    console_->show();
    // Qt reports a focus widget just for an active window, so the steps on focus below need this
    // wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(console_.get()));
    PART(console_, Edit1)->setText(QString::number(kMaterialEstoque));
    console_->b_executaClick();
    ASSERT_EQ(PART(console_, Edit4)->text(), QStringLiteral("0"));
    Passo passo = [&](TF_Detalhe_Solicitacao_Direta& editor) {
        // The editor opens with the focus in the warehouse field, so the user meets the 0 at once.
        // A refusal on leaving would hold them there before they could type anything else.
        ASSERT_EQ(QApplication::focusWidget(), PART(editor, DBEdit13));
        messages_.clear();
        QTest::keyClick(PART(editor, DBEdit13), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), PART(editor, DBEdit13));
        EXPECT_TRUE(PART(editor, Label29)->text().isEmpty());
        digitaNoCampo(PART(editor, DBEdit3), QStringLiteral("2"));
        clica(PART(editor, b_grava));
        EXPECT_FALSE(editor.isVisible());
    };
    // The hook keeps a reference to passo, which therefore has to live until the click on the next
    // line has returned.
    console_->mostraDetalhe = [&passo](TF_Detalhe_Solicitacao_Direta& editor) { mostra(editor, passo); };
    console_->b_adicionaClick();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    // The cast to int drops the decimals, so the quantity reads 2 instead of 2.0000. The warehouse
    // is stored as the 0 that the console gave.
    EXPECT_EQ(armazenado("quantidade::int || '|' || codigo_almoxarifado"), "2|0");
}

// Altering a line while the material list stands on another material: the editor shows the line's own
// family and group and checks the request type against the line's own material.
TEST_F(Editor, AlteredLineIsCheckedAgainstItsOwnMaterial) {
    const QString incompativel = QStringLiteral("Material imcompatível com o tipo de solicitação");
    // The search leaves the list standing on the wanted material, which is the state the console
    // works from. Reaching the end of the loop means that the material is missing.
    const auto vaiPara = [this](int material) {
        auto& lista = qalta::test::child<qalta::purchasing::ConsultaMaterial>(console_, "Q_Material");
        for (lista.first(); !lista.eof(); lista.next()) {
            if (lista.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asInteger() == material) {
                return;
            }
        }
        FAIL() << "material " << material << " not listed";
    };
    // Family 1 lists both materials.
    abreConsole();
    console_->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(console_.get()));
    PART(console_, Edit2)->setText(QStringLiteral("1"));
    PART(console_, Edit4)->setText(QStringLiteral("1"));
    console_->b_executaClick();
    vaiPara(kMaterialEstoque);
    // FAIL inside the lambda returns from the lambda alone. This check stops the test itself,
    // which would otherwise add a line for the wrong material.
    ASSERT_FALSE(HasFatalFailure());
    Passo grava = [&](TF_Detalhe_Solicitacao_Direta& editor) {
        digitaNoCampo(PART(editor, DBEdit3), QStringLiteral("5"));
        clica(PART(editor, b_grava));
    };
    console_->mostraDetalhe = [&grava](TF_Detalhe_Solicitacao_Direta& editor) { mostra(editor, grava); };
    console_->b_adicionaClick();
    ASSERT_EQ(linha().recordCount(), 1);

    vaiPara(kMaterialAplicacao); // the list stands on another material
    // The expected names come from the database by the line's own material, joined with a bar in
    // the same order as the two fields are compared below.
    const QString proprio = QString::fromStdString(database_->scalar(
        "select f.nome || '|' || g.nome from qalta_mat.material m join qalta_mat.familia f using "
        "(codigo_familia) join qalta_mat.grupo g using (codigo_familia, codigo_grupo) where "
        "m.codigo_material = " +
        std::to_string(kMaterialEstoque)));
    altera([&](TF_Detalhe_Solicitacao_Direta& editor) {
        EXPECT_EQ(PART(editor, DBEdit6)->text() + '|' + PART(editor, DBEdit9)->text(), proprio);
        messages_.clear();
        // Clicking into the date field and leaving it with Tab runs the check of the request type.
        // It is done twice on the same material, so the type alone makes the difference: silent
        // for stock, refused for direct application.
        QTest::mouseClick(PART(editor, KestroDBDateTimeEdit1), Qt::LeftButton);
        QTest::keyClick(PART(editor, KestroDBDateTimeEdit1), Qt::Key_Tab);
        EXPECT_TRUE(messages_.texts().isEmpty()) << "a stock material requested for stock";
        clica(PART(editor, RadioAplicacaoDireta));
        QTest::mouseClick(PART(editor, KestroDBDateTimeEdit1), Qt::LeftButton);
        QTest::keyClick(PART(editor, KestroDBDateTimeEdit1), Qt::Key_Tab);
        EXPECT_TRUE(messages_.texts().join('|').startsWith(incompativel))
            << messages_.texts().join('|').toStdString();
        editor.done(0);
    });
}

// A stock line's commitment and cost object are derived by the save: the fields show them from the start,
// each beside its own description, and take nothing else while the line is a stock line.
TEST_F(Editor, DerivedBudgetIsShownAtOnceAndNeverReplacesAChoice) {
    // The descriptions are read from the tables by code, so the test depends on the two codes and
    // not on a copy of the texts.
    const auto descricaoDe = [this](const char* tabela, const char* chave, int codigo) {
        return QString::fromStdString(database_->scalar(std::string("select descricao from ") + tabela +
                                                        " where " + chave + " = " + std::to_string(codigo)));
    };
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        EXPECT_EQ(PART(editor, DBEdit14)->text(), QStringLiteral("1101")); // the group's stock account
        EXPECT_EQ(PART(editor, DBEdit12)->text(), QStringLiteral("50"));   // warehouse 1's cost object
        // The label has to begin with the description and may carry more text after it, which is
        // why the whole label is not compared. The same goes for the cost object below.
        EXPECT_TRUE(PART(editor, Label18)
                        ->text()
                        .startsWith(descricaoDe("qalta_ger.empenho", "codigo_empenho", 1101)));
        EXPECT_TRUE(PART(editor, Label17)
                        ->text()
                        .startsWith(descricaoDe("qalta_ger.objeto_custo", "codigo_objeto_custo", 50)));
        // The element type is spelled out because the list mixes line edits and buttons, and no
        // common type could be deduced from it.
        for (QWidget* derivado :
             std::initializer_list<QWidget*>{PART(editor, DBEdit14), PART(editor, SpeedButton5),
                                             PART(editor, DBEdit12), PART(editor, SpeedButton4)}) {
            EXPECT_FALSE(derivado->isEnabled()) << derivado->objectName().toStdString();
        }
        EXPECT_FALSE(PART(editor, DBEdit12)->toolTip().isEmpty());

        // A direct-application line takes the user's choice again.
        clica(PART(editor, RadioAplicacaoDireta));
        EXPECT_TRUE(PART(editor, DBEdit12)->isEnabled());
        EXPECT_TRUE(PART(editor, SpeedButton4)->isEnabled());
        EXPECT_TRUE(PART(editor, DBEdit12)->toolTip().isEmpty());
        // Going back to stock must lock the fields again, even though the switch before had opened
        // them for a choice.
        clica(PART(editor, RadioEstoque));
        EXPECT_FALSE(PART(editor, DBEdit12)->isEnabled());

        digitaNoCampo(PART(editor, DBEdit3), QStringLiteral("5"));
        clica(PART(editor, b_grava));
        EXPECT_FALSE(editor.isVisible());
    });
    // The row holds the same 1101 and 50 that the fields showed on opening, so what the user saw
    // is what the save derived.
    EXPECT_EQ(armazenado("codigo_empenho || '|' || codigo_objeto_custo_orcamento"), "1101|50");
}

// Texts stop at their column's width as they are typed, and each memo shows how much room is left.
TEST_F(Editor, TextsStopAtTheirColumnsWidth) {
    const QString longo = QStringLiteral("Marca com um nome comprido demais para a coluna");
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        digitaNoCampo(PART(editor, DBEdit5), longo);
        // The column takes 18 characters, so what remains is "Marca com um nome" and the blank
        // after it. The same text is expected from the table at the end, so the save must not trim
        // that blank.
        EXPECT_EQ(PART(editor, DBEdit5)->text(), longo.left(18));
        QTest::mouseClick(PART(editor, DBMemo2), Qt::LeftButton);
        QTest::keyClicks(PART(editor, DBMemo2), QStringLiteral("uso"));
        // Three characters typed leave 197, so the column of this memo holds 200.
        EXPECT_EQ(PART(editor, DBMemo2_Restante)->text(), QStringLiteral("Restam 197"));
        QTest::mouseClick(PART(editor, DBMemo1), Qt::LeftButton);
        // Of the 240 keys the last three find no room: the memo stops at 237 and shows 0 left.
        // They are sent as single key presses, since the limit is meant to work while the user
        // types.
        QTest::keyClicks(PART(editor, DBMemo1), QString(240, QLatin1Char('x')));
        EXPECT_EQ(PART(editor, DBMemo1)->toPlainText().size(), 237);
        EXPECT_EQ(PART(editor, DBMemo1_Restante)->text(), QStringLiteral("Restam 0"));
        digitaNoCampo(PART(editor, DBEdit3), QStringLiteral("5"));
        clica(PART(editor, b_grava));
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(armazenado("marca"), longo.left(18).toStdString());
    EXPECT_EQ(armazenado("length(observacao)::text"), "237");
}

} // namespace
