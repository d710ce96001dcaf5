#include "module/Module.h"

#include "core/Clock.h"
#include "core/DataModule_Library.h"
#include "core/Qalta.h"
#include "db/Database.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "module/SharedObjects.h"

#include <QLocale>
#include <optional>

namespace qalta::module {

namespace {
ModuleApplication* g_application = nullptr;
// The process's default locale before the module set its own, given back at LibExit.
std::optional<QLocale> g_hostLocale;

QLocale moduleLocale() {
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

// Dates show, read and parse as dd/mm/yyyy; numbers with decimal comma, whatever the host's locale.
void takeModuleLocale() {
    if (!g_hostLocale)
        g_hostLocale = QLocale();
    QLocale::setDefault(moduleLocale());
}

void giveBackHostLocale() {
    if (g_hostLocale)
        QLocale::setDefault(*g_hostLocale);
    g_hostLocale.reset();
}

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
    takeModuleLocale();
}

void unload() {
    LibExit();
    delete g_application;
    g_application = nullptr;
    releaseRemainingSharedObjects();
}

void DBSync(PGconn* handle) {
    takeModuleLocale();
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
    DataModule_Library()->siLangDispatcher_Main().setActiveLanguage(
        languageFrom(database.paramValue(QStringLiteral("LANGUAGE"))));
}

bool clocksTooFarApart(const QDateTime& server, const QDateTime& local) {
    constexpr qint64 threeHoursMs = 3LL * 60 * 60 * 1000;
    const qint64 difference = local.msecsTo(server);
    return difference > threeHoursMs || difference < -threeHoursMs;
}

void openConsole(bool modal) {
    QWidget* console = createConsole();
    console->setLocale(moduleLocale()); // and so every window it opens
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
    giveBackHostLocale();
}

} // namespace qalta::module
