// The scenery of the battle scene: the fixed header and footer backdrops, and for each
// world the sky, the ground shade and the four scrolling strips on a fresh battle layer.

#include "battle/BgObj.h"
#include "battle/Game.h"
#include "battle/Loading.h"
#include "battle/Tags.h"
#include "engine/core/Log.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "model/DataManager.h"

namespace {

std::string skyFile(int world) {
    return eng::formatString("main_bg/main_bg_a_%02d.png", world);
}

// A picture repeated over a rectangle of `width` × `height` from its top-left corner.
eng::Sprite* tiled(const std::string& file, float width, float height) {
    eng::Texture* texture = eng::textures().addImage(file, {.repeat = true, .linear = true});
    return eng::Sprite::createWithTexture(texture, {0, 0, width, height});
}

struct StripRow {
    char letter;
    eng::Vec2 anchor;
    float yFromTop;  // from H + oy
    int zOrder;
    float speed;
};

// b, c, d and e, back to front; e stands in front of the characters.
constexpr StripRow kStrips[4] = {
    {'b', {0.0f, 1.0f}, 15.0f, 1, -800.0f},
    {'c', {0.0f, 0.0f}, -480.0f, 2, -1000.0f},
    {'d', {0.0f, 1.0f}, 15.0f, 3, -1000.0f},
    {'e', {0.0f, 0.5f}, -417.0f, tags::kFrontStripZ, -1200.0f},
};

}  // namespace

void Game::showBg() {
    const float ox = origin_.x, oy = origin_.y;
    const float W = visibleSize_.width, H = visibleSize_.height;
    const float fullWidth = 2 * ox + W;

    removeChildByTag(tags::kHeaderBackdrop);
    eng::Sprite* header = eng::Sprite::createWithSpriteFrameName("main_header_bg.png");
    header->setAnchorPoint({0.5f, 1.0f});
    header->setPosition(cx_, H + oy);
    addChild(header, tags::kHeaderBackdrop, tags::kHeaderBackdrop);

    removeChildByTag(tags::kGroundTexture);
    eng::Sprite* ground = tiled("main_bg/main_bg_footer.png", fullWidth, 512);
    ground->setPosition(cx_, cy_ - 384);
    addChild(ground, tags::kGroundTexture, tags::kGroundTexture);

    removeChildByTag(tags::kFooterBackdrop);
    eng::NineSliceSprite* footer =
        eng::NineSliceSprite::createWithSpriteFrameName("bg_footer.png", {10, 200, 10, 10});
    footer->setContentSize({fullWidth, 256});
    footer->setPosition(cx_, cy_ - 384);
    addChild(footer, tags::kFooterBackdrop, tags::kFooterBackdrop);
}

void Game::showBg1() {
    DataManager* data = DataManager::getInstance();
    const float ox = origin_.x, oy = origin_.y;
    const float W = visibleSize_.width, H = visibleSize_.height;
    const float fullWidth = 2 * ox + W;

    // The world's strips come from its own sheet, held by the layer that shows them; it is
    // held before the old layer goes so that staying in a world keeps its sheet loaded.
    const int world = data->getBgNo();
    const std::string sheet = Loading::worldSheet(world);
    eng::RefPtr<eng::SheetHold> hold = eng::SheetHold::create(sheet + ".plist", sheet + ".png");

    // Tearing the old layer down credits the pickups still on their way.
    strips_.fill(nullptr);
    removeChildByTag(tags::kBattleLayer);
    if (int prev = data->getPrevBgNo(); prev >= 0) eng::textures().removeTexture(skyFile(prev));

    eng::Layer* layer = eng::Layer::create();
    addChild(layer, tags::kBattleLayer, tags::kBattleLayer);
    layer->addChild(hold.get());

    eng::Sprite* sky = tiled(skyFile(world), fullWidth, 512);
    sky->setAnchorPoint({0.5f, 1.0f});
    sky->setPosition(cx_, 1024);
    layer->addChild(sky, 0);

    eng::ColorLayer* shade = eng::ColorLayer::create({26, 26, 26, 255}, fullWidth, 540);
    shade->setAnchorPoint({0, 0});
    shade->setPosition(0, 0);
    layer->addChild(shade, tags::kGroundShade, tags::kGroundShade);

    for (size_t i = 0; i < strips_.size(); ++i) {
        const StripRow& row = kStrips[i];
        BgObj* strip = BgObj::create(eng::formatString("main_bg_%c_%02d.png", row.letter, world));
        strip->setAnchorPoint(row.anchor);
        strip->setPosition(0, H + oy + row.yFromTop);
        strip->setSpeed(row.speed);
        layer->addChild(strip, row.zOrder);
        strips_[i] = strip;
    }
}

eng::Node* Game::getBattleLayer() const {
    return getChildByTag(tags::kBattleLayer);
}

void Game::moveStrips(bool on) {
    for (BgObj* strip : strips_) {
        if (strip == nullptr) continue;
        if (on)
            strip->move();
        else
            strip->stop();
    }
}
