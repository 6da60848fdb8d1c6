#pragma once
// A vertical scroll view: a view rectangle (the node's content size) showing part of a
// taller inner container, dragged with the finger, gliding on after a flick, bouncing
// back past its ends when bounce is on, with a thin scroll bar at the right.
//
// Children given to the scroll view (addChild, getChildByTag, removeChild… called on a
// ScrollView) live in the inner container; through a plain Node pointer the real children
// are the container and nothing else. Buttons and menus inside hand their touches to
// the view (childTouch*), which takes a touch over once it moves past a small distance.
//
// The container's y is 0 when the bottom of the content shows and view − inner height
// when its top shows; it starts at the top.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace eng {

class ScrollView : public Node {
public:
    enum class Event { Scrolling, ScrolledToTop, ScrolledToBottom, BouncedTop, BouncedBottom };
    using Listener = std::function<void(ScrollView*, Event)>;

    static ScrollView* create();
    static ScrollView* create(Size viewSize);
    bool init() override;

    // Content
    Node* getInnerContainer() const { return inner_; }
    // Never smaller than the view.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    void setInnerContainerPositionY(float y);
    float getInnerContainerPositionY() const;
    void jumpToTop();
    void jumpToBottom();
    // 0 shows the top, 100 the bottom.
    void jumpToPercent(float percent);
    float getScrolledPercent() const;

    // Behaviour
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setInertiaEnabled(bool on) { inertia_ = on; }
    void addEventListener(Listener listener) { listener_ = std::move(listener); }

    // Scroll bar
    void setScrollBarEnabled(bool on) { barEnabled_ = on; }
    void setScrollBarWidth(float width) { barWidth_ = width; }
    void setScrollBarColor(Color3B color) { barColor_ = color; }
    void setScrollBarOpacity(uint8_t opacity) { barOpacity_ = opacity; }
    // Distance of the bar from the view's right edge (x) and from its ends (y).
    void setScrollBarPositionFromCorner(Vec2 offset) { barCorner_ = offset; }
    void setScrollBarAutoHideEnabled(bool on) { barAutoHide_ = on; }
    // The bar's opacity now (auto-hide fades it), and its rectangle in view space.
    uint8_t getScrollBarDisplayedOpacity() const;
    Rect getScrollBarRect() const;

    // Children go into the inner container.
    void addChild(Node* child) { inner_->addChild(child); }
    void addChild(Node* child, int zOrder) { inner_->addChild(child, zOrder); }
    void addChild(Node* child, int zOrder, int tag) { inner_->addChild(child, zOrder, tag); }
    void addChild(Node* child, int zOrder, const std::string& name) {
        inner_->addChild(child, zOrder, name);
    }
    Node* getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
    Node* getChildByName(const std::string& name) const { return inner_->getChildByName(name); }
    template <typename T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(inner_->getChildByTag(tag));
    }
    template <typename T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(inner_->getChildByName(name));
    }
    void removeChild(Node* child, bool cleanup = true) { inner_->removeChild(child, cleanup); }
    void removeChildByTag(int tag, bool cleanup = true) { inner_->removeChildByTag(tag, cleanup); }
    void removeChildByName(const std::string& name, bool cleanup = true) {
        inner_->removeChildByName(name, cleanup);
    }
    void removeAllChildren(bool cleanup = true) { inner_->removeAllChildren(cleanup); }
    const std::vector<Node*>& getChildren() const { return inner_->getChildren(); }
    size_t getChildrenCount() const { return inner_->getChildrenCount(); }

    // Touches of widgets inside. Moved returns true once the view has taken the touch
    // over; the widget then cancels its press.
    void childTouchBegan(Touch& touch);
    bool childTouchMoved(Touch& touch);
    void childTouchEnded(Touch& touch);
    bool isDragging() const { return dragging_; }

    void setContentSize(Size size) override;
    void visit(Renderer& renderer, const AffineTransform& parentToPixels) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    void beginTouch(Touch& touch);
    bool moveTouch(Touch& touch);
    void endTouch();
    float minY() const;  // top of the content showing
    float maxY() const { return std::max(minY(), 0.0f); }
    void moveBy(float dy);
    void setY(float y);
    void notify(Event e);
    void wake() { idle_ = 0; }

    Node* inner_ = nullptr;  // a child
    RefPtr<TouchListener> touchListener_;
    Listener listener_;
    bool bounce_ = false;
    bool touchEnabled_ = true;
    bool inertia_ = true;

    bool tracking_ = false;
    bool dragging_ = false;
    float travelled_ = 0;  // finger movement before the drag starts
    float movedThisFrame_ = 0;
    float velocity_ = 0;  // units per second, y up
    bool atTop_ = true;
    bool atBottom_ = false;

    bool barEnabled_ = true;
    float barWidth_ = 4;
    Color3B barColor_{128, 128, 128};
    uint8_t barOpacity_ = 128;
    Vec2 barCorner_{5, 5};
    bool barAutoHide_ = true;
    float idle_ = 1e9f;  // seconds since the content last moved
};

}  // namespace eng
