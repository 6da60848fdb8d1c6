#pragma once
// Actions change a node over time. The action manager steps every running action once
// per frame with the frame's dt; interval actions map elapsed time onto update(t) with
// t in [0, 1], instant actions act on their first step.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Ends the action early or after it is done; the target is forgotten.
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    // Progress in [0, 1].
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;  // not retained: the manager keeps the target alive while stepping

private:
    int tag_ = kNoTag;
};

// An action with a known duration (instant actions have 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    float duration_ = 0.0f;
};

class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(float duration);

    double elapsed_ = 0.0;
};

class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

// Owns the running actions of every node.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // Steps every action of every target that the scheduler has not paused.
    void update(float dt);
    void clear();

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Action*> actions;  // retained; nullptr marks a removed slot
        bool removed = false;
    };

    Entry* find(const Node* target) const;
    void removeAt(Entry& entry, size_t index);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> index_;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace eng
