#pragma once

// The request line editor. It edits the console's current request line in place (the console's
// DS_Solicitacao_Compra) and reads the console's current material row (DS_Material), its company list,
// its warehouse filter and its mode `situacao`. The console creates one editor and shows it for every
// line it adds or alters; the editor's state fields keep their values from one showing to the next.
//
// Besides the fields of the line it shows the material's figures (stock, consumption, pending
// quantities, last price), assigns and checks the line's budget (commitment and cost object, under
// either chart of accounts) and saves the line as one row of QALTA_MAT.SOLICITACAO_COMPRA.

#include "db/Query.h"
#include "purchasing/Detalhe_Vinculos.h"
#include "ui_Detalhe_Solicitacao_Direta.h"

#include <QDate>
#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <utility>

class QButtonGroup;
class QKeyEvent;

namespace qalta::db {
class DataSet;
class Field;
} // namespace qalta::db

namespace qalta::purchasing {

class TF_Solicitacao_Compra_Direta;
class TF_SolicitacoesPendentes;

class TF_Detalhe_Solicitacao_Direta : public QDialog {
    Q_OBJECT
public:
    TF_Detalhe_Solicitacao_Direta(TF_Solicitacao_Compra_Direta& console, QWidget* parent = nullptr);
    ~TF_Detalhe_Solicitacao_Direta() override;

    Ui::TF_Detalhe_Solicitacao_Direta ui;
    QButtonGroup* KestroDBRadioGroup1 = nullptr; // TIPO: 1 "Estoque", 2 "Aplicação Direta"

    TF_Solicitacao_Compra_Direta& console() const { return console_; }

    // The date that the delivery-forecast field shows, or a null date when it shows the empty mask.
    QDate previsaoEntregaMostrada() const;

    // --- state
    bool verifica_empenho = false;  // arms the commitment-exists test of the commitment field
    int plano_contas_unificado = 0; // 1: commitments are accounting accounts (unified chart)

    // --- statements of the editor
    db::Query Q_Pesquisa_Material;
    db::Query Q_Lead_Time;
    db::Query Q_Checagem;
    db::Query Q_Checagem3;
    db::Query
        Q_ContaContabil; // the account behind a commitment; its row is read after verifica_conta_contabil
    db::Query Q_Verifica_conta_contabil; // candidate commitments of a material and a company

    // Reads the account behind the commitment and applies its cost object rule.
    void verifica_conta_contabil(double codigo_empenho);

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
    // Enter and F3; true when the key was taken.
    bool FormKeyPress(QKeyEvent* event);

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
    void mostraRotuloVerba();
    void mostraEspacoRestante();
    void montaComponentes();
    void ligaEventos();
    void ligaSaida(QWidget* control, void (TF_Detalhe_Solicitacao_Direta::*handler)());
    bool ehCampo(QWidget* control) const;
    void saiDoCampo(QWidget* control);
    void executaSemSaida(const std::function<void()>& action);
    // Takes the field being edited into the line before a click acts: its text is written and its exit
    // check runs, once for what it holds (a refusal ends the click as leaving the field would). `exceto`
    // is the field whose own lookup is being opened, left as it is. Returns the field whose exit ran, or
    // nullptr when there was nothing to take.
    QWidget* tomaCampoEmEdicao(const QWidget* exceto = nullptr);
    bool jaTomado(const QWidget* control) const;
    static QString conteudo(const QWidget* control);

    db::DataSet& linha() const;
    db::Field& campo(const char* name) const;
    double valor(const char* name) const;
    bool emEdicao() const;
    int tipo() const;
    void setCampo(const char* name, const QVariant& value);
    // Reads the family, group and direct-application mark of the line's own material.
    void leMaterialDaLinha();
    void descarta();

    void escolheEmpenho();
    void mostraDescricoes();
    void carrega_indicadores(double material, double empresa, const QDateTime& data, double almoxarifado,
                             double ano, double numero);
    void mostraIndicadores(const db::Query* figuras);
    void aplicaAlmoxarifadoDoConsole();
    void aplicaLeadTime();
    void verifica_permissao_empenho();
    void aplicaReplicacao();
    void aplicaGrupoVerba();
    void aplicaOrdemServicoPorTipo();
    void abreCandidatos(bool comFiltro, double empresa, double familia, double grupo, double empenho);
    std::pair<double, double> familiaGrupoDoMaterial();
    QString mensagemContaInvalida();
    void selecionaCampo(QLineEdit* edit, const QVariant& value,
                        void (TF_Detalhe_Solicitacao_Direta::*exit)());

    void verificaOrcamentoNaGravacao();
    void derivaVerbaDeEstoque();
    void confirmaPendencias();
    void grava(const QWidget* verificado);
    void focaMarca();
    using ValoresGravados = QList<std::pair<QString, QVariant>>;
    // Writes the line; `jaGravada`: values found stored by a lost save, written again only when changed.
    void gravaLinha(const std::optional<ValoresGravados>& jaGravada);
    enum class Desfecho { Gravada, Ausente, DeOutra, Desconhecido };
    Desfecho verificaGravacaoIncerta();
    bool resolveGravacaoIncerta();
    void fecha();

    static bool zeroMostrado(const QString& text);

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

    struct MaterialDaLinha {
        double codigoFamilia = 0;
        double codigoGrupo = 0;
        double aplicacaoDireta = 0;
        QString familia;
        QString grupo;
    };

    TF_Solicitacao_Compra_Direta& console_;
    VinculoCampos vinculo_;
    MaterialDaLinha materialDaLinha_;
    // A save whose answer the connection lost: what it wrote, until the server has said how it ended.
    struct GravacaoIncerta {
        double ano = 0;
        double numero = 0;
        bool regrava = false; // it was replacing this console's own stored row
        ValoresGravados valores;
    };
    std::optional<GravacaoIncerta> gravacaoIncerta_;
    CampoDerivado empenhoDerivado_;
    CampoDerivado objetoDerivado_;
    QMap<QWidget*, void (TF_Detalhe_Solicitacao_Direta::*)()> saidas_;
    bool semSaida_ = false;
    // The field whose exit ran last and what it held then; leaving it unchanged does not run it again.
    QPointer<QWidget> campoTomado_;
    QString conteudoTomado_;
};

} // namespace qalta::purchasing
