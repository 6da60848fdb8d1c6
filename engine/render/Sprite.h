#pragma once
// A node that shows a picture: a whole texture, a rectangle of one (which tiles when it is
// larger than a repeating texture), or a sheet frame. Anchor (0.5, 0.5); the node's
// colour tints the picture and its displayed opacity fades it. A missing file or frame
// shows the magenta placeholder (logged once per name).

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create();  // no picture yet
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    // For subclasses' init(); each sets the anchor and the picture.
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // The picture. Each setter also sets the content size to the picture's size.
    void setTexture(Texture* texture);
    void setTexture(const std::string& file);
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // Texture pixels from the top-left corner; may reach beyond a repeating texture.
    void setTextureRect(const Rect& rect);
    Rect getTextureRect() const { return frame_ ? frame_->getRect() : Rect{}; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }
    // Frame animations.
    void setAnimationFrame(Ref* frame) override;

    // Mirroring inside the content box.
    void setFlippedX(bool on) { flipX_ = on; }
    void setFlippedY(bool on) { flipY_ = on; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& toPixels) override;

    // The drawn picture without tiling: its rectangle in node space and the texture
    // coordinates at its corners (bottom-left, bottom-right, top-right, top-left), flips
    // and sheet rotation applied. Progress timers cut shapes out of it.
    struct Quad {
        Rect local;
        Vec2 uv[4];
    };
    Quad getQuad() const;

    // The vertex colour of this node: displayed colour and opacity.
    Color4B getVertexColor() const;

private:
    void drawTiled(Renderer& renderer, const AffineTransform& toPixels, Color4B color);

    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

// Shared by the drawing nodes: a rectangle of node space with texture coordinates at its
// corners (bottom-left, bottom-right, top-right, top-left), transformed to pixels.
void drawTexturedRect(Renderer& renderer, Texture* texture, const AffineTransform& toPixels,
                      const Rect& local, const Vec2 (&uv)[4], Color4B color,
                      BlendMode blend = BlendMode::Normal);

}  // namespace eng
