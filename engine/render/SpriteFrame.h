#pragma once
// A rectangle of a texture shown as one picture: a sheet frame, or a whole texture.
// The rectangle is in texture pixels from the top-left corner. A trimmed frame keeps the
// size of the untrimmed picture and the offset of its centre (y up); a rotated frame is
// stored turned 90° clockwise in the sheet.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                               Size originalSize);
    // The placeholder picture, for frames that are missing.
    static SpriteFrame* placeholder();

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }
    bool isPlaceholder() const { return texture_ && texture_->isPlaceholder(); }

    // Texture coordinates (0..1) of a point of the upright frame picture, given in pixels
    // from its top-left corner.
    Vec2 uvAt(float x, float y) const;

private:
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng
