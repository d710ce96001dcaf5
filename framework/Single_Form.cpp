#include "framework/Single_Form.h"

#include "framework/Guard.h"
#include "framework/SingleFormParts.h"
#include "ui_Single_Form.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace qalta::framework {

TF_Single_Form::TF_Single_Form(QWidget* parent) : TF_Global_Form(parent) {
    setObjectName(QStringLiteral("F_Single_Form"));
    auto* buttons = new QWidget(ToolBar1);
    Ui::TF_Single_Form_Buttons ui;
    ui.setupUi(buttons);
    addToolBarWidget(buttons);
    B_Sair = ui.B_Sair;
    std::tie(PopupMenu3, Sair1) =
        buildCloseMenu(this, QCoreApplication::translate("TF_Single_Form", "&Salir"));
    addRetranslation([this, ui, buttons]() mutable {
        ui.retranslateUi(buttons);
        Sair1->setText(QCoreApplication::translate("TF_Single_Form", "&Salir"));
    });
    connectGuarded(B_Sair, &QToolButton::clicked, this, &TF_Single_Form::B_SairClick);
    connectGuarded(Sair1, &QAction::triggered, this, &TF_Single_Form::Sair1Click);
    makeSizeable(this, false);
    setFixedBorder(false);
    setKeyPreview(true);
}

void TF_Single_Form::Sair1Click() {
    B_Sair->click();
}

bool TF_Single_Form::FormKeyPress(QKeyEvent* event) {
    return navigateOnEnter(event, EnterFamily::One);
}

void TF_Single_Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        guarded([this] { Sair1Click(); });
        return;
    }
    TF_Global_Form::keyPressEvent(event);
}

} // namespace qalta::framework
