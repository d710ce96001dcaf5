// The console's side of the consumption history window: the material grid's "Histórico de consumo" (its
// context menu and F4) for the current material, and the history the line editor asks for its line's
// material. Both show the figures for the company and warehouse the material list was made for.

#include "core/Clock.h"
#include "db/Field.h"
#include "framework/Guard.h"
#include "purchasing/Historico_Consumo.h"
#include "purchasing/Solicitacao_Compra_Direta.h"
#include "purchasing/SugestaoExplicada.h"

#include <QAction>
#include <QCoreApplication>
#include <cmath>
#include <optional>

namespace qalta::purchasing {

namespace {

// A code the material query was run with, as the whole number it stands for (0: all, or not run yet).
qint64 codigoDaConsulta(db::Query& consulta, const QString& parametro) {
    const db::Param* valor = consulta.findParam(parametro);
    return valor == nullptr || !valor->isBound() ? 0 : std::llround(valor->value().toDouble());
}

// The row of the material in the material list; -1 when it is not listed.
int linhaDoMaterial(const db::RecordSet& materiais, double codigoMaterial) {
    const int codigo = materiais.fieldIndex(QStringLiteral("CODIGO_MATERIAL"));
    for (int row = 0; materiais.isActive() && codigo >= 0 && row < materiais.recordCount(); ++row) {
        if (materiais.valueAt(row, codigo).toDouble() == codigoMaterial) {
            return row;
        }
    }
    return -1;
}

} // namespace

void TF_Solicitacao_Compra_Direta::montaHistoricoConsumo() {
    HistoricoConsumo1 = new QAction(ui.cxGrid1);
    HistoricoConsumo1->setObjectName(QStringLiteral("HistoricoConsumo1"));
    // F4: not a key of the console's or the line editor's (F3 is a field's lookup).
    HistoricoConsumo1->setShortcut(QKeySequence(Qt::Key_F4));
    HistoricoConsumo1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ui.cxGrid1->addAction(HistoricoConsumo1);
    connectGuarded(HistoricoConsumo1, &QAction::triggered, this,
                   &TF_Solicitacao_Compra_Direta::HistoricoConsumo1Click);
    const auto comMaterial = [this] {
        HistoricoConsumo1->setEnabled(Q_Material.isActive() && Q_Material.currentRow() >= 0);
    };
    for (auto signal : {&db::RecordSet::afterOpen, &db::RecordSet::afterClose, &db::RecordSet::rowsReset}) {
        connectGuarded(&Q_Material, signal, this, comMaterial);
    }
    connectGuarded(&Q_Material, &db::RecordSet::currentRowChanged, this,
                   [comMaterial](int) { comMaterial(); });
    comMaterial();
    mostraHistorico = [](TF_Historico_Consumo& janela) { janela.mostra(); };
}

void TF_Solicitacao_Compra_Direta::traduzHistoricoConsumo() {
    HistoricoConsumo1->setText(
        QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Histórico de consumo"));
}

void TF_Solicitacao_Compra_Direta::HistoricoConsumo1Click() {
    if (Q_Material.isActive() && Q_Material.currentRow() >= 0) {
        mostraHistoricoConsumo(Q_Material.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat(), this);
    }
}

void TF_Solicitacao_Compra_Direta::mostraHistoricoConsumo(double codigoMaterial, QWidget* sobre) {
    const FiltroConsumoMensal filtro{
        std::llround(codigoMaterial), codigoDaConsulta(Q_Material, QStringLiteral("CODIGO_EMPRESA")),
        codigoDaConsulta(Q_Material, QStringLiteral("CODIGO_ALMOXARIFADO")), Clock::today()};
    const int linha = linhaDoMaterial(Q_Material, codigoMaterial);
    std::optional<FigurasSugestao> sugestao;
    if (linha >= 0) {
        sugestao = figurasSugestao(Q_Material, linha);
    }
    TF_Historico_Consumo janela(sobre);
    janela.carrega(filtro, sugestao);
    mostraHistorico(janela);
}

} // namespace qalta::purchasing
