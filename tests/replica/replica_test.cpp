// The console and the line editor on a real primary with a synchronous streaming standby (each test has a
// pair of its own, scripts/pgreplica). The module logs in by itself with the primary's conninfo naming
// both servers (target_session_attrs=read-write), or works inside a host's session opened so, and has the
// standby as its read server: the storekeeper's reads run on the standby, the saves on the primary, a read
// right after a save sees it, a standby gone leaves the console working and saying so, and a failover
// loses and doubles no saved line.
#include "db/DatabaseError.h"
#include "db/ReadServer.h"
#include "editor/EditorFixture.h"
#include "framework/PesquisaGlobal2.h"
#include "host/HostSession.h"

#include <QFile>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

using namespace qalta;
using namespace qalta::purchasing;
using namespace qalta::purchasing::editor_fixture;

namespace {

std::string script() {
    return qEnvironmentVariable("QALTA_SOURCE_DIR").toStdString() + "/scripts/pgreplica";
}

void executa(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// A primary and its synchronous standby in a folder of their own, stopped and removed at the end.
class Par {
public:
    Par() {
        std::string modelo = "/tmp/qalta-replica.XXXXXX";
        pasta_ = ::mkdtemp(modelo.data());
        executa(script() + " pair " + qEnvironmentVariable("QALTA_BINARY_DIR").toStdString() + " " + pasta_);
    }
    ~Par() { (void)std::system((script() + " stop " + pasta_).c_str()); }
    Par(const Par&) = delete;
    Par& operator=(const Par&) = delete;

    std::string conninfo(const std::string& servidor) const {
        return "host=" + pasta_ + "/" + servidor + " port=5432 dbname=qalta";
    }
    // Either server, whichever takes writes.
    std::string conninfoDaEscrita() const {
        return "host=" + pasta_ + "/primary," + pasta_ + "/standby port=5432,5432 dbname=qalta " +
               "target_session_attrs=read-write";
    }
    void ctl(const std::string& servidor, const std::string& comando) const {
        executa(script() + " ctl " + pasta_ + " " + servidor + " " + comando);
    }
    // The primary dies at once; the standby becomes the primary.
    void failover() const {
        ctl("primary", "stop -m immediate -w");
        ctl("standby", "promote -w");
    }

    test::PGconnPtr conecta(const std::string& servidor) const {
        test::PGconnPtr conn(PQconnectdb(conninfo(servidor).c_str()));
        EXPECT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
        return conn;
    }
    std::string valor(const std::string& servidor, const std::string& sql) const {
        const test::PGconnPtr conn = conecta(servidor);
        PGresult* r = PQexec(conn.get(), sql.c_str());
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
        std::string v = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        PQclear(r);
        return v;
    }

    // The server's statement log from `desde` (a size it had) on.
    std::string log(const std::string& servidor, std::size_t desde = 0) const {
        std::ifstream in(pasta_ + "/" + servidor + "/server.log");
        std::stringstream texto;
        texto << in.rdbuf();
        return texto.str().substr(std::min(desde, texto.str().size()));
    }
    std::size_t tamanhoDoLog(const std::string& servidor) const { return log(servidor).size(); }

private:
    std::string pasta_;
};

QString comNumero(const char* texto, qint64 n) {
    return QString::fromUtf8(texto).arg(n).arg(QDate::currentDate().year());
}

// The material statement, the material lookup's and the line's insert, as each server logs them.
const std::string kConsultaMaterial = "QUANTIDADE_SOLICITACAO(M.CODIGO_MATERIAL";
const std::string kPesquisaMaterial = "U.SOLICITA_COMPRA = 1";
const std::string kInsercao = "insert into /*PRG# 1599*/";

class Replica : public Editor {
protected:
    void SetUp() override {
        par_ = std::make_unique<Par>();
        ASSERT_FALSE(HasFatalFailure());
        dataModule_ = std::make_unique<TDataModule_Library>();
        dataModule_->Database1().setParams({
            QStringLiteral("SERVER NAME=") + QString::fromStdString(par_->conninfoDaEscrita()),
            QStringLiteral("READ SERVER NAME=") + QString::fromStdString(par_->conninfo("standby")),
            QStringLiteral("DEFAULT COMPANY=1"),
        });
        dataModule_->applyReadServerParams();
        setDataModule_Library(dataModule_.get()); // as the module's load does
    }
    void TearDown() override {
        setDataModule_Library(nullptr);
        console_.reset();
        dataModule_.reset();
        par_.reset();
    }

    double pendente() {
        return qalta::test::child<qalta::purchasing::ConsultaMaterial>(console_, "Q_Material")
            .fieldByName(QStringLiteral("QUANTIDADE_SOLICITACAO"))
            .asFloat();
    }
    std::string linhasNoServidor(const std::string& servidor, qint64 n) {
        return par_->valor(servidor,
                           "select count(*) from qalta_mat.solicitacao_compra where numero_solicitacao = " +
                               std::to_string(n));
    }
    static void grava(TF_Detalhe_Solicitacao_Direta& editor) {
        preencheMinimo(editor);
        clica(PART(editor, b_grava));
        EXPECT_FALSE(editor.isVisible()) << "the line was not saved";
    }
    db::ReadServer& leitura() { return dataModule_->readServer(); }

    std::unique_ptr<Par> par_;
};

TEST_F(Replica, ReadOnlyWorkRunsOnTheStandbyAndSavesOnThePrimary) {
    const std::size_t primario = par_->tamanhoDoLog("primary");
    const std::size_t standby = par_->tamanhoDoLog("standby");
    // The lookup and the query come before the save: none of them waits for the standby's replay.
    abreConsole();
    console_->pesquisa = [](const QString& sql) {
        framework::TF_PesquisaGlobal2 pesquisa;
        QTimer::singleShot(0, &pesquisa, [&pesquisa] { pesquisa.reject(); });
        return pesquisa.Open(sql, 1, 2, 1, framework::pgStyle::pgWordSearch);
    };
    console_->b_materialClick();
    adiciona(kMaterialEstoque, grava);

    EXPECT_EQ(leitura().state(), db::ReadServer::State::InUse);
    const std::string noPrimario = par_->log("primary", primario);
    const std::string noStandby = par_->log("standby", standby);
    EXPECT_NE(noStandby.find(kConsultaMaterial), std::string::npos);
    EXPECT_NE(noStandby.find(kPesquisaMaterial), std::string::npos);
    EXPECT_EQ(noPrimario.find(kConsultaMaterial), std::string::npos);
    EXPECT_EQ(noPrimario.find(kPesquisaMaterial), std::string::npos);
    EXPECT_NE(noPrimario.find(kInsercao), std::string::npos);
    EXPECT_EQ(noStandby.find(kInsercao), std::string::npos);
    EXPECT_FALSE(
        PART(console_, Label_SituacaoPeriodo)->text().contains(QStringLiteral("Servidor de leitura")));
}

// The query run at once after a save shows the saved quantity pending: the read waited for the standby
// to replay the save, or (its replay paused) went to the primary after the wait.
TEST_F(Replica, AQueryRightAfterASaveShowsTheSavedQuantity) {
    for (const bool replayPausado : {false, true}) {
        SCOPED_TRACE(replayPausado ? "replay paused" : "replay running");
        double antes = 0;
        adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
            antes = pendente();
            if (replayPausado) {
                par_->valor("standby", "select pg_wal_replay_pause()::text");
            }
            grava(editor);
        });
        const std::size_t primario = par_->tamanhoDoLog("primary");
        console_->b_executaClick();
        EXPECT_EQ(pendente(), antes + 5);
        const bool noPrimario = par_->log("primary", primario).find(kConsultaMaterial) != std::string::npos;
        if (replayPausado) {
            EXPECT_TRUE(noPrimario) << "the standby had not replayed the save";
            par_->valor("standby", "select pg_wal_replay_resume()::text");
        }
    }
}

// The standby stopped, or its replay paused past the lag the session allows (1 ms here): the query runs
// on the primary, and the console's status line says why.
class StandbyAside : public Replica, public ::testing::WithParamInterface<bool> {};

TEST_P(StandbyAside, TheConsoleGoesOnOnThePrimaryAndSaysWhy) {
    const bool atrasado = GetParam();
    if (atrasado) {
        dataModule_->Database1().setParams(dataModule_->Database1().params()
                                           << QStringLiteral("READ SERVER MAX LAG=1"));
        dataModule_->applyReadServerParams();
    }
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        if (atrasado) {
            par_->valor("standby", "select pg_wal_replay_pause()::text");
        }
        grava(editor);
    });
    // (Stopped only now: a synchronous commit waits for its only standby.)
    if (!atrasado) {
        par_->ctl("standby", "stop -m fast -w");
    }
    const std::size_t primario = par_->tamanhoDoLog("primary");
    console_->b_executaClick();
    EXPECT_EQ(qalta::test::child<qalta::purchasing::ConsultaMaterial>(console_, "Q_Material").recordCount(),
              1);
    EXPECT_NE(par_->log("primary", primario).find(kConsultaMaterial), std::string::npos);
    EXPECT_EQ(leitura().state(),
              atrasado ? db::ReadServer::State::Lagging : db::ReadServer::State::Unavailable);
    EXPECT_FALSE(PART(console_, Label_SituacaoPeriodo)->isHidden());
    const QString texto =
        atrasado
            ? QStringLiteral(
                  "Servidor de leitura atrasado: as consultas estão sendo feitas no servidor principal.")
            : QStringLiteral(
                  "Servidor de leitura fora do ar: as consultas estão sendo feitas no servidor principal.");
    EXPECT_TRUE(PART(console_, Label_SituacaoPeriodo)->text().contains(texto))
        << PART(console_, Label_SituacaoPeriodo)->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(ParadoOuAtrasado, StandbyAside, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Lagging" : "Stopped"; });

// The storekeeper repeats an action that met the dead primary, as the error dialog asks: the repetition
// logs in again, on the new primary.
template <class Acao> void repeteSeAConexaoCaiu(Acao acao) {
    try {
        acao();
    } catch (const db::DatabaseError& erro) {
        ASSERT_TRUE(erro.isConnectionLoss()) << erro.what();
        acao();
    }
}

// The module works on a connection of its own, or inside the host's session as when the host loads it:
// either way the repeated action logs in again on the new primary (the host's connection in place).
class Failover : public Replica, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        Replica::SetUp();
        if (HasFatalFailure())
            return;
        HostSettings hospedeiro;
        hospedeiro.conninfo = QString::fromStdString(par_->conninfoDaEscrita());
        hospedeiro.readConninfo = QString::fromStdString(par_->conninfo("standby") + " password=s3cr3t");
        sessao_ = std::make_unique<HostSession>(hospedeiro);
        if (naSessaoDoHospedeiro())
            dataModule_->Database1().attach(sessao_->connection());
    }
    void TearDown() override {
        if (naSessaoDoHospedeiro())
            dataModule_->Database1().detach();
        Replica::TearDown();
        sessao_.reset();
    }
    bool naSessaoDoHospedeiro() const { return GetParam(); }
    std::string naSessao(const char* sql) const {
        PGresult* r = PQexec(sessao_->connection(), sql);
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
        std::string v = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        PQclear(r);
        return v;
    }

    std::unique_ptr<HostSession> sessao_;
};

TEST_P(Failover, BetweenActionsLosesNoSavedLineAndKeepsTheLinesOnScreen) {
    adiciona(kMaterialEstoque, grava);
    const qint64 primeira = numero();
    ASSERT_EQ(linhasNoServidor("standby", primeira), "1") << "synchronous replication";
    par_->failover();

    if (!naSessaoDoHospedeiro()) {
        // The host's own session logs in again on the new primary, and describes the read server without
        // its password.
        EXPECT_TRUE(sessao_->reconnectIfLost());
        sessao_->writeSessionParams();
        const std::string leitura = par_->valor(
            "standby", "select c_value from qalta.qalta_session where name = '*BDE*READ SERVER NAME'");
        EXPECT_NE(leitura.find("/standby'"), std::string::npos) << leitura;
        EXPECT_EQ(leitura.find("s3cr3t"), std::string::npos) << leitura;
    }

    console_->mostraDetalhe = [](TF_Detalhe_Solicitacao_Direta& editor) { mostra(editor, grava); };
    repeteSeAConexaoCaiu([&] { console_->b_adicionaClick(); });
    const qint64 segunda = numero();
    EXPECT_NE(segunda, primeira);
    EXPECT_EQ(linha().recordCount(), 2);
    EXPECT_EQ(linhasNoServidor("standby", primeira), "1");
    EXPECT_EQ(linhasNoServidor("standby", segunda), "1");
    EXPECT_TRUE(console_->solicitacaoGravada(campo("ANO_SOLICITACAO"), segunda));

    // The host's handle works, on the new primary, in the company it had.
    EXPECT_EQ(sessao_->reconnectIfLost(), false);
    EXPECT_NE(std::string(PQhost(sessao_->connection())).find("/standby"), std::string::npos);
    EXPECT_EQ(naSessao("select pkg_qalta.get_empresa()::text"), "1");
}

// The save waits at the server for a lock the test holds; meanwhile the primary dies and the standby is
// promoted. The storekeeper is told the line was not stored (or that it is not known yet), stays in the
// line, and the next "&Grava" stores it once on the new primary.
TEST_P(Failover, DuringASaveStoresTheLineExactlyOnceOrSaysItWasNot) {
    const test::PGconnPtr trava = par_->conecta("primary");
    PQclear(PQexec(trava.get(), "begin; lock table qalta_mat.solicitacao_compra in share mode"));
    std::thread queda([this] {
        const test::PGconnPtr observa = par_->conecta("primary");
        for (int i = 0; i < 500; ++i) {
            PGresult* r =
                PQexec(observa.get(), "select count(*) from pg_stat_activity where wait_event_type = 'Lock' "
                                      "and query ilike '%insert into /*PRG# 1599*/%'");
            const bool esperando = std::string(PQgetvalue(r, 0, 0)) != "0";
            PQclear(r);
            if (esperando) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        par_->failover();
    });
    adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
        preencheMinimo(editor);
        messages_.clear();
        clica(PART(editor, b_grava));
        queda.join();
        const qint64 n = numero();
        const QString naoGravada = comNumero("A solicitação %1/%2 não foi gravada", n);
        const QString incerta = comNumero("A conexão com o banco de dados caiu durante a gravação da "
                                          "solicitação %1/%2",
                                          n);
        ASSERT_FALSE(messages_.texts().isEmpty());
        const QString dita = messages_.texts().last();
        EXPECT_TRUE(dita.startsWith(naoGravada) || dita.startsWith(incerta)) << dita.toStdString();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(linhasNoServidor("standby", n), "0");

        messages_.clear();
        clica(PART(editor, b_grava));
        EXPECT_FALSE(editor.isVisible());
        for (const auto& mostrada : messages_.shown()) {
            EXPECT_NE(mostrada.kind, MessageKind::Error) << mostrada.text.toStdString();
        }
    });
    EXPECT_EQ(linhasNoServidor("standby", numero()), "1");
    EXPECT_TRUE(console_->solicitacaoGravada(campo("ANO_SOLICITACAO"), numero()));
}

INSTANTIATE_TEST_SUITE_P(ConexaoDoModulo, Failover, ::testing::Bool(), [](const auto& info) {
    return info.param ? "InsideTheHostsSession" : "OwnConnection";
});

} // namespace
