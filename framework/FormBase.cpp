/*
 * Carries what the windows share: the tool bar strip, the caption, centring, key preview and the
 * Form... handlers, which the Qt events call through guarded. A derived base builds its layout and
 * then calls attachStrip, which finds the strip's parts; only after that can content and tool bar
 * widgets be added. One eventFilter serves two sources: Panel_Content, whose title becomes the
 * caption, and, while key preview is on, the whole application.
 */
#include "framework/FormBase.h"

#include "framework/ActivationOrder.h"
#include "framework/Grids.h"
#include "framework/Guard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

namespace qalta::framework {

FormBase::FormBase(QWidget* parent) : QDialog(parent) {
    watchActivation(this, [this] { FormActivate(); });
}

FormBase::~FormBase() {
    setKeyPreview(false);
    guarded([this] { FormDestroy(); });
}

void FormBase::attachStrip() {
    // The parts are found by object name, so the layout has to be built already and has to use
    // these names.
    Panel_ToolBar = findChild<QFrame*>(QStringLiteral("Panel_ToolBar"));
    Panel_TopToolBar = findChild<QFrame*>(QStringLiteral("Panel_TopToolBar"));
    ToolBar1 = findChild<QWidget*>(QStringLiteral("ToolBar1"));
    Bevel_Panel = findChild<QFrame*>(QStringLiteral("Bevel_Panel"));
    Panel_Content = findChild<QWidget*>(QStringLiteral("Panel_Content"));
    Q_ASSERT(Panel_ToolBar && Panel_TopToolBar && ToolBar1 && Bevel_Panel && Panel_Content);
    // The content form's retranslateUi titles the content: the caption follows it.
    Panel_Content->installEventFilter(this);
    toolBarLayout_ = qobject_cast<QHBoxLayout*>(ToolBar1->layout());
    Q_ASSERT(toolBarLayout_ != nullptr);
    // Buttons go before the trailing stretch of the tool bar.
    toolBarInsertAt_ = static_cast<int>(toolBarLayout_->count()) - 1;
    guarded([this] { FormCreate(); });
}

// The position moves on with each insertion, so widgets keep the order of the calls and the
// stretch stays last.
void FormBase::addToolBarWidget(QWidget* widget) {
    toolBarLayout_->insertWidget(toolBarInsertAt_++, widget, 0, Qt::AlignBottom);
}

void FormBase::adoptContent() {
    const QSize content = Panel_Content->size();
    if (!Panel_Content->windowTitle().isEmpty())
        setWindowTitle(Panel_Content->windowTitle());
    // Content 400 pixels high under a strip of 37 gives a window 437 high.
    resize(content.width(), content.height() + Panel_ToolBar->minimumHeight());
}

void FormBase::addRetranslation(std::function<void()> retranslate) {
    retranslations_.push_back(std::move(retranslate));
}

void FormBase::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        for (const auto& retranslate : retranslations_)
            retranslate();
    QDialog::changeEvent(event);
}

void FormBase::B_SairClick() {
    close();
}

void FormBase::FormCreate() {
    // Windows may be built while the host is still painting: let what is pending finish first. User
    // input waits, so no handler of a half-built window can run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FormBase::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    guarded([this] {
        // Only the first showing centres the window; shown again, it stays where the user moved
        // it.
        if (!centred_) {
            centred_ = true;
            centreOnScreen();
        }
        if (fixedBorder_)
            setFixedSize(size());
        FormShow();
    });
}

void FormBase::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // QDialog would press the default button on Enter and reject on Esc. Ignoring the event
        // keeps both from happening here.
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void FormBase::setKeyPreview(bool enabled) {
    if (enabled == keyPreview_)
        return;
    keyPreview_ = enabled;
    // A filter on the application sees the events of every window, so eventFilter has to narrow
    // them down to this one.
    if (enabled)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool FormBase::FormKeyPress(QKeyEvent*) {
    return false;
}

bool FormBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_Content && event->type() == QEvent::WindowTitleChange &&
        !Panel_Content->windowTitle().isEmpty())
        setWindowTitle(Panel_Content->windowTitle());
    if (!keyPreview_ || event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    // A key the focused control ignores travels up to its parents; preview it once, on its first
    // receiver, and only for this window's own controls.
    auto* target = static_cast<QWidget*>(watched);
    // Without a focused control the window itself is the key's first receiver.
    QWidget* first = focusWidget() != nullptr ? focusWidget() : this;
    if (target != first || target->window() != this)
        return QDialog::eventFilter(watched, event);
    // Stays false unless FormKeyPress returns true, so by default the key goes on to the control.
    bool swallowed = false;
    guarded([&] { swallowed = FormKeyPress(static_cast<QKeyEvent*>(event)); });
    return swallowed;
}

namespace {

bool isMemo(const QWidget* widget) {
    return qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr;
}

} // namespace

bool FormBase::navigateOnEnter(QKeyEvent* event, Family family) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    QWidget* focused = focusWidget();
    if (auto* grid = enclosingGrid<DBGrid>(focused)) {
        grid->selectNextColumn();
        return false;
    }
    // The DBGrid case is settled above for both families; this exception is family 5's alone.
    if (family == Family::Five && (isMemo(focused) || enclosingGrid<CxGrid>(focused) != nullptr))
        return false;
    focusNextChild();
    return true;
}

void FormBase::centreOnScreen() {
    if (const QScreen* screen = this->screen()) {
        // The frame includes the title bar, so the whole window is centred in the part of the
        // screen that task bars leave free.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace qalta::framework
