/*
 * Wraps a caller's SELECT, opens it and shows it in a modal grid with a field and operator search.
 * Open() prepares everything before exec(), and the search and title sort are left to
 * FieldSearchLookup, which works on the widgets given to setSearchPanel. The query stays open
 * until the result has been read.
 */
#include "framework/PesquisaGlobal2.h"

#include "framework/Guard.h"
#include "ui_PesquisaGlobal2.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>

namespace qalta::framework {

// setupUi must come first, as it creates the widgets passed to setupLookup and setSearchPanel. The
// final false given to setupLookup makes Esc and F3 work in the whole window.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : FieldSearchLookup(parent), ui_(std::make_unique<Ui::TF_PesquisaGlobal2>()) {
    ui_->setupUi(this);
    ui_->B_Tabela->hide();
    setupLookup(ui_->DBGrid1, ui_->Word_Search, ui_->Panel1,
                QCoreApplication::translate("TF_PesquisaGlobal2", "&Pesquisar"),
                QCoreApplication::translate("TF_PesquisaGlobal2", "&Localizar"), false);
    PopupMenu2->actions().first()->setObjectName(QStringLiteral("Localizar1"));
    setSearchPanel({ui_->ComboBox1, ui_->ComboBox2, ui_->Word_Search, ui_->RadioMaiuscula,
                    ui_->RadioMinuscula, ui_->RadioIdentico},
                   operatorsPesquisa2());
    connectGuarded(ui_->B_OK, &QToolButton::clicked, this, &TF_PesquisaGlobal2::B_OKClick);
    connectGuarded(ui_->B_Cancela, &QToolButton::clicked, this, &TF_PesquisaGlobal2::B_CancelaClick);
    connectGuarded(ui_->B_Pesquisa, &QPushButton::clicked, this, &TF_PesquisaGlobal2::B_PesquisaClick);
    connectGuarded(ui_->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   &TF_PesquisaGlobal2::DBGrid1TitleClick);
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

void TF_PesquisaGlobal2::retranslate() {
    ui_->retranslateUi(this);
    Pesquisar1->setText(QCoreApplication::translate("TF_PesquisaGlobal2", "&Pesquisar"));
    PopupMenu2->actions().first()->setText(QCoreApplication::translate("TF_PesquisaGlobal2", "&Localizar"));
}

QVariant TF_PesquisaGlobal2::Open(const QString& sql, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style) {
    Query.close();
    Query.setSql(wrapLookupSql(sql));
    // Opened before exec() because fieldNames() is empty while the query is closed, and the field
    // list is built from it.
    Query.open();
    style_ = Style;
    const bool wordSearch = Style == pgStyle::pgWordSearch;
    ui_->B_Pesquisa->setVisible(wordSearch);
    ui_->Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    // The list is filled before the defaults are picked from it. Open(sql, 1, 2, 1,
    // pgStyle::pgWordSearch) preselects the second field and the first operator, and returns
    // column 1.
    if (wordSearch) {
        fillFieldList(fieldNames());
        selectDefaults(DefaultField, DefaultOperator);
    }
    QVariant result;
    // Read before the close below, after which currentValue would give null.
    if (exec() == QDialog::Accepted)
        result = currentValue(ResultField);
    Query.close();
    return result;
}

// isVisible() is also false when a parent is hidden, so without the search panel the focus stays
// where the base class left it.
void TF_PesquisaGlobal2::showEvent(QShowEvent* event) {
    FieldSearchLookup::showEvent(event);
    if (ui_->Word_Search->isVisible() && ui_->Word_Search->isEnabled())
        ui_->Word_Search->setFocus(Qt::OtherFocusReason);
}

} // namespace qalta::framework
