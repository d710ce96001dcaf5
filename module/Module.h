#pragma once

// The module's life: what happens at load, on DBSync, on each console request and at LibExit. The three
// C exports (Exports.cpp) only forward here, so that tests can drive the same code in-process.

#include <QCoreApplication>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <libpq-fe.h>
#include <vector>

namespace qalta::module {

// The module's application object: owns the shared dialogs, the data module and every console, and
// destroys whatever it still owns when the module is unloaded.
class ModuleApplication : public QObject {
public:
    ModuleApplication();
    ~ModuleApplication() override;

    // Takes ownership of a top-level window (windows cannot be QObject children of a non-widget).
    void own(QWidget* window);
    // The hidden top-level window of the module, created on first use.
    QWidget* handleWindow();
    // Gives the module's locale (dd/mm/yyyy, decimal comma) to each window of the module, and to each
    // window opened over one, as it is first shown; the process's default locale stays the host's. Watches
    // the application object once, from load or from the first DBSync when the host created it later.
    void keepWindowLocale();

private:
    std::vector<QPointer<QWidget>> windows_;
    QPointer<QWidget> handleWindow_;
    QObject* windowLocale_ = nullptr;
    QPointer<QCoreApplication> watchedApplication_;
};

// Null before load and after unload.
ModuleApplication* application();

void load();
void unload();
void DBSync(PGconn* handle);
void openConsole(bool modal);
void LibExit();

// More than three hours apart either way; exactly three hours still passes.
bool clocksTooFarApart(const QDateTime& server, const QDateTime& local);
inline QString clockWarningText() {
    return QCoreApplication::translate("Module",
                                       "Data/hora do servidor é muito diferente do computador local.");
}

} // namespace qalta::module
