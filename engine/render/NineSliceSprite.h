#pragma once
// A picture cut in nine by its cap insets: corners keep their size, edges stretch along
// one axis and the centre along both, so a frame can take any content size. The insets
// are the centre rectangle in pixels of the picture, from its top-left corner; an empty
// rectangle means the middle third. A content size smaller than the corners shrinks them.

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class NineSliceSprite : public Node {
public:
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets);
    static NineSliceSprite* createWithSpriteFrameName(const std::string& name,
                                                      const Rect& capInsets);
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setSpriteFrame(SpriteFrame* frame);  // keeps the content size
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setCapInsets(const Rect& capInsets) { insets_ = capInsets; }
    const Rect& getCapInsets() const { return insets_; }
    // The picture's own size.
    Size getOriginalSize() const;

    void draw(Renderer& renderer, const AffineTransform& toPixels) override;

private:
    RefPtr<SpriteFrame> frame_;
    Rect insets_;
};

}  // namespace eng
