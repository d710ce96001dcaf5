/*
 * Checks purchasing rules on values written in the tests themselves, with no database and no
 * console form open. Tables of cases feed the date window, the button states and the test for a
 * shown suggestion, and a failing case prints its input or label. The hover texts are compared as
 * whole strings, so wording, rounding and number format are fixed together. The account of a pass
 * over marked materials depends on call order: an outcome closes the current material's turn and
 * moves on to the next.
 */
#include "purchasing/BotoesSolicitacao.h"
#include "purchasing/DateEdit.h"
#include "purchasing/InclusaoDeMarcados.h"
#include "purchasing/Solicitacao_Compra_Direta.h"
#include "purchasing/SugestaoExplicada.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace qalta::purchasing;

// The quarterly window follows today's month and crosses the year backwards.
TEST(JanelaTrimestre, GoesBackTwoMonthsFromTodaysMonth) {
    struct Case {
        QDate today;
        QDate primeira;
        QDate terceira;
    };
    const Case cases[] = {
        {QDate(2026, 1, 15), QDate(2025, 11, 1), QDate(2026, 1, 1)},
        {QDate(2026, 2, 28), QDate(2025, 12, 1), QDate(2026, 2, 1)},
        {QDate(2026, 3, 31), QDate(2026, 1, 1), QDate(2026, 3, 1)},
        {QDate(2024, 12, 1), QDate(2024, 10, 1), QDate(2024, 12, 1)},
    };
    for (const Case& c : cases) {
        // Both ends are first days of a month whatever day today is: 31 March 2026 gives 1 January
        // and 1 March, with nothing lost to the shorter February between them.
        const JanelaTrimestre janela = janelaTrimestre(c.today);
        EXPECT_EQ(janela.primeiraData, c.primeira) << c.today.toString().toStdString();
        EXPECT_EQ(janela.terceiraData, c.terceira) << c.today.toString().toStdString();
    }
}

// A zero divisor gives the fixed "0 Semanas", with a space, even for a negative first number; 0
// over 3 is an ordinary quotient, so its word follows without one.
TEST(Cobertura, QuotientFollowedByTheWordAndCutToTen) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_EQ(cobertura(0, 3, br), "0Semanas");
    EXPECT_EQ(cobertura(10, 0, br), "0 Semanas");
    EXPECT_EQ(cobertura(-4, 0, br), "0 Semanas");
    EXPECT_EQ(cobertura(12, 4, br), "3Semanas");
    EXPECT_EQ(cobertura(5, 2, br), "2,5Semanas");
    // The decimal separator comes from the locale passed in, not from the system's.
    EXPECT_EQ(cobertura(5, 2, QLocale::c()), "2.5Semanas");
    // Many decimals: the first ten characters, the word is lost.
    EXPECT_EQ(cobertura(10, 3, br), "3,33333333");
    // Six digits leave room for four letters of the word. The number has no thousands separator,
    // which would have used up one more place.
    EXPECT_EQ(cobertura(123456, 1, br), "123456Sema");
}

TEST(CamposLinhaSolicitacao, ThirtyOneFieldsWithTheirWidths) {
    const auto campos = camposLinhaSolicitacao();
    // Stops the test here on a wrong count, because front() and back() below need a list that is
    // not empty.
    ASSERT_EQ(campos.size(), 31);
    EXPECT_EQ(campos.front().name, "ANO_SOLICITACAO");
    EXPECT_EQ(campos.back().name, "DESCRICAO_ORDEM_SERVICO");
    QMap<QString, int> larguras;
    for (const auto& campo : campos) {
        if (campo.type == qalta::db::FieldType::String) {
            larguras[campo.name] = campo.size;
        }
    }
    // The whole maps are compared, so a text field that is added, dropped or renamed fails as
    // surely as a changed width. Fields of other types never enter the map.
    const QMap<QString, int> esperadas = {{"OBSERVACAO", 237},  {"CODIGO_UNIDADE_MEDIDA", 3},
                                          {"NOME", 44},         {"APROVADO", 1},
                                          {"AUTORIZANTE", 18},  {"MARCA", 18},
                                          {"USO_INTERNO", 393}, {"DESCRICAO_ORDEM_SERVICO", 45}};
    EXPECT_EQ(larguras, esperadas);
}

TEST(DateEdit, EmptyTypedAndInvalid) {
    DateEdit edit;
    EXPECT_TRUE(edit.isEmpty());
    // An empty edit is a valid state meaning no date: date() returns an invalid QDate and does not
    // throw. The exception is kept for text that is present but is no date.
    EXPECT_FALSE(edit.date().isValid());
    edit.setDate(QDate(2026, 2, 3));
    EXPECT_EQ(edit.text(), "03/02/2026");
    EXPECT_EQ(edit.date(), QDate(2026, 2, 3));
    // Well formed, but February has no day 31. The text stays in the edit, so isEmpty() is false
    // while date() throws.
    edit.setText("31/02/2026");
    EXPECT_FALSE(edit.isEmpty());
    EXPECT_THROW(edit.date(), std::invalid_argument);
    edit.setText("12/0");
    EXPECT_THROW(edit.date(), std::invalid_argument);
    // Setting an invalid date is the way to clear the edit.
    edit.setDate(QDate());
    EXPECT_TRUE(edit.isEmpty());
}

// The hover texts of the suggestion's cells, from the row's own figures.
TEST(SugestaoExplicada, SaysHowEachFigureIsMade) {
    // The figures agree with one another: 50 + 0 − 63.333 × 30 / 30 = −13.333, and 80 − (−13.333)
    // = 93.333. ocPendente is not set and must print as 0,00.
    FigurasSugestao abaixo;
    abaixo.saldo = 50;
    abaixo.media = 63.333;
    abaixo.leadTime = 30;
    abaixo.consumoRessuprimentos = 63.333;
    abaixo.disponivel = -13.333;
    abaixo.minimo = 20;
    abaixo.maximo = 80;
    abaixo.sugestao = 93.333;
    // Negative numbers and the subtraction both use the typographic minus, not the ASCII hyphen,
    // so an edited text must keep that character.
    EXPECT_EQ(explicaDisponivel(abaixo),
              "Disponível −13,33 = Saldo 50,00 + OC pendente 0,00 − Média 63,33 × Lead Time 30 / 30");
    EXPECT_EQ(explicaSugestao(abaixo),
              "Sugestão 93,33 = Máximo 80,00 − Disponível −13,33 (Disponível abaixo do Mínimo 20,00)");
    EXPECT_EQ(explicaConsumoRessuprimentos(abaixo),
              "Consumo Ressuprimentos 63,33 = Média 63,33 × Lead Time 30 / 30");

    FigurasSugestao acima = abaixo;
    acima.leadTime = 0; // no lead time: nothing is consumed while waiting
    acima.consumoRessuprimentos = 0;
    acima.disponivel = 50;
    acima.sugestao = 0;
    // With this value the sum would be 1.284,50, yet the expected text still says Disponível
    // 50,00: the explanation prints the stored figure and does not recompute it. The value also
    // shows the thousands separator.
    acima.ocPendente = 1234.5;
    EXPECT_EQ(explicaSugestao(acima), "Sugestão 0,00: Disponível 50,00 não está abaixo do Mínimo 20,00");
    EXPECT_EQ(explicaConsumoRessuprimentos(acima),
              "Consumo Ressuprimentos 0,00 = Média 63,33 × Lead Time 0 / 30");
    EXPECT_EQ(explicaDisponivel(acima),
              "Disponível 50,00 = Saldo 50,00 + OC pendente 1.234,50 − Média 63,33 × Lead Time 0 / 30");

    FigurasSugestao pendente = abaixo;
    // A pending request adds a second line to the text and leaves the suggested quantity as it
    // was.
    pendente.solicitado = 20;
    EXPECT_EQ(explicaSugestao(pendente),
              "Sugestão 93,33 = Máximo 80,00 − Disponível −13,33 (Disponível abaixo do Mínimo 20,00)\n"
              "Já solicitado e pendente: 20,00 — não descontado da sugestão");

    FigurasSugestao semMinimo = abaixo;
    // Disponível is still −13,33, below the minimum of 20, so this shows that the flag is looked
    // at before that comparison.
    semMinimo.semMinimo = true;
    semMinimo.sugestao = 0;
    EXPECT_EQ(explicaSugestao(semMinimo), "Sugestão 0,00: material sem Estoque Mínimo");
}

// Each line button of the console is enabled exactly when its action has something to act on.
TEST(BotoesSolicitacao, FollowTheMaterialListAndTheWorkingSet) {
    struct Case {
        const char* what;
        SituacaoConsole situacao;
        BotoesSolicitacao botoes;
    };
    // The braces are positional: material list, number of lines, current line; then the five
    // buttons. The first button follows the list, the second and third need lines and a current
    // one, and the last two need just lines. So {true, 2, false} turns off the second and third
    // alone.
    const Case cases[] = {
        {"no list", {false, 0, false}, {false, false, false, false, false}},
        {"a list without lines", {true, 0, false}, {true, false, false, false, false}},
        {"lines, no material list", {false, 2, true}, {false, true, true, true, true}},
        {"lines without a current one", {true, 2, false}, {true, false, false, true, true}},
        {"lines and a material", {true, 1, true}, {true, true, true, true, true}},
        {"a current row in an empty set", {true, 0, true}, {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(botoesSolicitacao(c.situacao) == c.botoes) << c.what;
    }
}

// "Marcar com sugestão" goes by the suggestion as the grid shows it: 0,00 is none.
TEST(InclusaoDeMarcados, ASuggestionCountsWhenItShowsAboveZero) {
    // The limit lies in the rounding to two decimals: 0.004 shows as 0,00 and does not count,
    // 0.006 shows as 0,01 and does. A null value and a negative one count as no suggestion.
    const std::pair<QVariant, bool> cases[] = {
        {QVariant(), false}, {0.0, false}, {0.004, false}, {-3.0, false}, {0.006, true}, {12.5, true},
    };
    for (const auto& [sugestao, marca] : cases) {
        EXPECT_EQ(temSugestao(sugestao), marca) << sugestao.toString().toStdString();
    }
}

// Each material's turn ends with its line or a reason; stopping gives the reason to the material whose
// turn it is and to every one after it, and the closing message names them in the pass's order.
TEST(InclusaoDeMarcados, KeepsTheAccountOfThePassAndWordsItsEnd) {
    // The entries hold grid row, material code and name. Neither rows nor codes are in ascending
    // order, so the pass is seen to follow the list as given.
    InclusaoDeMarcados inclusao({{4, 9001, "Parafuso"},
                                 {0, 9005, "Sem Visto"},
                                 {7, 9003, "Arruela"},
                                 {2, 9002, "Porca"},
                                 {9, 9007, "Comprido"}});
    ASSERT_NE(inclusao.atual(), nullptr);
    EXPECT_EQ(inclusao.atual()->linha, 4);
    inclusao.adicionada();
    // With a reason, semLinha closes the current turn without a line; without arguments, as used
    // further down, it returns the materials that got none.
    inclusao.semLinha(MotivoSemLinha::NaoLiberado);
    EXPECT_EQ(inclusao.atual()->codigo, 9003);
    inclusao.adicionada();
    inclusao.semLinha(MotivoSemLinha::PuladoPeloUsuario);
    // One call ends the pass: 9007, the material still waiting, takes this reason, and atual()
    // becomes null.
    inclusao.para(MotivoSemLinha::Parado);
    EXPECT_EQ(inclusao.atual(), nullptr);
    // The call must not change the count, which stays at the two lines of 9001 and 9003.
    inclusao.adicionada(); // nothing is left to add
    EXPECT_EQ(inclusao.linhasAdicionadas(), 2);
    EXPECT_EQ(inclusao.resumo(), "Linhas adicionadas: 2.\n\nMateriais sem linha:\n"
                                 "9005 - Sem Visto: não liberado para compra\n"
                                 "9002 - Porca: pulado pelo usuário\n"
                                 "9007 - Comprido: inclusão parada pelo usuário");

    // When no material is left out, the message ends after the count, with no heading for an empty
    // list.
    InclusaoDeMarcados tudo({{0, 1, "A"}, {1, 2, "B"}});
    tudo.adicionada();
    tudo.adicionada();
    EXPECT_EQ(tudo.resumo(), "Linhas adicionadas: 2.");
    InclusaoDeMarcados erro({{0, 1, "A"}, {1, 2, "B"}});
    // Stopping on the first turn gives both materials the reason, and the message still opens with
    // a count of 0.
    erro.para(MotivoSemLinha::Erro);
    EXPECT_EQ(erro.semLinha().size(), 2);
    EXPECT_EQ(erro.resumo(),
              "Linhas adicionadas: 0.\n\nMateriais sem linha:\n"
              "1 - A: inclusão interrompida por um erro\n2 - B: inclusão interrompida por um erro");
}
