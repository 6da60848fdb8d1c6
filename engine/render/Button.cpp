/*
 * Turns touches into highlighting, a zoom and callbacks. While the node is on stage a touch
 * listener feeds began(), moved() and then ended() or cancelled(), with tracking_ marking the
 * single press being followed. An enclosing scroll view hears of the touch first and may take it
 * over, after which the press sends nothing more. Highlighting goes through setHighlighted(),
 * which shows one of three sprites and scales face_, the node that holds them, leaving the
 * button's own scale alone.
 */
#include "engine/render/Button.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/HitTest.h"
#include "engine/render/ScrollView.h"

namespace eng {
namespace {

// Lets a new zoom find and stop the one still running.
constexpr int kZoomTag = 0x7a00;  // the face's press-zoom action
constexpr float kZoomTime = 0.05f;

}  // namespace

Button* Button::create() {
    return makeAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureSource source) {
    Button* b = create();
    if (b != nullptr) b->loadTextures(normal, pressed, disabled, source);
    return b;
}

bool Button::init() {
    setAnchorPoint({0.5f, 0.5f});
    face_ = Node::create();
    face_->setAnchorPoint({0.5f, 0.5f});
    addChild(face_, -1);
    normal_ = Sprite::create();
    pressed_ = Sprite::create();
    disabled_ = Sprite::create();
    for (Sprite* s : {normal_, pressed_, disabled_}) {
        // A lower-left anchor, because layoutFace() computes lower-left corners.
        s->setAnchorPoint({0, 0});
        face_->addChild(s);
    }
    showState();
    return true;
}

Sprite* Button::load(Sprite* slot, const std::string& name, TextureSource source) {
    if (source == TextureSource::Frame) {
        slot->setSpriteFrame(name);
    } else {
        slot->setTexture(name);
    }
    return slot;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureSource source) {
    loadTextureNormal(normal, source);
    if (!pressed.empty()) loadTexturePressed(pressed, source);
    if (!disabled.empty()) loadTextureDisabled(disabled, source);
}

void Button::loadTextureNormal(const std::string& name, TextureSource source) {
    load(normal_, name, source);
    // Must come before layoutFace(), which centres everything in the content size.
    setContentSize(normal_->getContentSize());
    layoutFace();
}

void Button::loadTexturePressed(const std::string& name, TextureSource source) {
    load(pressed_, name, source);
    hasPressed_ = true;
    layoutFace();
}

void Button::loadTextureDisabled(const std::string& name, TextureSource source) {
    load(disabled_, name, source);
    hasDisabled_ = true;
    layoutFace();
}

void Button::layoutFace() {
    Size s = getContentSize();
    face_->setContentSize(s);
    // With its anchor in the middle the face grows evenly on all sides when it zooms.
    face_->setPosition(s.width / 2, s.height / 2);
    // Pictures of another size than the normal one are centred on it.
    for (Sprite* p : {normal_, pressed_, disabled_}) {
        // A pressed picture 120 wide on a normal one 100 wide gets x = -10 and sticks out by 10 on
        // both sides.
        Size ps = p->getContentSize();
        p->setPosition((s.width - ps.width) / 2, (s.height - ps.height) / 2);
    }
    if (title_ != nullptr) title_->setPosition(s.width / 2, s.height / 2);
    showState();
}

void Button::showState() {
    // The normal picture stays the choice when the wanted state has none of its own, so one sprite
    // is visible in every state.
    Sprite* shown = normal_;
    if (!enabled_ && hasDisabled_) shown = disabled_;
    if (enabled_ && highlighted_ && hasPressed_) shown = pressed_;
    for (Sprite* p : {normal_, pressed_, disabled_})
        p->setVisible(p == shown);
}

// Creates the title on first use with the font, size and colour stored so far. Order 1 places it
// above the pictures.
Label* Button::getTitleLabel() {
    if (title_ == nullptr) {
        title_ = Label::create("", titleFont_, titleSize_);
        title_->setColor(titleColor_);
        face_->addChild(title_, 1);
        layoutFace();
    }
    return title_;
}

void Button::setTitleText(const std::string& text) {
    getTitleLabel()->setString(text);
}

// Reading the text does not create a title.
std::string Button::getTitleText() const {
    return title_ != nullptr ? title_->getString() : std::string();
}

void Button::setTitleFontName(const std::string& font) {
    titleFont_ = font;
    getTitleLabel()->setFont(font);
}

void Button::setTitleFontSize(float size) {
    titleSize_ = size;
    getTitleLabel()->setFontSize(size);
}

void Button::setTitleColor(Color3B color) {
    titleColor_ = color;
    getTitleLabel()->setColor(color);
}

void Button::setEnabled(bool on) {
    enabled_ = on;
    // Only the highlight is dropped; a press under way stays tracked and is reported as Canceled
    // on release.
    if (!on) setHighlighted(false);
    // Needed even after the call above, which returns early when the button was not highlighted.
    showState();
}

void Button::setSwallowTouches(bool on) {
    swallow_ = on;
    if (listener_) listener_->setSwallowTouches(on);
}

void Button::setHighlighted(bool on) {
    // moved() calls this for each move, and without the test the zoom would restart every time.
    if (on == highlighted_) return;
    highlighted_ = on;
    showState();
    if (pressedAction_ && zoom_ != 0) {
        // Otherwise a quick press and release would leave two actions pulling the scale different
        // ways. With a zoom of 0.1 the target is 1.1 on press and 1 on release.
        face_->stopActionByTag(kZoomTag);
        Action* a = ScaleTo::create(kZoomTime, on ? 1 + zoom_ : 1.0f);
        a->setTag(kZoomTag);
        face_->runAction(a);
    } else if (!on) {
        // Restores the size if the zoom was switched off while the button was held.
        face_->setScale(1);
    }
}

void Button::fire(TouchEvent event) {
    RefPtr<Button> keep(this);  // callbacks may remove the button
    if (touchCallback_) touchCallback_(this, event);
    if (event == TouchEvent::Ended && clickCallback_) clickCallback_(this);
}

bool Button::began(Touch& touch) {
    // A second finger is refused while the first is tracked, so the press state belongs to one
    // touch.
    if (!enabled_ || !touchEnabled_ || tracking_) return false;
    if (!hitTest(this, touch.location)) return false;
    tracking_ = true;
    cancelledByScroll_ = false;
    scroll_ = enclosingScrollView(this);
    if (scroll_ != nullptr) scroll_->childTouchBegan(touch);
    setHighlighted(true);
    fire(TouchEvent::Began);
    return true;
}

void Button::moved(Touch& touch) {
    if (!tracking_) return;
    // The view is asked before the button reacts. On takeover Canceled is sent once, and later
    // moves only pass through to the view.
    if (scroll_ != nullptr && scroll_->childTouchMoved(touch)) {
        // The view scrolls from now on; the press is over.
        if (!cancelledByScroll_) {
            cancelledByScroll_ = true;
            setHighlighted(false);
            fire(TouchEvent::Canceled);
        }
        return;
    }
    if (cancelledByScroll_) return;
    // Sliding off removes the highlight and sliding back restores it; Moved is sent either way.
    setHighlighted(hitTest(this, touch.location));
    fire(TouchEvent::Moved);
}

void Button::ended(Touch& touch) {
    if (!tracking_) return;
    tracking_ = false;
    if (scroll_ != nullptr) scroll_->childTouchEnded(touch);
    scroll_ = nullptr;
    // Canceled has already been sent and the highlight removed.
    if (cancelledByScroll_) return;
    setHighlighted(false);
    fire(enabled_ && hitTest(this, touch.location) ? TouchEvent::Ended : TouchEvent::Canceled);
}

void Button::cancelled() {
    if (!tracking_) return;
    tracking_ = false;
    scroll_ = nullptr;
    setHighlighted(false);
    if (!cancelledByScroll_) fire(TouchEvent::Canceled);
}

void Button::onEnter() {
    Node::onEnter();
    auto* l = TouchListener::create();
    l->setSwallowTouches(swallow_);
    // The callbacks hold a bare pointer to the button, so onExit() has to remove the listener
    // before the button can go away.
    l->onTouchBegan = [this](Touch& t) { return began(t); };
    l->onTouchMoved = [this](Touch& t) { moved(t); };
    l->onTouchEnded = [this](Touch& t) { ended(t); };
    l->onTouchCancelled = [this](Touch&) { cancelled(); };
    Director::instance().getEventDispatcher().addListenerWithSceneGraphPriority(l, this);
    listener_ = l;
}

void Button::onExit() {
    if (listener_) {
        Director::instance().getEventDispatcher().removeListener(listener_.get());
        listener_.reset();
    }
    // A press cut short by leaving the stage would otherwise make began() refuse every touch after
    // re-entry.
    tracking_ = false;
    highlighted_ = false;
    scroll_ = nullptr;
    Node::onExit();
}

}  // namespace eng
