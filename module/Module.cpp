#include "module/Module.h"

#include "core/Clock.h"
#include "core/Configuracao.h"
#include "core/DataModule_Library.h"
#include "core/Qalta.h"
#include "core/VersaoBanco.h"
#include "db/Database.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "module/ModuleApplication.h"
#include "module/SharedObjects.h"

namespace qalta::module {

namespace {
ModuleApplication* g_application = nullptr;
// The schema version of the database handed over at the last DBSync.
int g_versaoBanco = 0;
// The installation's settings, shared by every console of the session.
Configuracao g_configuracao;

int languageFrom(const QString& value) {
    bool ok = false;
    const int language = value.trimmed().toInt(&ok);
    return ok ? language : 1;
}
} // namespace

ModuleApplication* application() {
    return g_application;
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
