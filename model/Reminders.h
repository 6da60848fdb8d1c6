#pragma once
// Local reminders: the model decides what to remind the player of and when; the platform
// posts them. The edition bridge installs the implementation that reaches the device; until
// then the default one drops every request (tests install a recording one of their own).

#include <memory>
#include <string>

class Reminders {
public:
    virtual ~Reminders() = default;

    // Schedules reminder `id` to show `text` after `delaySeconds`; a later schedule with the
    // same id replaces the earlier one.
    virtual void schedule(const std::string& text, int delaySeconds, int id) = 0;
    // Drops reminder `id` if it is pending.
    virtual void cancel(int id) = 0;
};

// The implementation in use (one that drops every request until one is installed).
Reminders& reminders();
// Installs an implementation; nullptr restores the dropping one. Returns the one before.
std::shared_ptr<Reminders> setReminders(std::shared_ptr<Reminders> r);
