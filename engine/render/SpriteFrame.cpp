/*
 * Builds frames and maps points of the upright picture to texture coordinates, hiding from callers
 * whether the sheet stores it turned.
 */
#include "engine/render/SpriteFrame.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    return create(texture, rect, false, {0, 0}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    // The caller gets no reference of its own and must retain the frame, as a RefPtr does, to keep
    // it.
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::placeholder() {
    static SpriteFrame* shared = [] {
        Texture* t = Texture::placeholder();
        auto* f = new SpriteFrame();  // kept for the whole run
        f->texture_ = t;
        f->rect_ = {0, 0, t->getContentSize().width, t->getContentSize().height};
        f->originalSize_ = f->rect_.size;
        return f;
    }();
    return shared;
}

Vec2 SpriteFrame::uvAt(float x, float y) const {
    float tw = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 1.0f;
    float th = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 1.0f;
    if (tw <= 0 || th <= 0) return {0, 0};
    float tx = rect_.origin.x + x;
    float ty = rect_.origin.y + y;
    // rect_.size is the upright size. With origin (100, 50) and size 30x20, the region is 20 wide
    // and 30 tall: top-left (0, 0) maps to (120, 50), bottom-left (0, 20) to (100, 50).
    if (rotated_) {
        // Turned clockwise: the picture's left column is the region's top row.
        tx = rect_.origin.x + (rect_.size.height - y);
        ty = rect_.origin.y + x;
    }
    return {tx / tw, ty / th};
}

}  // namespace eng
