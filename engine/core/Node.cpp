/*
 * Keeps a tree of retained nodes with local transforms, cascading opacity and colour and
 * life-cycle hooks, and forwards actions and timers to the Director's managers. Tree edits go
 * through insertChild() and detachChild(), which keep references, parent links and running state
 * in step. Insertions and z changes only mark the child list; getChildren() and visit() sort it
 * when needed. Opacity and colour are pushed down on change, while transforms are computed on
 * request. Work started on a node outside a running tree waits behind a scheduler pause that
 * onEnter() lifts.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace eng {

Node* Node::create() {
    return makeAutoreleased<Node>();
}

Node::~Node() {
    // Children outlive us only if someone else holds them.
    for (Node* child : children_) {
        // The link is cut before the release, so a child that survives does not point at a dead
        // parent.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    Director& d = Director::instance();
    // These three calls drop what was registered under this node's address, which is about to
    // become invalid.
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getScheduler().unscheduleAll(this);
    d.getEventDispatcher().removeListenersForNode(this);
}

// --- transform ---

void Node::setPosition(Vec2 p) {
    position_ = p;
    onTransformChanged();
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    onTransformChanged();
}

void Node::setContentSize(Size s) {
    size_ = s;
    onTransformChanged();
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    onTransformChanged();
}

void Node::setScaleX(float sx) {
    setScale(sx, scaleY_);
}
void Node::setScaleY(float sy) {
    setScale(scaleX_, sy);
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    onTransformChanged();
}

// The anchor, in points, is carried through scale and rotation and subtracted from the position,
// so the anchor point lands on the position. With size 100x40, anchor (0.5, 0.5), position (200,
// 100) and no scaling or rotation, the content's bottom-left corner lands at (150, 80).
AffineTransform Node::getNodeToParentTransform() const {
    // translate(position) · rotate(clockwise) · scale · translate(−anchor in points)
    float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(rad);
    float s = std::sin(rad);
    if (rotation_ == 0.0f) {
        c = 1.0f;
        s = 0.0f;
    }
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    Vec2 ap{anchor_.x * size_.width, anchor_.y * size_.height};
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

// Each ancestor's matrix goes on the left, so a point passes through this node's transform first
// and the root's last. Nothing is cached; the cost grows with depth.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, size_.width, size_.height});
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect({0, 0, size_.width, size_.height});
}

// --- tree ---

void Node::addChild(Node* child) {
    // Keeps a z that was set with setLocalZOrder() before the child was added.
    addChild(child, child != nullptr ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int zOrder) {
    insertChild(child, zOrder);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (child != nullptr) child->tag_ = tag;
    insertChild(child, zOrder);
}

void Node::addChild(Node* child, int zOrder, const std::string& name) {
    if (child != nullptr) child->name_ = name;
    insertChild(child, zOrder);
}

// Rejects null, an already parented node and this node itself with a log line, leaving the child
// list unchanged. Displayed opacity and colour are set before onEnter(), so the hook already sees
// the cascaded values.
void Node::insertChild(Node* child, int zOrder) {
    if (child == nullptr) {
        logError("addChild: the child is null");
        return;
    }
    if (child->parent_ != nullptr) {
        logError("addChild: the node already has a parent; remove it first");
        return;
    }
    if (child == this) {
        logError("addChild: a node cannot be its own child");
        return;
    }
    // This is the tree's own reference; without it an autoreleased child could die at the next
    // drain.
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    if (running_) child->onEnter();
}

// index must be the child's position in children_. The hooks run while the parent link still
// stands, and release() comes last because it may delete the child.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) {
        detachChild(children_.back(), children_.size() - 1, cleanup);
    }
}

// This may delete the node if the parent held its last reference, so touch no member after the
// call.
void Node::removeFromParent(bool cleanup) {
    if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

// Searches direct children only, in stored order and without sorting first. With duplicate tags
// the match can depend on whether a sort has run since the last change.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == zOrder_) return;
    zOrder_ = z;
    if (parent_ != nullptr) {
        // A fresh arrival number puts the node after siblings already at that z. Moving from 0 to
        // 1 and back to 0 therefore draws it after its former equals.
        arrival_ = parent_->nextArrival_++;
        parent_->childrenDirty_ = true;
    }
}

// --- appearance ---

uint8_t Node::parentDisplayedOpacity() const {
    // 255 is the neutral factor: it leaves the product in updateDisplayedOpacity() equal to the
    // node's own opacity.
    return parent_ != nullptr && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
}

Color3B Node::parentDisplayedColor() const {
    return parent_ != nullptr && parent_->cascadeColor_ ? parent_->displayedColor_
                                                        : Color3B::white();
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setColor(Color3B color) {
    color_ = color;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 16384 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    uint8_t toChildren = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* c : children_)
        c->updateDisplayedOpacity(toChildren);
}

void Node::updateDisplayedColor(Color3B parentColor) {
    displayedColor_ = {static_cast<uint8_t>(color_.r * parentColor.r / 255),
                       static_cast<uint8_t>(color_.g * parentColor.g / 255),
                       static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    Color3B toChildren = cascadeColor_ ? displayedColor_ : Color3B::white();
    for (Node* c : children_)
        c->updateDisplayedColor(toChildren);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    // Only the children need refreshing, since the flag does not enter into this node's own
    // displayed value.
    uint8_t toChildren = on ? displayedOpacity_ : 255;
    for (Node* c : children_)
        c->updateDisplayedOpacity(toChildren);
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    Color3B toChildren = on ? displayedColor_ : Color3B::white();
    for (Node* c : children_)
        c->updateDisplayedColor(toChildren);
}

// --- life cycle ---

void Node::onEnter() {
    // Set first, so a child added by a hook during the walk enters through insertChild(). The
    // tests in the loop skip copied children that have since left or already entered.
    running_ = true;
    Director::instance().getScheduler().resumeTarget(this);
    // A child's onEnter may add or remove siblings: walk a retained copy.
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy) {
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    Director::instance().getScheduler().pauseTarget(this);
    // The copy holds references, so a child removed by a sibling's hook stays alive until the loop
    // ends, and the parent test skips it.
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
}

// Recurses through the subtree without altering parent links or running_; the nodes stay usable
// but lose their actions, timers and listeners.
void Node::cleanup() {
    Director& d = Director::instance();
    d.getActionManager().removeAllActionsFromTarget(this);
    d.getScheduler().unscheduleAll(this);
    d.getEventDispatcher().removeListenersForNode(this);
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy)
        c->cleanup();
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        logError("runAction: the action is null");
        return nullptr;
    }
    // Marks the node paused in the scheduler until onEnter() resumes it; the scheduling methods
    // below do the same.
    if (!running_) Director::instance().getScheduler().pauseTarget(this);
    Director::instance().getActionManager().addAction(action, this);
    return action;
}

// Unlike the tag variants, this passes no target, so the request is not tied to this node's
// actions.
void Node::stopAction(Action* action) {
    Director::instance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::instance().getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::instance().getActionManager().removeAllActionsByTag(tag, this);
}

void Node::stopAllActions() {
    Director::instance().getActionManager().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::instance().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- scheduling ---

void Node::scheduleUpdate() {
    if (!running_) Director::instance().getScheduler().pauseTarget(this);
    Director::instance().getScheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Director::instance().getScheduler().unscheduleUpdate(this);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Interval 0 with repeat 0 gives a single firing once the delay has passed; with a delay of 0
    // that is the next timer pass.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    Scheduler& s = Director::instance().getScheduler();
    if (!running_) s.pauseTarget(this);
    s.schedule(std::move(callback), this, interval, repeat, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::instance().getScheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Scheduler& s = Director::instance().getScheduler();
    // unscheduleAll() also forgets the paused mark, so it is read first and restored afterwards.
    // The per-frame update() registration is dropped as well.
    bool paused = s.isTargetPaused(this);
    s.unscheduleAll(this);
    if (paused) s.pauseTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(key, this);
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // An invisible node hides its whole subtree.
    if (!visible_) return;
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    sortChildren();
    // Relies on the sort, as the first loop stops at the first z of 0 or more. Children at -2, -1
    // and 0 give the order -2, -1, this node, 0.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->visit(renderer, toWorld);
    }
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace eng
