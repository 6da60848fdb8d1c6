#pragma once
// The clock service: every "now" reading of the game comes from here, so tests can set it.

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since the Unix epoch.
    virtual int64_t now() const = 0;

    // Calendar of a Unix time in the local time zone and in UTC.
    virtual std::tm localTime(int64_t unixSeconds) const;
    std::tm utcTime(int64_t unixSeconds) const;

    // Seconds east of UTC of the local zone at that moment.
    virtual long utcOffset(int64_t unixSeconds) const;
};

// The wall clock of the machine (time(nullptr), the process's time zone).
class SystemClock final : public Clock {
public:
    int64_t now() const override;
};

// A clock that only moves when told; optionally with a fixed local offset instead of TZ.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t start = 1'700'000'000) : now_(start) {}

    int64_t now() const override { return now_; }
    void set(int64_t unixSeconds) { now_ = unixSeconds; }
    void advance(int64_t seconds) { now_ += seconds; }

    // Fixes the local zone to UTC + offsetSeconds (no daylight saving); nullopt restores TZ.
    void setUtcOffset(std::optional<long> offsetSeconds) { offset_ = offsetSeconds; }

    std::tm localTime(int64_t unixSeconds) const override;
    long utcOffset(int64_t unixSeconds) const override;

private:
    int64_t now_;
    std::optional<long> offset_;
};

// The clock in use. Defaults to SystemClock.
Clock& clock();
// Installs a clock (tests); nullptr restores the system clock. Returns the one in use.
std::shared_ptr<Clock> setClock(std::shared_ptr<Clock> c);

}  // namespace eng
