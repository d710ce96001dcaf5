#pragma once

// The base with the tool bar strip only, of either family (see framework/FormBase.h for how to derive).

#include "framework/FormBase.h"

namespace qalta::framework {

class TF_Global_Form : public FormBase {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* parent = nullptr);

    // Family 5's strip only: the divider after the tool bar.
    QFrame* Panel_Separator_1 = nullptr;

protected:
    TF_Global_Form(Family family, QWidget* parent);

    Family family() const { return family_; }

private:
    Family family_;
};

} // namespace qalta::framework
