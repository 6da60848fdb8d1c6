/*
 * Keeps the text and its style, and turns them into a picture whenever one of them changes. Each
 * setter returns early on an equal value and otherwise calls refresh(), which picks the face,
 * converts design units to pixels, fetches the picture from the text cache and sets the content
 * size. draw() places that picture in the box, and first refreshes it if the view scale has
 * changed since it was made.
 */
#include "engine/render/Label.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"

namespace eng {
namespace {

// Text is rasterised at the size it appears on screen, so it stays sharp when the window
// scales the design.
float currentScale() {
    // refresh() and draw() divide by this value, so it must stay above zero.
    float s = Director::instance().getViewScale();
    return s > 0 ? s : 1.0f;
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& font, float size, Size dimensions,
                     TextAlign align, TextVAlign valign) {
    return createWith<Label>(
        [&](Label* l) { return l->initWithText(text, font, size, dimensions, align, valign); });
}

bool Label::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Label::initWithText(const std::string& text, const std::string& font, float size,
                         Size dimensions, TextAlign align, TextVAlign valign) {
    // Qualified, so a subclass's init() is not run from here. The fields below are written
    // directly instead of through the setters, so the picture is built once, at the end.
    Label::init();
    building_ = true;
    text_ = text;
    font_ = font;
    size_ = size;
    dimensions_ = dimensions;
    align_ = align;
    valign_ = valign;
    building_ = false;
    refresh();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::setFont(const std::string& name) {
    if (name == font_) return;
    font_ = name;
    refresh();
}

void Label::setFontSize(float size) {
    if (size == size_) return;
    size_ = size;
    refresh();
}

void Label::setDimensions(Size dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    refresh();
}

void Label::setAlignment(TextAlign align) {
    if (align == align_) return;
    align_ = align;
    refresh();
}

void Label::setAlignment(TextAlign align, TextVAlign valign) {
    if (align == align_ && valign == valign_) return;
    align_ = align;
    valign_ = valign;
    refresh();
}

void Label::setVerticalAlignment(TextVAlign valign) {
    if (valign == valign_) return;
    valign_ = valign;
    refresh();
}

void Label::setTextColor(Color4B color) {
    if (color == textColor_) return;
    textColor_ = color;
    refresh();
}

void Label::enableOutline(Color4B color, int width) {
    // Compared after clamping, because outline_ holds the clamped width: -3 counts as 0 here.
    if (color == outlineColor_ && std::max(0, width) == outline_) return;
    outlineColor_ = color;
    outline_ = std::max(0, width);
    refresh();
}

void Label::disableOutline() {
    if (outline_ == 0) return;
    outline_ = 0;
    refresh();
}

void Label::refresh() {
    if (building_) return;
    renderScale_ = currentScale();
    face_ = fonts().resolve(font_);
    // The face is swapped for the whole text, not per character, so a single missing glyph changes
    // the look of the entire label. With no fallback on the system the requested face stays.
    if (!fonts().covers(face_, text_)) {
        const FontFace& fb = fonts().fallback();
        if (!fb.path.empty()) face_ = fb;
    }
    TextStyle style;
    style.face = face_;
    // At view scale 1.5 a size of 16 gives 24 pixels. The minimum of 1 matters because
    // FontLibrary::open() refuses a size of 0.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(size_ * renderScale_)));
    // Zero stands for no wrapping, so a narrow box must not round down to it: a width of 0.3 at
    // scale 1 becomes 1.
    style.wrapWidth =
        dimensions_.width > 0
            ? std::max(1, static_cast<int>(std::lround(dimensions_.width * renderScale_)))
            : 0;
    style.align = align_;
    style.color = textColor_;
    style.outlineColor = outlineColor_;
    style.outline = static_cast<int>(std::lround(outline_ * renderScale_));
    image_ = TextCache::instance().get(style, text_);
    // A given dimension fixes the box even if the picture is larger; otherwise the picture's
    // pixels are turned back into design units, so 90 pixels at scale 1.5 give 60.
    float w = dimensions_.width > 0 ? dimensions_.width : image_.width / renderScale_;
    float h = dimensions_.height > 0 ? dimensions_.height : image_.height / renderScale_;
    setContentSize({w, h});
}

void Label::draw(Renderer& renderer, const AffineTransform& toPixels) {
    if (currentScale() != renderScale_) refresh();
    if (!image_.texture || getDisplayedOpacity() == 0) return;
    Size box = getContentSize();
    float iw = image_.width / renderScale_;
    float ih = image_.height / renderScale_;
    float x = 0;
    if (align_ == TextAlign::Center) x = (box.width - iw) / 2;
    if (align_ == TextAlign::Right) x = box.width - iw;
    // y points up, so the top position is the remaining height: a box of 100 and a picture of 30
    // give 70 at the top, 35 centred and 0 at the bottom.
    float y = box.height - ih;
    if (valign_ == TextVAlign::Center) y = (box.height - ih) / 2;
    if (valign_ == TextVAlign::Bottom) y = 0;
    Color3B c = getDisplayedColor();
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    drawTexturedRect(renderer, image_.texture.get(), toPixels, {x, y, iw, ih}, uv,
                     {c.r, c.g, c.b, getDisplayedOpacity()});
}

}  // namespace eng
