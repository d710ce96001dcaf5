// The save of a request line when the module's session dies at a given moment of it. The row stored is
// the one from before or the new one, never none where there was one and never two; the failure is never
// taken for a save; and once the host gives the module a session again, the same save goes through.
#include "EditorFixture.h"

#include <QDate>
#include <libpq-fe.h>
#include <string>
#include <tuple>

using namespace qalta;
using namespace qalta::purchasing;
using namespace qalta::purchasing::editor_fixture;

namespace {

// Where the session is terminated: before the delete of the stored row, between delete and insert (before
// the insert when nothing is deleted), after the insert, and in the commit.
enum class Ponto { AntesDaExclusao, Entre, AposInclusao, NaConfirmacao };

const char* nome(Ponto ponto) {
    switch (ponto) {
    case Ponto::AntesDaExclusao:
        return "AntesDaExclusao";
    case Ponto::Entre:
        return "Entre";
    case Ponto::AposInclusao:
        return "AposInclusao";
    case Ponto::NaConfirmacao:
        return "NaConfirmacao";
    }
    return "";
}

// Statement triggers hit the moments between the save's statements; a deferred constraint trigger runs
// inside COMMIT. The function belongs to the superuser, so it may end the module's session whatever role
// that has, and it acts only while the control row names its point, so the test's own statements pass.
// The wait after the termination makes the session die right there, not at some later check.
const std::string kGatilhos = R"sql(
create table public.falha_programada (ponto text);
insert into public.falha_programada values (null);
create function public.encerra_sessao() returns trigger language plpgsql security definer
    set search_path = pg_catalog, public as $$
begin
    if exists (select from public.falha_programada where ponto = tg_argv[0]) then
        perform pg_terminate_backend(pg_backend_pid());
        perform pg_sleep(10);
    end if;
    return null;
end $$;
create trigger falha_antes_da_exclusao before delete on qalta_mat.solicitacao_compra
    for each statement execute function public.encerra_sessao('AntesDaExclusao');
create trigger falha_apos_exclusao after delete on qalta_mat.solicitacao_compra
    for each statement execute function public.encerra_sessao('Entre');
create trigger falha_antes_da_inclusao before insert on qalta_mat.solicitacao_compra
    for each statement execute function public.encerra_sessao('Entre');
create trigger falha_apos_inclusao after insert on qalta_mat.solicitacao_compra
    for each statement execute function public.encerra_sessao('AposInclusao');
create constraint trigger falha_na_confirmacao after insert or delete on qalta_mat.solicitacao_compra
    deferrable initially deferred for each row execute function public.encerra_sessao('NaConfirmacao');
)sql";

// The point, and whether the line was saved once before (the save then replaces its row).
using Caso = std::tuple<Ponto, bool>;

class SessionLostDuringSave : public Editor, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override {
        Editor::SetUp();
        database_->exec(kGatilhos);
    }

    void arma(Ponto ponto) {
        database_->exec(std::string("update public.falha_programada set ponto = '") + nome(ponto) + "'");
    }
    void desarma() { database_->exec("update public.falha_programada set ponto = null"); }
    // A terminated session stays dead: the host hands the module a new one, set up as the first was.
    void religa() {
        test::PGconnPtr nova = database_->connect();
        dataModule_->Database1().attach(nova.get());
        connection_ = std::move(nova);
        dataModule_->SetEmpresa(1);
    }
    // Every stored row of the request, whole.
    std::string linhas(qint64 n) {
        return database_->scalar("select string_agg(s::text, ' | ') from qalta_mat.solicitacao_compra s "
                                 "where numero_solicitacao = " +
                                 std::to_string(n));
    }
    bool gravadaNoConsole() {
        return console_->solicitacaoGravada(campo("ANO_SOLICITACAO"), campo("NUMERO_SOLICITACAO"));
    }
};

TEST_P(SessionLostDuringSave, StoredRowIsTheOldOrTheNewAndTheSameSaveGoesThroughAfterwards) {
    const auto [ponto, regrava] = GetParam();
    std::string antes; // the row stored before this save; "" for none
    if (regrava) {
        adiciona(kMaterialEstoque, [&](TF_Detalhe_Solicitacao_Direta& editor) {
            preencheMinimo(editor);
            editor.b_gravaClick();
        });
        antes = linhas(numero());
        ASSERT_NE(antes, "");
    }
    // A first save deletes nothing, so a session that dies only before a delete lives through it.
    const bool interrompida = regrava || ponto != Ponto::AntesDaExclusao;
    arma(ponto);
    const Passo grava = [&](TF_Detalhe_Solicitacao_Direta& editor) {
        if (!regrava) {
            preencheMinimo(editor);
        }
        digita(editor.ui.DBEdit3, QStringLiteral("7"), editor, &TF_Detalhe_Solicitacao_Direta::DBEdit3Exit);
        const qint64 n = numero();
        messages_.clear();
        clica(editor.ui.b_grava);
        if (interrompida) {
            ASSERT_EQ(PQstatus(connection_.get()), CONNECTION_BAD) << "the session was not terminated";
            // The user is told and stays in the line.
            bool erro = false;
            for (const auto& shown : messages_.shown()) {
                erro = erro || shown.kind == MessageKind::Error;
            }
            EXPECT_TRUE(erro) << messages_.texts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(linha().state(), db::DataSet::State::Edit);
            EXPECT_EQ(gravadaNoConsole(), regrava);

            const std::string depois = linhas(n);
            if (ponto == Ponto::NaConfirmacao) {
                // Whether a commit went through cannot be known from a lost answer: the row is either.
                EXPECT_TRUE(depois == antes ||
                            (linhasGravadas(n) == "1" && armazenado("quantidade", n) == "7.0000"))
                    << depois;
            } else {
                EXPECT_EQ(depois, antes);
            }

            desarma();
            religa();
            messages_.clear();
            clica(editor.ui.b_grava);
        }
        for (const auto& shown : messages_.shown()) {
            EXPECT_NE(shown.kind, MessageKind::Error) << shown.text.toStdString();
        }
        EXPECT_FALSE(editor.isVisible());
    };
    if (regrava) {
        altera(grava);
    } else {
        adiciona(kMaterialEstoque, grava);
    }
    EXPECT_EQ(linha().state(), db::DataSet::State::Browse);
    EXPECT_TRUE(gravadaNoConsole());
    EXPECT_EQ(linhasGravadas(numero()), "1");
    EXPECT_EQ(armazenado("quantidade"), "7.0000");
}

INSTANTIATE_TEST_SUITE_P(EachPoint, SessionLostDuringSave,
                         ::testing::Combine(::testing::Values(Ponto::AntesDaExclusao, Ponto::Entre,
                                                              Ponto::AposInclusao, Ponto::NaConfirmacao),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             return std::string(nome(std::get<0>(info.param))) +
                                    (std::get<1>(info.param) ? "_Regrava" : "_PrimeiraGravacao");
                         });

} // namespace
