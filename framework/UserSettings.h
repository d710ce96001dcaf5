#pragma once

// What the module remembers for each user between sessions: the layouts of grids and the size and
// position of windows. It lives in the user's configuration folder ("Qalta/Compras.ini" there), never
// in the database; nothing the module does depends on it being present.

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

} // namespace qalta::framework
