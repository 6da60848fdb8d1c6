#pragma once
// Per-frame updates and keyed timers, all tied to a target node. Time only moves when
// update(dt) is called (by the director, or a test).

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // target->update(dt) every frame, in the order of scheduling.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);

    // Runs `callback` after `delay`, then every `interval` (0: every frame) `repeat` more
    // times. A second schedule under the same (target, key) replaces the first.
    void schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(Callback callback, Node* target, float delay, const std::string& key) {
        schedule(std::move(callback), target, 0.0f, 0, delay, key);
    }
    void unschedule(const std::string& key, const Node* target);
    void unscheduleAll(const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;

    // A paused target keeps its timers, updates and actions but they do not advance.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const { return paused_.count(target) != 0; }

    // One frame: updates, then the action hook, then timers.
    void update(float dt);
    void setActionStep(std::function<void(float)> step) { actionStep_ = std::move(step); }

    // Drops everything (tests, shutdown).
    void clear();

private:
    struct Timer {
        Node* target = nullptr;
        std::string key;
        Callback callback;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned repeat = 0;  // fires left after the first
        bool waitingForDelay = true;
        bool cancelled = false;
    };
    struct UpdateEntry {
        Node* target;
        bool removed;
    };

    void compact();

    std::vector<UpdateEntry> updates_;
    std::unordered_map<const Node*, size_t> updateIndex_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::unordered_multimap<const Node*, std::shared_ptr<Timer>> timersByTarget_;
    std::unordered_set<const Node*> paused_;
    std::function<void(float)> actionStep_;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace eng
