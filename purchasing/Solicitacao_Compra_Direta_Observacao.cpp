#include "purchasing/Solicitacao_Compra_Direta_Observacao.h"

#include "framework/GridSync.h"
#include "framework/Guard.h"
#include "purchasing/Solicitacao_Compra_Direta.h"

#include <QItemSelectionModel>
#include <QToolButton>

namespace qalta::purchasing {

TF_Solicitacao_Compra_Direta_Observacao::TF_Solicitacao_Compra_Direta_Observacao(
    TF_Solicitacao_Compra_Direta& console, QWidget* parent)
    : TF_Single_Form(parent), console_(console) {
    setObjectName(QStringLiteral("F_Solicitacao_Compra_Direta_Observacao"));
    setupContent(ui);
    addToolBarWidget(ui.ToolBarButtons);

    db::ColumnSpec observacao;
    observacao.field = QStringLiteral("OBSERVACAO");
    observacao.title = QStringLiteral("Observação");
    observacao.width = 382;
    modelo_ = new db::QueryModel(&console_.Q_Observacao_Material, this);
    modelo_->setColumns({observacao});
    ui.DBGrid1->setModel(modelo_);
    ui.DBGrid1->setColumnWidth(0, observacao.width);

    connectGuarded(ui.SpeedButton1, &QToolButton::clicked, this,
                   &TF_Solicitacao_Compra_Direta_Observacao::SpeedButton1Click);
    framework::followRecordSet(ui.DBGrid1, modelo_);
}

void TF_Solicitacao_Compra_Direta_Observacao::mostra() {
    exec();
}

void TF_Solicitacao_Compra_Direta_Observacao::SpeedButton1Click() {
    if (consoleHooks().imprimeObservacoes) {
        consoleHooks().imprimeObservacoes(*this);
    }
}

} // namespace qalta::purchasing
