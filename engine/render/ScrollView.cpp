/*
 * Scrolls an inner node vertically behind a clipped view, with dragging, gliding, a spring at the
 * ends and a scroll bar. Touches from the view's own listener and from the childTouch methods
 * share beginTouch(), moveTouch() and endTouch(). While a finger is down, update() turns its
 * travel into a speed; afterwards it uses that speed to glide or pulls the content back into
 * range. The inner node's y is the scroll position, from minY() at the top of the content to
 * maxY() at the bottom, and setY() is where it changes and events are sent.
 */
#include "engine/render/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/HitTest.h"
#include "engine/render/Sprite.h"

namespace eng {
namespace {

constexpr float kDragStart = 8;    // finger travel (units) before the view takes a touch
constexpr float kFriction = 4;     // per second, of the glide's speed
constexpr float kSpring = 10;      // per second, of the distance back to an end
constexpr float kMinSpeed = 5;     // units per second: the glide stops below this
constexpr float kBarShown = 0.2f;  // seconds the bar stays after the content stops
constexpr float kBarFade = 0.2f;

}  // namespace

ScrollView* ScrollView::create() {
    return makeAutoreleased<ScrollView>();
}

ScrollView* ScrollView::create(Size viewSize) {
    ScrollView* v = create();
    if (v != nullptr) v->setContentSize(viewSize);
    return v;
}

bool ScrollView::init() {
    inner_ = Node::create();
    Node::addChild(inner_);
    return true;
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    // Before init() has run there is no inner node, and the size goes to the view alone.
    if (inner_ == nullptr) return;
    Size in = inner_->getContentSize();
    // The inner node is never smaller than the view, which keeps minY() at 0 or below. It does not
    // shrink when the view does.
    inner_->setContentSize({std::max(in.width, size.width), std::max(in.height, size.height)});
    jumpToTop();
}

void ScrollView::setInnerContainerSize(Size size) {
    Size view = getContentSize();
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    jumpToTop();
}

Size ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

// Zero when the content just fits, negative when it is taller: a view of 100 over content of 300
// gives -200.
float ScrollView::minY() const {
    return getContentSize().height - inner_->getContentSize().height;
}

float ScrollView::getInnerContainerPositionY() const {
    return inner_->getPositionY();
}

void ScrollView::setInnerContainerPositionY(float y) {
    // Placing the content directly ends a glide, which would otherwise carry it on from the new
    // place.
    velocity_ = 0;
    setY(std::clamp(y, minY(), maxY()));
}

void ScrollView::jumpToTop() {
    setInnerContainerPositionY(minY());
}

void ScrollView::jumpToBottom() {
    setInnerContainerPositionY(maxY());
}

// 0 is the top and 100 the bottom; values outside are clamped.
void ScrollView::jumpToPercent(float percent) {
    float t = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    setInnerContainerPositionY(minY() + t * (maxY() - minY()));
}

float ScrollView::getScrolledPercent() const {
    float range = maxY() - minY();
    // Content that fits has no range to divide by and counts as being at the top.
    if (range <= 0) return 0;
    return std::clamp((inner_->getPositionY() - minY()) / range, 0.0f, 1.0f) * 100.0f;
}

void ScrollView::notify(Event e) {
    if (listener_) listener_(this, e);
}

void ScrollView::setY(float y) {
    float old = inner_->getPositionY();
    // An x other than 0 is still corrected when y is unchanged, but without sending events.
    if (y == old && inner_->getPositionX() == 0) return;
    inner_->setPosition(0, y);
    wake();
    if (y == old) return;
    notify(Event::Scrolling);
    bool top = y <= minY();
    bool bottom = y >= maxY();
    // The end events are sent on arrival, not again while the content stays at or beyond that end.
    if (top && !atTop_) notify(Event::ScrolledToTop);
    if (bottom && !atBottom_) notify(Event::ScrolledToBottom);
    atTop_ = top;
    atBottom_ = bottom;
}

void ScrollView::moveBy(float dy) {
    float y = inner_->getPositionY();
    float lo = minY();
    float hi = maxY();
    float next = y + dy;
    if (!bounce_) {
        next = std::clamp(next, lo, hi);
    } else if ((next > hi && dy > 0) || (next < lo && dy < 0)) {
        // Past an end the content follows the finger at half speed.
        float edge = next > hi ? hi : lo;
        // The part of the step up to the edge counts in full, the rest by half. From 4 below hi, a
        // step of 10 uses 4 to reach hi and half of the other 6, ending at hi + 3. Already past
        // the end, the whole step is halved.
        float inside = (y > hi || y < lo) ? 0.0f : edge - y;
        next = y + inside + (dy - inside) * 0.5f;
    }
    setY(next);
}

void ScrollView::beginTouch(Touch&) {
    tracking_ = true;
    dragging_ = false;
    travelled_ = 0;
    movedThisFrame_ = 0;
    velocity_ = 0;
    wake();
}

bool ScrollView::moveTouch(Touch& touch) {
    if (!tracking_) return false;
    // Both points are converted to the view's space, so a scaled view still follows the finger.
    float dy = convertToNodeSpace(touch.location).y - convertToNodeSpace(touch.previousLocation).y;
    if (!dragging_) {
        // Travel adds up in both directions, and the content stays still until it exceeds
        // kDragStart. The result tells the caller whether the view has taken the touch.
        travelled_ += std::abs(dy);
        if (travelled_ > kDragStart) dragging_ = true;
    }
    if (dragging_) {
        moveBy(dy);
        movedThisFrame_ += dy;
    }
    return dragging_;
}

void ScrollView::endTouch() {
    // A tap, or a view without inertia, leaves no speed behind; otherwise update() goes on with
    // the last one.
    if (!dragging_ || !inertia_) velocity_ = 0;
    tracking_ = false;
    dragging_ = false;
}

void ScrollView::childTouchBegan(Touch& touch) {
    if (touchEnabled_) beginTouch(touch);
}

bool ScrollView::childTouchMoved(Touch& touch) {
    return moveTouch(touch);
}

void ScrollView::childTouchEnded(Touch&) {
    endTouch();
}

void ScrollView::update(float dt) {
    if (dt <= 0) return;
    idle_ += dt;
    if (tracking_) {
        // The glide speed follows the finger over the last frames.
        velocity_ = 0.6f * (movedThisFrame_ / dt) + 0.4f * velocity_;
        // Cleared for the next frame, so a finger held still lets the speed fall to 40 percent per
        // frame and releasing it then hardly glides.
        movedThisFrame_ = 0;
        return;
    }
    float y = inner_->getPositionY();
    float lo = minY();
    float hi = maxY();
    if (y < lo || y > hi) {
        float target = y < lo ? lo : hi;
        // The product is negative when the speed points away from the end to return to.
        if (std::abs(velocity_) > kMinSpeed && (target - y) * velocity_ < 0) {
            // Still gliding outwards: brake hard, then come back.
            y += velocity_ * dt;
            velocity_ *= std::exp(-30 * dt);
            setY(y);
            return;
        }
        velocity_ = 0;
        // Covers a share of the remaining distance, 20 percent at a dt of 0.02. The cap at 1 keeps
        // a long frame from overshooting the end.
        y += (target - y) * std::min(1.0f, kSpring * dt);
        // Within half a unit the content snaps onto the end. It is then in range again, so the
        // bounce event is sent once per return.
        if (std::abs(target - y) < 0.5f) {
            setY(target);
            notify(target == lo ? Event::BouncedTop : Event::BouncedBottom);
        } else {
            setY(y);
        }
        return;
    }
    if (std::abs(velocity_) <= kMinSpeed) {
        velocity_ = 0;
        return;
    }
    y += velocity_ * dt;
    velocity_ *= std::exp(-kFriction * dt);
    // With bounce on, the glide may run past the end, and the branch above brings it back in later
    // frames.
    if (!bounce_ && (y < lo || y > hi)) {
        y = std::clamp(y, lo, hi);
        velocity_ = 0;
    }
    setY(y);
}

void ScrollView::onEnter() {
    Node::onEnter();
    auto* l = TouchListener::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](Touch& t) {
        // Touches are declined while disabled or when they begin outside the view.
        if (!touchEnabled_ || !hitTest(this, t.location)) return false;
        beginTouch(t);
        return true;
    };
    l->onTouchMoved = [this](Touch& t) { moveTouch(t); };
    l->onTouchEnded = [this](Touch&) { endTouch(); };
    l->onTouchCancelled = [this](Touch&) { endTouch(); };
    Director::instance().getEventDispatcher().addListenerWithSceneGraphPriority(l, this);
    touchListener_ = l;
    scheduleUpdate();
}

void ScrollView::onExit() {
    if (touchListener_) {
        // The listener's callbacks hold a plain pointer to this view, so it is removed as the view
        // leaves the scene.
        Director::instance().getEventDispatcher().removeListener(touchListener_.get());
        touchListener_.reset();
    }
    tracking_ = false;
    dragging_ = false;
    Node::onExit();
}

uint8_t ScrollView::getScrollBarDisplayedOpacity() const {
    float a = barOpacity_;
    if (barAutoHide_ && !tracking_) {
        // Tested first so that the fade factor below never turns negative. At an idle time of 0.3
        // the factor is 1 - 0.1 / 0.2, half the opacity. A finger on the view keeps the bar fully
        // shown.
        if (idle_ > kBarShown + kBarFade) return 0;
        if (idle_ > kBarShown) a *= 1 - (idle_ - kBarShown) / kBarFade;
    }
    return static_cast<uint8_t>(a * getDisplayedOpacity() / 255);
}

Rect ScrollView::getScrollBarRect() const {
    Size view = getContentSize();
    float inner = inner_->getContentSize().height;
    // Content that fits gets an empty rectangle, which visit() does not draw; it also keeps the
    // division for t away from zero.
    if (inner <= view.height || view.height <= 0) return {};
    float trackBottom = barCorner_.y;
    float trackLen = std::max(0.0f, view.height - 2 * barCorner_.y);
    float barLen = std::clamp(trackLen * view.height / inner, barWidth_ * 2, trackLen);
    // The bar runs opposite to the content: at minY() t is 1 and the bar sits at the top of its
    // track.
    float t = (maxY() - inner_->getPositionY()) / (maxY() - minY());
    float bottom = trackBottom + (trackLen - barLen) * std::clamp(t, 0.0f, 1.0f);
    return {view.width - barCorner_.x - barWidth_, bottom, barWidth_, barLen};
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToPixels) {
    if (!isVisible()) return;
    AffineTransform toPixels = parentToPixels * getNodeToParentTransform();
    Size view = getContentSize();
    renderer.pushClip(toPixels.applyToRect({0, 0, view.width, view.height}));
    Node::visit(renderer, parentToPixels);
    // Drawn after the children, so the bar lies over the content, and before popClip(), so it
    // stays within the view.
    uint8_t alpha = barEnabled_ ? getScrollBarDisplayedOpacity() : 0;
    Rect bar = getScrollBarRect();
    if (alpha > 0 && bar.size.height > 0) {
        Vec2 uv[4] = {};
        drawTexturedRect(renderer, nullptr, toPixels, bar, uv,
                         {barColor_.r, barColor_.g, barColor_.b, alpha});
    }
    renderer.popClip();
}

}  // namespace eng
