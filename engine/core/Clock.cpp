/*
 * Turns Unix times into calendar fields and holds the one clock that clock() hands out. A manual
 * clock with a fixed offset computes its own local calendar; without one it falls back to the base
 * class and the process's time zone.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace eng {

std::tm Clock::localTime(int64_t unixSeconds) const {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::tm Clock::utcTime(int64_t unixSeconds) const {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

long Clock::utcOffset(int64_t unixSeconds) const {
    return localTime(unixSeconds).tm_gmtoff;
}

int64_t SystemClock::now() const {
    return static_cast<int64_t>(std::time(nullptr));
}

std::tm ManualClock::localTime(int64_t unixSeconds) const {
    if (!offset_) return Clock::localTime(unixSeconds);
    // Reading the shifted time as UTC yields local fields: with offset 3600, time 0 becomes 01:00.
    std::tm out = utcTime(unixSeconds + *offset_);
    out.tm_gmtoff = *offset_;
    out.tm_isdst = 0;
    return out;
}

long ManualClock::utcOffset(int64_t unixSeconds) const {
    return offset_ ? *offset_ : Clock::utcOffset(unixSeconds);
}

namespace {
std::shared_ptr<Clock>& current() {
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}
}  // namespace

Clock& clock() {
    return *current();
}

// A reference from clock() stays valid only while some shared_ptr keeps that clock alive.
std::shared_ptr<Clock> setClock(std::shared_ptr<Clock> c) {
    std::shared_ptr<Clock> old = current();
    current() = c ? std::move(c) : std::make_shared<SystemClock>();
    return old;
}

}  // namespace eng
