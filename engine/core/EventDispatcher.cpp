/*
 * Registers event listeners and delivers touches, keys and named events to them. Registration sets
 * a listener's owner and priority and ends in add(), which takes a reference; delivery raises
 * dispatching_, asks deliverable() before a callback and lowers the counter again. While the
 * counter is above zero the main list stays fixed: removals set removed_ and additions wait in
 * pending_. purge(), run as the outermost dispatch ends, drops the flagged listeners and moves the
 * waiting ones in. A touch also has state between calls, since the listeners that claim it at
 * Began stay in claimed_ for the later phases.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace eng {

TouchListener* TouchListener::create() {
    return makeAutoreleased<TouchListener>();
}
KeyboardListener* KeyboardListener::create() {
    return makeAutoreleased<KeyboardListener>();
}

CustomListener* CustomListener::create(const std::string& name,
                                       std::function<void(CustomEvent&)> callback) {
    return makeAutoreleased<CustomListener>(name, std::move(callback));
}

bool CustomListener::init(const std::string& name, std::function<void(CustomEvent&)> callback) {
    name_ = name;
    callback_ = std::move(callback);
    return true;
}

// The reference taken here is the one purge() gives back. Clearing removed_ lets a listener that
// was removed earlier be registered again, and the rising serial_ tells touchOrder() which of two
// listeners is newer.
void EventDispatcher::add(EventListener* listener) {
    listener->retain();
    listener->removed_ = false;
    listener->serial_ = nextSerial_++;
    if (dispatching_ > 0) {
        pending_.push_back(listener);
    } else {
        listeners_.push_back(listener);
    }
}

void EventDispatcher::addListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr) {
        logError("addListenerWithSceneGraphPriority: listener and node are required");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    add(listener);
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority,
                                                   Node* owner) {
    // Zero is refused because fixedPriority_ == 0 marks a scene-graph listener, which
    // deliverable() and touchOrder() treat differently.
    if (listener == nullptr || priority == 0) {
        logError(
            "addListenerWithFixedPriority: a listener and a priority other than 0 are required");
        return;
    }
    listener->node_ = owner;
    listener->fixedPriority_ = priority;
    add(listener);
}

CustomListener* EventDispatcher::addCustomListener(const std::string& name,
                                                   std::function<void(CustomEvent&)> callback,
                                                   Node* owner) {
    CustomListener* listener = CustomListener::create(name, std::move(callback));
    listener->node_ = owner;
    // A priority other than 0 lets deliverable() accept the listener when owner is null.
    listener->fixedPriority_ = 1;
    add(listener);
    return listener;
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (listener == nullptr) return;
    // The flag makes deliverable() refuse the listener from now on, even when a dispatch is
    // running and purge() has to wait. Outside a dispatch purge() drops the reference at once,
    // which can destroy the listener.
    listener->removed_ = true;
    purge();
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    bool any = false;
    for (auto* l : listeners_) {
        if (l->node_ == node) {
            l->removed_ = true;
            any = true;
        }
    }
    for (auto* l : pending_) {
        if (l->node_ == node) {
            l->removed_ = true;
            any = true;
        }
    }
    if (any) {
        // The node may be going away: forget it now so nothing dereferences it later.
        for (auto* l : listeners_) {
            if (l->node_ == node) l->node_ = nullptr;
        }
        for (auto* l : pending_) {
            if (l->node_ == node) l->node_ = nullptr;
        }
        purge();
    }
}

void EventDispatcher::removeCustomListeners(const std::string& name) {
    for (auto* l : listeners_) {
        if (l->type_ == EventListener::Type::Custom &&
            static_cast<CustomListener*>(l)->name_ == name) {
            l->removed_ = true;
        }
    }
    purge();
}

void EventDispatcher::removeAllListeners() {
    for (auto* l : listeners_)
        l->removed_ = true;
    for (auto* l : pending_)
        l->removed_ = true;
    // Claims go at once, even in mid-dispatch, so a touch in progress gets no further phases.
    claimed_.clear();
    purge();
}

// Counts waiting listeners and leaves out flagged ones, so the number is right in mid-dispatch
// too. Disabled listeners count.
size_t EventDispatcher::listenerCount() const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                             [](auto* l) { return !l->removed_; })) +
           static_cast<size_t>(std::count_if(pending_.begin(), pending_.end(),
                                             [](auto* l) { return !l->removed_; }));
}

// Does nothing inside a dispatch, because the delivery loops hold indices and raw pointers to the
// listeners. Flagged entries of pending_ go before the merge, so a listener added and removed
// within one dispatch does not reach listeners_.
void EventDispatcher::purge() {
    if (dispatching_ > 0) return;
    auto drop = [](std::vector<EventListener*>& v) {
        std::erase_if(v, [](EventListener* l) {
            if (!l->removed_) return false;
            l->release();
            return true;
        });
    };
    drop(listeners_);
    drop(pending_);
    for (auto* l : pending_)
        listeners_.push_back(l);
    pending_.clear();
    std::erase_if(claimed_, [](const auto& l) { return l->removed_; });
}

bool EventDispatcher::deliverable(const EventListener* listener) const {
    if (listener->removed_ || !listener->enabled_) return false;
    const Node* node = listener->node_;
    if (node == nullptr) {
        // Owner-less listeners are fine unless they were tied to a node that went away.
        return listener->fixedPriority_ != 0;
    }
    if (!node->isRunning()) return false;
    // Visibility matters for touches alone: one hidden ancestor blocks them, while key and custom
    // listeners on a hidden node still get events as long as it is running.
    if (listener->type_ == EventListener::Type::Touch) {
        for (const Node* n = node; n != nullptr; n = n->getParent()) {
            if (!n->isVisible()) return false;
        }
    }
    return true;
}

namespace {

// Assigns every node of the running scene its drawing position.
void numberNodes(const Node* node, int& counter, std::unordered_map<const Node*, int>& order) {
    const auto& children = node->getChildren();
    size_t i = 0;
    // Children with a negative z-order are numbered before their parent, the rest after it. The
    // loop stops at the first child that is not negative, so it relies on getChildren() being
    // sorted by z-order. Leaf children at -1, 0 and 2 get 0, 2 and 3, with the parent at 1.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberNodes(children[i], counter, order);
    }
    order[node] = counter++;
    for (; i < children.size(); ++i)
        numberNodes(children[i], counter, order);
}

}  // namespace

std::vector<EventListener*> EventDispatcher::touchOrder() const {
    std::vector<EventListener*> out;
    for (auto* l : listeners_) {
        if (l->type_ == EventListener::Type::Touch && deliverable(l)) out.push_back(l);
    }
    std::unordered_map<const Node*, int> order;
    if (Node* scene = Director::instance().getRunningScene()) {
        int counter = 0;
        numberNodes(scene, counter, order);
    }
    auto rank = [&](const EventListener* l) {
        auto it = order.find(l->node_);
        // A node outside the running scene ranks behind those in it.
        return it == order.end() ? -1 : it->second;
    };
    std::stable_sort(out.begin(), out.end(), [&](const EventListener* a, const EventListener* b) {
        auto band = [](const EventListener* l) {
            return l->fixedPriority_ < 0 ? 0 : (l->fixedPriority_ == 0 ? 1 : 2);
        };
        // Priorities 4, 0, -1 and -7 come out as -7, -1, 0, 4. Two listeners at 0 compare by
        // drawing position, higher number first, because what is drawn later lies on top.
        // Listeners still equal, such as two on one node, go newest first.
        if (band(a) != band(b)) return band(a) < band(b);
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        if (a->fixedPriority_ == 0 && rank(a) != rank(b)) return rank(a) > rank(b);
        return a->serial_ > b->serial_;
    });
    return out;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Touch& touch) {
    ++dispatching_;
    if (phase == TouchPhase::Began) {
        claimed_.clear();
        for (EventListener* l : touchOrder()) {
            if (!deliverable(l)) continue;  // an earlier listener may have removed it
            auto* tl = static_cast<TouchListener*>(l);
            RefPtr<TouchListener> keep(tl);
            if (tl->onTouchBegan && tl->onTouchBegan(touch)) {
                claimed_.push_back(keep);
                // If A claims without swallowing and B claims and swallows, both get the later
                // phases, and C after them does not see the touch.
                if (tl->isSwallowTouches()) break;
            }
        }
    } else {
        // Walks a copy, since a callback can change claimed_, for example through
        // removeAllListeners().
        auto claimed = claimed_;
        for (auto& tl : claimed) {
            // A listener whose node left the stage mid-touch gets nothing more.
            if (!deliverable(tl.get())) continue;
            switch (phase) {
                case TouchPhase::Moved:
                    if (tl->onTouchMoved) tl->onTouchMoved(touch);
                    break;
                case TouchPhase::Ended:
                    if (tl->onTouchEnded) tl->onTouchEnded(touch);
                    break;
                case TouchPhase::Cancelled:
                    if (tl->onTouchCancelled) tl->onTouchCancelled(touch);
                    break;
                case TouchPhase::Began:
                    break;
            }
        }
        if (phase != TouchPhase::Moved) claimed_.clear();
    }
    // The counter must drop before purge(), which returns early while it is above 0. After a
    // nested dispatch the outer one still holds it up and cleans up later.
    --dispatching_;
    purge();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    ++dispatching_;
    // The size cannot change during the loop, as add() diverts to pending_ and purge() holds off.
    // Keys go out in list order, without the sorting that touches get.
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
        EventListener* l = listeners_[i];
        if (l->type_ != EventListener::Type::Keyboard || !deliverable(l)) continue;
        auto* kl = static_cast<KeyboardListener*>(l);
        RefPtr<KeyboardListener> keep(kl);
        if (pressed && kl->onKeyPressed) kl->onKeyPressed(key);
        if (!pressed && kl->onKeyReleased) kl->onKeyReleased(key);
    }
    --dispatching_;
    purge();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, std::any data) {
    CustomEvent event{name, std::move(data)};
    ++dispatching_;
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
        EventListener* l = listeners_[i];
        if (l->type_ != EventListener::Type::Custom || !deliverable(l)) continue;
        auto* cl = static_cast<CustomListener*>(l);
        if (cl->name_ != name || !cl->callback_) continue;
        RefPtr<CustomListener> keep(cl);
        // The callbacks share one event by reference, so a change made by one is seen by the next.
        cl->callback_(event);
    }
    --dispatching_;
    purge();
}

}  // namespace eng
