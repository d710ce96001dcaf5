#pragma once

// A window's non-visual components (its queries, data sets) live as members of the window class and are
// named and owned like its widgets: found as the window's named children, private to its code.

#include <QObject>
#include <QString>
#include <initializer_list>
#include <utility>

namespace qalta::framework {

// Each component takes its name and the window as its parent. A member component leaves the window's
// children when it is destroyed, before the window's own destructor runs.
inline void nameComponents(QObject& window,
                           std::initializer_list<std::pair<QObject*, const char*>> components) {
    for (const auto& [component, name] : components) {
        component->setObjectName(QString::fromLatin1(name));
        component->setParent(&window);
    }
}

} // namespace qalta::framework
