#pragma once

// Pieces the base windows share.

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <utility>

namespace qalta::framework {

// The window's context menu with its one item, which Esc triggers anywhere in the window.
inline std::pair<QMenu*, QAction*> buildCloseMenu(QWidget* window, const QString& caption) {
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("PopupMenu3"));
    auto* item = menu->addAction(caption);
    item->setObjectName(QStringLiteral("Sair1"));
    item->setShortcut(QKeySequence(Qt::Key_Escape));
    item->setShortcutContext(Qt::WindowShortcut);
    window->addAction(item);
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(window, &QWidget::customContextMenuRequested, menu,
                     [window, menu](const QPoint& at) { menu->popup(window->mapToGlobal(at)); });
    return {menu, item};
}

// Sizeable window with the system menu and the minimise button (and maximise when asked).
inline void makeSizeable(QWidget* window, bool maximise) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint;
    if (maximise)
        flags |= Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);
}

} // namespace qalta::framework
