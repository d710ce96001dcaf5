#include "framework/ActivationOrder.h"

#include "db/Database.h"
#include "framework/Guard.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

namespace qalta::framework {

namespace {

// Watches one window: runs its handler once per activation.
class ActivationWatcher : public QObject {
public:
    ActivationWatcher(QWidget* window, std::function<void()> handler);
    ~ActivationWatcher() override;

    static ActivationWatcher* of(QWidget* window);

    // A modal window showed over the window: the window is no longer the active one.
    void coveredByModal() {
        ++modalsOver_;
        handled_ = false;
    }
    // That modal window is closing: with no other one left over it, a shown window is active again, now.
    void uncoveredByModal() {
        if (modalsOver_ > 0)
            --modalsOver_;
        if (modalsOver_ == 0 && !handled_ && static_cast<QWidget*>(parent())->isVisible())
            activate();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activate();

    std::function<void()> handler_;
    // The handler already ran for the window's current activation.
    bool handled_ = false;
    // Modal windows open over the window: while there is one, the window cannot become the active one.
    int modalsOver_ = 0;
    // The handler is running.
    bool running_ = false;
};

// Follows every modal window of the application from its showing to its hiding, and tells the window
// it covered. One for the whole application while any window is watched.
class ModalWindowTracker : public QObject {
public:
    static void retain();
    static void release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shown(QWidget* modal);
    void closed(QObject* modal);

    static inline ModalWindowTracker* instance_ = nullptr;
    static inline int users_ = 0;
    static inline int dispatching_ = 0;
    // The window each open modal window covers.
    QHash<QObject*, QPointer<QWidget>> covered_;
};

ActivationWatcher::ActivationWatcher(QWidget* window, std::function<void()> handler)
    : QObject(window), handler_(std::move(handler)) {
    setObjectName(QStringLiteral("ActivationWatcher"));
    window->installEventFilter(this);
    ModalWindowTracker::retain();
}

ActivationWatcher::~ActivationWatcher() {
    ModalWindowTracker::release();
}

ActivationWatcher* ActivationWatcher::of(QWidget* window) {
    if (window == nullptr)
        return nullptr;
    for (QObject* child : window->children())
        if (auto* watcher = dynamic_cast<ActivationWatcher*>(child))
            return watcher;
    return nullptr;
}

bool ActivationWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parent())
        return false;
    if (event->type() == QEvent::WindowActivate) {
        if (!handled_ && modalsOver_ == 0)
            activate();
    } else if (event->type() == QEvent::WindowDeactivate) {
        // A deactivation that reaches us after the modal window that took the activation has closed
        // again belongs to an activation already handled; only a window still shown, or none (another
        // application), takes it away for real.
        const QWidget* now = QApplication::activeWindow();
        if (now == nullptr || now->isVisible())
            handled_ = false;
    }
    return false;
}

void ActivationWatcher::activate() {
    handled_ = true;
    // A message or an error dialog that the handler itself shows gives the window back its activation
    // when it closes; that one belongs to the activation being handled (else a handler that fails would
    // open its error again at every closing).
    if (running_)
        return;
    auto run = [self = QPointer<ActivationWatcher>(this)] {
        if (!self)
            return;
        self->running_ = true;
        guarded(self->handler_);
        if (self)
            self->running_ = false;
    };
    if (db::Database* database = db::Database::findByAlias(QStringLiteral("Data_Base")))
        database->whenIdle(run);
    else
        run();
}

void ModalWindowTracker::retain() {
    // One released while it was running a handler is still there: it goes on serving.
    if (users_++ == 0 && instance_ == nullptr) {
        instance_ = new ModalWindowTracker;
        qApp->installEventFilter(instance_);
    }
}

void ModalWindowTracker::release() {
    if (--users_ == 0 && dispatching_ == 0) {
        delete instance_;
        instance_ = nullptr;
    }
}

bool ModalWindowTracker::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow())
        return false;
    {
        // A handler run from here may close the last watched window; the tracker goes after it returns.
        QScopedValueRollback<int> depth(dispatching_, dispatching_ + 1);
        if (type == QEvent::Show && widget->isModal())
            shown(widget);
        else if (type == QEvent::Hide)
            closed(widget);
    }
    if (users_ == 0 && dispatching_ == 0 && instance_ == this) {
        instance_ = nullptr;
        delete this;
    }
    return false;
}

void ModalWindowTracker::shown(QWidget* modal) {
    if (covered_.contains(modal))
        return;
    // The window it covers: the active one, or, where nothing is active yet, the window it belongs to.
    QWidget* covered = QApplication::activeWindow();
    if (covered == nullptr || covered == modal)
        covered = modal->parentWidget() != nullptr ? modal->parentWidget()->window() : nullptr;
    covered_.insert(modal, covered);
    // A window destroyed while shown may not announce its hiding.
    connect(modal, &QObject::destroyed, this, [this](QObject* gone) { closed(gone); });
    if (ActivationWatcher* watcher = ActivationWatcher::of(covered))
        watcher->coveredByModal();
}

void ModalWindowTracker::closed(QObject* modal) {
    const auto found = covered_.find(modal);
    if (found == covered_.end())
        return;
    const QPointer<QWidget> covered = found.value();
    covered_.erase(found);
    disconnect(modal, &QObject::destroyed, this, nullptr);
    if (ActivationWatcher* watcher = ActivationWatcher::of(covered))
        watcher->uncoveredByModal();
}

} // namespace

void watchActivation(QWidget* window, std::function<void()> handler) {
    new ActivationWatcher(window, std::move(handler));
}

} // namespace qalta::framework
