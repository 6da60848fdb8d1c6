/*
 * Logs reminder requests as a growing list and works out the pending ones by replaying it.
 */
#include "model/Reminders.h"

#include <map>

#include "engine/core/Log.h"

void RecordedReminders::schedule(const std::string& text, int delaySeconds, int id) {
    eng::logDebug("reminder %d in %d s: %s", id, delaySeconds, text.c_str());
    calls_.push_back({Call::Kind::Schedule, id, delaySeconds, text});
}

void RecordedReminders::cancel(int id) {
    calls_.push_back({Call::Kind::Cancel, id, 0, {}});
}

// Replays the calls in order: schedule 3, schedule 1, cancel 3 leaves only 1. Elapsed time plays
// no part, so a reminder whose delay has run out still counts as pending.
std::vector<RecordedReminders::Call> RecordedReminders::pending() const {
    std::map<int, Call> byId;
    for (const Call& c : calls_) {
        if (c.kind == Call::Kind::Schedule) {
            // A plain insert would keep the earlier schedule of the same id.
            byId.insert_or_assign(c.id, c);
        } else {
            byId.erase(c.id);
        }
    }
    std::vector<Call> out;
    for (auto& [id, c] : byId)
        out.push_back(c);
    return out;
}

namespace {
std::shared_ptr<Reminders>& current() {
    static std::shared_ptr<Reminders> r = std::make_shared<RecordedReminders>();
    return r;
}
}  // namespace

Reminders& reminders() {
    return *current();
}

std::shared_ptr<Reminders> setReminders(std::shared_ptr<Reminders> r) {
    std::shared_ptr<Reminders> old = current();
    current() = r ? std::move(r) : std::make_shared<RecordedReminders>();
    return old;
}
