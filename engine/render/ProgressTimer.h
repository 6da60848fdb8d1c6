#pragma once
// Shows part of a sprite's picture as a progress indicator.
// Bar: the shown rectangle grows from the midpoint by the percentage along the axes whose
// change rate is 1 (rate 0 keeps that axis whole): midpoint (0, y) with rate (1, 0) fills
// from the left, midpoint (x, 0) with rate (0, 1) from the bottom.
// Radial: a sweep around the midpoint, clockwise from twelve o'clock (counter-clockwise
// when reversed).
// The sprite is not a child: it lends its picture, colour and flips. Anchor (0.5, 0.5).

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace eng {

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    bool init() override;
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // 0 to 100.
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return rate_; }
    void setReverseDirection(bool on) { reverse_ = on; }
    bool isReverseDirection() const { return reverse_; }

    void draw(Renderer& renderer, const AffineTransform& toPixels) override;

private:
    // Draws a convex polygon given in relative coordinates of the sprite's picture.
    void drawPolygon(Renderer& renderer, const AffineTransform& toPixels,
                     const std::vector<Vec2>& relative, Color4B color);

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    bool reverse_ = false;
};

}  // namespace eng
