#include "module/Module.h"

#include "core/Clock.h"
#include "core/Configuracao.h"
#include "core/DataModule_Library.h"
#include "core/Qalta.h"
#include "core/VersaoBanco.h"
#include "db/Database.h"
#include "db/DisplayFormat.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "module/SharedObjects.h"

#include <QEvent>
#include <QLocale>
#include <cstring>

namespace qalta::module {

namespace {
ModuleApplication* g_application = nullptr;
// The schema version of the database handed over at the last DBSync.
int g_versaoBanco = 0;
// The installation's settings, shared by every console of the session.
Configuracao g_configuracao;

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

int languageFrom(const QString& value) {
    bool ok = false;
    const int language = value.trimmed().toInt(&ok);
    return ok ? language : 1;
}
} // namespace

ModuleApplication* application() {
    return g_application;
}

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

// ---------------------------------------------------------------------------------------------------------

void load() {
    if (g_application != nullptr)
        return;
    g_application = new ModuleApplication;
    createSharedObjects(*g_application);
    g_application->keepWindowLocale();
}

void unload() {
    LibExit();
    delete g_application;
    g_application = nullptr;
    releaseRemainingSharedObjects();
}

void DBSync(PGconn* handle) {
    application()->keepWindowLocale(); // the host may create its application object after loading
    application()->handleWindow();
    installErrorDialog();
    db::Database& database = DataModule_Library()->Database1();
    database.closeDataSets();
    database.close();
    database.attach(handle);
    const QString params = TakeSessionParams();
    database.detach();
    database.setParams(db::withoutSecrets(params.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)));
    database.attach(handle);
    DataModule_Library()->applyReadServerParams();
    DataModule_Library()->siLangDispatcher_Main().setActiveLanguage(
        languageFrom(database.paramValue(QStringLiteral("LANGUAGE"))));
    g_versaoBanco = versaoDoBanco();
    // A database of another version may lack the settings' tables; no console opens on it anyway.
    if (g_versaoBanco == versaoEsperadaDoBanco())
        g_configuracao = leConfiguracao();
}

bool clocksTooFarApart(const QDateTime& server, const QDateTime& local) {
    constexpr qint64 threeHoursMs = 3LL * 60 * 60 * 1000;
    const qint64 difference = local.msecsTo(server);
    return difference > threeHoursMs || difference < -threeHoursMs;
}

void openConsole(bool modal) {
    // A database of another version than the module's is said now, not found out later as a missing column.
    const QString versaoDiferente = textoVersaoDoBanco(g_versaoBanco, versaoEsperadaDoBanco());
    if (!versaoDiferente.isEmpty()) {
        showMessage(MessageKind::Warning, versaoDiferente, MessageButtons::Ok);
        return;
    }
    g_configuracao = leConfiguracao();
    QWidget* console = createConsole(g_configuracao);
    application()->own(console);
    const QDateTime server = ServerNow();
    const QDateTime local = Clock::now();
    if (!modal) {
        showConsoleModeless(console);
        return;
    }
    // The console goes when this call ends, also when showing it fails.
    struct Destroy {
        QWidget* window;
        ~Destroy() { delete window; }
    } destroy{console};
    if (clocksTooFarApart(server, local)) {
        showMessage(MessageKind::Warning, clockWarningText(), MessageButtons::Ok);
        return;
    }
    showConsoleModal(console);
}

void LibExit() {
    releaseSharedObjects();
}

} // namespace qalta::module
