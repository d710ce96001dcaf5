// The rules and the store of a request line, without any window, on the real database: the checks of its
// fields, the budget rules of both charts of accounts, what the save derives, and the save, the removal and
// the settling of a save whose answer the connection lost.
#include "core/DataModule_Library.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "purchasing/LinhaSolicitacao.h"
#include "purchasing/RegrasLinhaSolicitacao.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

using namespace qalta;
using namespace qalta::purchasing;
using qalta::test::TestDatabase;
using Desfecho = RegrasLinhaSolicitacao::Desfecho;

namespace qalta::purchasing {

// Failures name the reason and the outcome by their number in their enumeration.
void PrintTo(Recusa motivo, std::ostream* out) {
    *out << "Recusa " << static_cast<int>(motivo);
}
void PrintTo(RegrasLinhaSolicitacao::Desfecho desfecho, std::ostream* out) {
    *out << "Desfecho " << static_cast<int>(desfecho);
}

} // namespace qalta::purchasing

namespace {

// Demo data (database/demo): material 4 is a stock material of family 1 group 1, whose stock account is
// 1101; 21 is a direct-application material of family 1 group 3; 13 is of an identification that is not
// bought. Warehouses 1 and 2 are company 1's (cost objects 50 and 30), 3 is its branch's (company 2, cost
// object 60). Accounts 3101 allows cost object 10 only, 3102 allows 20 and 30, 3103 keeps no cost objects.
constexpr double kMaterialEstoque = 4;
constexpr double kMaterialAplicacao = 21;

class Linha : public ::testing::Test {
protected:
    void SetUp() override {
        database_ = std::make_unique<TestDatabase>("linha");
        dataModule_ = std::make_unique<TDataModule_Library>();
        religa();
        configuracao_ = leConfiguracao();
        regras_ = std::make_unique<RegrasLinhaSolicitacao>(configuracao_);
    }
    void TearDown() override {
        regras_.reset();
        dataModule_.reset();
        connection_.reset();
        database_.reset();
    }

    // The session the module works in; a new one after the old is lost, as the host hands it.
    void religa() {
        test::PGconnPtr nova = database_->connect();
        dataModule_->Database1().attach(nova.get());
        connection_ = std::move(nova);
        dataModule_->SetEmpresa(1);
    }

    RegrasLinhaSolicitacao& regras() { return *regras_; }

    // While refused, the server turns away every new session to the test's database: a lost session
    // cannot be logged in again, as when the server is out of reach.
    void recusaSessoes(bool recusa) const {
        const test::PGconnPtr admin(PQconnectdb(TestDatabase::clusterConninfo("postgres").c_str()));
        const std::string sql =
            "alter database \"" + database_->name() + "\" allow_connections " + (recusa ? "false" : "true");
        PGresult* r = PQexec(admin.get(), sql.c_str());
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
        PQclear(r);
    }

    // A stock line of material 4 for warehouse 1 of company 1, under a new request number.
    LinhaSolicitacao linhaDeEstoque() {
        LinhaSolicitacao linha;
        linha.empresa = 1;
        linha.ano = QDate::currentDate().year();
        linha.numero = std::stod(database_->scalar("select nextval('qalta_mat.sq_solicitacao_compra')"));
        linha.material = kMaterialEstoque;
        linha.unidadeMedida = QStringLiteral("L");
        linha.quantidade = 5;
        linha.data = QDateTime(QDate::currentDate(), QTime(0, 0));
        linha.tipo = kTipoEstoque;
        linha.forma = 1;
        linha.almoxarifado = 1;
        linha.empenho = 1101;
        linha.objetoCusto = 50;
        linha.funcionario = 1;
        linha.aprovado = QStringLiteral("S");
        return linha;
    }

    // A column of the request's stored row ("" for NULL, "<none>" without a row).
    std::string armazenado(const LinhaSolicitacao& linha, const std::string& column) {
        const std::string where = " from qalta_mat.solicitacao_compra where numero_solicitacao = " +
                                  std::to_string(static_cast<qint64>(linha.numero));
        if (database_->scalar("select count(*)" + where) == "0") {
            return "<none>";
        }
        return database_->scalar("select " + column + "::text" + where);
    }
    std::string linhas(const LinhaSolicitacao& linha) {
        return database_->scalar(
            "select count(*) from qalta_mat.solicitacao_compra where numero_solicitacao = " +
            std::to_string(static_cast<qint64>(linha.numero)));
    }

    std::unique_ptr<TestDatabase> database_;
    test::PGconnPtr connection_;
    std::unique_ptr<TDataModule_Library> dataModule_;
    Configuracao configuracao_;
    std::unique_ptr<RegrasLinhaSolicitacao> regras_;
};

std::optional<Recusa> recusaDe(const std::function<void()>& verificacao) {
    try {
        verificacao();
    } catch (const LinhaRecusada& recusada) {
        return recusada.motivo();
    }
    return std::nullopt;
}

// Each field check refuses what the request cannot take, and takes the value next to it.
TEST_F(Linha, FieldChecksRefuseWhatTheRequestCannotTake) {
    struct Caso {
        const char* nome;
        std::function<void(RegrasLinhaSolicitacao&)> verificacao;
        std::optional<Recusa> recusa;
    };
    const auto quantidade = [](double q) {
        return [q](RegrasLinhaSolicitacao&) { RegrasLinhaSolicitacao::verificaQuantidade(q); };
    };
    const auto almoxarifado = [](const char* texto) {
        return [texto](RegrasLinhaSolicitacao& r) { r.almoxarifado(1, QString::fromUtf8(texto)); };
    };
    const Caso casos[] = {
        {"no quantity", quantidade(0), Recusa::QuantidadeAusente},
        {"12 whole digits", quantidade(1e11), Recusa::QuantidadeExcessiva},
        {"12 whole digits, negative", quantidade(-1e11), Recusa::QuantidadeExcessiva},
        {"11 whole digits", quantidade(99999999999.9999), std::nullopt},
        {"warehouse with an operator", almoxarifado("1 OR 1=1"), Recusa::AlmoxarifadoInvalido},
        {"warehouse with a fraction", almoxarifado("2.5"), Recusa::AlmoxarifadoInvalido},
        {"the branch's warehouse", almoxarifado("3"), Recusa::AlmoxarifadoDeOutraEmpresa},
        {"the company's warehouse", almoxarifado(" 2 "), std::nullopt},
        {"material not bought", [](RegrasLinhaSolicitacao& r) { r.verificaLiberacaoDeCompra(13); },
         Recusa::MaterialNaoLiberado},
        {"material bought", [](RegrasLinhaSolicitacao& r) { r.verificaLiberacaoDeCompra(4); }, std::nullopt},
        {"inactive commitment", [](RegrasLinhaSolicitacao& r) { r.verificaEmpenhoAtivo(1004); },
         Recusa::EmpenhoDesativado},
        {"unknown commitment (told by its existence)",
         [](RegrasLinhaSolicitacao& r) { r.verificaEmpenhoAtivo(9999); }, std::nullopt},
        {"inactive cost object", [](RegrasLinhaSolicitacao& r) { r.verificaObjetoAtivo(70); },
         Recusa::ObjetoInativo},
        {"unknown cost object", [](RegrasLinhaSolicitacao& r) { r.verificaObjetoAtivo(777); },
         Recusa::ObjetoInativo},
        {"active cost object", [](RegrasLinhaSolicitacao& r) { r.verificaObjetoAtivo(10); }, std::nullopt},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(recusaDe([&] { caso.verificacao(regras()); }), caso.recusa) << caso.nome;
    }

    EXPECT_TRUE(regras().empenhoExiste(1004));
    EXPECT_FALSE(regras().empenhoExiste(9999));
    EXPECT_FALSE(regras().objetoExiste(777));
    const AlmoxarifadoDaLinha manutencao = regras().almoxarifado(1, QStringLiteral("2"));
    EXPECT_EQ(manutencao.codigo, 2.0);
    EXPECT_EQ(manutencao.nome, QStringLiteral("Almoxarifado de Manutenção"));
    // An empty field is no warehouse, and so is 0, which a console without a warehouse filter gives.
    EXPECT_FALSE(regras().almoxarifado(1, QString()).codigo.has_value());
    EXPECT_EQ(regras().almoxarifado(1, QStringLiteral("0")).codigo, 0.0);
    EXPECT_TRUE(regras().almoxarifado(1, QStringLiteral("0")).nenhum());
}

// A service order is one still open: neither pre-closed nor closed.
TEST_F(Linha, ServiceOrderIsAnOpenOne) {
    EXPECT_EQ(regras().ordemServicoAberta(501), QStringLiteral("Troca de rolamentos da prensa 3"));
    for (const qint64 fechada : {503, 504, 9999}) {
        EXPECT_EQ(regras().ordemServicoAberta(fechada), std::nullopt) << fechada;
    }
}

// A stock line takes its budget account from its material's group (the group's own account, or under
// utiliza_grupo_contas the one the group keeps for the company or its head office) and its cost object
// from its warehouse; a direct-application line derives neither.
TEST_F(Linha, StockLineTakesItsBudgetAccountFromTheGroupAndItsCostObjectFromTheWarehouse) {
    // The group's account per company differs from its own: 1103 for company 1 (and its branch).
    database_->exec("update qalta_mat.grupo_conta_contabil set conta_estoque = 113 "
                    "where codigo_familia = 1 and codigo_grupo = 1 and codigo_empresa = 1");
    struct Caso {
        const char* nome;
        int grupoContas; // CONFIG_QALTA.utiliza_grupo_contas
        int tipo;
        double empresa;
        double almoxarifado;
        std::optional<double> conta;
        std::optional<double> objeto;
    };
    const Caso casos[] = {
        {"the group's own account", 0, kTipoEstoque, 1, 1, 1101, 50},
        {"the group's account for the company", 1, kTipoEstoque, 1, 2, 1103, 30},
        {"the head office's, for its branch", 1, kTipoEstoque, 2, 3, 1103, 60},
        {"none kept for the company", 1, kTipoEstoque, 3, 5, std::nullopt, std::nullopt},
        {"a direct-application line", 0, kTipoAplicacaoDireta, 1, 1, std::nullopt, std::nullopt},
    };
    for (const Caso& caso : casos) {
        database_->exec("update qalta.config_qalta set utiliza_grupo_contas = " +
                        std::to_string(caso.grupoContas));
        LinhaSolicitacao linha = linhaDeEstoque();
        linha.tipo = caso.tipo;
        linha.empresa = caso.empresa;
        linha.almoxarifado = caso.almoxarifado;
        const VerbaDeEstoque verba = regras().verbaDeEstoque(linha);
        EXPECT_EQ(verba.conta, caso.conta) << caso.nome;
        EXPECT_EQ(verba.objeto, caso.objeto) << caso.nome;
    }
}

// Under the separate chart a line's budget is a commitment: the editor takes it itself only when the
// choice is plain, and the group may link it to a cost object.
TEST_F(Linha, SeparateChartTakesTheCommitmentWhenThereIsNoChoiceAndTheGroupsCostObject) {
    // Family 1 group 3 (material 21) links no commitments: every active financial leaf account of company
    // 1 is a candidate. Family 2 group 3 links commitments 1002 and 3102.
    EXPECT_EQ(regras().empenhoAutomatico(1, 3, kTipoAplicacaoDireta, 1), std::nullopt); // several
    EXPECT_EQ(regras().empenhoAutomatico(2, 3, kTipoAplicacaoDireta, 1), std::nullopt); // linked group
    const std::optional<double> primeiro = regras().empenhoAutomatico(1, 3, kTipoEstoque, 1);
    ASSERT_TRUE(primeiro.has_value());
    EXPECT_NE(*primeiro, 0.0); // a stock line takes the first candidate
    database_->exec("update qalta_ger.empenho set ativo = 0 where codigo_empenho in (1101, 1102, 1103, 3102, "
                    "3103, 3104)");
    EXPECT_EQ(regras().empenhoAutomatico(1, 3, kTipoAplicacaoDireta, 1), 3101.0); // the only one
    database_->exec("update qalta_ger.empenho set ativo = 0 where codigo_empenho = 3101");
    EXPECT_EQ(regras().empenhoAutomatico(1, 3, kTipoEstoque, 1), 0.0); // none: the stock line's is empty

    EXPECT_EQ(regras().objetoDoGrupo(1, 2, 1001), 10.0);
    EXPECT_EQ(regras().objetoDoGrupo(1, 1, 1001), std::nullopt); // not linked to this group
    EXPECT_EQ(regras().objetoDoGrupo(2, 3, 3102), std::nullopt); // linked without a cost object
}

// Under the unified chart a line's budget is an accounting account: the material's group narrows the
// accounts, the account decides the cost object, and the save checks both.
TEST_F(Linha, UnifiedChartAccountDecidesTheCostObjectAndTheSaveChecksBoth) {
    struct Conta {
        double conta;
        ObjetoDaConta::Regra regra;
        qint64 objetos;
    };
    const Conta contas[] = {
        {3101, ObjetoDaConta::Regra::Unico, 1},
        {3102, ObjetoDaConta::Regra::Livre, 2},
        {3103, ObjetoDaConta::Regra::Nenhum, 0},
    };
    for (const Conta& c : contas) {
        const ObjetoDaConta objeto = regras().objetoDaConta(c.conta, 1);
        EXPECT_EQ(objeto.regra(), c.regra) << c.conta;
        EXPECT_EQ(objeto.objetos, c.objetos) << c.conta;
    }
    EXPECT_EQ(regras().objetoDaConta(3101, 1).objetoUnico.toDouble(), 10.0);
    EXPECT_EQ(regras().objetoDaConta(3101, 1).descricaoObjeto, QStringLiteral("Produção - Linha 1"));

    struct Material {
        double familia;
        double grupo;
        qint64 conta;
        std::optional<Recusa> recusa;
    };
    const Material materiais[] = {
        {2, 3, 3101, Recusa::ContaForaDoGrupo}, // the group allows 1002 and 3102 only
        {2, 3, 3102, std::nullopt},
        {1, 3, 1001, Recusa::ContaDeOutraEmpresa}, // a commitment, no account of company 1
        {1, 3, 3101, std::nullopt},
    };
    for (const Material& m : materiais) {
        EXPECT_EQ(recusaDe([&] { regras().verificaContaDoMaterial(1, m.familia, m.grupo, m.conta); }),
                  m.recusa)
            << m.conta;
    }
    database_->exec("update qalta_ger.empenho set tipo_empenho_financeiro = 0");
    EXPECT_EQ(recusaDe([&] { regras().verificaContaDoMaterial(1, 1, 3, 3101); }), Recusa::ContaNaoExiste);
    database_->exec("update qalta_ger.empenho set tipo_empenho_financeiro = 1");

    struct Gravacao {
        double conta;
        std::optional<double> objeto;
        std::optional<Recusa> recusa;
        std::optional<double> objetoGravado;
    };
    const Gravacao gravacoes[] = {
        {3102, 10, Recusa::ObjetoNaoPermitido, 10}, // 3102 allows 20 and 30 only
        {3102, 30, std::nullopt, 30},
        {3103, 10, std::nullopt, std::nullopt}, // no cost objects kept: the line loses its own
        {3105, std::nullopt, Recusa::ContaInvalida, std::nullopt}, // an inactive account
    };
    for (const Gravacao& g : gravacoes) {
        LinhaSolicitacao linha = linhaDeEstoque();
        linha.tipo = kTipoAplicacaoDireta;
        linha.empenho = g.conta;
        linha.objetoCusto = g.objeto;
        EXPECT_EQ(recusaDe([&] { regras().verificaOrcamento(linha, regras().objetoDaConta(g.conta, 1)); }),
                  g.recusa)
            << g.conta;
        EXPECT_EQ(linha.objetoCusto, g.objetoGravado) << g.conta;
    }
}

// The save writes the line as one row; saving it again replaces that row in the same transaction, so a
// replacement the server refuses leaves the earlier row; the removal takes the row away.
TEST_F(Linha, SaveAndRemovalEachInTheirTransaction) {
    LinhaSolicitacao linha = linhaDeEstoque();
    linha.objetoCusto.reset();
    ASSERT_EQ(regras().grava(linha), Desfecho::Gravada);
    EXPECT_TRUE(regras().gravada(linha.ano, linha.numero));
    const std::pair<std::string, std::string> esperado[] = {
        {"codigo_empenho", "1101"},
        {"codigo_objeto_custo", ""},            // none: NULL
        {"codigo_objeto_custo_orcamento", "0"}, // as the request has always stored it
        {"quantidade", "5.0000"},
        {"marca", ""}, // an empty text: NULL
        {"tipo", "1"},
        {"prioridade", "0"},
        {"previsao_entrega", ""},
        {"sequencial_ordem_servico", ""}, // a stock line stores no service order
    };
    for (const auto& [column, value] : esperado) {
        EXPECT_EQ(armazenado(linha, column), value) << column;
    }

    linha.tipo = kTipoAplicacaoDireta;
    linha.ordemServico = 502;
    linha.quantidade = 7;
    linha.marca = QStringLiteral("Acme");
    linha.prioridade = true;
    linha.previsaoEntrega = QDate(2031, 3, 4);
    ASSERT_EQ(regras().grava(linha), Desfecho::Gravada);
    EXPECT_EQ(linhas(linha), "1");
    EXPECT_EQ(armazenado(linha,
                         "quantidade || marca || prioridade || sequencial_ordem_servico || previsao_entrega"),
              "7.0000Acme15022031-03-04");

    database_->exec(
        "alter table qalta_mat.solicitacao_compra add constraint quantidade_limite check (quantidade < 100)");
    linha.quantidade = 500;
    EXPECT_THROW(regras().grava(linha), db::DatabaseError);
    EXPECT_EQ(linhas(linha), "1");
    EXPECT_EQ(armazenado(linha, "quantidade"), "7.0000");

    regras().remove(linha.ano, linha.numero);
    EXPECT_EQ(linhas(linha), "0");
    EXPECT_FALSE(regras().gravada(linha.ano, linha.numero));
}

// The number drawn for a line may belong to another request: the first save stores nothing over it, and
// removing the line leaves it.
TEST_F(Linha, NumberHeldByAnotherRequestIsNeverOverwrittenNorRemoved) {
    LinhaSolicitacao linha = linhaDeEstoque();
    const std::string numero = std::to_string(static_cast<qint64>(linha.numero));
    database_->exec("insert into qalta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, data, "
                    "codigo_empresa, codigo_material, quantidade, aprovado, codigo_almoxarifado, observacao) "
                    "values (" +
                    std::to_string(static_cast<int>(linha.ano)) + ", " + numero +
                    ", current_date, 1, 21, 3, 'S', 1, 'da outra')");
    EXPECT_EQ(regras().grava(linha), Desfecho::NumeroEmUso);
    EXPECT_FALSE(regras().gravada(linha.ano, linha.numero));
    regras().remove(linha.ano, linha.numero);
    EXPECT_EQ(armazenado(linha, "observacao || quantidade"), "da outra3.0000");
}

// The module's session dies inside a save: until a new session answers, the outcome is unknown; then what
// the server holds under the number settles it. Stored with this save's values, the line counts as saved
// and is not written again; nothing stored (or this store's own earlier row) means not saved, and the next
// save writes it; another request's row means the number is taken.
TEST_F(Linha, LostAnswerIsSettledByWhatTheServerHolds) {
    database_->exec(R"sql(
        create table public.falha_programada (ligada boolean);
        insert into public.falha_programada values (false);
        create function public.encerra_sessao() returns trigger language plpgsql security definer
            set search_path = pg_catalog, public as $$
        begin
            if (select ligada from public.falha_programada) then
                perform pg_terminate_backend(pg_backend_pid());
                perform pg_sleep(10);
            end if;
            return null;
        end $$;
        create trigger falha_na_inclusao before insert on qalta_mat.solicitacao_compra
            for each statement execute function public.encerra_sessao();
    )sql");
    enum class Servidor { Nada, EstaGravacao, OutraLinha };
    struct Caso {
        const char* nome;
        bool regrava;      // the line was stored by this store before
        Servidor servidor; // what the server holds once a session answers
        Desfecho desfecho;
    };
    const Caso casos[] = {
        {"nothing stored", false, Servidor::Nada, Desfecho::Ausente},
        {"the save stored", false, Servidor::EstaGravacao, Desfecho::GravadaAposQueda},
        {"another request's row", false, Servidor::OutraLinha, Desfecho::NumeroEmUso},
        {"the earlier row, still there", true, Servidor::Nada, Desfecho::Ausente},
        {"the replacement stored", true, Servidor::EstaGravacao, Desfecho::GravadaAposQueda},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        regras_ = std::make_unique<RegrasLinhaSolicitacao>(configuracao_);
        LinhaSolicitacao linha = linhaDeEstoque();
        if (caso.regrava) {
            ASSERT_EQ(regras().grava(linha), Desfecho::Gravada);
            linha.quantidade = 8;
        }
        database_->exec("update public.falha_programada set ligada = true");
        recusaSessoes(true);
        EXPECT_EQ(regras().grava(linha), Desfecho::Desconhecido);
        ASSERT_EQ(PQstatus(connection_.get()), CONNECTION_BAD) << "the session was not terminated";
        ASSERT_TRUE(regras().gravacaoIncerta().has_value());
        EXPECT_EQ(regras().verificaGravacaoIncerta(), Desfecho::Desconhecido); // still no session
        ASSERT_TRUE(regras().gravacaoIncerta().has_value());
        recusaSessoes(false);

        database_->exec("update public.falha_programada set ligada = false");
        religa();
        if (caso.servidor != Servidor::Nada) {
            LinhaSolicitacao escrita = linha;
            if (caso.servidor == Servidor::OutraLinha) {
                escrita.quantidade = 3;
            }
            RegrasLinhaSolicitacao outra(configuracao_); // the server's own record of what it stored
            ASSERT_EQ(outra.grava(escrita), caso.regrava ? Desfecho::NumeroEmUso : Desfecho::Gravada);
            if (caso.regrava) {
                database_->exec("update qalta_mat.solicitacao_compra set quantidade = 8 where "
                                "numero_solicitacao = " +
                                std::to_string(static_cast<qint64>(linha.numero)));
            }
        }
        const std::string antes = armazenado(linha, "quantidade");
        EXPECT_EQ(regras().verificaGravacaoIncerta(), caso.desfecho);
        EXPECT_FALSE(regras().gravacaoIncerta().has_value());
        EXPECT_EQ(armazenado(linha, "quantidade"), antes) << "settling writes nothing";

        switch (caso.desfecho) {
        case Desfecho::GravadaAposQueda:
            EXPECT_TRUE(regras().gravada(linha.ano, linha.numero));
            EXPECT_EQ(regras().grava(linha, linha), Desfecho::JaGravada);
            EXPECT_EQ(linhas(linha), "1");
            break;
        case Desfecho::Ausente:
            EXPECT_EQ(regras().grava(linha), Desfecho::Gravada);
            EXPECT_EQ(linhas(linha), "1");
            EXPECT_EQ(armazenado(linha, "quantidade"), caso.regrava ? "8.0000" : "5.0000");
            break;
        default:
            EXPECT_FALSE(regras().gravada(linha.ano, linha.numero));
            EXPECT_EQ(armazenado(linha, "quantidade"), "3.0000");
            break;
        }
    }
}

} // namespace
