// Session parameters, company, rights, error wording and accounting inconsistencies.
#include "PgSession.h"

#include <gtest/gtest.h>

namespace qalta::test {
namespace {

// Both hosts use the same login, so what separates their rows is the session and not the user.
TEST(SessionTable, EachSessionSeesAndDeletesOnlyTheRowsItWrote) {
    TestDatabase db("session");
    PgSession host1(db, "qalta_app");
    PgSession host2(db, "qalta_app");
    host1.exec("INSERT INTO qalta.qalta_session (name, c_value, n_value) VALUES "
               "('*BDE*LANGUAGE', '2', 1), ('*BDE*DEFAULT COMPANY', '1', 2)");
    // Writes a name that the first host also uses. Both rows must be able to exist side by side,
    // each with its own value.
    host2.exec("INSERT INTO qalta.qalta_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)");

    EXPECT_EQ(
        host1.rows("SELECT name, c_value FROM qalta.qalta_session WHERE name LIKE '*BDE*%' ORDER BY n_value"),
        "*BDE*LANGUAGE|2\n*BDE*DEFAULT COMPANY|1");
    // Reads without any condition, so it is the table itself that hides the other session's rows
    // and not the query.
    EXPECT_EQ(host2.rows("SELECT name, c_value FROM qalta.qalta_session ORDER BY n_value"),
              "*BDE*LANGUAGE|3");

    // The pattern also fits both rows of the first host. The counts below show that the delete
    // reached only this session's row: 0 are left here, 2 there.
    host2.exec("DELETE FROM qalta.qalta_session WHERE name LIKE '*BDE*%'");
    EXPECT_EQ(host2.scalar("SELECT count(*) FROM qalta.qalta_session"), "0");
    EXPECT_EQ(host1.scalar("SELECT count(*) FROM qalta.qalta_session"), "2");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM qalta.qalta_session"), "2") << "the superuser sees every row";

    // Nor can a session plant rows under another session's identity.
    EXPECT_TRUE(
        host2.error("INSERT INTO qalta.qalta_session (name, sessao) VALUES ('x', '1@1')").has_value());
}

TEST(SessionTable, TheModuleRoleAfterSetRoleIsIsolatedToo) {
    TestDatabase db("setrole");
    PgSession host(db, "qalta_app");
    host.exec("INSERT INTO qalta.qalta_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)");
    PgSession module(db);
    // This session connects with the default login and becomes qalta_user afterwards, so the
    // isolation must also hold for a role taken on after connecting.
    module.exec("SET ROLE qalta_user");
    EXPECT_EQ(module.scalar("SELECT count(*) FROM qalta.qalta_session"), "0");
    module.exec("INSERT INTO qalta.qalta_session (name, c_value, n_value) VALUES ('*BDE*USER NAME', 'x', 1)");
    EXPECT_EQ(module.scalar("SELECT count(*) FROM qalta.qalta_session"), "1");
    // The first host still counts one row, its own: the row written under the other role is not
    // visible to it.
    EXPECT_EQ(host.scalar("SELECT count(*) FROM qalta.qalta_session"), "1");
}

TEST(CurrentCompany, SetAndGetPerSession) {
    TestDatabase db("empresa");
    PgSession a(db, "qalta_app");
    PgSession b(db, "qalta_app");
    // A session that has not chosen a company reads 0.
    EXPECT_EQ(a.scalar("SELECT pkg_qalta.get_empresa()"), "0");
    a.exec("CALL pkg_qalta.set_empresa(2)");
    // A float8 argument must be accepted as well as an integer.
    b.exec("CALL pkg_qalta.set_empresa(1::float8)");
    EXPECT_EQ(a.scalar("SELECT pkg_qalta.get_empresa()"), "2");
    EXPECT_EQ(b.scalar("SELECT pkg_qalta.get_empresa()"), "1");
    // NULL takes the choice back, so the session reads 0 again as it did at the start.
    a.exec("CALL pkg_qalta.set_empresa(NULL)");
    EXPECT_EQ(a.scalar("SELECT pkg_qalta.get_empresa()"), "0");
}

TEST(NlsParameters, DatesAndNumbersReadTheSameOnEveryServer) {
    TestDatabase db("nls");
    PgSession s(db, "qalta_app");
    // Starts from a setting that the procedure has to overcome: with month before day, 05/03/2024
    // would be read as 3 May. After the call it must be 5 March, and dates must be written year
    // first.
    s.exec("SET DateStyle = 'SQL, MDY'");
    s.exec("CALL qalta.set_nls_parameters()");
    EXPECT_EQ(s.scalar("SELECT DATE '2024-03-05'::text"), "2024-03-05");
    EXPECT_EQ(s.scalar("SELECT '05/03/2024'::date::text"), "2024-03-05");
    // The D in the pattern takes the decimal sign from the session's number settings, so this
    // shows that the sign is a point. The two zeros after it force two places.
    EXPECT_EQ(s.scalar("SELECT to_char(1234.5, 'FM9990D00')"), "1234.50");
}

TEST(CompanyPermission, FollowsTheRightsOfTheLogin) {
    TestDatabase db("permissao");
    PgSession app(db, "qalta_app");
    EXPECT_EQ(
        app.rows("SELECT e, qalta.permissao_empresa(e) FROM (VALUES (1), (2), (3), (999)) v(e) ORDER BY e"),
        "1|1\n2|1\n3|0\n999|0");
    // Changes the role in the same session. The answer must stay 1, because the right belongs to
    // qalta_app, the login.
    app.exec("SET ROLE qalta_user");
    EXPECT_EQ(app.scalar("SELECT qalta.permissao_empresa(1)"), "1") << "the login counts, not the role";
    // The right is withdrawn from outside while the app session stays open. The next call there
    // must already answer 0, so an earlier answer may not be kept for the session.
    db.exec("DELETE FROM qalta.usuario_empresa WHERE usuario = 'qalta_app' AND codigo_empresa = 2");
    EXPECT_EQ(app.scalar("SELECT qalta.permissao_empresa(2)"), "0");
}

TEST(AccountTree, OnlyLeafAccountsHaveNoChildren) {
    // The answers are joined into one text as account:flag, in account order. 1 stands for an
    // account with children, such as 110, and 0 for one without, such as 111.
    TestDatabase db("contas");
    EXPECT_EQ(
        db.scalar("SELECT string_agg(c::text || ':' || pkg_conta_contabil.possui_filhos(c), ',' ORDER BY c) "
                  "FROM (VALUES (100), (110), (111), (310), (311), (12345)) v(c)"),
        "100:1,110:1,111:0,310:1,311:0,12345:0");
}

TEST(AccountingInconsistencies, RecordedPerSessionAndCleared) {
    TestDatabase db("inconsistencia");
    PgSession a(db, "qalta_app");
    PgSession b(db, "qalta_app");
    a.exec("SET ROLE qalta_user");
    // Posting has to fail here, and the text must carry CTB_ONLINE, the mark by which the error
    // wording is chosen in the ErrorWording tests.
    const auto failure = a.error("CALL pkg_inconsistencia_contabil.contabiliza(1)");
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("CTB_ONLINE"), std::string::npos) << *failure;

    // The failed call was rolled back as a whole, so it cannot have left any rows itself. The
    // inconsistencies are written by this separate call.
    a.exec("CALL pkg_inconsistencia_contabil.grava_inconsistencia()");
    // Document 7002: an entry on the synthetic account 31, and debits 300.00 against credits 280.00.
    EXPECT_EQ(
        a.rows(
            "SELECT chave, especie, documento, descricao_erro FROM qalta_fis.inconsistencia_contabilizacao "
            "ORDER BY descricao_erro"),
        "7002|Requisição|REQ 889|Conta contábil 31 - Despesas Operacionais é sintética (possui contas "
        "filhas) e não aceita lançamentos.\n"
        "7002|Requisição|REQ 889|Lançamento desbalanceado: débitos 300.00, créditos 280.00.");
    // Recording again must leave the same two rows and not add two more, so a user can repeat the
    // step.
    a.exec("CALL pkg_inconsistencia_contabil.grava_inconsistencia()");
    EXPECT_EQ(a.scalar("SELECT count(*) FROM qalta_fis.inconsistencia_contabilizacao"), "2")
        << "no duplicates";
    // The other session sees nothing, although both work on the same table and company.
    EXPECT_EQ(b.scalar("SELECT count(*) FROM qalta_fis.inconsistencia_contabilizacao"), "0");

    a.exec("CALL pkg_inconsistencia_contabil.zera_inconsistencia()");
    EXPECT_EQ(a.scalar("SELECT count(*) FROM qalta_fis.inconsistencia_contabilizacao"), "0");

    // Company 1 posts once its entries are consistent.
    db.exec("DELETE FROM qalta_fis.lancamento_contabil WHERE chave = 7002");
    // The same call that failed above must now go through, and the count that follows shows that
    // no entry is left unposted.
    db.exec("CALL pkg_inconsistencia_contabil.contabiliza(1)");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM qalta_fis.lancamento_contabil WHERE contabilizado = 0"), "0");
}

// Real server errors (as libpq reports them) and the wording the user gets for them.
TEST(ErrorWording, ServerErrorsReadInPortuguese) {
    TestDatabase db("mensagem");
    PgSession admin(db);
    PgSession app(db, "qalta_app");
    // The app session serves the permission case: this role may not delete materials, whereas the
    // admin session would run into other errors.
    app.exec("SET ROLE qalta_user");
    // Each case holds a pointer to its session, so the sessions must be declared before the cases
    // and live as long as they do.
    struct Case {
        const PgSession* session;
        const char* statement;
        const char* wording;
    };
    const Case cases[] = {
        {&admin, "INSERT INTO qalta_mat.familia (codigo_familia, nome) VALUES (1, 'x')",
         "Registro duplicado: já existe um registro com estes dados (familia_pkey)."},
        {&admin, "INSERT INTO qalta.usuario_empresa (usuario, codigo_empresa) VALUES ('x', 999)",
         "Registro relacionado não encontrado: o código informado não está cadastrado "
         "(usuario_empresa_codigo_empresa_fkey)."},
        {&admin, "DELETE FROM qalta_ger.objeto_custo WHERE codigo_objeto_custo = 70",
         "Não é possível excluir ou alterar este registro: existem registros que dependem dele em "
         "objeto_custo_funcionario (objeto_custo_funcionario_codigo_objeto_custo_fkey)."},
        {&admin, "INSERT INTO qalta_mat.familia (codigo_familia) VALUES (500)",
         "Campo obrigatório não informado: nome."},
        {&admin, "UPDATE qalta_mat.grupo SET ativo = 5",
         "Valor inválido: a regra de validação \"grupo_ativo_check\" não foi satisfeita."},
        {&app, "DELETE FROM qalta_mat.material",
         "Permissão negada: o usuário conectado não tem acesso a este recurso (material)."},
        {&admin, "SELECT 1 / 0", "division by zero"},
        {&admin, "CALL pkg_inconsistencia_contabil.contabiliza(1)",
         "CTB_ONLINE: a contabilização on-line encontrou inconsistências contábeis."},
    };
    // Every statement is meant to fail and so changes nothing, which keeps the cases independent
    // of each other.
    for (const auto& c : cases) {
        const auto raw = c.session->error(c.statement);
        ASSERT_TRUE(raw.has_value()) << c.statement;
        // The raw error goes in as a bound parameter, so its quotes and line breaks need no
        // escaping. The wording is always asked for in the admin session, whichever session raised
        // the error.
        EXPECT_EQ(admin.scalar("SELECT pkg_erro.mensagem_erro($1)", {*raw}), c.wording) << *raw;
    }
}

TEST(ErrorWording, ClientSideAndVerboseTexts) {
    TestDatabase db("mensagem2");
    PgSession s(db);
    // These texts are given by hand because they come from the client side or from a more verbose
    // error setting, with the error code after the severity. A known code gets its Portuguese
    // wording. For 42P01 the severity, the code and the LINE part are dropped and the server's
    // message stays. Text that is not in the form of a server error passes unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally",
         "A conexão com o banco de dados foi perdida. Feche a tela e conecte-se novamente."},
        {"FATAL:  57P01: terminating connection due to administrator command",
         "A conexão com o banco de dados foi perdida. Feche a tela e conecte-se novamente."},
        {"no connection to the server\n",
         "A conexão com o banco de dados foi perdida. Feche a tela e conecte-se novamente."},
        {"ERROR:  23505: duplicate key value violates unique constraint \"x_pkey\"\nDETAIL:  Key (a)=(1) "
         "already exists.",
         "Registro duplicado: já existe um registro com estes dados (x_pkey)."},
        {"ERROR:  42P01: relation \"qalta.nada\" does not exist\nLINE 1: select * from qalta.nada",
         "relation \"qalta.nada\" does not exist"},
        {"Material bloqueado para compra", "Material bloqueado para compra"},
        {"", ""},
    };
    for (const auto& [raw, wording] : cases)
        EXPECT_EQ(s.scalar("SELECT pkg_erro.mensagem_erro($1)", {raw}), wording) << raw;
    // A NULL must come back as an empty text. coalesce is needed to see this, since scalar alone
    // would show NULL and an empty text alike.
    EXPECT_EQ(s.scalar("SELECT coalesce(pkg_erro.mensagem_erro(NULL), '<null>')"), "");
}

TEST(RequestNumbers, TheModuleRoleDrawsAndWritesRequests) {
    TestDatabase db("sequencia");
    PgSession app(db, "qalta_app");
    app.exec("SET ROLE qalta_user");
    const std::string first = app.scalar("SELECT nextval('qalta_mat.sq_solicitacao_compra')");
    const std::string second = app.scalar("SELECT nextval('qalta_mat.sq_solicitacao_compra')");
    // The two numbers must follow each other, which holds because no other session draws from the
    // sequence of this database in between.
    EXPECT_EQ(std::stol(second), std::stol(first) + 1);
    // No stored request may have the drawn number or a higher one, or a later draw would meet an
    // existing request.
    EXPECT_EQ(app.scalar("SELECT count(*) FROM qalta_mat.solicitacao_compra WHERE numero_solicitacao >= $1",
                         {first}),
              "0")
        << "the sequence starts above the demo requests";
    // The drawn number is pasted in as text and comes straight from the sequence, so it is a plain
    // integer.
    app.exec(
        "INSERT INTO qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empenho, "
        "codigo_objeto_custo, codigo_material, codigo_objeto_custo_orcamento, aprovado, data, quantidade, "
        "previsao_entrega, observacao, codigo_funcionario, codigo_unidade_medida, codigo_empresa, "
        "uso_interno, "
        "marca, tipo, forma, prioridade, codigo_almoxarifado, sequencial_ordem_servico) VALUES "
        "(2024, " +
        first +
        ", NULL, NULL, 1, 0, 'S', localtimestamp(0), 3, current_date + 10, 'obs', 1, "
        "'UN', 1, NULL, NULL, 2, 1, 0, 0, 501)");
    // Picks the row by year and number, so only the request written above goes. It also shows that
    // the role may delete requests.
    app.exec(
        "DELETE FROM qalta_mat.solicitacao_compra WHERE ano_solicitacao = 2024 AND numero_solicitacao = " +
        first);
    // The counterpart to the writes above: the same role may handle requests but not change
    // materials.
    EXPECT_TRUE(app.error("UPDATE qalta_mat.material SET nome = 'x'").has_value());
}

} // namespace
} // namespace qalta::test
