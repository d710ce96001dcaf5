/*
 * Runs a lookup over a caller's SELECT and turns the user's choice into a list of texts. Open
 * prepares the query, field list and grid, shows the dialog, and reads the result before it resets
 * the parameters and closes the query. Each search rebuilds the SQL, reopens Query and calls
 * bindGrid, which gives the model a new mapping of grid columns to fields. The model reads cell
 * values from that shared Query but keeps the ticks itself, so it has to be bound again whenever
 * the query is reopened.
 */
#include "framework/PesquisaGlobal5Report.h"

#include "db/RecordSetModel.h"
#include "framework/ColumnTitles.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "framework/PesquisaGlobal5.h"
#include "framework/SqlText.h"
#include "framework/WaitCursor.h"
#include "ui_PesquisaGlobal5Report.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <algorithm>

namespace qalta::framework {

// ---------------------------------------------------------------------------------------------------
// Grid model

PesquisaReportModel::PesquisaReportModel(db::Query& query, QObject* parent)
    : QAbstractTableModel(parent), query_(query) {}

// The row count is fixed here as the size of ticks_, and rowCount and data go by that size, not by
// the query. Ticks start from the tick field, where only the text 1 counts as ticked, so marks the
// user made before are dropped. An inactive query gives a model without rows.
void PesquisaReportModel::bind(const QVector<int>& fieldOfColumn, int tickField, int activeField,
                               bool paintInactive) {
    beginResetModel();
    fieldOfColumn_ = fieldOfColumn;
    tickField_ = tickField;
    activeField_ = activeField;
    paintInactive_ = paintInactive;
    const int rows = query_.isActive() ? query_.recordCount() : 0;
    ticks_ = QVector<bool>(rows, false);
    if (tickField_ >= 0)
        for (int row = 0; row < rows; ++row)
            ticks_[row] = query_.valueAt(row, tickField_).toString() == QLatin1String("1");
    endResetModel();
}

const db::Field* PesquisaReportModel::fieldShownIn(int column) const {
    const int field = fieldOfColumn_.value(column, -1);
    if (column == kTickColumn || field < 0 || !query_.isActive() || field >= query_.fieldCount())
        return nullptr;
    return &query_.field(field);
}

// Changes ticks_ alone; the query's own SEL value stays as loaded. An unchanged state returns
// early, so views hear only of real changes.
void PesquisaReportModel::setTicked(int row, bool ticked) {
    if (row < 0 || row >= ticks_.size() || ticks_.at(row) == ticked)
        return;
    ticks_[row] = ticked;
    emit dataChanged(index(row, kTickColumn), index(row, kTickColumn), {Qt::CheckStateRole, Qt::DisplayRole});
}

int PesquisaReportModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ticks_.size());
}

int PesquisaReportModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kActiveColumn + 1;
}

// Any text but 1 counts as inactive, an empty value included. Without an active field no row does,
// even with painting switched on.
bool PesquisaReportModel::isInactive(int row) const {
    return paintInactive_ && activeField_ >= 0 &&
           query_.valueAt(row, activeField_).toString() != QLatin1String("1");
}

QVariant PesquisaReportModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= ticks_.size())
        return {};
    const int row = index.row();
    const int column = index.column();
    // The tick column answers from ticks_. It gives no display text, since its mapped field, SEL,
    // would otherwise print the loaded value beside the box.
    if (column == kTickColumn) {
        if (role == Qt::CheckStateRole)
            return isTicked(row) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::EditRole)
            return isTicked(row) ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (role == Qt::ForegroundRole)
        return QColor(isInactive(row) ? Qt::red : Qt::black);
    const int field = fieldOfColumn_.value(column, -1);
    if (field < 0 || column == kTickColumn)
        return {};
    if (role == Qt::DisplayRole)
        return query_.displayTextAt(row, field);
    if (role == Qt::EditRole || role == Qt::UserRole)
        return query_.valueAt(row, field);
    return {};
}

QVariant PesquisaReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role == db::RecordSetModel::FieldNameRole) {
        const int field = fieldOfColumn_.value(section, -1);
        return field < 0 || !query_.isActive() ? QString() : query_.field(field).name();
    }
    if (role != Qt::DisplayRole)
        return {};
    const int field = fieldOfColumn_.value(section, -1);
    if (section == kTickColumn || field < 0 || !query_.isActive())
        return QString();
    return columnTitle(query_.field(field).name());
}

Qt::ItemFlags PesquisaReportModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == kTickColumn && tickField_ >= 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool PesquisaReportModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != kTickColumn || role != Qt::CheckStateRole || tickField_ < 0)
        return false;
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Dialog

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : FieldSearchLookup(parent), ui_(std::make_unique<Ui::TF_PesquisaGlobal5Report>()) {
    ui_->setupUi(this);
    ui_->B_Tabela->hide();
    gridModel_ = new PesquisaReportModel(Query, this);
    setupLookup(ui_->cxGrid1, ui_->Word_Search, ui_->Word_Search,
                QCoreApplication::translate("TF_PesquisaGlobal5Report", "&Localizar"),
                QCoreApplication::translate("TF_PesquisaGlobal5Report", "Localizar"), false, gridModel_);
    PopupMenu2->actions().first()->setObjectName(QStringLiteral("Localizar1"));
    setSearchPanel({ui_->ComboBox1, ui_->ComboBox2, ui_->Word_Search, ui_->RadioMaiuscula,
                    ui_->RadioMinuscula, ui_->RadioIdentico},
                   operatorsPesquisa5());
    // The selected row reads white on dark blue.
    QPalette colours = ui_->cxGrid1->palette();
    colours.setColor(QPalette::Highlight, QColor(10, 36, 106));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    ui_->cxGrid1->setPalette(colours);
    ui_->cxGrid1->setColumnWidth(PesquisaReportModel::kTickColumn, 41);
    ui_->B_Localiza->setEnabled(false);
    connect(ui_->Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { ui_->B_Localiza->setEnabled(!text.isEmpty()); });
    connectGuarded(ui_->B_OK, &QToolButton::clicked, this, &TF_PesquisaGlobal5Report::B_OKClick);
    connectGuarded(ui_->B_Cancela, &QToolButton::clicked, this, &TF_PesquisaGlobal5Report::B_CancelaClick);
    connectGuarded(ui_->B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    // clicked is emitted for the user's clicks and not by setChecked, so the presets in showEvent
    // start no search of their own.
    connectGuarded(ui_->chkAtivos, &QCheckBox::clicked, this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    connectGuarded(ui_->chkInativos, &QCheckBox::clicked, this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    connectGuarded(ui_->b_SelecionarTodos, &QToolButton::clicked, this,
                   &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    connectGuarded(ui_->b_DesmarcarTodos, &QToolButton::clicked, this,
                   &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    connectGuarded(ui_->b_InverterSelecao, &QToolButton::clicked, this,
                   &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    parametrosPesquisa.reset();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::retranslate() {
    ui_->retranslateUi(this);
    Pesquisar1->setText(QCoreApplication::translate("TF_PesquisaGlobal5Report", "&Localizar"));
    PopupMenu2->actions().first()->setText(
        QCoreApplication::translate("TF_PesquisaGlobal5Report", "Localizar"));
}

// The result must be collected before the reset and the close, because rowTexts and tickedTexts
// read the open query. With several rows and none ticked, accepting a multiple selection gives an
// empty list, unlike the nullopt of a cancel.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    try {
        prepare();
    } catch (...) {
        // The caller cannot tell a dialog that could not be prepared from a cancel.
        parametrosPesquisa.reset();
        Query.close();
        return std::nullopt;
    }
    std::optional<QStringList> result;
    if (exec() == QDialog::Accepted) {
        // With at most one row the ticks are not consulted even in multiple selection: the list
        // then holds one text per field instead of ResultField values.
        const bool everyColumn = !parametrosPesquisa.utilizaMultiplasSelecao || Query.recordCount() <= 1;
        result = everyColumn ? rowTexts() : tickedTexts();
    }
    parametrosPesquisa.reset();
    Query.close();
    return result;
}

// Starting from fresh lines drops the predicate and active filter of the previous search. It also
// leaves nothing behind the ORDER BY marker, which searchOnce relies on.
void TF_PesquisaGlobal5Report::rebuildQuery() {
    Query.close();
    Query.setSql(
        wrapLookupSql(parametrosPesquisa.Sql, QStringLiteral("SELECT T.*  FROM ("), QStringLiteral(") T ")));
}

// The order matters: activeFilter_ is set before bindGrid uses it, the query is opened before its
// fields are listed, and entries leave the list before selectDefaults picks by position.
void TF_PesquisaGlobal5Report::prepare() {
    auto& p = parametrosPesquisa;
    const bool multiple = p.utilizaMultiplasSelecao;
    ui_->pnlMultiplasSelecao->setVisible(multiple);
    ui_->cxGrid1->setColumnHidden(PesquisaReportModel::kTickColumn, !multiple);
    if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
        p.nomeCampoAtivo = QStringLiteral("ATIVO");
    activeFilter_ = !p.nomeCampoAtivo.isEmpty();
    ui_->pnlAtivo->setVisible(activeFilter_);
    ui_->chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
    ui_->chkInativos->setVisible(!p.EscondeCheckAtivoInativo);

    rebuildQuery();
    Query.open();
    ui_->B_Localiza->setVisible(true);
    ui_->Panel1->setEnabled(true);
    Pesquisar1->setEnabled(true);
    fillFieldList(fieldNames());
    bindGrid();

    removeFieldEntry(p.nomeCampoAtivo.toUpper());
    const int entriesLeft = ui_->ComboBox1->count();
    // Counts by position, so the active column has to be the last field. Without ticks, codigo,
    // nome, ativo leave 2 entries and firstHidden is 3, which hides ativo in column 3. With ticks,
    // SEL, codigo, nome, ativo leave 3 entries and 3 is again the first hidden column, since SEL
    // sits in column 0.
    const int firstHidden = entriesLeft + (multiple ? 0 : 1);
    for (int column = 1; column <= PesquisaReportModel::kLastDataColumn; ++column)
        ui_->cxGrid1->setColumnHidden(column, column >= firstHidden);
    ui_->cxGrid1->setColumnHidden(PesquisaReportModel::kActiveColumn, true);
    QHeaderView* header = ui_->cxGrid1->horizontalHeader();
    if (entriesLeft > 3) {
        header->setStretchLastSection(false);
        ui_->cxGrid1->resizeColumnsToContents();
    } else {
        for (int column = 1; column <= PesquisaReportModel::kLastDataColumn; ++column)
            header->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    // SEL goes only now because entriesLeft above has to count it.
    if (multiple)
        removeFieldEntry(QStringLiteral("SEL"));
    selectDefaults(p.DefaultField, p.DefaultOperator);
    style_ = pgStyle::pgWordSearch;
}

// Field i shows in grid column i with the tick column (where SEL is field 0), in column i + 1 without it.
void TF_PesquisaGlobal5Report::bindGrid() {
    const auto& p = parametrosPesquisa;
    const bool multiple = p.utilizaMultiplasSelecao;
    const QStringList names = fieldNames();
    QVector<int> fieldOfColumn(PesquisaReportModel::kActiveColumn + 1, -1);
    int tickField = -1;
    int activeField = -1;
    for (int i = 0; i < names.size(); ++i) {
        const QString upper = names.at(i).toUpper();
        if (activeFilter_ && upper == p.nomeCampoAtivo.toUpper())
            activeField = i;
        if (multiple && upper == QLatin1String("SEL"))
            tickField = i;
        const int column = multiple ? i : i + 1;
        // Fields past the last data column are missing on screen only; rowTexts still returns
        // them, because it walks the query's fields.
        if (column <= PesquisaReportModel::kLastDataColumn)
            fieldOfColumn[column] = i;
    }
    fieldOfColumn[PesquisaReportModel::kActiveColumn] = activeField;
    gridModel_->bind(fieldOfColumn, tickField, activeField, activeFilter_);
    // Column 1 is used because the tick column may be hidden. A current row below 0 is raised to
    // the first row.
    if (gridModel_->rowCountNow() > 0)
        ui_->cxGrid1->setCurrentIndex(gridModel_->index(std::max(Query.currentRow(), 0), 1));
}

// Each show starts with the active rows only. prepare opened the query without this filter, so the
// search here is what first applies it.
void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event) {
    FieldSearchLookup::showEvent(event);
    guarded([this] {
        ui_->Word_Search->setFocus(Qt::OtherFocusReason);
        ui_->Word_Search->selectAll();
        ui_->chkAtivos->setChecked(true);
        ui_->chkInativos->setChecked(false);
        // False keeps a lookup with a single row open, so the user sees it before anything is
        // accepted.
        searchOnce(false);
    });
}

// The check boxes come here too, so changing the filter accepts the dialog when exactly one row is
// left.
void TF_PesquisaGlobal5Report::B_LocalizaClick() {
    searchOnce(true);
}

void TF_PesquisaGlobal5Report::searchOnce(bool acceptSingle) {
    const auto& p = parametrosPesquisa;
    if (activeFilter_ && !ui_->chkAtivos->isChecked() && !ui_->chkInativos->isChecked()) {
        showMessage(MessageKind::Information,
                    QCoreApplication::translate("TF_PesquisaGlobal5Report",
                                                "Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                    MessageButtons::Ok, {}, this);
        return;
    }
    {
        const WaitCursor wait;
        rebuildQuery();
        QStringList& lines = Query.sql();
        applySearch(lines, predicateLine());
        // The filter line lands behind the ORDER BY marker. It continues the WHERE predicate only
        // because the rebuilt text has no sort line there.
        if (activeFilter_) {
            const bool active = ui_->chkAtivos->isChecked();
            const bool inactive = ui_->chkInativos->isChecked();
            // With both boxes checked an empty line stands in for the filter. In SQL a null meets
            // neither = 1 nor = 0, so a row with a null flag shows up only in this case.
            if (active && inactive)
                lines.append(QString());
            else
                lines.append(QStringLiteral(" AND ") + p.nomeCampoAtivo +
                             (active ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 ")));
        }
        try {
            Query.open();
        } catch (...) {
            // The model still holds the row count of the last result. Binding again after a failed
            // open brings it in line with the query before the error travels on.
            bindGrid();
            throw;
        }
        bindGrid();
    }
    if (acceptSingle)
        acceptSingleHit(Query, *this);
}

// Gives one text per field in query order, the active field included, so list positions match the
// caller's SELECT. The tick comes from the model, as the query still holds the loaded SEL value.
// Without a row each text is empty.
QStringList TF_PesquisaGlobal5Report::rowTexts() const {
    QStringList texts;
    const bool hasRow = Query.isActive() && !Query.isEmpty();
    for (int i = 0; i < Query.fieldCount(); ++i) {
        if (!hasRow)
            texts.append(QString());
        else if (i == gridModel_->tickField())
            texts.append(gridModel_->isTicked(Query.currentRow()) ? QStringLiteral("1")
                                                                  : QStringLiteral("0"));
        else
            texts.append(Query.field(i).asString());
    }
    return texts;
}

// ResultField is a 0-based query field, so its default of 1 means the first field after SEL. A
// field outside the query gives an empty list.
QStringList TF_PesquisaGlobal5Report::tickedTexts() const {
    QStringList texts;
    const int column = parametrosPesquisa.ResultField;
    if (column < 0 || column >= Query.fieldCount())
        return texts;
    for (int row = 0; row < gridModel_->rowCountNow(); ++row)
        if (gridModel_->isTicked(row))
            texts.append(Query.valueAt(row, column).toString());
    return texts;
}

// Reaches only the rows of the current result. change receives the present state and returns the
// new one.
template <class Change> void TF_PesquisaGlobal5Report::changeEveryTick(Change change) {
    const int rows = gridModel_->rowCountNow();
    if (rows == 0)
        return;
    for (int row = 0; row < rows; ++row)
        gridModel_->setTicked(row, change(gridModel_->isTicked(row)));
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
    changeEveryTick([](bool) { return true; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
    changeEveryTick([](bool) { return false; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
    changeEveryTick([](bool ticked) { return !ticked; });
}

// The row is ticked first so that it belongs to the result, and set instead of toggled so that a
// ticked row stays in. Rows ticked earlier are returned along with it.
void TF_PesquisaGlobal5Report::gridDoubleClicked() {
    if (gridModel_->rowCountNow() > 0 && parametrosPesquisa.utilizaMultiplasSelecao)
        gridModel_->setTicked(Query.currentRow(), true);
    B_OKClick();
}

} // namespace qalta::framework
