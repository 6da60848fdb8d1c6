/*
 * Shows a window over a darkened screen and closes it with a short animation. init() lays down the
 * shade and the backdrop and makes layer_, the node that createWindow() fills and the animations
 * scale, so it has to run first. A tap outside the frame or on the close button leads to
 * closeByPlayer(), which runs the callback and then close(). closeOk_ gates this whole path: once
 * close() has cleared it, further taps do nothing.
 */
#include "support/Modal.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Menu.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "support/AudioManager.h"

namespace {

constexpr const char* kBackdrop = "window/window_bg2.png";
constexpr const char* kFrame = "window_waku.png";
constexpr const char* kCloseFrame = "window_x.png";
const eng::Rect kFrameInsets{90, 110, 90, 70};
constexpr uint8_t kShade = 150;
constexpr int kBackdropZ = 0;
constexpr int kLayerZ = 1;

// A layer that covers the visible area and scales about its middle.
eng::Layer* centredLayer() {
    eng::Layer* layer = eng::Layer::create();
    eng::Size s = layer->getContentSize();
    eng::Vec2 o = eng::Director::instance().getVisibleOrigin();
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(o.x + s.width / 2, o.y + s.height / 2);
    return layer;
}

}  // namespace

Modal* Modal::create() {
    return eng::makeAutoreleased<Modal>();
}

bool Modal::init() {
    if (!eng::ColorLayer::initWithColor({0, 0, 0, kShade})) return false;
    // The shade is this layer's own fill; the window above it stays opaque.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);

    auto* touch = eng::TouchListener::create();
    touch->setSwallowTouches(true);
    // Claims every touch, also one inside the window; whether it closes anything is decided in
    // tapEnded() when the finger lifts.
    touch->onTouchBegan = [](eng::Touch&) { return true; };
    // The raw pointer is captured, so the listener must not outlive this node.
    touch->onTouchEnded = [this](eng::Touch& t) { tapEnded(t); };
    eng::Director::instance().getEventDispatcher().addListenerWithSceneGraphPriority(touch, this);

    eng::Director& director = eng::Director::instance();
    eng::Size visible = director.getVisibleSize();
    eng::Vec2 origin = director.getVisibleOrigin();
    eng::Texture* tile = eng::textures().addImage(kBackdrop, {.repeat = true, .linear = true});
    // The area spans the visible part plus an equal margin on both sides. With origin (0, 80) and
    // a visible size of 640 x 960 it is 640 x 1120, centred on (320, 560). The texture repeats to
    // fill it.
    eng::Sprite* backdrop = eng::Sprite::createWithTexture(
        tile, {0, 0, 2 * origin.x + visible.width, 2 * origin.y + visible.height});
    backdrop->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(backdrop, kBackdropZ);

    makeLayer(true);
    return true;
}

void Modal::makeLayer(bool popIn) {
    layer_ = centredLayer();
    addChild(layer_.get(), kLayerZ);
    if (!popIn) return;
    // Grows from a tenth to slightly over full size and settles, 0.2 s in all.
    layer_->setScale(0.1f);
    layer_->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)}));
}

// Throws away the current layer with everything in it and puts an empty one in its place, without
// the pop-in. The window has to be created again afterwards.
void Modal::initLayer() {
    if (layer_) layer_->removeFromParent();
    makeLayer(false);
}

void Modal::createWindow(eng::Size size, bool closeButton) {
    eng::Director& director = eng::Director::instance();
    eng::Size visible = director.getVisibleSize();
    eng::Vec2 origin = director.getVisibleOrigin();
    createWindow(size, {origin.x + visible.width / 2, origin.y + visible.height / 2}, closeButton);
}

void Modal::createWindow(eng::Size size, eng::Vec2 position, bool closeButton) {
    eng::NineSliceSprite* frame =
        eng::NineSliceSprite::createWithSpriteFrameName(kFrame, kFrameInsets);
    // Without a frame there is no close button either, and tapEnded() then treats every tap as
    // outside the window.
    if (frame == nullptr) {
        eng::logError("Modal: the window frame \"%s\" could not be made", kFrame);
        return;
    }
    frame->setContentSize(size);
    // tapEnded() finds the frame by this name.
    frame->setName(kFrameName);
    frame->setPosition(position);
    layer_->addChild(frame);
    if (!closeButton) return;

    auto* item = eng::SpriteMenuItem::createWithFrames(kCloseFrame, kCloseFrame, "",
                                                       [this](eng::MenuItem*) { closeByPlayer(); });
    // The position is taken as the middle of the frame: a 600 x 400 window at (320, 480) has its
    // upper right corner at (620, 680), and the button sits kCloseInset inward from there on both
    // axes.
    item->setPosition(position.x + size.width / 2 - kCloseInset,
                      position.y + size.height / 2 - kCloseInset);
    item->setScale(0.1f);
    // The 0.2 s wait matches the layer's pop-in, so the button pops up once the window has
    // settled.
    item->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.2f), eng::ScaleTo::create(0.1f, 1.1f),
                               eng::ScaleTo::create(0.1f, 1.0f)}));
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    layer_->addChild(menu, kCloseMenuZ);
}

void Modal::tapEnded(const eng::Touch& touch) {
    if (!tapClose_ || !closeOk_) return;
    eng::Node* frame = layer_ ? layer_->getChildByName(kFrameName) : nullptr;
    // Touch and frame are compared in world coordinates.
    if (frame != nullptr && frame->getWorldBoundingBox().contains(touch.getLocation())) return;
    closeByPlayer();
}

void Modal::closeByPlayer() {
    if (!closeOk_) return;
    // The callback may open the next window or look at this one: keep it alive.
    eng::RefPtr<Modal> keep(this);
    // Runs before close(), while closeOk_ is still set. If the callback closes the window itself,
    // the call below returns at once, so sound and animation are not started twice. A direct call
    // of close() skips the callback.
    if (closeCallback_) closeCallback_();
    close();
}

void Modal::close() {
    if (!closeOk_) return;
    // Cleared before anything else, as the window stays in the scene while it shrinks and may be
    // asked to close again.
    closeOk_ = false;
    AudioManager::getInstance()->playSE("se/btn.mp3");
    if (layer_) {
        layer_->runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.0f, 0.1f),
                                                 eng::ScaleTo::create(0.1f, 0.1f, 0.1f),
                                                 eng::RemoveSelf::create()}));
    }
    // The layer needs 0.2 s to shrink and remove itself; the shade and backdrop go with this node
    // 0.1 s later.
    runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::RemoveSelf::create()}));
}
