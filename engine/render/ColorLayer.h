#pragma once
// A layer filled with one colour; the node's colour and opacity are the fill.

#include "engine/core/Scene.h"

namespace eng {

class ColorLayer : public Layer {
public:
    // Covers the visible area.
    static ColorLayer* create(Color4B color);
    static ColorLayer* create(Color4B color, float width, float height);

    // Transparent black over the visible area (subclasses call one of the initWith*).
    bool init() override;
    bool initWithColor(Color4B color);
    bool initWithColor(Color4B color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& toPixels) override;
};

}  // namespace eng
