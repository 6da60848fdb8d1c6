#pragma once
// Text drawn with a bitmap font (BMFont). The node's colour tints the glyphs and its
// scale sizes them. Lines break at '\n' and, with a width, wrap by words. Without its
// font (logged once) the text is drawn in the fallback TrueType font instead.

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace eng {

class BitmapLabel : public Node {
public:
    static BitmapLabel* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextAlign align = TextAlign::Left);

    bool init() override;
    bool initWithText(const std::string& text, const std::string& fntFile, float width = 0,
                      TextAlign align = TextAlign::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setWidth(float width);
    void setAlignment(TextAlign align);
    int getLineCount() const { return lines_; }

    void draw(Renderer& renderer, const AffineTransform& toPixels) override;

private:
    void layout();

    struct Quad {
        Rect local;
        Vec2 uv[4];
        Texture* page = nullptr;
    };

    std::string text_;
    std::string fntFile_;
    const BitmapFont* font_ = nullptr;
    float width_ = 0;
    TextAlign align_ = TextAlign::Left;
    std::vector<Quad> quads_;
    int lines_ = 0;
    TextImage fallback_;  // when the font is missing
};

}  // namespace eng
