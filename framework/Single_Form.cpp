/*
 * Builds the window frame with the close button for both families in one constructor. The family
 * picks the button's form, the menu caption and the Enter rule. The menu item, its shortcut and a
 * plain Esc key press go through Sair1Click to B_Sair, whose clicked signal runs B_SairClick, so
 * they share one closing path.
 */
#include "framework/Single_Form.h"

#include "framework/Guard.h"
#include "framework/SingleFormParts.h"
#include "ui_Single_Form.h"
#include "ui_Single_Form5.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <functional>

namespace qalta::framework {

namespace {

// A translatable text with the context the translations hold it under.
struct Caption {
    const char* context;
    const char* text;
};

// Each family's close menu item keeps the caption and context its translations know.
constexpr Caption kSair1FamilyOne{"TF_Single_Form", QT_TRANSLATE_NOOP("TF_Single_Form", "&Salir")};
constexpr Caption kSair1FamilyFive{"TF_Single_Form5", QT_TRANSLATE_NOOP("TF_Single_Form5", "&Sair")};

// Looks the text up at each call, so the same Caption gives the new language after a translator
// change; with no translation found, the source text comes back.
QString translated(const Caption& caption) {
    return QCoreApplication::translate(caption.context, caption.text);
}

// The family's close button, designed in its own form, with the way to translate that form again.
struct CloseButton {
    QWidget* strip;
    QToolButton* button;
    std::function<void()> retranslate;
};

template <class ButtonsForm> CloseButton closeButton(QWidget* toolBar) {
    auto* strip = new QWidget(toolBar);
    ButtonsForm ui;
    ui.setupUi(strip);
    // The lambda keeps its own copy of ui, whose pointers name the widgets under strip, because
    // the local one ends with this call. It may run only while strip lives.
    return {strip, ui.B_Sair, [ui, strip]() mutable { ui.retranslateUi(strip); }};
}

} // namespace

TF_Single_Form::TF_Single_Form(QWidget* parent) : TF_Single_Form(Family::One, parent) {}

TF_Single_Form::TF_Single_Form(Family family, QWidget* parent) : TF_Global_Form(family, parent) {
    const bool five = family == Family::Five;
    setObjectName(five ? QStringLiteral("F_Single_Form5") : QStringLiteral("F_Single_Form"));
    const CloseButton close = five ? closeButton<Ui::TF_Single_Form5_Buttons>(ToolBar1)
                                   : closeButton<Ui::TF_Single_Form_Buttons>(ToolBar1);
    addToolBarWidget(close.strip);
    B_Sair = close.button;
    if (five) {
        B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
        QPalette colours = palette();
        // No colour group is given, so the role turns black for active, inactive and disabled
        // alike.
        colours.setColor(QPalette::WindowText, Qt::black);
        setPalette(colours);
    }
    const Caption sair1 = five ? kSair1FamilyFive : kSair1FamilyOne;
    std::tie(PopupMenu3, Sair1) = buildCloseMenu(this, translated(sair1));
    addRetranslation([this, close, sair1] {
        close.retranslate();
        Sair1->setText(translated(sair1));
    });
    connectGuarded(B_Sair, &QToolButton::clicked, this, &TF_Single_Form::B_SairClick);
    connectGuarded(Sair1, &QAction::triggered, this, &TF_Single_Form::Sair1Click);
    makeSizeable(this, false);
    setFixedBorder(false);
    setKeyPreview(true);
}

void TF_Single_Form::Sair1Click() {
    // click() does nothing on a disabled button, so disabling B_Sair also stops Esc and the menu
    // item.
    B_Sair->click();
}

bool TF_Single_Form::FormKeyPress(QKeyEvent* event) {
    return navigateOnEnter(event, family());
}

void TF_Single_Form::keyPressEvent(QKeyEvent* event) {
    // Esc with a modifier, such as Shift+Esc, goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        guarded([this] { Sair1Click(); });
        return;
    }
    TF_Global_Form::keyPressEvent(event);
}

} // namespace qalta::framework
