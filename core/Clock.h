#pragma once

#include <QDate>
#include <QDateTime>
#include <functional>

namespace qalta {

// The local clock of the workstation. Tests replace it to reach month and clock-difference boundaries.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    // An empty function restores the real clock.
    static void set(std::function<QDateTime()> source);
};

} // namespace qalta
