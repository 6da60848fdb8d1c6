#pragma once
// Local reminders: the model decides what to remind the player of and when; the platform
// posts them. The edition bridge installs the implementation that reaches the device; until
// then (and in tests) the default one only records what was asked.

#include <memory>
#include <string>
#include <vector>

class Reminders {
public:
    virtual ~Reminders() = default;

    // Schedules reminder `id` to show `text` after `delaySeconds`; a later schedule with the
    // same id replaces the earlier one.
    virtual void schedule(const std::string& text, int delaySeconds, int id) = 0;
    // Drops reminder `id` if it is pending.
    virtual void cancel(int id) = 0;
};

// Keeps every request in order, and the reminders that would be pending now.
class RecordedReminders final : public Reminders {
public:
    struct Call {
        enum class Kind { Schedule, Cancel };
        Kind kind;
        int id;
        int delaySeconds;  // 0 for a cancel
        std::string text;  // empty for a cancel
    };

    void schedule(const std::string& text, int delaySeconds, int id) override;
    void cancel(int id) override;

    const std::vector<Call>& calls() const { return calls_; }
    // The scheduled reminders not cancelled since, by id.
    std::vector<Call> pending() const;
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

// The implementation in use (a RecordedReminders until one is installed).
Reminders& reminders();
// Installs an implementation; nullptr restores a fresh recording one. Returns the one before.
std::shared_ptr<Reminders> setReminders(std::shared_ptr<Reminders> r);
