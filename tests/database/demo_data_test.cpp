// The default demo data of the template, and the generator at another scale.
#include "PgSession.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace qalta::test {
namespace {

// Each entry pairs a query with the text of its single value: counts come as decimal digits and
// booleans as "t" or "f". The queries only read, so one database serves them all. Those with
// current_user depend on the role the session logs in with. The movement range for 300 materials
// is 24000 to 29100, and eight per month over twelve months would make 28800.
TEST(DemoData, DefaultSizeHasEveryKindOfRecord) {
    TestDatabase db("demo");
    PgSession s(db);
    const std::pair<const char*, const char*> counts[] = {
        {"SELECT count(*) FROM qalta_mat.material", "300"},
        {"SELECT count(*) FROM qalta_fis.empresa", "3"},
        {"SELECT count(*) FROM qalta_fis.filial WHERE codigo_empresa = 1 AND codigo_empresa_filial = 2", "1"},
        {"SELECT count(*) FROM qalta.config_qalta", "1"},
        {"SELECT count(*) FROM qalta_mat.parametro_materiais", "1"},
        {"SELECT count(DISTINCT ativo) FROM qalta_mat.grupo", "2"},
        {"SELECT count(*) FROM qalta_rh.funcionario WHERE upper(username) IN (upper(current_user), "
         "'QALTA_APP')",
         "2"},
        {"SELECT count(*) > 0 FROM qalta_mat.grupo_usuario WHERE usuario = current_user AND solicita_compra "
         "= 1",
         "t"},
        {"SELECT count(*) > 0 FROM qalta_mat.grupo_usuario WHERE usuario = current_user AND solicita_compra "
         "= 0",
         "t"},
        {"SELECT count(DISTINCT xyz) FROM qalta_mat.estoque", "3"},
        {"SELECT count(*) > 0 FROM qalta_mat.estoque WHERE ativo = 0", "t"},
        {"SELECT count(*) > 0 FROM qalta_mat.material WHERE length(nome) > 44", "t"},
        {"SELECT count(*) > 0 FROM qalta_mat.material WHERE data_visto IS NULL", "t"},
        {"SELECT count(DISTINCT confirma) FROM qalta_mat.identificacao", "3"},
        {"SELECT count(*) > 0 FROM qalta_mat.ordem_compra WHERE situacao = 'A'", "t"},
        {"SELECT count(DISTINCT aprovado) FROM qalta_mat.solicitacao_compra", "3"},
        {"SELECT count(*) > 0 FROM qalta_mat.solicitacao_compra WHERE data_baixa IS NOT NULL", "t"},
        {"SELECT count(*) > 0 FROM qalta_mat.observacao_material", "t"},
        {"SELECT count(DISTINCT tipo) FROM qalta_mat.historico_bloqueio_material", "2"},
        {"SELECT count(*) > 0 FROM qalta_man.ordem_servico WHERE data_encerramento IS NULL", "t"},
        {"SELECT count(*) > 0 FROM qalta_ger.empenho WHERE ativo = 0", "t"},
        {"SELECT count(*) > 0 FROM qalta_mat.grupo_objeto_empenho", "t"},
        {"SELECT count(*) > 0 FROM qalta_fis.conta_contabil_objeto_custo", "t"},
        {"SELECT encode(substr(logotipo, 1, 4), 'hex') FROM qalta_fis.empresa WHERE codigo_empresa = 1",
         "89504e47"},
        {"SELECT count(*) FROM qalta_fis.empresa WHERE logotipo IS NULL", "1"},
        // Twelve months of movements up to today, about eight per material and month.
        {"SELECT count(DISTINCT date_trunc('month', data_saldo)) FROM qalta_mat.conta_corrente_estoque "
         "WHERE data_saldo > current_date - interval '1 year'",
         "12"},
        {"SELECT max(data_saldo) <= current_date FROM qalta_mat.conta_corrente_estoque", "t"},
        {"SELECT count(*) BETWEEN 300 * 80 AND 300 * 97 FROM qalta_mat.conta_corrente_estoque", "t"},
    };
    // The query is added to the message because the line number is the same for each entry; EXPECT
    // lets the remaining entries run after a mismatch.
    for (const auto& [sql, expected] : counts)
        EXPECT_EQ(s.scalar(sql), expected) << sql;
}

// Keeps the demo useful for the suggestion: some materials must be short, but not nearly all of
// them. Only the stock row of the material's own warehouse counts, with the quantity as of today,
// and a row without a minimum drops out because the comparison yields NULL.
TEST(DemoData, SomeMaterialsCallForAPurchase) {
    TestDatabase db("demo_sugestao");
    PgSession s(db);
    // Stock at or below the minimum in the own warehouse, for a fair share of materials.
    const int low = std::stoi(s.scalar(
        "SELECT count(*) FROM qalta_mat.estoque e JOIN qalta_mat.material m USING (codigo_material) "
        "WHERE e.codigo_almoxarifado = m.codigo_almoxarifado AND "
        "(SELECT v FROM qalta_mat.estoque_atual_almoxarifado(m.codigo_material, e.codigo_almoxarifado, "
        "current_date) v) <= e.estoque_minimo"));
    // Both limits are exclusive, so 21 to 199 rows pass.
    EXPECT_GT(low, 20);
    EXPECT_LT(low, 200);
}

// Reads KEY=VALUE lines and splits at the first equals sign, so "A=b=c" gives the key A and the
// value "b=c". Lines without one are skipped, and a repeated key keeps its last value.
std::map<std::string, std::string> clusterEnvironment() {
    std::map<std::string, std::string> env;
    std::ifstream in(std::getenv("QALTA_TEST_PGENV"));
    for (std::string line; std::getline(in, line);)
        if (auto eq = line.find('='); eq != std::string::npos)
            env[line.substr(0, eq)] = line.substr(eq + 1);
    return env;
}

// Loads the schema and the demo at another scale into an empty database of the cluster.
TEST(DemoGenerator, ScaleSetsTheNumberOfMaterials) {
    // The holder database supplies a session for creating and dropping the second one, as
    // PostgreSQL cannot drop the database a session is connected to. Its name also serves as the
    // stem of the new name.
    TestDatabase holder("scale_admin");
    const std::string name = holder.name() + "_gen";
    holder.exec("CREATE DATABASE \"" + name + "\"");
    auto env = clusterEnvironment();
    // The assignments before the program set the variables for that one command and leave the
    // test's own environment alone. Error output is joined to the normal output.
    const std::string command = "PGHOST='" + env["PGHOST"] + "' PGPORT='" + env["PGPORT"] + "' PGUSER='" +
                                env["PGUSER"] + "' '" + std::getenv("QALTA_SOURCE_DIR") +
                                "/database/load' '" + name + "' --demo=0.5 2>&1";
    // An EXPECT and not an ASSERT, so a failed load still reaches the DROP DATABASE at the end.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    {
        // The inner block closes this connection before the database is dropped.
        PGconnPtr conn(PQconnectdb(TestDatabase::clusterConninfo(name).c_str()));
        // On an error the server's message takes the place of the value, so the failed comparison
        // shows the cause. The text is copied into v before PQclear frees the result it points
        // into.
        auto count = [&](const char* sql) {
            PGresult* r = PQexec(conn.get(), sql);
            std::string v =
                PQresultStatus(r) == PGRES_TUPLES_OK ? PQgetvalue(r, 0, 0) : PQresultErrorMessage(r);
            PQclear(r);
            return v;
        };
        // Half of the default 300 materials. The movement range below shrinks with them, to 12000
        // up to 14550.
        EXPECT_EQ(count("SELECT count(*) FROM qalta_mat.material"), "150");
        EXPECT_EQ(count("SELECT count(*) FROM qalta_mat.estoque"), "180");
        EXPECT_EQ(count("SELECT count(*) FROM qalta_mat.familia"), "10");
        EXPECT_EQ(
            count("SELECT count(*) BETWEEN 150 * 80 AND 150 * 97 FROM qalta_mat.conta_corrente_estoque"),
            "t");
        // The stock positions must number as many as the distinct combinations of material,
        // warehouse and company among the movements; only the totals are compared, not the keys.
        EXPECT_EQ(
            count("SELECT count(*) = (SELECT count(DISTINCT (codigo_material, codigo_almoxarifado, "
                  "codigo_empresa)) FROM qalta_mat.conta_corrente_estoque) FROM qalta_mat.posicao_estoque"),
            "t");
    }
    // FORCE ends sessions still open on the database, which would otherwise make the drop fail.
    holder.exec("DROP DATABASE \"" + name + "\" WITH (FORCE)");
}

} // namespace
} // namespace qalta::test
