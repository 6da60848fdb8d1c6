#pragma once
// Touch, keyboard and custom events. Touch listeners are one-finger: a listener that
// claims a touch in began gets its moves and its end; a swallowing claim hides the touch
// from the listeners after it. Order: fixed priorities below 0 (ascending), then
// listeners tied to nodes by scene-graph order (topmost first), then fixed priorities
// above 0. Listeners may add or remove listeners while an event is being delivered.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;  // design coordinates
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getDelta() const { return location - previousLocation; }
};

enum class KeyCode { Unknown, Back, Escape, Enter, Space, Menu, F12 };

struct CustomEvent {
    std::string name;
    std::any data;

    // The payload as T, or nullptr when it holds something else.
    template <typename T>
    const T* get() const {
        return std::any_cast<T>(&data);
    }
};

class EventListener : public Ref {
public:
    enum class Type { Touch, Keyboard, Custom };

    Type getType() const { return type_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool removed_ = false;
    Node* node_ = nullptr;   // owner: delivery needs it on stage; removed with it
    int fixedPriority_ = 0;  // 0: scene-graph priority
    uint64_t serial_ = 0;
};

class TouchListener : public EventListener {
public:
    static TouchListener* create();
    bool init() { return true; }

    std::function<bool(Touch&)> onTouchBegan;  // true claims the touch
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

    TouchListener() : EventListener(Type::Touch) {}

private:
    bool swallow_ = false;
};

class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create();
    bool init() { return true; }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

    KeyboardListener() : EventListener(Type::Keyboard) {}
};

class CustomListener : public EventListener {
public:
    static CustomListener* create(const std::string& name,
                                  std::function<void(CustomEvent&)> callback);
    bool init(const std::string& name, std::function<void(CustomEvent&)> callback);
    const std::string& getEventName() const { return name_; }

    CustomListener() : EventListener(Type::Custom) {}

private:
    friend class EventDispatcher;
    std::string name_;
    std::function<void(CustomEvent&)> callback_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    // Delivered while `node` is on stage and visible (with its ancestors); removed with it.
    void addListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority != 0. With an owner node, delivered while it is on stage and removed with it.
    // Equal priorities: the newest listener first.
    void addListenerWithFixedPriority(EventListener* listener, int priority, Node* owner = nullptr);
    // A custom-event listener; with an owner it lives as long as the owner stays in the tree.
    CustomListener* addCustomListener(const std::string& name,
                                      std::function<void(CustomEvent&)> callback,
                                      Node* owner = nullptr);

    void removeListener(EventListener* listener);
    void removeListenersForNode(const Node* node);
    void removeCustomListeners(const std::string& name);
    void removeAllListeners();

    void dispatchTouch(TouchPhase phase, Touch& touch);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchCustomEvent(const std::string& name, std::any data = {});

    bool isDispatching() const { return dispatching_ > 0; }
    size_t listenerCount() const;

private:
    void add(EventListener* listener);
    bool deliverable(const EventListener* listener) const;
    std::vector<EventListener*> touchOrder() const;
    void purge();

    std::vector<EventListener*> listeners_;  // retained
    std::vector<EventListener*> pending_;    // added during a dispatch, retained
    std::vector<RefPtr<TouchListener>> claimed_;
    int dispatching_ = 0;
    uint64_t nextSerial_ = 0;
};

}  // namespace eng
