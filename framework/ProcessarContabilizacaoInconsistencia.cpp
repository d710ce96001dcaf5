/*
 * Shows the accounting inconsistencies of one table as a read-only grid with a row total, and
 * leaves printing to a handler registered from outside. The constructor does the loading: it sets
 * up the grid, opens the query, then fills the company and period texts and the footer. The print
 * handler is shared by all windows of this type, so it has to be registered before the button can
 * have an effect.
 */
#include "framework/ProcessarContabilizacaoInconsistencia.h"

#include "core/Qalta.h"
#include "db/DisplayFormat.h"
#include "framework/Guard.h"
#include "framework/SingleFormParts.h"
#include "ui_ProcessarContabilizacaoInconsistencia.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QToolButton>

namespace qalta::framework {

namespace {

// A static inside the function is created on first use, so a handler can be registered at any
// point of start-up.
TF_ProcessarContabilizacaoInconsistencia::PrintHandler& printHandler() {
    static TF_ProcessarContabilizacaoInconsistencia::PrintHandler handler;
    return handler;
}

// i.* keeps the full descricao_erro; the grid shows only its first 250 characters, under the alias
// descricao.
QStringList inconsistenciaSql() {
    return {QStringLiteral("select i.*,"),
            QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
            QStringLiteral("  from qalta_fis.inconsistencia_contabilizacao i"),
            QStringLiteral("order by i.data,"),
            QStringLiteral("         i.especie"),
            QStringLiteral(" ")};
}

} // namespace

void TF_ProcessarContabilizacaoInconsistencia::setPrintHandler(PrintHandler handler) {
    printHandler() = std::move(handler);
}

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent), ui_(std::make_unique<Ui::TF_ProcessarContabilizacaoInconsistencia>()) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setupContent(*ui_);
    makeSizeable(this, true);
    addToolBarWidget(ui_->Panel_Buttons);
    B_Imprime = ui_->B_Imprime;
    connectGuarded(B_Imprime, &QToolButton::clicked, this,
                   &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

    DS_Inconsistencia = new db::QueryModel(&Q_Inconsistencia, this);
    DS_Inconsistencia->setTitleTranslation("TF_ProcessarContabilizacaoInconsistencia");
    DS_Inconsistencia->setColumns({
        {QStringLiteral("CODIGO_EMPRESA"),
         QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Empresa"), 76},
        {QStringLiteral("DATA"), QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Data"), 74},
        {QStringLiteral("CHAVE"), QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Chave"), 69},
        {QStringLiteral("ESPECIE"), QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Espécie"),
         126},
        {QStringLiteral("DOCUMENTO"),
         QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Documento"), 146},
        {QStringLiteral("DESCRICAO"),
         QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Descrição"), 0},
    });
    QTableView* grid = ui_->cxGrid1;
    grid->setModel(DS_Inconsistencia);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->horizontalHeader()->setStretchLastSection(true);
    // These repeat the widths given to setColumns. The sixth column has none because the last
    // section stretches over the remaining space.
    const QList<int> widths{76, 74, 69, 126, 146};
    for (int column = 0; column < widths.size(); ++column)
        grid->setColumnWidth(column, widths.at(column));
    // Connected before the query opens, so the total is counted again on any model reset from then
    // on.
    connect(DS_Inconsistencia, &QAbstractItemModel::modelReset, this,
            &TF_ProcessarContabilizacaoInconsistencia::updateFooter);

    Q_Inconsistencia.setSql(inconsistenciaSql());
    Q_Inconsistencia.open();
    fillReportLines();
    updateFooter();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::changeEvent(QEvent* event) {
    TF_Single_Form5::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // retranslateUi puts the form's own texts back, so the footer, which is composed in code, has
    // to be written again after it.
    ui_->retranslateUi(contentArea());
    updateFooter();
}

// Both ends of the period are the server's current date. The texts are composed once, at
// construction, and changeEvent does not translate them again.
void TF_ProcessarContabilizacaoInconsistencia::fillReportLines() {
    sEmpresaContabil = CompanyName(CurrentCompany().toDouble());
    const QString mask = QString::fromLatin1(db::DisplayFormat::shortDateMask);
    const QString from = db::DisplayFormat::formatDate(ServerNow().date(), mask);
    const QString to = db::DisplayFormat::formatDate(ServerNow().date(), mask);
    sPeriodoContabil =
        QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "%1 a %2").arg(from, to);
}

QString TF_ProcessarContabilizacaoInconsistencia::footerText() const {
    // A query that is not open counts as 0 rows, so the footer can be built before loading too.
    const int rows = Q_Inconsistencia.isActive() ? Q_Inconsistencia.recordCount() : 0;
    return QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Total:") +
           db::DisplayFormat::formatFloat(rows, QStringLiteral(",0"));
}

void TF_ProcessarContabilizacaoInconsistencia::updateFooter() {
    ui_->lblFooterTotal->setText(footerText());
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    // An empty handler makes the click do nothing. A registered one receives the window itself and
    // does the printing.
    if (const auto& handler = printHandler())
        handler(*this);
}

} // namespace qalta::framework
