#pragma once

// Family 5 base with the tool bar strip only (see framework/FormBase.h for how to derive). Its default
// text colour is white; descendants set black.

#include "framework/FormBase.h"

namespace qalta::framework {

class TF_Global_Form5 : public FormBase {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Panel_Separator_1 = nullptr;
};

} // namespace qalta::framework
