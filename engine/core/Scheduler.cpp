/*
 * Runs a frame in three passes: per-node updates, the action step, then keyed timers. While
 * update() walks the lists, removals only flag entries and compact() erases them afterwards, so
 * indices stay valid. A timer sits both in timers_, which gives the firing order, and in
 * timersByTarget_, which finds it by node; updateIndex_ maps a node to its slot in updates_.
 * Paused nodes keep their entries but are skipped, and their timers gather no time.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace eng {
namespace {
// Frame times are floats; sums of them land a hair short of round delays.
constexpr double kEpsilon = 1e-6;
}  // namespace

void Scheduler::scheduleUpdate(Node* target) {
    auto it = updateIndex_.find(target);
    if (it != updateIndex_.end() && !updates_[it->second].removed) return;
    if (it != updateIndex_.end()) {
        // Removed earlier in this frame and not compacted yet: revive in place.
        updates_[it->second].removed = false;
        return;
    }
    updateIndex_[target] = updates_.size();
    updates_.push_back({target, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = updateIndex_.find(target);
    if (it == updateIndex_.end()) return;
    updates_[it->second].removed = true;
    needsCompact_ = true;
    if (!updating_) compact();
}

// repeat counts the firings after the first: 0 fires once, 2 fires three times. A timer with the
// same key and node is cancelled first, so the new one starts from zero. Negative times become 0.
void Scheduler::schedule(Callback callback, Node* target, float interval, unsigned repeat,
                         float delay, const std::string& key) {
    unschedule(key, target);
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->waitingForDelay = true;
    timers_.push_back(timer);
    timersByTarget_.emplace(target, std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    auto [begin, end] = timersByTarget_.equal_range(target);
    for (auto it = begin; it != end; ++it) {
        if (it->second->key == key) {
            it->second->cancelled = true;
            timersByTarget_.erase(it);
            needsCompact_ = true;
            break;
        }
    }
    if (!updating_ && needsCompact_) compact();
}

// The paused mark goes too, so a caller that wants the node to stay paused must set it again.
void Scheduler::unscheduleAll(const Node* target) {
    auto [begin, end] = timersByTarget_.equal_range(target);
    for (auto it = begin; it != end; ++it)
        it->second->cancelled = true;
    if (begin != end) {
        timersByTarget_.erase(begin, end);
        needsCompact_ = true;
    }
    auto it = updateIndex_.find(target);
    if (it != updateIndex_.end()) {
        updates_[it->second].removed = true;
        needsCompact_ = true;
    }
    paused_.erase(target);
    if (!updating_ && needsCompact_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    auto [begin, end] = timersByTarget_.equal_range(target);
    return std::any_of(begin, end, [&](const auto& kv) { return kv.second->key == key; });
}

void Scheduler::pauseTarget(const Node* target) {
    paused_.insert(target);
}
void Scheduler::resumeTarget(const Node* target) {
    paused_.erase(target);
}

void Scheduler::update(float dt) {
    updating_ = true;

    // Entries added during this frame start next frame.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        // Copied by value, since an update that registers another node may grow updates_ and move
        // its storage.
        UpdateEntry entry = updates_[i];
        if (entry.removed || isTargetPaused(entry.target)) continue;
        RefPtr<Node> keep(entry.target);  // the update may remove its own node
        entry.target->update(dt);
    }

    if (actionStep_) actionStep_(dt);

    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // Sharing ownership keeps the timer and its running callback alive even if the callback
        // unschedules itself.
        std::shared_ptr<Timer> timer = timers_[i];
        if (timer->cancelled || isTargetPaused(timer->target)) continue;
        timer->elapsed += dt;
        // Without a delay the first firing waits one interval: interval 2 fires first after 2 s
        // with delay 0, but after 0.5 s with delay 0.5.
        double due = timer->waitingForDelay ? (timer->delay > 0 ? timer->delay : timer->interval)
                                            : timer->interval;
        if (timer->elapsed + kEpsilon < due) continue;
        // The callback gets the elapsed time before the interval is taken off, and fires at most
        // once a frame. Interval 0.5 with 1.2 elapsed passes 1.2 and keeps 0.7 for the next frame.
        float sinceLast = static_cast<float>(timer->elapsed);
        // An every-frame timer starts each frame afresh; others keep the overshoot.
        timer->elapsed = due > 0 ? std::max(0.0, timer->elapsed - due) : 0.0;
        timer->waitingForDelay = false;
        bool last = timer->repeat == 0;
        if (!last && timer->repeat != kRepeatForever) --timer->repeat;
        // Removed before the callback runs, so a callback that schedules the same key again keeps
        // its new timer.
        if (last) unschedule(timer->key, timer->target);
        RefPtr<Node> keep(timer->target);
        timer->callback(sinceLast);
    }

    updating_ = false;
    if (needsCompact_) compact();
}

// Must not run while update() is walking the lists, because erasing shifts positions. For the same
// reason updateIndex_ is rebuilt whenever an update entry goes.
void Scheduler::compact() {
    needsCompact_ = false;
    std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
    if (std::any_of(updates_.begin(), updates_.end(), [](const auto& u) { return u.removed; })) {
        std::erase_if(updates_, [](const auto& u) { return u.removed; });
        updateIndex_.clear();
        for (size_t i = 0; i < updates_.size(); ++i)
            updateIndex_[updates_[i].target] = i;
    }
}

void Scheduler::clear() {
    for (auto& t : timers_)
        t->cancelled = true;
    timers_.clear();
    timersByTarget_.clear();
    updates_.clear();
    updateIndex_.clear();
    paused_.clear();
    needsCompact_ = false;
}

}  // namespace eng
