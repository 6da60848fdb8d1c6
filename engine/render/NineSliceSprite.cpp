/*
 * Draws one sprite frame as up to nine textured cells that fill the node's content size. The
 * create functions all lead to initWithSpriteFrame(), which stores the insets, sets the frame and
 * takes the frame's size as the first content size. draw() works out the cut lines twice, in node
 * units and in picture pixels, and pairs them cell by cell.
 */
#include "engine/render/NineSliceSprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    Texture* t = textures().addImage(file);
    Size s = t->getContentSize();
    return createWithSpriteFrame(SpriteFrame::create(t, {0, 0, s.width, s.height}), capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name,
                                                            const Rect& capInsets) {
    SpriteFrame* f = spriteFrames().getSpriteFrame(name);
    if (f == nullptr) {
        // The key includes the name, so each missing frame is reported once, and the caller still
        // gets a node, built on the placeholder.
        logErrorOnce("frame:" + name, "sprite frame '%s' is not loaded", name.c_str());
        f = SpriteFrame::placeholder();
    }
    return createWithSpriteFrame(f, capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createWith<NineSliceSprite>(
        [&](NineSliceSprite* n) { return n->initWithSpriteFrame(frame, capInsets); });
}

bool NineSliceSprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    NineSliceSprite::init();
    insets_ = capInsets;
    setSpriteFrame(frame != nullptr ? frame : SpriteFrame::placeholder());
    // Has to follow setSpriteFrame(), because the size is read from frame_.
    setContentSize(getOriginalSize());
    return true;
}

void NineSliceSprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        logError("NineSliceSprite::setSpriteFrame: the frame is null");
        return;
    }
    frame_ = frame;
}

Size NineSliceSprite::getOriginalSize() const {
    return frame_ ? frame_->getRect().size : Size{};
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& toPixels) {
    if (!frame_ || frame_->getTexture() == nullptr || getDisplayedOpacity() == 0) return;
    Size content = getContentSize();
    Color3B c3 = getDisplayedColor();
    Color4B color{c3.r, c3.g, c3.b, getDisplayedOpacity()};
    Texture* t = frame_->getTexture();
    // A placeholder is stretched whole over the content box; the insets are ignored.
    if (frame_->isPlaceholder()) {
        Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        drawTexturedRect(renderer, t, toPixels, {0, 0, content.width, content.height}, uv, color);
        return;
    }
    float fw = frame_->getRect().size.width;
    float fh = frame_->getRect().size.height;
    Rect in = insets_;
    // If either side is zero or less, the middle third is used: a 90 by 60 frame gets {30, 20, 30,
    // 20}.
    if (in.size.width <= 0 || in.size.height <= 0) in = {fw / 3, fh / 3, fw / 3, fh / 3};
    // The centre rectangle becomes four border widths, clamped so that opposite borders never add
    // up to more than the picture. In a frame 90 wide, insets with x 20 and width 40 give left 20
    // and right 30.
    float left = std::clamp(in.minX(), 0.0f, fw);
    float top = std::clamp(in.minY(), 0.0f, fh);
    float right = std::clamp(fw - in.maxX(), 0.0f, fw - left);
    float bottom = std::clamp(fh - in.maxY(), 0.0f, fh - top);

    // Corners shrink together when the content is smaller than they are.
    float sx =
        left + right > content.width && left + right > 0 ? content.width / (left + right) : 1.0f;
    float sy =
        top + bottom > content.height && top + bottom > 0 ? content.height / (top + bottom) : 1.0f;
    // Borders of 20 and 30 in a content width of 25 are halved, which puts the lines at 0, 10, 10
    // and 25, so the middle column has no width and is skipped below.
    const float lx[4] = {0, left * sx, content.width - right * sx, content.width};
    const float ly[4] = {0, bottom * sy, content.height - top * sy, content.height};  // y up
    const float fx[4] = {0, left, fw - right, fw};
    // Runs from the bottom row of the picture upwards, so that index for index it matches ly,
    // where y points up.
    const float fy[4] = {fh, fh - bottom, top, 0};  // picture rows, from the top

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect cell{lx[col], ly[row], lx[col + 1] - lx[col], ly[row + 1] - ly[row]};
            if (cell.size.width <= 0 || cell.size.height <= 0) continue;
            // Corners go bottom-left, bottom-right, top-right, top-left, the same order as the
            // placeholder's.
            Vec2 uv[4] = {frame_->uvAt(fx[col], fy[row]), frame_->uvAt(fx[col + 1], fy[row]),
                          frame_->uvAt(fx[col + 1], fy[row + 1]),
                          frame_->uvAt(fx[col], fy[row + 1])};
            drawTexturedRect(renderer, t, toPixels, cell, uv, color);
        }
    }
}

}  // namespace eng
