/*
 * Draws one untextured rectangle over its content size, taking the fill from the displayed colour
 * and opacity at each draw, so a change to either needs no further call.
 */
#include "engine/render/ColorLayer.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

ColorLayer* ColorLayer::create(Color4B color) {
    return createWith<ColorLayer>([&](ColorLayer* l) { return l->initWithColor(color); });
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
    return createWith<ColorLayer>(
        [&](ColorLayer* l) { return l->initWithColor(color, width, height); });
}

bool ColorLayer::init() {
    // With alpha 0 draw() returns at once until an opacity is set.
    return initWithColor({0, 0, 0, 0});
}

bool ColorLayer::initWithColor(Color4B color) {
    // The visible size is read once, here; the layer does not follow later changes to it.
    Size s = Director::instance().getVisibleSize();
    return initWithColor(color, s.width, s.height);
}

bool ColorLayer::initWithColor(Color4B color, float width, float height) {
    Layer::init();
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& toPixels) {
    uint8_t a = getDisplayedOpacity();
    if (a == 0) return;
    Color3B c = getDisplayedColor();
    Size s = getContentSize();
    // Without a texture there is nothing to sample, so the corners can all be zero.
    Vec2 uv[4] = {};
    drawTexturedRect(renderer, nullptr, toPixels, {0, 0, s.width, s.height}, uv,
                     {c.r, c.g, c.b, a});
}

}  // namespace eng
