/*
 * Gives the current time from one replaceable static function, or from the system while that is
 * empty.
 */
#include "core/Clock.h"

namespace qalta {
namespace {
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> fn;
    return fn;
}
} // namespace

QDateTime Clock::now() {
    return source() ? source()() : QDateTime::currentDateTime();
}

void Clock::set(std::function<QDateTime()> fn) {
    source() = std::move(fn);
}

} // namespace qalta
