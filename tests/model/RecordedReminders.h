#pragma once
// A reminder implementation for tests: keeps every request in order, and tells the
// reminders that would be pending now.

#include <map>
#include <string>
#include <vector>

#include "model/Reminders.h"

class RecordedReminders final : public Reminders {
public:
    struct Call {
        enum class Kind { Schedule, Cancel };
        Kind kind;
        int id;
        int delaySeconds;  // 0 for a cancel
        std::string text;  // empty for a cancel
    };

    void schedule(const std::string& text, int delaySeconds, int id) override {
        calls_.push_back({Call::Kind::Schedule, id, delaySeconds, text});
    }
    void cancel(int id) override { calls_.push_back({Call::Kind::Cancel, id, 0, {}}); }

    const std::vector<Call>& calls() const { return calls_; }
    // The scheduled reminders not cancelled since, by id.
    std::vector<Call> pending() const {
        std::map<int, Call> byId;
        for (const Call& c : calls_) {
            if (c.kind == Call::Kind::Schedule) {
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
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};
