/*
 * Lists the purchase requests still pending for one material, with the sum of their quantities in
 * a footer under the grid. The caller passes the filters to atualiza_Grid, which runs the query
 * again; its opening then formats the quantity column and refreshes the sum. The footer is a
 * separate widget, not part of the grid, so it has to be moved whenever the header's columns or
 * the window change size or place.
 */
#include "purchasing/SolicitacoesPendentes.h"

#include "db/DisplayFormat.h"
#include "framework/Component.h"
#include "framework/Guard.h"

#include <QHeaderView>
#include <QToolButton>

namespace qalta::purchasing {

namespace {

// Part one counts requests by their write-off (utiliza_baixa_solicit_compra = 1): the quantity of a
// request dated up to the base date, less the same quantity once it was written off up to that date.
// Part two, without write-off, counts requests whose purchase process has no order yet, leaving out
// the request being edited.
const QStringList kPendentesSql = {
    QStringLiteral("SELECT * FROM("),
    QStringLiteral("SELECT s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data,"),
    QStringLiteral(
        "       sum(coalesce(s.quantidade_sem_baixar,0)) - sum(coalesce(s.quantidade_baixada,0)) quantidade"),
    QStringLiteral(
        "  FROM (SELECT DISTINCT s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data,"),
    QStringLiteral("               s.quantidade quantidade_sem_baixar, 0 quantidade_baixada"),
    QStringLiteral("          FROM qalta_mat.solicitacao_compra s,"),
    QStringLiteral("               qalta_mat.estoque e LEFT JOIN qalta_mat.material m ON e.codigo_material = "
                   "m.codigo_material,"),
    QStringLiteral("               qalta.config_qalta c"),
    QStringLiteral("         WHERE s.codigo_material = :p_codigo_material"),
    QStringLiteral("           AND m.codigo_material = s.codigo_material"),
    QStringLiteral("           AND s.codigo_empresa = CASE :p_codigo_empresa WHEN 0 THEN s.codigo_empresa "
                   "ELSE :p_codigo_empresa END"),
    QStringLiteral("           AND s.codigo_almoxarifado = CASE :p_codigo_almoxarifado WHEN 0 THEN "
                   "s.codigo_almoxarifado ELSE :p_codigo_almoxarifado END"),
    QStringLiteral("           AND CAST(s.data AS date) <= :p_data_base"),
    QStringLiteral("           AND c.utiliza_baixa_solicit_compra = 1"),
    QStringLiteral("           AND s.aprovado in ('S','P')"),
    QStringLiteral("           AND s.id_item_compra is null"),
    QStringLiteral("        UNION"),
    QStringLiteral(
        "        SELECT DISTINCT s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data,"),
    QStringLiteral("               0 quantidade_sem_baixar, s.quantidade quantidade_baixada"),
    QStringLiteral("          FROM qalta_mat.solicitacao_compra s,"),
    QStringLiteral("               qalta_mat.estoque e LEFT JOIN qalta_mat.material m ON e.codigo_material = "
                   "m.codigo_material,"),
    QStringLiteral("               qalta.config_qalta c"),
    QStringLiteral("         WHERE s.codigo_material = :p_codigo_material"),
    QStringLiteral("           AND m.codigo_material = s.codigo_material"),
    QStringLiteral("           AND s.codigo_empresa = CASE :p_codigo_empresa WHEN 0 THEN s.codigo_empresa "
                   "ELSE :p_codigo_empresa END"),
    QStringLiteral("           AND s.codigo_almoxarifado = CASE :p_codigo_almoxarifado WHEN 0 THEN "
                   "s.codigo_almoxarifado ELSE :p_codigo_almoxarifado END"),
    QStringLiteral("           AND s.data_baixa IS NOT NULL"),
    QStringLiteral("           AND CAST(s.data_baixa AS date) <= :p_data_base"),
    QStringLiteral("           AND c.utiliza_baixa_solicit_compra = 1"),
    QStringLiteral("           AND s.aprovado in ('S','P')"),
    QStringLiteral("           AND s.id_item_compra is null) s"),
    QStringLiteral(" GROUP BY s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data"),
    QStringLiteral("UNION ALL"),
    QStringLiteral(
        "SELECT DISTINCT s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data, s.quantidade"),
    QStringLiteral("  FROM qalta_mat.solicitacao_compra s, qalta.config_qalta c"),
    QStringLiteral(" WHERE s.codigo_material = :p_codigo_material"),
    QStringLiteral("   AND CAST(s.data AS date) <= :p_data_base"),
    QStringLiteral("   AND s.codigo_empresa = CASE :p_codigo_empresa WHEN 0 THEN s.codigo_empresa ELSE "
                   ":p_codigo_empresa END"),
    QStringLiteral("   AND s.codigo_almoxarifado = CASE :p_codigo_almoxarifado WHEN 0 THEN "
                   "s.codigo_almoxarifado ELSE :p_codigo_almoxarifado END"),
    QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM qalta_mat.ordem_compra o WHERE o.ano_ordem_compra = "
                   "s.ano_processo AND o.numero_ordem_compra = s.numero_processo)"),
    QStringLiteral("   AND NOT EXISTS (SELECT * FROM qalta_mat.solicitacao_compra WHERE s.ano_solicitacao = "
                   ":p_ano_solicitacao AND s.numero_solicitacao = :p_numero_solicitacao)"),
    QStringLiteral("   AND c.utiliza_baixa_solicit_compra = 0"),
    QStringLiteral("   AND s.aprovado in ('S','P')"),
    QStringLiteral("   AND s.id_item_compra is null"),
    QStringLiteral(")pendentes ORDER BY codigo_empresa, data, numero_solicitacao, ano_solicitacao"),
};

// The part after the semicolon serves negative sums and puts the minus sign in front of the space.
// Both parts show two decimals and thousands separators.
const QString kFormatoRodape = QStringLiteral(" ,0.00;- ,0.00");

} // namespace

// Builds the window without running the query; the grid stays empty until atualiza_Grid is called.
TF_SolicitacoesPendentes::TF_SolicitacoesPendentes(QWidget* parent) : TF_Consult_Form5(parent) {
    setObjectName(QStringLiteral("F_SolicitacoesPendentes"));
    setupContent(ui);
    B_Localiza->setVisible(false);
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);

    framework::nameComponents(*this, {{&Q_SolicitacoesPendentes, "Q_SolicitacoesPendentes"}});
    Q_SolicitacoesPendentes.setSql(kPendentesSql);
    Q_SolicitacoesPendentes.setReadOnlyWork(true);
    DS_SolicitacoesPendentes = new db::QueryModel(&Q_SolicitacoesPendentes, this);
    DS_SolicitacoesPendentes->setObjectName(QStringLiteral("DS_SolicitacoesPendentes"));
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centro = Qt::AlignCenter;
    DS_SolicitacoesPendentes->setTitleTranslation("TF_SolicitacoesPendentes");
    DS_SolicitacoesPendentes->setColumns({
        {"CODIGO_EMPRESA", QT_TR_NOOP("Empresa"), 94, centro},
        {"DATA", QT_TR_NOOP("Data"), 110, centro},
        {"ANO_SOLICITACAO", QT_TR_NOOP("Ano"), 143, centro},
        {"NUMERO_SOLICITACAO", QT_TR_NOOP("Número"), 145, centro},
        {"QUANTIDADE", QT_TR_NOOP("Quantidade"), 161, direita},
    });
    // The model must be in place before the widths are set, since the view has no columns to size
    // until then. The loop index fits both sides because the view takes its columns from the model
    // in the same order.
    ui.cxGrid1DBTableView1->setModel(DS_SolicitacoesPendentes);
    const auto& columns = DS_SolicitacoesPendentes->columns();
    for (int i = 0; i < columns.size(); ++i) {
        ui.cxGrid1DBTableView1->setColumnWidth(i, columns[i].width);
    }
    ui.cxGrid1DBTableView1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    // Both signals lead to the sum: opening also sets the quantity's display format, while a reset
    // of the rows only needs a new total.
    connectGuarded(&Q_SolicitacoesPendentes, &db::RecordSet::afterOpen, this,
                   &TF_SolicitacoesPendentes::Q_SolicitacoesPendentesAfterOpen);
    connectGuarded(&Q_SolicitacoesPendentes, &db::RecordSet::rowsReset, this,
                   &TF_SolicitacoesPendentes::atualizaRodape);
    auto* header = ui.cxGrid1DBTableView1->horizontalHeader();
    // Resizing a column, dragging it elsewhere and a change of the header's own geometry can each
    // shift the quantity column, so each moves the footer along.
    connectGuarded(header, &QHeaderView::sectionResized, this, &TF_SolicitacoesPendentes::posicionaRodape);
    connectGuarded(header, &QHeaderView::sectionMoved, this, &TF_SolicitacoesPendentes::posicionaRodape);
    connectGuarded(header, &QHeaderView::geometriesChanged, this, &TF_SolicitacoesPendentes::posicionaRodape);
    // No query has run yet, so this shows a sum of zero instead of the form's design text.
    atualizaRodape();
}

// The grid's header still reports while the base window hides it on its way out: not to this part.
TF_SolicitacoesPendentes::~TF_SolicitacoesPendentes() {
    // The base destructor runs after this class's members are gone. A header signal arriving then
    // would call posicionaRodape on a destroyed ui, so every connection from the header to this
    // window is cut first.
    ui.cxGrid1DBTableView1->horizontalHeader()->disconnect(this);
}

// Runs the query with new filters. A company or warehouse code of 0 means no restriction, as the
// CASE in the SQL then compares the column with itself. The year and number name the request being
// edited and are used only by the part without write-off. With write-off, a request for 10 dated
// the 1st and written off on the 5th shows 10 for a base date of the 3rd; for the 6th it shows 10
// - 10 = 0 and is still listed.
void TF_SolicitacoesPendentes::atualiza_Grid(double p_codigo_material, double p_codigo_empresa,
                                             double p_codigo_almoxarifado, const QDateTime& p_data_base,
                                             double p_ano_solicitacao, double p_numero_solicitacao) {
    // An open query would keep its old rows; closing it first makes open() run with the new
    // parameters and raise the signals that refresh the footer.
    Q_SolicitacoesPendentes.close();
    Q_SolicitacoesPendentes.param(QStringLiteral("p_codigo_material")).setFloat(p_codigo_material);
    Q_SolicitacoesPendentes.param(QStringLiteral("p_codigo_empresa")).setFloat(p_codigo_empresa);
    Q_SolicitacoesPendentes.param(QStringLiteral("p_codigo_almoxarifado")).setFloat(p_codigo_almoxarifado);
    // The time of day is dropped, which fits the SQL: it casts the request dates to plain dates,
    // so a request made at any hour of the base date is included.
    Q_SolicitacoesPendentes.param(QStringLiteral("p_data_base")).setDate(p_data_base.date());
    Q_SolicitacoesPendentes.param(QStringLiteral("p_ano_solicitacao")).setFloat(p_ano_solicitacao);
    Q_SolicitacoesPendentes.param(QStringLiteral("p_numero_solicitacao")).setFloat(p_numero_solicitacao);
    Q_SolicitacoesPendentes.open();
}

void TF_SolicitacoesPendentes::Q_SolicitacoesPendentesAfterOpen() {
    Q_SolicitacoesPendentes.setDisplayFormatOf(QStringLiteral("QUANTIDADE"), QStringLiteral("###,##0.00"));
    atualizaRodape();
}

// Gives the sum as formatted for display, not as a number to calculate with.
QString TF_SolicitacoesPendentes::rodapeQuantidade() const {
    return ui.FooterQUANTIDADE->text();
}

// Adds up the quantities by row index, so the query's cursor and the grid's current row stay where
// they are. A closed query or a missing column gives 0, and a null quantity counts as 0: 10, null
// and 2.5 make 12.5.
void TF_SolicitacoesPendentes::atualizaRodape() {
    double soma = 0;
    const int coluna = Q_SolicitacoesPendentes.fieldIndex(QStringLiteral("QUANTIDADE"));
    if (Q_SolicitacoesPendentes.isActive() && coluna >= 0) {
        for (int row = 0; row < Q_SolicitacoesPendentes.recordCount(); ++row) {
            soma += Q_SolicitacoesPendentes.valueAt(row, coluna).toDouble();
        }
    }
    ui.FooterQUANTIDADE->setText(db::DisplayFormat::formatFloat(soma, kFormatoRodape));
    posicionaRodape();
}

void TF_SolicitacoesPendentes::posicionaRodape() {
    // The sum stands right under the quantity column.
    const auto* header = ui.cxGrid1DBTableView1->horizontalHeader();
    // This is the model's column number, which the header calls below take as the logical index.
    // The footer therefore follows the column even after the user has dragged it to another place.
    const int coluna = DS_SolicitacoesPendentes->columnOfField(QStringLiteral("QUANTIDADE"));
    if (coluna < 0) {
        return;
    }
    // The header gives the column's left edge relative to the viewport, and mapTo adds the
    // viewport's offset within cxGrid1. With the initial widths and no scrolling, the column
    // starts at 94 + 110 + 143 + 145 = 492; a viewport 1 pixel in from the edge makes x 493, and
    // the label is 161 - 4 = 157 wide.
    const int x = ui.cxGrid1DBTableView1->viewport()->mapTo(ui.cxGrid1, QPoint(0, 0)).x() +
                  header->sectionViewportPosition(coluna);
    ui.FooterQUANTIDADE->setGeometry(x, 0, header->sectionSize(coluna) - 4,
                                     ui.cxGrid1DBTableView1Footer->height());
}

void TF_SolicitacoesPendentes::changeEvent(QEvent* event) {
    TF_Consult_Form5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(contentArea());
        // retranslateUi sets the title on the content area, so it has to be copied to the window
        // itself afterwards.
        setWindowTitle(contentArea()->windowTitle());
    }
}

void TF_SolicitacoesPendentes::resizeEvent(QResizeEvent* event) {
    // The base class handles the resize first, so the footer is placed by the grid's new geometry
    // rather than the old one.
    TF_Consult_Form5::resizeEvent(event);
    // Qt calls this override directly, not through connectGuarded, so the guard is put here to
    // keep an exception from passing into Qt's event handling.
    guarded([this] { posicionaRodape(); });
}

} // namespace qalta::purchasing
