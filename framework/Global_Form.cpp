/*
 * Builds the tool bar strip of the chosen family with that family's generated setupUi, then lets
 * attachStrip find the parts, which must exist by then.
 */
#include "framework/Global_Form.h"

#include "ui_Global_Form.h"
#include "ui_Global_Form5.h"

namespace qalta::framework {

TF_Global_Form::TF_Global_Form(QWidget* parent) : TF_Global_Form(Family::One, parent) {}

TF_Global_Form::TF_Global_Form(Family family, QWidget* parent) : FormBase(parent), family_(family) {
    if (family == Family::Five) {
        Ui::TF_Global_Form5 ui;
        ui.setupUi(this);
        Panel_Separator_1 = ui.Panel_Separator_1;
    } else {
        Ui::TF_Global_Form ui;
        ui.setupUi(this);
    }
    attachStrip();
}

} // namespace qalta::framework
