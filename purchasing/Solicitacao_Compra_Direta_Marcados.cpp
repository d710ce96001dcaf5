// The request console's marked materials: the storekeeper marks several materials in the material grid
// (Ctrl+click, Shift+click, or "Marcar com sugestão") and "Adicionar marcados" adds them one after
// another, each exactly as "&Adiciona" adds one, its editor opening in turn. A material the checks refuse
// is passed over; one message at the end tells what was added and what was not, and why.

#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "purchasing/Solicitacao_Compra_Direta.h"
#include "purchasing/Solicitacao_Compra_Direta_p.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <algorithm>

namespace qalta::purchasing {

using namespace consoleComum;

namespace {

QModelIndex daOrigem(const QAbstractItemModel* mostrado, const QModelIndex& origem) {
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(mostrado);
    return proxy == nullptr ? origem : proxy->mapFromSource(origem);
}

int linhaDaOrigem(const QModelIndex& mostrado) {
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(mostrado.model());
    return proxy == nullptr ? mostrado.row() : proxy->mapToSource(mostrado).row();
}

} // namespace

void TF_Solicitacao_Compra_Direta::montaMarcados() {
    MarcarComSugestao1 = new QAction(ui.cxGrid1);
    MarcarComSugestao1->setObjectName(QStringLiteral("MarcarComSugestao1"));
    AdicionarMarcados1 = new QAction(ui.cxGrid1);
    AdicionarMarcados1->setObjectName(QStringLiteral("AdicionarMarcados1"));
    AdicionarMarcados1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    AdicionarMarcados1->setShortcutContext(Qt::WindowShortcut);
    // The grid's cell menu offers them (framework::GridBase).
    ui.cxGrid1->addAction(MarcarComSugestao1);
    ui.cxGrid1->addAction(AdicionarMarcados1);
    connectGuarded(MarcarComSugestao1, &QAction::triggered, this,
                   &TF_Solicitacao_Compra_Direta::marcaComSugestao);
    connectGuarded(AdicionarMarcados1, &QAction::triggered, this,
                   &TF_Solicitacao_Compra_Direta::adicionaMarcados);

    for (auto signal : {&db::RecordSet::afterOpen, &db::RecordSet::afterClose, &db::RecordSet::rowsReset,
                        &db::RecordSet::selectionChanged}) {
        connectGuarded(&Q_Material, signal, this, &TF_Solicitacao_Compra_Direta::atualizaAcoesMarcados);
    }
    atualizaAcoesMarcados();
}

void TF_Solicitacao_Compra_Direta::retraduzMarcados() {
    MarcarComSugestao1->setText(
        QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Marcar com sugestão"));
    AdicionarMarcados1->setText(
        QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Adicionar marcados"));
}

void TF_Solicitacao_Compra_Direta::atualizaAcoesMarcados() {
    const bool comMateriais = Q_Material.isActive() && Q_Material.recordCount() > 0;
    MarcarComSugestao1->setEnabled(comMateriais);
    AdicionarMarcados1->setEnabled(comMateriais && ui.cxGrid1->selectionModel()->hasSelection());
}

// --- marking ---------------------------------------------------------------------------------------------

void TF_Solicitacao_Compra_Direta::marcaComSugestao() {
    if (!Q_Material.isActive()) {
        return;
    }
    const QAbstractItemModel* mostrado = ui.cxGrid1->model();
    const int sugestao = Q_Material.fieldIndex(QStringLiteral("SUGESTAO_COMPRA"));
    const int ultimaColuna = mostrado->columnCount() - 1;
    // Runs of neighbouring rows as one range each: a long list selects at once.
    QItemSelection marcas;
    int inicio = -1;
    for (int linha = 0; linha <= mostrado->rowCount(); ++linha) {
        const bool marca =
            linha < mostrado->rowCount() &&
            temSugestao(Q_Material.valueAt(linhaDaOrigem(mostrado->index(linha, 0)), sugestao));
        if (marca && inicio < 0) {
            inicio = linha;
        } else if (!marca && inicio >= 0) {
            marcas.select(mostrado->index(inicio, 0), mostrado->index(linha - 1, ultimaColuna));
            inicio = -1;
        }
    }
    ui.cxGrid1->selectionModel()->select(marcas, QItemSelectionModel::ClearAndSelect);
}

// --- adding them -----------------------------------------------------------------------------------------

// The marked materials' rows of the material list, in the order the grid shows them.
QList<int> TF_Solicitacao_Compra_Direta::materiaisMarcados() const {
    QModelIndexList marcados = ui.cxGrid1->selectionModel()->selectedRows();
    std::sort(marcados.begin(), marcados.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<int> linhas;
    for (const QModelIndex& marcado : std::as_const(marcados)) {
        linhas.append(linhaDaOrigem(marcado));
    }
    return linhas;
}

// Makes the material current as the user's click would, but leaves the marks as they are.
void TF_Solicitacao_Compra_Direta::vaiParaMaterial(int linha) {
    const int coluna = std::max(ui.cxGrid1->currentIndex().column(), 0);
    const QModelIndex celula = daOrigem(ui.cxGrid1->model(), DS_Material->index(linha, coluna));
    ui.cxGrid1->selectionModel()->setCurrentIndex(celula, QItemSelectionModel::NoUpdate);
    ui.cxGrid1->scrollTo(celula);
}

bool TF_Solicitacao_Compra_Direta::linhaNoConjunto(double numero) const {
    const int campo = Q_Solicitacao_Compra.fieldIndex(QStringLiteral("NUMERO_SOLICITACAO"));
    for (int linha = 0; Q_Solicitacao_Compra.isActive() && linha < Q_Solicitacao_Compra.recordCount();
         ++linha) {
        if (Q_Solicitacao_Compra.valueAt(linha, campo).toDouble() == numero) {
            return true;
        }
    }
    return false;
}

void TF_Solicitacao_Compra_Direta::adicionaMarcados() {
    const QList<int> linhas = materiaisMarcados();
    if (linhas.isEmpty()) {
        return;
    }
    // A warehouse text that is no number would fail every material alike: it fails once, before any.
    numeroDe(ui.Edit4);
    QList<MaterialMarcado> marcados;
    const int codigo = Q_Material.fieldIndex(QStringLiteral("CODIGO_MATERIAL"));
    const int nome = Q_Material.fieldIndex(QStringLiteral("NOME"));
    for (int linha : linhas) {
        marcados.append({linha, Q_Material.valueAt(linha, codigo).toDouble(),
                         Q_Material.valueAt(linha, nome).toString()});
    }
    InclusaoDeMarcados inclusao(marcados);
    inclusao_ = &inclusao;
    const auto fim = qScopeGuard([this] { inclusao_ = nullptr; });
    while (inclusao.atual() != nullptr) {
        // A failure is told at once, in the error dialog, and ends the pass; what was added before it
        // stays, and the closing message says so.
        try {
            adicionaMarcado(inclusao);
        } catch (const Abort&) {
            inclusao.para(MotivoSemLinha::Erro);
        } catch (const std::exception& erro) {
            reportUnhandledError(erro);
            inclusao.para(MotivoSemLinha::Erro);
        } catch (...) {
            reportUnknownError();
            inclusao.para(MotivoSemLinha::Erro);
        }
    }
    inclusao_ = nullptr;
    atualizaBotoes();
    ui.cxGrid1->setFocus();
    showMessage(MessageKind::Information, inclusao.resumo(), MessageButtons::Ok, {}, this);
}

// The material whose turn it is, added as "&Adiciona" adds it; a refusal is noted instead of shown.
void TF_Solicitacao_Compra_Direta::adicionaMarcado(InclusaoDeMarcados& inclusao) {
    paraInclusao_ = false;
    vaiParaMaterial(inclusao.atual()->linha);
    if (const std::optional<MotivoSemLinha> recusa = adicionaMaterialCorrente()) {
        inclusao.semLinha(*recusa);
        return;
    }
    // The line the editor was shown on: it stays in the working set once saved, and only then.
    const double numero = Q_Numero_Solicitacao.fieldByName(QStringLiteral("NUMERO")).asFloat();
    if (linhaNoConjunto(numero)) {
        inclusao.adicionada();
    } else if (!paraInclusao_) {
        inclusao.semLinha(MotivoSemLinha::PuladoPeloUsuario);
    }
    if (paraInclusao_) {
        inclusao.para(MotivoSemLinha::Parado);
    }
}

} // namespace qalta::purchasing
