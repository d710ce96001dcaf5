#pragma once

// The module-wide objects created at load and the console windows: kept apart from the life cycle code so
// that each window library registers its own objects here.

#include <QWidget>

namespace qalta {
struct Configuracao;
}

namespace qalta::module {

class ModuleApplication;

// At load, in order: the lookup dialogs, the multi-selection dialog, the error dialog, the data module.
void createSharedObjects(ModuleApplication& owner);
// LibExit: everything but the multi-selection dialog, which goes with the application object.
void releaseSharedObjects();
// At unload: what LibExit left.
void releaseRemainingSharedObjects();
// DBSync: the error dialog becomes the handler of every unhandled error.
void installErrorDialog();

// The console follows the session's settings, which outlive it.
QWidget* createConsole(const Configuracao& configuracao);
void showConsoleModal(QWidget* console);
void showConsoleModeless(QWidget* console);

} // namespace qalta::module
