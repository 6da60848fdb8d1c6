/*
 * Holds the reminder implementation in use, starting with one that logs each schedule request and
 * ignores cancels.
 */
#include "model/Reminders.h"

#include "engine/core/Log.h"

namespace {

// Nothing on this platform posts reminders: each request is logged and forgotten.
class DroppedReminders final : public Reminders {
public:
    void schedule(const std::string& text, int delaySeconds, int id) override {
        eng::logDebug("reminder %d in %d s (not posted): %s", id, delaySeconds, text.c_str());
    }
    void cancel(int) override {}
};

std::shared_ptr<Reminders>& current() {
    static std::shared_ptr<Reminders> r = std::make_shared<DroppedReminders>();
    return r;
}

}  // namespace

Reminders& reminders() {
    return *current();
}

std::shared_ptr<Reminders> setReminders(std::shared_ptr<Reminders> r) {
    std::shared_ptr<Reminders> old = current();
    // Null is replaced by a fresh default, so reminders() can dereference without a check;
    // references taken before the swap need the old object kept alive.
    current() = r ? std::move(r) : std::make_shared<DroppedReminders>();
    return old;
}
