#pragma once

// What a window's status area says about the read server (the hot standby that takes the session's
// read-only work): nothing while reads run where they should, a line while they all go to the primary.

#include <QObject>
#include <QString>
#include <functional>

namespace qalta::framework {

// The status line for the read server's present state; empty when there is nothing to say.
QString readServerStatusText();
// Calls `show` (through the guard) each time the read server's state changes, while `window` lives.
void followReadServer(QObject* window, std::function<void()> show);

} // namespace qalta::framework
