/*
 * Builds the family 5 strip and sets a white text colour in the window's palette, which child
 * widgets inherit.
 */
#include "framework/Global_Form5.h"

#include "ui_Global_Form5.h"

namespace qalta::framework {

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : FormBase(parent) {
    Ui::TF_Global_Form5 ui;
    ui.setupUi(this);
    Panel_Separator_1 = ui.Panel_Separator_1;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    attachStrip();
}

} // namespace qalta::framework
