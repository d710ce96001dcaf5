#pragma once

// The request console: the module's main window. Its upper half narrows the materials by company,
// codes, movement period, minimum stock and XYZ class and lists them with the stock position,
// consumption and purchase suggestion that the database computes (Q_Material); its lower half is the
// working set of request lines (Q_Solicitacao_Compra), kept only in memory, that the line editor
// completes and saves one by one.
//
// The line editor sees the console through ConsoleDaLinha: before the editor is shown the line to edit
// is the working set's current line (DS_Solicitacao_Compra), and `situacao` tells a new line ("N") from
// an altered one ("A"). The console fills a new line from Q_Material's current row (DS_Material). The
// rules and store of the lines (regras()) know which requests this console has stored.

#include "core/Configuracao.h"
#include "core/VersaoBanco.h"
#include "db/DataSet.h"
#include "db/DisplayFormat.h"
#include "db/Query.h"
#include "db/RecordSetModel.h"
#include "framework/SaidasDeCampo.h"
#include "framework/Single_Form.h"
#include "printing/Report.h"
#include "purchasing/InclusaoDeMarcados.h"
#include "purchasing/LinhaSolicitacao.h"
#include "purchasing/RegrasLinhaSolicitacao.h"
#include "purchasing/SugestaoExplicada.h"
#include "ui_Solicitacao_Compra_Direta.h"

#include <QDate>
#include <QMap>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAction;

namespace qalta::framework {
class CurrentRowDisplay;
}

namespace qalta::purchasing {

class ConsoleDaLinha;
class ConsoleParaDetalhe;
class TF_Detalhe_Solicitacao_Direta;
class TF_Solicitacao_Compra_Direta_Observacao;
class RelatorioObservacaoMaterial;
class TF_Relatorio_Solicitacao_Compra;
class TF_Historico_Consumo;

// The three calendar months of the quarterly consumption average: from the first day of the month two
// months before today's to the end of today's month. They follow today, never the base date.
struct JanelaTrimestre {
    QDate primeiraData;
    QDate terceiraData;
};
JanelaTrimestre janelaTrimestre(const QDate& today);

// How many weeks the stock lasts, as the detail panel shows it: the quotient in the general number
// format immediately followed by "Semanas", cut to 10 characters; "0 Semanas" without an average.
QString cobertura(double estoqueAtual, double consumoMedio,
                  const QLocale& locale = db::DisplayFormat::locale());

// A query whose rows can be taken over from another run of the same kind. The console runs each
// material query on a scratch object first, so that a run the user cancels leaves the list shown
// before it untouched.
class ConsultaMaterial : public db::Query {
    Q_OBJECT
public:
    using db::Query::Query;
    // Takes the statement text, parameter values, fields and rows of `run`, and signals an open.
    void adoptResult(ConsultaMaterial& run);
};

class TF_Solicitacao_Compra_Direta : public framework::TF_Single_Form {
    Q_OBJECT
public:
    // Follows the session's settings, which outlive the console.
    explicit TF_Solicitacao_Compra_Direta(const Configuracao& configuracao, QWidget* parent = nullptr);
    ~TF_Solicitacao_Compra_Direta() override;

    // Whether this console has written the request (year, number) to the database: only such a request
    // may be replaced or removed there, so a number that another request holds is never overwritten.
    bool solicitacaoGravada(double ano, double numero) const { return regras_.gravada(ano, numero); }
    void marcaGravada(double ano, double numero) { regras_.marcaGravada(ano, numero); }
    // The rules and store of this console's lines.
    RegrasLinhaSolicitacao& regras() { return regras_; }
    // "N" while the editor holds a new line, "A" while it holds an altered one.
    const QString& situacao() const { return situacao_; }

    const Configuracao& configuracao() const { return configuracao_; }
    // The line editor, created with the console and reused for every line.
    TF_Detalhe_Solicitacao_Direta& detalhe() const { return *detalhe_; }
    // The company chosen in the company list (its key; 0 stands for every company).
    double empresaSelecionada() const;

    // --- handlers
    void FormActivate() override;
    void Edit1Exit();
    void Edit5Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    void b_materialClick();
    void b_identificacaoClick();
    void b_familiaClick();
    void b_grupoClick();
    void b_almoxarifadoClick();
    void CheckBox2Click();
    void b_executaClick();
    void Q_MaterialAfterOpen();
    void Q_MaterialCalcFields(db::RecordSet& row);
    void Q_MaterialAfterScroll();

    void Limpa_Dados();
    void b_adicionaClick();
    void B_AlteraClick();
    void b_removeClick();
    void b_selecionaClick();
    void b_cancelaClick();
    void Q_Solicitacao_CompraAfterOpen();
    void Q_Solicitacao_CompraAfterInsert();

    void SpeedButton1Click();

    // --- the marked materials (Solicitacao_Compra_Direta_Marcados.cpp)
    // "Marcar com sugestão": the listed materials whose suggestion is above 0 become the marked ones.
    void marcaComSugestao();
    // "Adicionar marcados": each marked material, in the grid's order, as "&Adiciona" adds one.
    void adicionaMarcados();

    // --- printouts
    void b_imprimeClick();
    void b_imprime_solicitacaoClick();
    // The material observations printout, kept for the console's life (its logo is read once).
    RelatorioObservacaoMaterial& ppReport1() const { return *ppReport1_; }
    // The request summary's statement as it was before the first printout added its filter line.
    const QStringList& textoBaseResumo() const { return textoBaseResumo_; }

    // --- consumption history (Solicitacao_Compra_Direta_Historico.cpp)
    // "Histórico de consumo" of a material over `sobre` (this console or the line editor): its figures for
    // the company and warehouse the material list was made for, and its suggestion as the list has it.
    void mostraHistoricoConsumo(double codigoMaterial, QWidget* sobre);
    // The material grid's item (F4): the current material's history.
    void HistoricoConsumo1Click();

    // Seams for what lies outside this window. `pesquisa` opens the shared lookup dialog with a
    // statement and returns the chosen code or a null QVariant; `mostraDetalhe` shows the line editor
    // modally. Tests replace them to play the user's part.
    std::function<QVariant(const QString& sql)> pesquisa;
    std::function<void(TF_Detalhe_Solicitacao_Direta&)> mostraDetalhe;
    // Shows the produced request summary: the report engine's preview unless replaced.
    std::function<void(TF_Relatorio_Solicitacao_Compra&)> mostraRelatorio;
    // Shows the consumption history window modally unless replaced.
    std::function<void(TF_Historico_Consumo&)> mostraHistorico;

protected:
    void changeEvent(QEvent* event) override;
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

private:
    friend class ConsoleParaDetalhe;

    const Configuracao& configuracao_;

    Ui::TF_Solicitacao_Compra_Direta ui;

    // --- material query (upper half)
    ConsultaMaterial Q_Material;
    db::Query Q_BacMateriais; // never opened: the pristine text every run starts from
    db::Query Q_Empresa;
    db::Query q_validacao;
    db::Query Q_Observacao_Material;
    MaterialGridModel* DS_Material = nullptr;
    db::QueryModel* DS_Empresa = nullptr;
    db::QueryModel* DS_Observacao_Material = nullptr;

    // --- working set (lower half)
    db::DataSet Q_Solicitacao_Compra;
    db::Query Q_Numero_Solicitacao;
    db::DataSetModel* DS_Solicitacao_Compra = nullptr;
    QString situacao_; // "N" while a new line is edited, "A" while an altered one is

    void montaComponentes();
    void montaGradeMateriais();
    void montaGradeSolicitacao();
    void ligaEventos();
    void retraduz();
    void mostraFaixas();
    void mostraSituacaoPeriodo();
    void ligaCampoCodigo(QLineEdit* field, void (TF_Solicitacao_Compra_Direta::*exitHandler)(),
                         QToolButton* lookupButton, QLabel* nameLabel);
    void saiDoCampoCodigo(QLineEdit* field);
    void executaPesquisa(QLineEdit* field, const QString& sql);
    void mostraDetalhes();
    void montaHistoricoConsumo();
    void traduzHistoricoConsumo();
    void validaPeriodo();
    void montaConsulta(ConsultaMaterial& run);
    void abreConsulta(ConsultaMaterial& run);
    bool materialBloqueado(double codigoMaterial);
    struct LiberacaoDoMaterial {
        std::optional<MotivoSemLinha> recusa; // not released, or its identification allows no purchase
        int confirmaCompra = 0;
    };
    LiberacaoDoMaterial liberacaoCompra(double codigoMaterial);
    std::optional<MotivoSemLinha> adicionaMaterialCorrente();
    void preencheLinha(int confirmaCompra, double codigoAlmoxarifado);
    // Enables each line button exactly when its action has something to act on.
    void atualizaBotoes();
    bool familiaInformada() const;
    QString listaSolicitacoesSelecionadas() const;
    QString indicadorResumo(const printing::RowSource& row, const QString& figura) const;

    struct CampoCodigo {
        void (TF_Solicitacao_Compra_Direta::*exitHandler)() = nullptr;
        QLabel* nameLabel = nullptr;
    };
    QMap<QObject*, CampoCodigo> exitHandlers_;
    // The code fields' exits and F3. A text that is no code at all fails with an error report; leaving the
    // field again with that same text does not report it again at every click elsewhere (running the
    // query reports it, once for each run).
    framework::SaidasDeCampo saidas_{this, framework::SaidasDeCampo::Falha::NaoRepete};
    double empresaChave_ = 0;
    RegrasLinhaSolicitacao regras_;
    std::unique_ptr<ConsoleDaLinha> paraDetalhe_; // what the line editor sees of this console
    TF_Detalhe_Solicitacao_Direta* detalhe_ = nullptr;
    bool avisouEmpresaZero_ = false;
    QStringList textoBaseResumo_;
    SituacaoPeriodo situacaoPeriodo_;
    std::unique_ptr<RelatorioObservacaoMaterial> ppReport1_;
    framework::CurrentRowDisplay* detalhes_ = nullptr;
    QAction* HistoricoConsumo1 = nullptr;

    // --- the marked materials
    void montaMarcados();
    void retraduzMarcados();
    void atualizaAcoesMarcados();
    QList<int> materiaisMarcados() const;
    void vaiParaMaterial(int linha);
    void adicionaMarcado(InclusaoDeMarcados& inclusao);
    bool linhaNoConjunto(double numero) const;
    QAction* MarcarComSugestao1 = nullptr;
    QAction* AdicionarMarcados1 = nullptr;
    InclusaoDeMarcados* inclusao_ = nullptr; // the pass over the marked materials, while it runs
    bool paraInclusao_ = false;              // the user stopped it in the editor
};

// The console the line editor works for: the last one created or activated; null when none is left.
TF_Solicitacao_Compra_Direta* F_Solicitacao_Compra_Direta();

} // namespace qalta::purchasing
