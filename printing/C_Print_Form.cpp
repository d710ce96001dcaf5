/*
 * Implements the shared behaviour of the print option dialogs: buttons, context menu, Enter
 * navigation and permissions. Buttons, menu items and shortcuts all end in a button click, which
 * goes through runGuarded to the virtual action of the concrete dialog. BotaoClicado is the state
 * shared by those paths and lets one action run at a time. A derived dialog fills contentArea()
 * through setupContent before it is shown; each show then rechecks the permission and hooks the
 * key filter onto the children present.
 */
#include "printing/C_Print_Form.h"

#include "core/Qalta.h"
#include "framework/ActivationOrder.h"
#include "framework/Grids.h"
#include "framework/Guard.h"
#include "ui_C_Print_Form.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

namespace qalta::printing {

TF_Print_Form::TF_Print_Form(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TF_Print_Form>()) {
    // FormCreate: let pending window messages settle before the buttons are bound.
    QCoreApplication::processEvents();
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_Print_Form"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // This size holds until adoptContent replaces it with one computed from the content.
    setFixedSize(467, 199);
    // The lambda calls FormActivate at activation time, when construction is over, so an override
    // in a derived dialog is reached.
    framework::watchActivation(this, [this] { FormActivate(); });
    B_Visualiza = ui->B_Visualiza;
    B_Imprime = ui->B_Imprime;
    B_Sair = ui->B_Sair;
    // Flat tool bar buttons are clicked, never focused: the first focus goes to the first filter field.
    for (QToolButton* button : {B_Visualiza, B_Imprime, B_Sair}) {
        button->setFocusPolicy(Qt::NoFocus);
    }
    connectGuarded(B_Visualiza, &QToolButton::clicked, this, [this] { ChamaVisualizaFilho(B_Visualiza); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { ChamaImprimeFilho(B_Imprime); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, &TF_Print_Form::B_SairClick);
    // The menu actions copy the button pointers, so the three members must be assigned before this
    // call.
    buildPopupMenu();
    BotaoClicado = false;
}

// Defined here because the header only forward-declares the types held by the two unique_ptr
// members, and deleting them needs the complete types.
TF_Print_Form::~TF_Print_Form() = default;

QWidget* TF_Print_Form::contentArea() const {
    return ui->Panel_Content;
}

void TF_Print_Form::adoptContent() {
    const QSize content = contentArea()->size();
    if (!contentArea()->windowTitle().isEmpty()) {
        setWindowTitle(contentArea()->windowTitle());
    }
    constexpr int stripHeight = 39;
    // The width never drops below 200 and the strip is added to the height: content of 180 by 120
    // gives a dialog of 200 by 159.
    setFixedSize(std::max(content.width(), 200), content.height() + stripHeight);
    // The filter fields did not exist when the base constructor ran, so they are hooked here.
    watchKeys(this);
}

void TF_Print_Form::buildPopupMenu() {
    // The context menu runs the same guarded actions as the buttons.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto add = [this](const QString& name, const QKeySequence& keys, QToolButton* button) {
        QAction* action = PopupMenu1->addAction(QString());
        // retranslate() finds the action again by this name; the two lists of names must stay in
        // step.
        action->setObjectName(name);
        action->setShortcut(keys);
        // The action also belongs to the dialog, so its shortcut works while the menu is closed.
        addAction(action);
        // click() does nothing on a disabled button, so the permission applied in FormShow also
        // covers the menu and the shortcuts.
        connectGuarded(action, &QAction::triggered, this, [button] { button->click(); });
    };
    add(QStringLiteral("Visualiza1"), QKeySequence(Qt::CTRL | Qt::Key_L), B_Visualiza);
    add(QStringLiteral("Imprime1"), QKeySequence(Qt::CTRL | Qt::Key_P), B_Imprime);
    PopupMenu1->addSeparator();
    add(QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape), B_Sair);
    // Called from the base constructor, this runs the base version even if a derived dialog
    // overrides it.
    retranslate();
}

// The code's texts share the context of the form's own (.ui) texts: one context per window.
void TF_Print_Form::retranslate() {
    const std::pair<const char*, QString> items[] = {
        {"Visualiza1", QCoreApplication::translate("TF_Print_Form", "&Visualiza")},
        {"Imprime1", QCoreApplication::translate("TF_Print_Form", "&Imprime")},
        {"Sair1", QCoreApplication::translate("TF_Print_Form", "&Sair")}};
    for (const auto& [name, text] : items) {
        if (auto* action = PopupMenu1->findChild<QAction*>(QLatin1String(name))) {
            action->setText(text);
        }
    }
    if (!contentArea()->windowTitle().isEmpty()) {
        setWindowTitle(contentArea()->windowTitle());
    }
}

void TF_Print_Form::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The generated texts go first, so that retranslate() has the last word on the caption.
        ui->retranslateUi(this);
        retranslate();
    }
}

// Empty rather than pure virtual: a dialog may override just one action, and the other button then
// does nothing.
void TF_Print_Form::B_VisualizaClick(QObject*) {}
void TF_Print_Form::B_ImprimeClick(QObject*) {}

void TF_Print_Form::ChamaVisualizaFilho(QObject* sender) {
    runGuarded(sender, &TF_Print_Form::B_VisualizaClick);
}
void TF_Print_Form::ChamaImprimeFilho(QObject* sender) {
    runGuarded(sender, &TF_Print_Form::B_ImprimeClick);
}

// The action is a pointer to a virtual member, so calling it through this object runs the derived
// dialog's override.
void TF_Print_Form::runGuarded(QObject* sender, void (TF_Print_Form::*action)(QObject*)) {
    // Moving the focus away lets the field being edited run its exit checks before the action.
    if (QWidget* active = focusWidget()) {
        active->clearFocus();
    }
    // A second click can arrive while an action runs an event loop, for example in a message box.
    // It throws before Reset exists, so it cannot clear the flag held by the first call.
    if (BotaoClicado) {
        throw Abort{};
    }
    BotaoClicado = true;
    // The destructor clears the flag on a normal return and on an exception alike; without it a
    // failed action would block both buttons from then on.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{BotaoClicado};
    (this->*action)(sender);
}

void TF_Print_Form::B_SairClick() {
    close();
}

void TF_Print_Form::B_ConfiguraClick() {
    // The printer is created on first use and kept as long as the dialog, so accepted choices are
    // still there at the next opening.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    QPrintDialog PrintDialog1(printer_.get(), this);
    PrintDialog1.setOption(QAbstractPrintDialog::PrintPageRange, true);
    PrintDialog1.exec();
}

void TF_Print_Form::FormShow() {
    // The permission is looked up by object name, so a derived dialog must set its own name before
    // it is shown.
    const bool allowed = HasPermission(QStringLiteral("print"), objectName());
    B_Imprime->setEnabled(allowed);
    B_Visualiza->setEnabled(allowed);
}

bool TF_Print_Form::FormKeyPress(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        return false;
    }
    QWidget* active = focusWidget();
    if (auto* grid = framework::enclosingGrid<framework::DBGrid>(active)) {
        grid->selectNextColumn();
        // Returning false lets the Enter key still reach the grid after the column has moved.
        return false;
    }
    focusNextChild();
    return true;
}

void TF_Print_Form::watchKeys(QWidget* root) {
    for (QWidget* child : root->findChildren<QWidget*>()) {
        // This runs again at every show, and removing the filter first keeps a single installation
        // for each child.
        child->removeEventFilter(this);
        child->installEventFilter(this);
    }
}

bool TF_Print_Form::eventFilter(QObject* watched, QEvent* event) {
    // Only the key as the focused control receives it: an ignored key travelling up to the parents is
    // the same key press and must not move the focus again.
    if (event->type() != QEvent::KeyPress || watched != focusWidget()) {
        return QDialog::eventFilter(watched, event);
    }
    bool swallow = false;
    guarded([&] { swallow = FormKeyPress(static_cast<QKeyEvent*>(event)); });
    return swallow || QDialog::eventFilter(watched, event);
}

void TF_Print_Form::keyPressEvent(QKeyEvent* event) {
    // Enter never presses a default button here; it is navigation.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_Print_Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Repeated here to catch controls added after setupContent.
    watchKeys(this);
    guarded([this] { FormShow(); });
}

void TF_Print_Form::contextMenuEvent(QContextMenuEvent* event) {
    // popup() returns at once, so this handler does not wait for a choice.
    PopupMenu1->popup(event->globalPos());
}

} // namespace qalta::printing
