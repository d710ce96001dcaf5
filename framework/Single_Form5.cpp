/*
 * Adds the close button, its menu item and the Enter rule on top of TF_Global_Form5. The
 * constructor's order matters: the button strip needs ToolBar1 from the base, and the connections
 * need B_Sair and Sair1 already assigned. Esc and the menu item both end in a click on B_Sair.
 */
#include "framework/Single_Form5.h"

#include "framework/Guard.h"
#include "framework/SingleFormParts.h"
#include "ui_Single_Form5.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

namespace qalta::framework {

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    auto* buttons = new QWidget(ToolBar1);
    Ui::TF_Single_Form5_Buttons ui;
    ui.setupUi(buttons);
    addToolBarWidget(buttons);
    B_Sair = ui.B_Sair;
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    std::tie(PopupMenu3, Sair1) =
        buildCloseMenu(this, QCoreApplication::translate("TF_Single_Form5", "&Sair"));
    // ui is captured by value since the local one ends with the constructor; the copied pointers
    // still name the widgets under buttons. mutable lets the non-const retranslateUi run on that
    // copy.
    addRetranslation([this, ui, buttons]() mutable {
        ui.retranslateUi(buttons);
        Sair1->setText(QCoreApplication::translate("TF_Single_Form5", "&Sair"));
    });
    connectGuarded(B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);
    connectGuarded(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
    makeSizeable(this, false);
    setFixedBorder(false);
    setKeyPreview(true);
}

void TF_Single_Form5::Sair1Click() {
    B_Sair->click();
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent* event) {
    return navigateOnEnter(event, EnterFamily::Five);
}

void TF_Single_Form5::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        guarded([this] { Sair1Click(); });
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}

} // namespace qalta::framework
