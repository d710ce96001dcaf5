#pragma once

// The window with the close button B_Sair, the context menu PopupMenu3 whose item Sair1 (Esc) clicks it,
// and the Enter navigation of its family (see framework/FormBase.h for how to derive). The families
// differ only in their close button's look and captions and in what Enter leaves alone.

#include "framework/Global_Form.h"

class QAction;
class QMenu;
class QToolButton;

namespace qalta::framework {

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* parent = nullptr);

    // Esc or the menu item: clicks B_Sair, so both close exactly like the button.
    void Sair1Click();

    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

protected:
    TF_Single_Form(Family family, QWidget* parent);

    bool FormKeyPress(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The single form of family 5, under the name its windows and their settings know it by.
class TF_Single_Form5 : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr) : TF_Single_Form(Family::Five, parent) {}
};

} // namespace qalta::framework
