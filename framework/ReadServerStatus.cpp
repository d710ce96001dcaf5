/*
 * Turns the read server's state into a line for a window's status area and lets the window follow
 * changes to it. Both functions reach the read server through the data module; without one, the
 * text is empty and no connection is made.
 */
#include "framework/ReadServerStatus.h"

#include "core/DataModule_Library.h"
#include "db/ReadServer.h"
#include "framework/Guard.h"

#include <QCoreApplication>

namespace qalta::framework {

QString readServerStatusText() {
    const TDataModule_Library* dataModule = DataModule_Library();
    if (dataModule == nullptr)
        return {};
    switch (dataModule->readServer().state()) {
    case db::ReadServer::State::Unavailable:
        return QCoreApplication::translate(
            "ReadServerStatus",
            "Servidor de leitura fora do ar: as consultas estão sendo feitas no servidor principal.");
    case db::ReadServer::State::Lagging:
        return QCoreApplication::translate(
            "ReadServerStatus",
            "Servidor de leitura atrasado: as consultas estão sendo feitas no servidor principal.");
    case db::ReadServer::State::Unset:
    case db::ReadServer::State::InUse:
        break;
    }
    return {};
}

// This subscribes to later changes without calling show itself, so a window gets its first text by
// calling readServerStatusText.
void followReadServer(QObject* window, std::function<void()> show) {
    const TDataModule_Library* dataModule = DataModule_Library();
    if (dataModule == nullptr)
        return;
    connectGuarded(&dataModule->readServer(), &db::ReadServer::stateChanged, window, std::move(show));
}

} // namespace qalta::framework
