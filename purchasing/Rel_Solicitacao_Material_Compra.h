#pragma once

// Filter dialog of the material purchase request report: a period and optional requester, material,
// family, group, warehouse and company codes, and which requests to list (attended or not attended by a
// purchase process, or written off or not). Preview and print fill Q_Solicitacao from one of the three
// template statements and hand it to the landscape layout TF_Relatorio_Solicitacao_Material_Compra.
//
// The console creates it for one use:  TF_Rel_Solicitacao_Material_Compra dlg(this); dlg.exec();

#include "db/Query.h"
#include "framework/SaidasDeCampo.h"
#include "printing/C_Print_Form.h"
#include "ui_Rel_Solicitacao_Material_Compra.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace qalta::purchasing {

class TF_Relatorio_Solicitacao_Material_Compra;

// The three template statements (PostgreSQL), one entry per line.
const QStringList& sqlAtendidas();
const QStringList& sqlNaoAtendidas();
const QStringList& sqlVirtual();

class TF_Rel_Solicitacao_Material_Compra : public printing::TF_Print_Form {
    Q_OBJECT
public:
    explicit TF_Rel_Solicitacao_Material_Compra(QWidget* parent = nullptr);
    ~TF_Rel_Solicitacao_Material_Compra() override;

    // --- handlers
    // Preview when `sender` is B_Visualiza, print otherwise; both buttons reach it.
    void B_VisualizaClick(QObject* sender) override;
    void FormActivate() override;
    void RadioGroup1Click();
    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    void Edit5Exit();
    void Edit6Exit();
    void Edit5Change();
    void b_solicitanteClick();
    void b_materialClick();
    void b_empresaClick();
    void b_almoxarifadoClick();
    void b_familiaClick();
    void b_grupoClick();

    // Seams for the windows this dialog opens; tests replace them to play the user's part.
    // `pesquisaGlobal` fills the shared TF_PesquisaGlobal (word search on) and answers the value of the
    // result column; `pesquisaGlobal2` opens the shared TF_PesquisaGlobal2 with result field 1, default
    // field 2, operator 1; `pesquisaRelatorio` opens the shared multi-selection dialog with a statement and
    // answers the texts of the chosen row. Null or nothing means the user cancelled. `visualiza` shows the
    // report engine's preview modally.
    std::function<QVariant(const QStringList& sql, int resultField)> pesquisaGlobal;
    std::function<QVariant(const QString& sql)> pesquisaGlobal2;
    std::function<std::optional<QStringList>(const QString& sql)> pesquisaRelatorio;
    std::function<void(TF_Relatorio_Solicitacao_Material_Compra&)> visualiza;

protected:
    void B_ImprimeClick(QObject* sender) override;
    void retranslate() override;

private:
    Ui::TF_Rel_Solicitacao_Material_Compra ui;

    // The report's data set, and the never-opened templates whose text it receives before each run.
    db::Query Q_Solicitacao;
    db::Query Q_Atendidas;
    db::Query Q_Nao_Atendidas;
    db::Query Q_Virtual;

    void montaComponentes();
    void ligaEventos();
    void ligaCampoCodigo(printing::TNumEdit* field, void (TF_Rel_Solicitacao_Material_Compra::*exitHandler)(),
                         QToolButton* lookupButton);
    void descreveCodigo(printing::TNumEdit* field, QLabel* label, const QString& table, const QString& shown,
                        const QString& key, const QString& refusal);
    void descreveGrupo();
    [[noreturn]] void recusa(QWidget* field, const QString& text);
    void focaCampo(QWidget* field);
    void escreveResposta(printing::TNumEdit* field, const QVariant& answer,
                         void (TF_Rel_Solicitacao_Material_Compra::*exitHandler)());
    void validaPeriodo();
    void preparaConsulta();

    // The code fields' exits and F3; an action that moved the focus out of a field ends with its refusal.
    framework::SaidasDeCampo saidas_{this};
};

} // namespace qalta::purchasing
