/*
 * Shows a wrapped SELECT in a modal grid, like a field search, but closes by itself when a search
 * from the button finds exactly one row. Open() sets the text, style and field list before exec(),
 * and showEvent() then relies on that style. Row id columns stay in the query but are hidden in
 * the grid and taken off the field list.
 */
#include "framework/PesquisaGlobal5.h"

#include "framework/Guard.h"
#include "framework/SqlText.h"
#include "ui_PesquisaGlobal5.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>

namespace qalta::framework {

// Compares in upper case, so "ctid" and "RowId" both match.
bool isRowIdColumn(const QString& name) {
    const QString upper = name.toUpper();
    return upper == QLatin1String("ROWID") || upper == QLatin1String("CTID");
}

// No rows, or a closed query, returns quietly and leaves the dialog open. One row is made current
// and accepted. With two or more the first becomes current and Abort ends the action, so code
// after the call does not run.
void acceptSingleHit(db::Query& query, QDialog& dialog) {
    if (!query.isActive() || query.isEmpty())
        return;
    query.first();
    if (query.recordCount() == 1) {
        dialog.accept();
        return;
    }
    throw Abort{};
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : FieldSearchLookup(parent), ui_(std::make_unique<Ui::TF_PesquisaGlobal5>()) {
    ui_->setupUi(this);
    ui_->B_Tabela->hide();
    // The search box itself carries PopupMenu2 here, so the menu and its Enter key do not cover
    // the rest of the panel.
    setupLookup(ui_->DBGrid1, ui_->Word_Search, ui_->Word_Search,
                QCoreApplication::translate("TF_PesquisaGlobal5", "&Localizar"),
                QCoreApplication::translate("TF_PesquisaGlobal5", "Localizar"), false);
    PopupMenu2->actions().first()->setObjectName(QStringLiteral("Localizar1"));
    setSearchPanel({ui_->ComboBox1, ui_->ComboBox2, ui_->Word_Search, ui_->RadioMaiuscula,
                    ui_->RadioMinuscula, ui_->RadioIdentico},
                   operatorsPesquisa5());
    // textChanged fires only on a change, so the initial state has to be set by hand.
    ui_->B_Localiza->setEnabled(false);
    connect(ui_->Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { ui_->B_Localiza->setEnabled(!text.isEmpty()); });
    connectGuarded(ui_->B_OK, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_OKClick);
    connectGuarded(ui_->B_Cancela, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_CancelaClick);
    connectGuarded(ui_->B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    connectGuarded(ui_->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   &TF_PesquisaGlobal5::DBGrid1TitleClick);
    // Each reset can bring other columns, so the hiding is worked out again every time.
    connect(model_, &QAbstractItemModel::modelReset, this, &TF_PesquisaGlobal5::hideRowIdColumns);
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

void TF_PesquisaGlobal5::retranslate() {
    ui_->retranslateUi(this);
    Pesquisar1->setText(QCoreApplication::translate("TF_PesquisaGlobal5", "&Localizar"));
    PopupMenu2->actions().first()->setText(QCoreApplication::translate("TF_PesquisaGlobal5", "Localizar"));
}

QVariant TF_PesquisaGlobal5::Open(const QString& sql, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
    Query.close();
    QStringList lines = wrapLookupSql(sql);
    // The order goes on a line of its own after the wrapped SELECT. The name is trimmed and
    // quoted, so it must match a column of the result as the database spells it.
    if (!OrderField.isEmpty())
        lines.append(QStringLiteral("ORDER BY ") + quoteIdentifier(OrderField.trimmed()));
    Query.setSql(lines);
    Query.open();
    style_ = Style;
    const bool wordSearch = Style == pgStyle::pgWordSearch;
    ui_->B_Localiza->setVisible(wordSearch);
    ui_->Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    // The defaults are picked while the list still has its row id entries, so DefaultField counts
    // them: with ctid, nome, codigo, 2 means nome. ResultField counts them as well, since hiding a
    // grid column does not change the query's columns.
    if (wordSearch) {
        fillFieldList(fieldNames());
        selectDefaults(DefaultField, DefaultOperator);
        for (const QString& name : fieldNames())
            if (isRowIdColumn(name))
                removeFieldEntry(name.toUpper());
    }
    QVariant result;
    if (exec() == QDialog::Accepted)
        result = currentValue(ResultField);
    Query.close();
    return result;
}

// The search must finish first, as acceptSingleHit judges the rows it leaves in Query.
void TF_PesquisaGlobal5::B_LocalizaClick() {
    runSearch();
    acceptSingleHit(Query, *this);
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event) {
    FieldSearchLookup::showEvent(event);
    // Open() does not clear the box, so a word from an earlier use is selected and typing replaces
    // it.
    if (style_ == pgStyle::pgWordSearch) {
        ui_->Word_Search->setFocus(Qt::OtherFocusReason);
        ui_->Word_Search->selectAll();
    } else {
        ui_->DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

// Sets the flag both ways, because hiding sticks to the grid position: if column 0 was ctid and
// now shows nome, it must become visible again.
void TF_PesquisaGlobal5::hideRowIdColumns() {
    for (int column = 0; column < model_->columnCount(); ++column)
        if (const db::Field* field = model_->fieldOfColumn(column))
            ui_->DBGrid1->setColumnHidden(column, isRowIdColumn(field->name()));
}

} // namespace qalta::framework
