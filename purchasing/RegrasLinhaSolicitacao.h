#pragma once

// The rules of a purchase request line and its storage: the checks of its fields, the budget rules under
// either chart of accounts, what the save derives, and the save and removal of the line as a request of
// its own, including a save whose answer the connection lost. It shows nothing: a refusal is a
// LinhaRecusada with its reason, an outcome of the save a Desfecho, and the window that edits the line
// words them for the user.
//
// The charts of accounts: by default a line's budget is a commitment (QALTA_GER.EMPENHO) that the
// material's group may link to a cost object; under the unified chart (CONFIG_QALTA.plano_contas_unificado)
// it is an accounting account, which decides whether and which cost object the line names. A stock line
// takes its budget from its group and warehouse under both.

#include "core/Configuracao.h"
#include "db/Query.h"
#include "purchasing/LinhaSolicitacao.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

namespace qalta::purchasing {

// Why a line, or the value of one of its fields, is refused.
enum class Recusa {
    QuantidadeAusente,          // no quantity (or zero)
    QuantidadeExcessiva,        // more whole digits than the request stores
    AlmoxarifadoInvalido,       // a warehouse code that is no whole number
    AlmoxarifadoDeOutraEmpresa, // a warehouse that the line's company does not have
    MaterialNaoLiberado,        // the material's identification does not allow buying it
    EmpenhoInexistente,         // no such commitment
    ContaInexistente,           // no such account (unified chart)
    EmpenhoDesativado,          // the commitment or account is inactive
    ContaNaoExiste,             // unified chart: the account is no active financial leaf account
    ContaDeOutraEmpresa,        // unified chart: the account is not the company's
    ContaForaDoGrupo,           // unified chart: the material's group allows other accounts only
    ContaInvalida,              // unified chart, on saving: the account is not valid for the company
    ObjetoInativo,              // the cost object is inactive or does not exist
    ObjetoNaoPermitido,         // unified chart, on saving: the account does not allow the cost object
};

class LinhaRecusada : public std::runtime_error {
public:
    explicit LinhaRecusada(Recusa motivo);
    Recusa motivo() const { return motivo_; }

private:
    Recusa motivo_;
};

// What CONFIG_QALTA says about request lines.
struct ConfiguracaoLinha {
    bool baixaPorAlmoxarifado = false; // lines name the warehouse they are for
    bool leadTime = false;             // the delivery forecast is the material's lead time after the date
    bool planoUnificado = false;       // budgets are accounting accounts (the unified chart)
    bool replicacao = false;           // companies are replicated: an altered line keeps its company
};

// The family and group of a line's material, and whether it is a direct-application material.
struct MaterialDaLinha {
    double codigoFamilia = 0;
    double codigoGrupo = 0;
    double aplicacaoDireta = 0;
    QString familia;
    QString grupo;
};

// A warehouse typed for a line: none (an empty field, or 0 as a console without a warehouse filter gives),
// or one of the company's, with its name.
struct AlmoxarifadoDaLinha {
    std::optional<double> codigo; // nullopt: the field is empty
    QString nome;
    bool nenhum() const { return !codigo || *codigo == 0; }
};

// What an accounting account asks of a line's cost object (unified chart).
struct ObjetoDaConta {
    enum class Regra {
        Unico,  // the account is kept by cost object and allows just one: the line takes it
        Livre,  // the line names one of those the account allows
        Nenhum, // the account is not kept by cost object: the line names none
    };
    qint64 centroCusto = 0;   // possui_centro_custo
    qint64 objetos = 0;       // how many cost objects the account allows (0: any)
    QVariant objetoUnico;     // the one it allows, when just one
    QString descricaoObjeto;  // that one's description
    double contaContabil = 0; // the account's key (not its code)

    Regra regra() const;
};

// A stock line's budget: the stock account of its material's group, and its warehouse's cost object.
struct VerbaDeEstoque {
    std::optional<double> conta;
    std::optional<double> objeto;
};

// The material's figures beside the line: stock, consumption, what is pending and the last price.
struct IndicadoresMaterial {
    double estoqueAtual = 0;
    double estoqueMinimo = 0;
    double estoqueMaximo = 0;
    double consumoMesAtual = 0;
    double consumoMesAnterior = 0;
    double consumoMedioTrimestral = 0;
    double solicitacoesPendentes = 0;
    double ordensPendentes = 0;
    double precoUltimaCompra = 0;
};

class RegrasLinhaSolicitacao {
public:
    // The settings are the session's, kept by whoever owns these rules (the console).
    explicit RegrasLinhaSolicitacao(const Configuracao& configuracao);
    ~RegrasLinhaSolicitacao();
    RegrasLinhaSolicitacao(const RegrasLinhaSolicitacao&) = delete;
    RegrasLinhaSolicitacao& operator=(const RegrasLinhaSolicitacao&) = delete;

    // --- what a line starts from
    ConfiguracaoLinha configuracao() const;
    MaterialDaLinha materialDaLinha(double material);
    // The family and group of a typed material code (null: none).
    std::pair<double, double> familiaGrupo(const QVariant& material);
    IndicadoresMaterial indicadores(const LinhaSolicitacao& linha);
    // The delivery forecast by the material's lead time; nullopt for a line without a date.
    std::optional<QDateTime> previsaoPeloLeadTime(const LinhaSolicitacao& linha);
    // Whether the session's user may choose a line's commitment.
    bool podeAlterarEmpenho();

    // --- the checks of the fields
    static void verificaQuantidade(double quantidade);
    // The warehouse that `texto` names for the company; refuses a code that is no number or not the
    // company's.
    AlmoxarifadoDaLinha almoxarifado(double empresa, const QString& texto);
    // A stock line asks for a stock material, a direct-application line for a direct-application one.
    static bool materialCompativel(int tipo, double aplicacaoDireta);
    void verificaLiberacaoDeCompra(const QVariant& material);
    // The description of an open service order; nullopt when there is none open under that sequence.
    std::optional<QString> ordemServicoAberta(qint64 sequencial);
    bool empenhoExiste(qint64 empenho);
    void verificaEmpenhoAtivo(qint64 empenho);
    bool objetoExiste(qint64 objeto);
    void verificaObjetoAtivo(qint64 objeto);

    // --- the budget
    // The commitment a line's group leads to when the editor opens: the only candidate (for a stock line
    // the first, or 0 for none); nullopt when the user chooses.
    std::optional<double> empenhoAutomatico(double familia, double grupo, int tipo, double empresa);
    // Separate chart: the cost object that the material's group links to the commitment, if any.
    std::optional<double> objetoDoGrupo(double familia, double grupo, qint64 empenho);
    // Unified chart: a direct-application line takes one of the accounts its group allows, or without
    // any such link one of the company's.
    void verificaContaDoMaterial(double empresa, double familia, double grupo, qint64 conta);
    ObjetoDaConta objetoDaConta(double conta, double empresa);
    // Unified chart, on saving: the cost object is one the account allows (and none where it keeps no
    // cost objects, which the line then loses), and the account is valid for the company.
    void verificaOrcamento(LinhaSolicitacao& linha, const ObjetoDaConta& conta);
    // Derived for a stock line (nothing for another type): its group's stock account and its warehouse's
    // cost object.
    VerbaDeEstoque verbaDeEstoque(const LinhaSolicitacao& linha);

    // --- the store
    // How a save, or the settling of a save whose answer was lost, ended.
    enum class Desfecho {
        Gravada,          // written
        JaGravada,        // stored as it stands by a save whose answer was lost: nothing more written
        GravadaAposQueda, // the server stored it; the connection fell with the answer
        NaoGravada,       // the connection fell before the save ended: nothing of it is stored
        Ausente,          // (settling) nothing of the lost save is stored
        NumeroEmUso,      // another request holds the number: nothing written
        Desconhecido,     // the connection fell and none answers yet: settled before the next save
    };
    // Whether the line is stored as it stands after that outcome.
    static bool estaGravada(Desfecho desfecho) {
        return desfecho == Desfecho::Gravada || desfecho == Desfecho::JaGravada ||
               desfecho == Desfecho::GravadaAposQueda;
    }
    // A save whose answer the connection lost, until the server has said how it ended.
    struct GravacaoIncerta {
        LinhaSolicitacao linha;
        bool regrava = false; // it was replacing a row this store had written
    };

    // Whether this store has written the request (year, number): only such a request is replaced or
    // removed, so that a number another request holds is never overwritten.
    bool gravada(double ano, double numero) const;
    void marcaGravada(double ano, double numero);
    // Writes the line, replacing its earlier row in the same transaction. `jaGravada`: the line that a
    // lost save was found to have stored, written again only when this one differs.
    Desfecho grava(const LinhaSolicitacao& linha, const std::optional<LinhaSolicitacao>& jaGravada = {});
    // Removes the stored request of a line this store wrote; another's stays.
    void remove(double ano, double numero);

    const std::optional<GravacaoIncerta>& gravacaoIncerta() const { return gravacaoIncerta_; }
    // A lost save belongs to its own line: showing another forgets it.
    void esqueceGravacaoIncertaDeOutra(double ano, double numero);
    // Asks the server how the lost save ended: GravadaAposQueda, Ausente, NumeroEmUso or Desconhecido.
    Desfecho verificaGravacaoIncerta();

private:
    const Configuracao& configuracao_;
    void preparaGravacao();
    void abreCandidatos(bool comFiltro, double empresa, double familia, double grupo, double empenho);

    db::Query Q_Pesquisa_Material;
    db::Query Q_Lead_Time;
    db::Query Q_Checagem;
    db::Query Q_Checagem3;
    db::Query Q_ContaContabil;           // the account behind a commitment
    db::Query Q_Verifica_conta_contabil; // candidate commitments of a material and a company
    db::Query Q_Verifica_Solicitacao;    // deletes the row a save replaces

    std::set<std::pair<double, double>> gravadas_;
    std::optional<GravacaoIncerta> gravacaoIncerta_;
};

} // namespace qalta::purchasing
