/*
 * Turns a string into a list of textured quads ahead of time, so that drawing only replays the
 * list. A change of text, width or alignment leads to layout(), which measures and wraps the
 * lines, then places the glyphs from the top line down in node space, where y grows upwards.
 * Without a bitmap font layout() keeps a ready image from the text cache instead, and draw()
 * chooses between the two by the same test of font_.
 */
#include "engine/render/BitmapLabel.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"

namespace eng {

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlign align) {
    return createWith<BitmapLabel>(
        [&](BitmapLabel* l) { return l->initWithText(text, fntFile, width, align); });
}

bool BitmapLabel::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool BitmapLabel::initWithText(const std::string& text, const std::string& fntFile, float width,
                               TextAlign align) {
    // Named with its class so that a subclass's init() is not run from here.
    BitmapLabel::init();
    text_ = text;
    fntFile_ = fntFile;
    font_ = BitmapFont::get(fntFile);
    width_ = width;
    align_ = align;
    layout();
    return true;
}

void BitmapLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void BitmapLabel::setWidth(float width) {
    width_ = width;
    layout();
}

void BitmapLabel::setAlignment(TextAlign align) {
    align_ = align;
    layout();
}

void BitmapLabel::layout() {
    quads_.clear();
    if (font_ == nullptr) {
        TextStyle style;
        style.face = fonts().fallback();
        style.pixelSize = 24;
        style.wrapWidth = static_cast<int>(width_);
        style.align = align_;
        fallback_ = TextCache::instance().get(style, text_);
        lines_ = fallback_.lines;
        setContentSize({static_cast<float>(fallback_.width), static_cast<float>(fallback_.height)});
        return;
    }
    const BitmapFont& f = *font_;
    // One measure serves both the wrapping and the alignment below, so a line that fits the wrap
    // width has the same width when it is placed.
    auto advance = [&f](const std::string& s) {
        float x = 0;
        uint32_t prev = 0;
        for (uint32_t cp : decodeUtf8(s)) {
            if (const BitmapFont::Glyph* g = f.glyph(cp)) x += f.kerning(prev, cp) + g->xadvance;
            prev = cp;
        }
        // Rounds to the nearest pixel: 41.5 becomes 42, 41.4 becomes 41.
        return static_cast<int>(x + 0.5f);
    };
    std::vector<std::string> lines = wrapText(text_, static_cast<int>(width_), advance);
    // Empty text counts as no lines whatever wrapText returns, which gives height 0 and keeps the
    // loop below from running.
    lines_ = text_.empty() ? 0 : static_cast<int>(lines.size());
    float widest = 0;
    for (const auto& l : lines)
        widest = std::max(widest, static_cast<float>(advance(l)));
    float boxWidth = width_ > 0 ? width_ : widest;
    float height = static_cast<float>(lines_) * f.getLineHeight();
    for (size_t i = 0; i < lines.size() && lines_ > 0; ++i) {
        float lineWidth = static_cast<float>(advance(lines[i]));
        float x = 0;
        // In a box of 200 a line of 150 starts at 25 when centred and at 50 when right-aligned.
        if (align_ == TextAlign::Center) x = (boxWidth - lineWidth) / 2;
        if (align_ == TextAlign::Right) x = boxWidth - lineWidth;
        // Three lines of height 20 have their tops at 60, 40 and 20.
        float top = height - static_cast<float>(i) * f.getLineHeight();
        uint32_t prev = 0;
        for (uint32_t cp : decodeUtf8(lines[i])) {
            const BitmapFont::Glyph* g = f.glyph(cp);
            if (g == nullptr) g = f.glyph('?');
            if (g == nullptr) continue;
            x += f.kerning(prev, cp);
            prev = cp;
            Texture* page = f.page(g->page);
            // A glyph without a picture, such as a space, adds no quad but still moves x by its
            // advance.
            if (page != nullptr && g->width > 0 && g->height > 0) {
                float tw = static_cast<float>(page->getPixelsWide());
                float th = static_cast<float>(page->getPixelsHigh());
                Quad q;
                q.page = page;
                // yoffset runs down from the line's top, while the rectangle starts at its lower
                // edge: top 60, yoffset 4 and height 12 give y = 44.
                q.local = {x + g->xoffset, top - g->yoffset - g->height, g->width, g->height};
                float u0 = g->x / tw, u1 = (g->x + g->width) / tw;
                float v0 = g->y / th, v1 = (g->y + g->height) / th;
                // Corners go bottom-left, bottom-right, top-right, top-left. Page rows count
                // downwards, so the lower corners take the larger v1.
                q.uv[0] = {u0, v1};
                q.uv[1] = {u1, v1};
                q.uv[2] = {u1, v0};
                q.uv[3] = {u0, v0};
                quads_.push_back(q);
            }
            x += g->xadvance;
        }
    }
    setContentSize({boxWidth, height});
}

void BitmapLabel::draw(Renderer& renderer, const AffineTransform& toPixels) {
    if (getDisplayedOpacity() == 0) return;
    Color3B c = getDisplayedColor();
    Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    if (font_ == nullptr) {
        if (!fallback_.texture) return;
        Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        Size s = getContentSize();
        drawTexturedRect(renderer, fallback_.texture.get(), toPixels, {0, 0, s.width, s.height}, uv,
                         color);
        return;
    }
    for (const Quad& q : quads_)
        drawTexturedRect(renderer, q.page, toPixels, q.local, q.uv, color);
}

}  // namespace eng
