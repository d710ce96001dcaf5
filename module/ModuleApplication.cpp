#include "module/ModuleApplication.h"

#include "db/DisplayFormat.h"

#include <QCoreApplication>
#include <QEvent>
#include <cstring>

namespace qalta::module {

namespace {

// The module's window classes live in these namespaces (the host's never do).
bool isModuleClass(const QObject* object) {
    const char* name = object->metaObject()->className();
    for (const char* floor :
         {"qalta::framework::", "qalta::printing::", "qalta::purchasing::", "qalta::module::"})
        if (std::strncmp(name, floor, std::strlen(floor)) == 0)
            return true;
    return false;
}

// A window of the module: one of the module's window classes, or any window (a dialog, a menu, a calendar
// popup of the toolkit) opened over one of them.
bool isModuleWindow(const QWidget* window) {
    for (const QWidget* w = window; w != nullptr;
         w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr)
        if (isModuleClass(w))
            return true;
    return false;
}

// The module's windows show, read and parse dates as dd/mm/yyyy and numbers with decimal comma, whatever
// the host's locale; the process's default locale stays the host's own. A window takes the module's
// locale when it is first shown (polished), and its widgets (line edits, spin boxes, date edits,
// calendars) follow it; a window whose locale was set on purpose keeps it.
class WindowLocale : public QObject {
public:
    explicit WindowLocale(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("WindowLocale"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && !widget->testAttribute(Qt::WA_SetLocale) && isModuleWindow(widget))
            widget->setLocale(db::DisplayFormat::locale());
        return false;
    }
};

} // namespace

ModuleApplication::ModuleApplication() {
    setObjectName(QStringLiteral("ModuleApplication"));
}

ModuleApplication::~ModuleApplication() {
    // Newest first, so that a console goes before the dialogs it may still be using.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        delete it->data();
    delete handleWindow_.data();
}

void ModuleApplication::own(QWidget* window) {
    std::erase_if(windows_, [](const QPointer<QWidget>& w) { return w.isNull(); });
    windows_.emplace_back(window);
}

void ModuleApplication::keepWindowLocale() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || watchedApplication_ == app)
        return;
    if (windowLocale_ == nullptr)
        windowLocale_ = new WindowLocale(this); // goes, and leaves the application's filters, with this
    app->installEventFilter(windowLocale_);
    watchedApplication_ = app;
}

QWidget* ModuleApplication::handleWindow() {
    if (handleWindow_.isNull()) {
        handleWindow_ = new QWidget;
        handleWindow_->setObjectName(QStringLiteral("ModuleHandleWindow"));
    }
    return handleWindow_.data();
}

} // namespace qalta::module
