#pragma once
// Text in a TrueType font at a point size (one point is one design unit). Lines break at
// '\n' and, with a box width, wrap by words (CJK text by characters). The node's colour
// tints the text and its opacity fades it; a text colour and an outline can be baked in.
// Fonts that are missing, or that lack the characters, fall back to a CJK font. Rendered
// pictures are shared through the text cache. Anchor (0.5, 0.5).

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace eng {

class Label : public Node {
public:
    // `dimensions`: 0 width fits the text; a width wraps it; a height fixes the box.
    static Label* create(const std::string& text, const std::string& font, float size,
                         Size dimensions = {}, TextAlign align = TextAlign::Left,
                         TextVAlign valign = TextVAlign::Top);

    bool init() override;
    bool initWithText(const std::string& text, const std::string& font, float size,
                      Size dimensions = {}, TextAlign align = TextAlign::Left,
                      TextVAlign valign = TextVAlign::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFont(const std::string& name);
    const std::string& getFont() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return size_; }

    // The text box.
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions({width, dimensions_.height}); }
    void setAlignment(TextAlign align);
    void setAlignment(TextAlign align, TextVAlign valign);
    void setVerticalAlignment(TextVAlign valign);
    TextAlign getAlignment() const { return align_; }
    TextVAlign getVerticalAlignment() const { return valign_; }

    // Baked colours: the glyphs' own colour and an outline of `width` points.
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }
    void enableOutline(Color4B color, int width);
    void disableOutline();

    int getLineCount() const { return image_.lines; }
    // The face that draws the text (after any fallback).
    const FontFace& getFace() const { return face_; }

    void draw(Renderer& renderer, const AffineTransform& toPixels) override;

private:
    void refresh();

    std::string text_;
    std::string font_;
    float size_ = 16;
    Size dimensions_;
    TextAlign align_ = TextAlign::Left;
    TextVAlign valign_ = TextVAlign::Top;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outline_ = 0;

    FontFace face_;
    TextImage image_;
    float renderScale_ = 1;  // pixels per design unit the picture was made for
    bool building_ = false;  // inside init: one refresh at the end
};

}  // namespace eng
