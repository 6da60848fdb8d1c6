/*
 * Turns frame time into action progress and keeps the list of actions running on each node. Adding
 * an action starts it at once, while stepping happens in the manager's update, which removes those
 * that report being done. Steps can add or remove actions, so removal during an update just
 * empties a slot, and the lists are compacted after the loop. Targets are held as plain pointers,
 * so a node's actions must be removed before the node is destroyed.
 */
#include "engine/core/Action.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace eng {
namespace {
// Absorbs rounding in summed frame times: three steps of 0.1f fall about 7.5e-9 short of 0.3f, yet
// the action should end on the third.
constexpr double kEpsilon = 1e-6;
}

bool IntervalAction::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void IntervalAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void IntervalAction::step(float dt) {
    elapsed_ += dt;
    // A zero duration goes straight to 1, which avoids dividing by it.
    float t = duration_ <= 0.0f ? 1.0f : static_cast<float>(std::min(1.0, elapsed_ / duration_));
    // The same test as isDone, so the step that ends the action passes exactly 1 to update.
    if (elapsed_ + kEpsilon >= duration_) t = 1.0f;
    update(t);
}

bool IntervalAction::isDone() const {
    return elapsed_ + kEpsilon >= duration_;
}

void InstantAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(float) {
    // Set before update, so code run from there already sees the action as done.
    done_ = true;
    update(1.0f);
}

ActionManager::~ActionManager() {
    clear();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (action == nullptr || target == nullptr) return;
    Entry* entry = find(target);
    if (entry == nullptr) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->target = target;
        index_[target] = entry;
    }
    action->retain();
    // Listed before it starts, so the action can be found from its own startWithTarget.
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& entry, size_t index) {
    Action* action = entry.actions[index];
    if (action == nullptr) return;
    // The slot is emptied before stop runs, so a nested removal cannot release the action twice.
    // The vector keeps its length, which keeps the indices in update valid.
    entry.actions[index] = nullptr;
    needsCompact_ = true;
    if (action->getTarget() != nullptr) action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    for (auto& entry : entries_) {
        for (size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i] == action) {
                removeAt(*entry, i);
                // During an update the compaction is left to the end of that update, because
                // erasing slots here would shift the ones being walked.
                if (!updating_) compact();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] != nullptr && entry->actions[i]->getTag() == tag) {
            removeAt(*entry, i);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] != nullptr && entry->actions[i]->getTag() == tag) {
            removeAt(*entry, i);
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) return;
    for (size_t i = 0; i < entry->actions.size(); ++i)
        removeAt(*entry, i);
    // The entry is flagged and taken out of the index, so an action added to the same node during
    // this update gets a new entry instead of a dying one.
    entry->removed = true;
    index_.erase(target);
    needsCompact_ = true;
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (entry == nullptr) return nullptr;
    for (Action* a : entry->actions) {
        if (a != nullptr && a->getTag() == tag) return a;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    if (entry == nullptr) return 0;
    // Slots emptied during an update are still in the list and must not count.
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

void ActionManager::update(float dt) {
    updating_ = true;
    const Scheduler& scheduler = Director::instance().getScheduler();
    // Fixed in advance, so nodes that get their first action during this update wait for the next
    // frame. Growing the outer vector does not move the entries, which are separately allocated.
    const size_t entryCount = entries_.size();
    for (size_t e = 0; e < entryCount; ++e) {
        Entry* entry = entries_[e].get();
        if (entry->removed || scheduler.isTargetPaused(entry->target)) continue;
        // A step may drop the last other reference to the node or to the action, so both are held
        // until the step is over.
        RefPtr<Node> keepTarget(entry->target);
        // Actions added while stepping start next frame.
        const size_t actionCount = entry->actions.size();
        for (size_t i = 0; i < actionCount && !entry->removed; ++i) {
            Action* action = entry->actions[i];
            if (action == nullptr) continue;
            RefPtr<Action> keepAction(action);
            action->step(dt);
            // The step may have removed this action itself, so the slot must still hold it before
            // it is removed here.
            if (!entry->removed && entry->actions[i] == action && action->isDone()) {
                removeAt(*entry, i);
            }
        }
    }
    updating_ = false;
    if (needsCompact_) compact();
}

void ActionManager::compact() {
    needsCompact_ = false;
    for (auto& entry : entries_) {
        std::erase(entry->actions, nullptr);
        // An entry already flagged left the index earlier. Erasing its target again could
        // unregister a newer entry for the same node.
        if (entry->actions.empty() && !entry->removed) {
            entry->removed = true;
            index_.erase(entry->target);
        }
    }
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void ActionManager::clear() {
    for (auto& entry : entries_) {
        for (size_t i = 0; i < entry->actions.size(); ++i)
            removeAt(*entry, i);
    }
    entries_.clear();
    index_.clear();
    needsCompact_ = false;
}

}  // namespace eng
