#pragma once

// When a window gets the activation, in the order the storekeepers' desktop has always had.
//
// A window's activation handler runs every time the window becomes the active one, including each time
// a modal window of the module (an editor, a lookup, a message box, a progress box, a preview, a report
// dialog) that opened over it closes. The code that opened the modal window relies on that activation
// having run before it goes on: what it enables after the modal window has closed must stay enabled.
// Qt's window system integration delivers the activation only on a later turn of the event loop, after
// exec() has returned, so a handler bound to QEvent::WindowActivate would undo the caller's work.
//
// watchActivation() gives a window that order:
// - a modal window that shows over the window marks it inactive; when that modal window hides (inside
//   its closing, before exec() returns), the window's handler runs at once;
// - the window system's own activation that follows is a duplicate of that one and does nothing;
// - an activation that the window system delivers after a real deactivation (the user coming back from
//   another application, or the first activation after showing) runs the handler;
// - while a statement runs on the connection "Data_Base", the handler waits until it has ended, so that
//   an activation arriving during a long query never starts a statement on the busy session.
//
// Every window derived from FormBase is watched with its FormActivate; other windows call
// watchActivation() themselves. Modal windows need nothing: every modal window of the application is
// recognised as it shows and hides.

#include <functional>

class QWidget;

namespace qalta::framework {

// Runs `handler` (through the guard) on each activation of the top-level `window`, as above. The watch
// lives as long as the window.
void watchActivation(QWidget* window, std::function<void()> handler);

} // namespace qalta::framework
