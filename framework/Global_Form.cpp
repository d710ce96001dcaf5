#include "framework/Global_Form.h"

#include "ui_Global_Form.h"

namespace qalta::framework {

TF_Global_Form::TF_Global_Form(QWidget* parent) : FormBase(parent) {
    Ui::TF_Global_Form ui;
    ui.setupUi(this);
    attachStrip();
}

} // namespace qalta::framework
