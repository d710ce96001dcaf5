#pragma once

// What the module remembers for each user between sessions: the layouts of grids, the size and position
// of windows and the folder last saved in. It lives in the user's configuration folder ("Qalta/Compras.ini"
// there), never in the database; nothing the module does depends on it being present.

#include <QString>
#include <memory>

class QSettings;
class QWidget;

namespace qalta::framework {

std::unique_ptr<QSettings> userSettings();

// The key under which a window's or a grid's settings are kept: the window's class.
QString windowKey(const QWidget* window);

// Remembers the window's size and position: restored whenever it is shown, kept whenever it is hidden.
// The first time (nothing kept yet) the window opens as it was designed.
void rememberPlacement(QWidget* window);

// The folder the save and export dialogs open in: the one the user last saved a file in, while it is
// there, else the user's documents folder.
QString fileDialogFolder();
// Creates the folder of the file a dialog suggests when it is missing (a new user's documents folder):
// a dialog given a folder that is not there opens in the folder the program was started from.
void prepareFileDialogFolder(const QString& suggestedFile);
// Remembers the folder of a file the user chose in a save or export dialog.
void rememberFileDialogFolder(const QString& chosenFile);

} // namespace qalta::framework
