#pragma once

// The request line editor: a view over the current line of its console's working set, which it edits in
// place. It shows the line's fields and the material's figures, runs the rules of the line
// (RegrasLinhaSolicitacao) as the user leaves each field and saves, and words their refusals and the
// save's outcomes for the user. The console creates one editor and shows it for every line it adds or
// alters; the editor's state fields keep their values from one showing to the next. It knows its console
// only through ConsoleDaLinha.
//
// Detalhe_Solicitacao_Direta.cpp holds the window (creation, keys, showing, the material's figures),
// Detalhe_Solicitacao_Direta_Campos.cpp the fields (exit checks, budget, lookups) and
// Detalhe_Solicitacao_Direta_Gravacao.cpp the ways out (leaving, saving).

#include "framework/SaidasDeCampo.h"
#include "purchasing/Detalhe_Vinculos.h"
#include "purchasing/LinhaSolicitacao.h"
#include "purchasing/RegrasLinhaSolicitacao.h"
#include "ui_Detalhe_Solicitacao_Direta.h"

#include <QDate>
#include <QDialog>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

class QAction;
class QButtonGroup;
class QKeyEvent;

namespace qalta::db {
class DataSet;
class Field;
} // namespace qalta::db

namespace qalta::purchasing {

class ConsoleDaLinha;
class TF_SolicitacoesPendentes;
struct MensagemDaLinha;

class TF_Detalhe_Solicitacao_Direta : public QDialog {
    Q_OBJECT
public:
    explicit TF_Detalhe_Solicitacao_Direta(ConsoleDaLinha& console, QWidget* parent = nullptr);
    ~TF_Detalhe_Solicitacao_Direta() override;

    // The date that the delivery-forecast field shows, or a null date when it shows the empty mask.
    QDate previsaoEntregaMostrada() const;

    // Whether the commitment field checks that a typed commitment exists (armed once the cost object
    // field has been left).
    bool verificaEmpenho() const { return verifica_empenho; }

    // Applies the cost object rule of the account behind the commitment to the line's cost object field.
    ObjetoDaConta verifica_conta_contabil(double codigo_empenho);

    // --- handlers
    void FormShow();
    void KestroDBRadioGroup1Click();
    void DBEdit1Exit();
    void b_EmpresaClick();
    void KestroDBDateTimeEdit1Exit();
    void DBEdit2Exit();
    void DBEdit3Exit();
    void DBEdit13Exit();
    void B_AlmoxarifadoClick();
    void DBEdit14Exit();
    void SpeedButton5Click();
    void DBEdit12Exit();
    void SpeedButton4Click();
    void edtOrdemServicoExit();
    void btnOrdemServicoClick();
    void B_SolicitacoesPendentesClick();
    void B_SairClick();
    void b_gravaClick();
    // Enter; true when the key was taken. F3 in a field with a lookup is the field's (saidas_).
    bool FormKeyPress(QKeyEvent* event);
    // F4, or the figures' context menu: "Histórico de consumo" of the line's material.
    void HistoricoConsumo1Click();

    // Seams for the windows the editor opens. `pesquisaGlobal2` opens the shared TF_PesquisaGlobal2 with
    // a statement, result field, default field and operator; `pesquisaGlobal` fills the shared
    // TF_PesquisaGlobal's query with lines and parameters and returns the value of a result column
    // (word search on); both give a null QVariant when the user cancels. `mostraPendentes` shows the
    // pending requests list modally. Tests replace them to play the user's part.
    std::function<QVariant(const QString& sql, int resultField, int defaultField, int defaultOperator)>
        pesquisaGlobal2;
    std::function<QVariant(const QStringList& sql, const QVariantMap& params, int resultField)>
        pesquisaGlobal;
    std::function<void(TF_SolicitacoesPendentes&)> mostraPendentes;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    Ui::TF_Detalhe_Solicitacao_Direta ui;
    QButtonGroup* KestroDBRadioGroup1 = nullptr; // TIPO: 1 "Estoque", 2 "Aplicação Direta"
    bool verifica_empenho = false;               // arms the commitment-exists test of the commitment field
    int plano_contas_unificado = 0;              // 1: commitments are accounting accounts (unified chart)
    QAction* HistoricoConsumo1 = nullptr;

    void mostraRotuloVerba();
    void mostraEspacoRestante();
    void montaComponentes();
    void ligaEventos();
    void montaHistoricoConsumo();
    // Takes the field being edited into the line before a click acts (framework::SaidasDeCampo): a
    // refusal ends the click as leaving the field would.
    QWidget* tomaCampoEmEdicao(const QWidget* exceto = nullptr);

    db::DataSet& linha() const;
    db::Field& campo(const char* name) const;
    double valor(const char* name) const;
    bool emEdicao() const;
    int tipo() const;
    void setCampo(const char* name, const QVariant& value);
    // The line as the window has it: the working set's line, with the forecast and priority as shown.
    LinhaSolicitacao linhaMostrada() const;
    RegrasLinhaSolicitacao& regras() const;
    void descarta();

    // A refusal of the rules told as the field's own: its message, and the user stays in the field.
    void verificaNoCampo(QWidget* field, const std::function<void()>& verificacao);
    [[noreturn]] void recusa(QWidget* field, Recusa motivo);
    void avisa(const MensagemDaLinha& mensagem);
    // Tells the user how a save or the settling of a lost one ended, where it is not plain.
    void avisa(RegrasLinhaSolicitacao::Desfecho desfecho, double ano, double numero);

    void escolheEmpenho();
    void mostraDescricoes();
    void carrega_indicadores();
    void mostraIndicadores(const IndicadoresMaterial* figuras);
    void aplicaAlmoxarifadoDoConsole();
    void aplicaLeadTime();
    void verifica_permissao_empenho();
    void aplicaReplicacao();
    void aplicaGrupoVerba();
    void aplicaOrdemServicoPorTipo();
    std::pair<double, double> familiaGrupoDoMaterial();
    void selecionaCampo(QLineEdit* edit, const QVariant& value,
                        void (TF_Detalhe_Solicitacao_Direta::*exit)());

    void verificaOrcamentoNaGravacao();
    void derivaVerbaDeEstoque();
    void confirmaPendencias();
    void grava(const QWidget* verificado);
    void focaMarca();
    // Writes the line; `jaGravada`: the line a lost save was found to have stored.
    void gravaLinha(const std::optional<LinhaSolicitacao>& jaGravada);
    RegrasLinhaSolicitacao::Desfecho verificaGravacaoIncerta();
    bool resolveGravacaoIncerta();
    void fecha();
    void saiDaInclusao();

    static bool zeroMostrado(const QString& text);
    static bool podeReceberFoco(const QWidget* widget);
    // The description of a line's code; an empty code (0) names nothing.
    static QVariant descricao(const char* table, const char* field, const char* key, double value);

    // A budget field whose value the save derives: it shows that value and takes no other meanwhile.
    struct CampoDerivado {
        QLineEdit* edit = nullptr;
        QToolButton* botao = nullptr;
        const char* motivo = nullptr; // the field's hint while derived (a translatable source text)
        bool derivado = false;
        bool editHabilitado = true; // what the field's own rules allow
        bool botaoHabilitado = true;
    };
    void marcaDerivado(CampoDerivado& campo, bool derivado);
    void permite(CampoDerivado& campo, bool edit, bool botao);

    ConsoleDaLinha& console_;
    VinculoCampos vinculo_;
    // The fields' exits: a check that fails keeps the user in the field, as a refusal does.
    framework::SaidasDeCampo saidas_{this, framework::SaidasDeCampo::Falha::RetornaAoCampo};
    ConfiguracaoLinha configuracao_;
    MaterialDaLinha materialDaLinha_;
    CampoDerivado empenhoDerivado_;
    CampoDerivado objetoDerivado_;
};

} // namespace qalta::purchasing
