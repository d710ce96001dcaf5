/*
 * The preview window: a tool bar, a page field and a zoom box around a ReportViewer. Buttons, menu
 * shortcuts and keys typed in the page field are turned into viewer calls, and the viewer's
 * signals come back to refresh the field and the status label. The window owns the ReportDocument
 * while the viewer only points to it, so prepare detaches the viewer before replacing the
 * document. Open and Execute both start from prepare and differ in whether the caller waits.
 */
#include "printing/U_Preview.h"

#include "framework/Guard.h"
#include "printing/ReportDocument.h"
#include "printing/ReportOutput.h"
#include "ui_U_Preview.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QScrollBar>
#include <stdexcept>

namespace qalta::printing {

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TF_Preview>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_Preview"));
    ui->NumEdit1->setDecimals(0);
    ui->NumEdit1->setShowSeparator(true);
    ui->NumEdit1->setAlignment(Qt::AlignCenter);
    ui->NumEdit1->setValue(1);
    // The page field passes its keys on, which lets the user scroll and turn pages without leaving
    // it.
    ui->NumEdit1->OnKeyDown = [this](TNumEdit*, QKeyEvent* event) { NumEdit1KeyDown(event); };
    ui->ppViewer1->setZoomSetting(ReportViewer::ZoomSetting::PageWidth);

    connectGuarded(ui->SpeedButton3, &QToolButton::clicked, this, &TF_Preview::SpeedButton3Click);
    connectGuarded(ui->SpeedButton4, &QToolButton::clicked, this, &TF_Preview::SpeedButton4Click);
    connectGuarded(ui->SpeedButton5, &QToolButton::clicked, this, &TF_Preview::SpeedButton5Click);
    connectGuarded(ui->SpeedButton6, &QToolButton::clicked, this, &TF_Preview::SpeedButton6Click);
    connectGuarded(ui->NumEdit1, &TNumEdit::entered, this, &TF_Preview::NumEdit1Enter);
    connectGuarded(ui->NumEdit1, &TNumEdit::exited, this, &TF_Preview::NumEdit1Exit);
    // Both viewer signals are connected before any document is set, so the first page already
    // fills the field and the label.
    connectGuarded(ui->ppViewer1, &ReportViewer::pageChanged, this, &TF_Preview::ppViewer1PageChange);
    connectGuarded(ui->ppViewer1, &ReportViewer::statusChanged, this, &TF_Preview::ppViewer1StatusChange);
    connectGuarded(ui->KestroComboBox1, &QComboBox::activated, this, &TF_Preview::KestroComboBox1Change);
    connectGuarded(ui->B_Imprime, &QToolButton::clicked, this, &TF_Preview::B_ImprimeClick);
    connectGuarded(ui->B_Sair, &QToolButton::clicked, this, &TF_Preview::B_SairClick);
    buildPopupMenu();
    buildSaveButton();
    // Comes after the menu and the save button are built, since it looks them up by object name to
    // give them their texts.
    retranslate();
    // Tool bar buttons are clicked, never focused: the first focus goes to the page field, the keyboard
    // handle of the page view, and Space cannot close the window by accident.
    for (QToolButton* button : ui->Panel_ToolBar->findChildren<QToolButton*>()) {
        button->setFocusPolicy(Qt::NoFocus);
    }
}

TF_Preview::~TF_Preview() {
    // The viewer must let go of the document before it is destroyed.
    ui->ppViewer1->setDocument(nullptr);
}

void TF_Preview::buildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Creates an action without text; retranslate finds it by its object name and fills the text
    // in.
    auto add = [this](const QString& name, const QKeySequence& keys, auto handler) {
        QAction* action = PopupMenu1->addAction(QString());
        action->setObjectName(name);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The action is added to the window as well as to the menu, so its shortcut works while
        // the menu is closed.
        addAction(action);
        connectGuarded(action, &QAction::triggered, this, handler);
    };
    // Clicks the button instead of calling its handler, so a disabled button also blocks the
    // shortcut.
    add(QStringLiteral("Imprime1"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { ui->B_Imprime->click(); });
    PopupMenu1->addSeparator();
    // Focusing the field raises its entered signal, which leads to NumEdit1Enter.
    add(QStringLiteral("Irparapgina1"), QKeySequence(Qt::CTRL | Qt::Key_G),
        [this] { ui->NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    add(QStringLiteral("Zoom1"), QKeySequence(Qt::CTRL | Qt::Key_Z),
        [this] { ui->KestroComboBox1->setFocus(Qt::ShortcutFocusReason); });
    PopupMenu1->addSeparator();
    add(QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape), [this] { ui->B_Sair->click(); });
}

// The code's texts share the context of the form's own (.ui) texts: one context per window.
void TF_Preview::retranslate() {
    const std::pair<const char*, QString> items[] = {
        {"Imprime1", QCoreApplication::translate("TF_Preview", "Imprime")},
        {"Irparapgina1", QCoreApplication::translate("TF_Preview", "Ir para página ...")},
        {"Zoom1", QCoreApplication::translate("TF_Preview", "Zoom")},
        {"Sair1", QCoreApplication::translate("TF_Preview", "Sair")}};
    for (const auto& [name, text] : items) {
        if (auto* action = PopupMenu1->findChild<QAction*>(QLatin1String(name))) {
            action->setText(text);
        }
    }
    // This button is created in code, so the form's retranslateUi does not know it.
    if (auto* save = ui->Panel_ToolBar->findChild<QToolButton*>(QStringLiteral("B_Salva"))) {
        save->setText(QCoreApplication::translate("TF_Preview", "Sa&lva"));
        save->setToolTip(QCoreApplication::translate("TF_Preview", "Salvar o relatório em arquivo"));
    }
    // Copies the status the viewer has now. When the language changes, the viewer rebuilds its own
    // text and statusChanged brings that here.
    if (document_) {
        ui->L_Status->setText(ui->ppViewer1->status());
    }
}

void TF_Preview::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts are set first, so those set by code come last and stay.
        ui->retranslateUi(this);
        retranslate();
    }
}

// The assignment destroys the previous document, hence the detaching before it. Setting the new
// one lays out page 1 at once, so a failing row can throw from here before the window is shown.
void TF_Preview::prepare(Report& report) {
    ui->ppViewer1->setDocument(nullptr);
    document_ = std::make_unique<ReportDocument>(report);
    ui->ppViewer1->setDocument(document_.get());
}

// Returns while the window is still open, so the caller must keep the report alive until the
// document is replaced or the window destroyed.
void TF_Preview::Open(Report& report) {
    prepare(report);
    showMaximized();
}

// Blocks until the window closes. The maximized state is set beforehand because exec shows the
// window itself.
void TF_Preview::Execute(Report& report) {
    prepare(report);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TF_Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The guard takes errors here, as an exception must not travel out through Qt's event
    // handling.
    guarded([this] { FormShow(); });
}

void TF_Preview::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
}

// Call it before showing the window: the viewer changes at once, but the zoom box follows only in
// FormShow.
void TF_Preview::setEngineMode() {
    engineMode_ = true;
    ui->ppViewer1->setZoomSetting(ReportViewer::ZoomSetting::WholePage);
}

void TF_Preview::buildSaveButton() {
    auto* save = new QToolButton(ui->Panel_ToolBar);
    save->setObjectName(QStringLiteral("B_Salva"));
    save->setMinimumSize(65, 50);
    save->setAutoRaise(true);
    // Index 2 makes it the third entry of the tool bar layout.
    ui->ToolBarLayout->insertWidget(2, save);
    connectGuarded(save, &QToolButton::clicked, this, [this] {
        if (document_) {
            saveWithDialog(*document_, this);
        }
    });
}

// Clears Executed, so the next entry into the page field lays out the whole report again if
// needed, and sets the zoom box to its starting entry.
void TF_Preview::FormShow() {
    Executed = false;
    // Keeps the box silent while code moves it, so only a choice by the user changes the zoom.
    const QSignalBlocker quiet(ui->KestroComboBox1);
    ui->KestroComboBox1->setCurrentIndex(engineMode_ ? 1 : 0);
}

void TF_Preview::SpeedButton3Click() {
    ui->ppViewer1->firstPage();
}
void TF_Preview::SpeedButton4Click() {
    ui->ppViewer1->priorPage();
}
void TF_Preview::SpeedButton5Click() {
    ui->ppViewer1->nextPage();
}
void TF_Preview::SpeedButton6Click() {
    ui->ppViewer1->lastPage();
}

void TF_Preview::NumEdit1Enter() {
    if (!Executed && document_) {
        // Produce every page once, so that any page number can be reached from the field.
        document_->pageCount();
        // Set only after pageCount succeeds; if a row fails, the next entry tries again.
        Executed = true;
    }
}

void TF_Preview::NumEdit1Exit() {
    bool ok = false;
    // An empty field or one with other characters is refused. A number out of range is accepted
    // and clamped by the viewer, so 99 in a 5-page report shows page 5.
    const int page = ui->NumEdit1->plainText().toInt(&ok);
    if (!ok) {
        throw std::invalid_argument("'" + ui->NumEdit1->plainText().toStdString() +
                                    "' is not a valid integer value");
    }
    ui->ppViewer1->gotoPage(page);
}

// Page keys scroll within the page first and turn it only at its edge. Scroll bars clamp what they
// are given: with a single step of 20, Page Up at 150 asks for -50 and stops at 0, and the next
// press goes to the prior page.
void TF_Preview::NumEdit1KeyDown(QKeyEvent* event) {
    ReportViewer* viewer = ui->ppViewer1;
    QScrollBar* vertical = viewer->verticalScrollBar();
    QScrollBar* horizontal = viewer->horizontalScrollBar();
    // Keys on the numeric keypad carry an extra modifier; without removing it, Ctrl+Home typed
    // there would not count as Ctrl alone.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool onlyCtrl = modifiers == Qt::ControlModifier;
    const int bottom = vertical->maximum();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter goes to the typed page just as leaving the field does, but the focus stays.
        NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        if (vertical->value() != 0) {
            vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        } else {
            viewer->priorPage();
            // Going backwards, reading resumes at the foot of the earlier page. The maximum is
            // asked again because it belongs to the page now shown.
            vertical->setValue(vertical->maximum());
        }
        break;
    case Qt::Key_PageDown:
        // A page that fits the window has a maximum of 0, so value and bottom are equal and each
        // press turns the page.
        if (vertical->value() != bottom) {
            vertical->setValue(vertical->value() + 10 * vertical->singleStep());
        } else {
            viewer->nextPage();
            vertical->setValue(0);
        }
        break;
    case Qt::Key_End:
        // Ctrl moves through the report, while the plain key moves within the page.
        if (onlyCtrl) {
            viewer->lastPage();
        } else {
            vertical->setValue(vertical->maximum());
        }
        break;
    case Qt::Key_Home:
        if (onlyCtrl) {
            viewer->firstPage();
        } else {
            vertical->setValue(0);
        }
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        break;
    default:
        break;
    }
}

void TF_Preview::ppViewer1PageChange() {
    // Puts the page really reached in the field, which may differ from the one typed; it is 0 for
    // a report without pages.
    ui->NumEdit1->setValue(ui->ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange() {
    ui->L_Status->setText(ui->ppViewer1->status());
}

void TF_Preview::KestroComboBox1Change() {
    ReportViewer* viewer = ui->ppViewer1;
    // The first three items are named (in the window's language); the others are percentages.
    switch (ui->KestroComboBox1->currentIndex()) {
    case 0:
        viewer->setZoomSetting(ReportViewer::ZoomSetting::PageWidth);
        break;
    case 1:
        viewer->setZoomSetting(ReportViewer::ZoomSetting::WholePage);
        break;
    case 2:
        viewer->setZoomPercentage(100);
        break;
    default:
        // "75%" gives 75. Text without a number gives 0, which the viewer raises to 1.
        viewer->setZoomPercentage(ui->KestroComboBox1->currentText().remove(QLatin1Char('%')).toInt());
        break;
    }
    // Returns the focus to the page field, so the keys scroll the page again instead of changing
    // the zoom.
    ui->NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_ImprimeClick() {
    ui->ppViewer1->print();
}

void TF_Preview::B_SairClick() {
    // Also ends the wait in Execute, since closing a dialog finishes its exec.
    close();
}

} // namespace qalta::printing
