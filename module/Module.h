#pragma once

// The module's life: what happens at load, on DBSync, on each console request and at LibExit. The three
// C exports (Exports.cpp) only forward here, so that tests can drive the same code in-process.

#include <QCoreApplication>
#include <QDateTime>
#include <libpq-fe.h>

namespace qalta::module {

class ModuleApplication;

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
