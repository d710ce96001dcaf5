/*
 * Shows a material's observations in a one-column grid and prints them on request. The dialog
 * opens no query of its own: grid and printout both use the caller's, so moving in the grid moves
 * the caller's cursor, while printing puts it back where it was.
 */
#include "purchasing/Solicitacao_Compra_Direta_Observacao.h"

#include "framework/GridSync.h"
#include "framework/Guard.h"
#include "printing/U_Preview.h"

#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QToolButton>

namespace qalta::purchasing {

// The query and the report are held by reference and must outlive the dialog.
TF_Solicitacao_Compra_Direta_Observacao::TF_Solicitacao_Compra_Direta_Observacao(db::Query& observacoes,
                                                                                 printing::Report& relatorio,
                                                                                 QWidget* parent)
    : TF_Single_Form(parent), observacoes_(observacoes), relatorio_(relatorio) {
    setObjectName(QStringLiteral("F_Solicitacao_Compra_Direta_Observacao"));
    setupContent(ui);
    addToolBarWidget(ui.ToolBarButtons);

    db::ColumnSpec observacao;
    observacao.field = QStringLiteral("OBSERVACAO");
    observacao.title = QString::fromUtf8(QT_TR_NOOP("Observação"));
    observacao.width = 382;
    modelo_ = new db::QueryModel(&observacoes_, this);
    modelo_->setTitleTranslation("TF_Solicitacao_Compra_Direta_Observacao");
    modelo_->setColumns({observacao});
    ui.DBGrid1->setModel(modelo_);
    ui.DBGrid1->setColumnWidth(0, observacao.width);

    connectGuarded(ui.SpeedButton1, &QToolButton::clicked, this,
                   &TF_Solicitacao_Compra_Direta_Observacao::SpeedButton1Click);
    framework::followRecordSet(ui.DBGrid1, modelo_);
    // Set as a replaceable function so that the printing step can run without opening a real
    // preview window.
    mostraPreview = [](printing::TF_Preview& preview, printing::Report& relatorio) {
        preview.Execute(relatorio);
    };
}

void TF_Solicitacao_Compra_Direta_Observacao::changeEvent(QEvent* event) {
    TF_Single_Form::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(contentArea());
        setWindowTitle(contentArea()->windowTitle());
    }
}

void TF_Solicitacao_Compra_Direta_Observacao::mostra() {
    exec();
}

void TF_Solicitacao_Compra_Direta_Observacao::SpeedButton1Click() {
    // The printout walks the observation query; the list and the console's memo stay where they were.
    db::Query& observacoes = observacoes_;
    const int posicao = observacoes.recNo();
    // The position is restored when the method ends, also when the preview throws. It is skipped
    // if the query was closed meanwhile or had no current row to begin with.
    auto volta = qScopeGuard([&observacoes, posicao] {
        if (observacoes.isActive() && posicao > 0) {
            observacoes.setRecNo(posicao);
        }
    });
    printing::TF_Preview preview(this);
    mostraPreview(preview, relatorio_);
}

} // namespace qalta::purchasing
