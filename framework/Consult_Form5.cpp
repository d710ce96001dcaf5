/*
 * Adds the consultation buttons to the inherited tool bar, publishes them as members for
 * descendants, and offers sorting by title and a print dialog built on demand.
 */
#include "framework/Consult_Form5.h"

#include "db/Query.h"
#include "framework/Guard.h"
#include "framework/SingleFormParts.h"
#include "framework/SqlText.h"
#include "framework/WaitCursor.h"
#include "ui_Consult_Form5.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

namespace qalta::framework {

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    auto* buttons = new QWidget(ToolBar1);
    Ui::TF_Consult_Form5_Buttons ui;
    ui.setupUi(buttons);
    // The copy of ui keeps the widget pointers usable after the constructor's local has gone;
    // retranslateUi is not const, hence mutable.
    auto retranslate = [this, ui, buttons]() mutable {
        ui.retranslateUi(buttons);
        B_Sair->setToolTip(QCoreApplication::translate("TF_Consult_Form5", "Fechar a janela"));
    };
    retranslate();
    addRetranslation(retranslate);
    addToolBarWidget(buttons);
    ToolButton1 = ui.ToolButton1;
    B_Localiza = ui.B_Localiza;
    b_detalhe = ui.b_detalhe;
    b_imprime = ui.b_imprime;
    b_grafico = ui.b_grafico;
    b_grafico->hide();
    connectGuarded(B_Localiza, &QToolButton::clicked, this, &TF_Consult_Form5::B_LocalizaClick);
    makeSizeable(this, true);
}

TF_Consult_Form5::~TF_Consult_Form5() {
    // The dialog uses printer_, which is destroyed before the base class deletes the child
    // widgets, so the dialog has to go first.
    delete printDialog_;
}

void TF_Consult_Form5::B_LocalizaClick() {
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(db::Query& query, const QString& fieldName) {
    // A local object, so it also ends when open() throws.
    const WaitCursor wait;
    applyTitleSort(query.sql(), fieldName);
    query.open();
}

QPrintDialog* TF_Consult_Form5::PrintDialog1() {
    if (printDialog_ == nullptr) {
        // The printer must exist before the dialog. Both are kept, so later calls return the same
        // pair.
        printer_ = std::make_unique<QPrinter>();
        printDialog_ = new QPrintDialog(printer_.get(), this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return printDialog_;
}

} // namespace qalta::framework
