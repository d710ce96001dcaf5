#pragma once

// Family 1 base with the tool bar strip only (see framework/FormBase.h for how to derive).

#include "framework/FormBase.h"

namespace qalta::framework {

class TF_Global_Form : public FormBase {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* parent = nullptr);
};

} // namespace qalta::framework
