#pragma once

// Family 1 window with the close button B_Sair, the context menu PopupMenu3 whose item Sair1 (Esc)
// clicks it, and the Enter navigation (see framework/FormBase.h for how to derive).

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
    bool FormKeyPress(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace qalta::framework
