/*
 * Turns a file, a texture, a texture rectangle or a frame name into one SpriteFrame held by the
 * node, and draws that frame as textured quads. The factories run the init functions, which hand
 * over to the setters; a picture ends in setSpriteFrame(SpriteFrame*), where the frame and the
 * content size change together. Drawing reads that state: draw() sends a rectangle inside the
 * texture through getQuad() and one reaching past its edges through drawTiled(). Both paths give
 * their corners to drawTexturedRect().
 */
#include "engine/render/Sprite.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

void drawTexturedRect(Renderer& renderer, Texture* texture, const AffineTransform& toPixels,
                      const Rect& local, const Vec2 (&uv)[4], Color4B color, BlendMode blend) {
    // Counter-clockwise from the bottom-left in y-up node space; uv[i] belongs to corners[i], so
    // both lists must keep this order.
    const Vec2 corners[4] = {{local.minX(), local.minY()},
                             {local.maxX(), local.minY()},
                             {local.maxX(), local.maxY()},
                             {local.minX(), local.maxY()}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {toPixels.apply(corners[i]), color, uv[i]};
    renderer.drawQuad(texture, v, blend);
}

Sprite* Sprite::create() {
    return createWith<Sprite>([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    // The qualified call skips a subclass's init() override, so an override may itself call
    // initWithFile() without recursing.
    Sprite::init();
    setTexture(file);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    Sprite::init();
    setTexture(texture);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    Sprite::init();
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    Sprite::init();
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    Sprite::init();
    setSpriteFrame(name);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    // Null leaves the sprite without a picture and with a zero size, unlike a null frame, which
    // brings up the placeholder.
    if (texture == nullptr) {
        frame_.reset();
        setContentSize({0, 0});
        return;
    }
    Size s = texture->getContentSize();
    setSpriteFrame(SpriteFrame::create(texture, {0, 0, s.width, s.height}));
}

void Sprite::setTexture(const std::string& file) {
    setTexture(textures().addImage(file));
}

void Sprite::setTextureRect(const Rect& rect) {
    Texture* t = getTexture();
    if (t == nullptr) {
        logError("setTextureRect: the sprite has no texture");
        return;
    }
    // The new frame is upright and untrimmed: a former frame's rotation and offset are dropped,
    // and rect counts from the corner of the whole texture, not of that frame.
    setSpriteFrame(SpriteFrame::create(t, rect));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        logError("setSpriteFrame: the frame is null; showing the placeholder");
        frame = SpriteFrame::placeholder();
    }
    frame_ = frame;
    // The untrimmed size is used, so animation frames trimmed differently from equal pictures keep
    // the node's box the same.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* f = spriteFrames().getSpriteFrame(name);
    if (f == nullptr) {
        logErrorOnce("frame:" + name, "sprite frame '%s' is not loaded", name.c_str());
        // Substituted here so that the null branch of the other overload, which logs on every
        // call, is not reached.
        f = SpriteFrame::placeholder();
    }
    setSpriteFrame(f);
}

void Sprite::setAnimationFrame(Ref* frame) {
    // A null pointer fails the cast too; it is logged and the current picture stays.
    if (auto* f = dynamic_cast<SpriteFrame*>(frame)) {
        setSpriteFrame(f);
    } else {
        logErrorOnce("animation-frame", "a frame animation gave a sprite something not a frame");
    }
}

Color4B Sprite::getVertexColor() const {
    Color3B c = getDisplayedColor();
    return {c.r, c.g, c.b, getDisplayedOpacity()};
}

Sprite::Quad Sprite::getQuad() const {
    Quad q;
    if (!frame_) return q;
    Size content = getContentSize();
    const Rect& r = frame_->getRect();
    // The placeholder stretches over the whole content box, since its own pixel size is unrelated
    // to the picture it replaces.
    if (frame_->isPlaceholder()) {
        q.local = {0, 0, content.width, content.height};
    } else {
        Size orig = frame_->getOriginalSize();
        Vec2 off = frame_->getOffset();
        // Centres the trimmed region in the original, then shifts it by the offset. Original
        // 100x80, region 60x40, offset (10, -5): x = 20 + 10 = 30, y = 20 - 5 = 15.
        q.local = {(orig.width - r.size.width) / 2 + off.x,
                   (orig.height - r.size.height) / 2 + off.y, r.size.width, r.size.height};
    }
    float w = r.size.width;
    float h = r.size.height;
    // uvAt() counts y down from the picture's top while node space runs up, so the bottom-left
    // corner asks for (0, h).
    q.uv[0] = frame_->uvAt(0, h);
    q.uv[1] = frame_->uvAt(w, h);
    q.uv[2] = frame_->uvAt(w, 0);
    q.uv[3] = frame_->uvAt(0, 0);
    if (flipX_) {
        // The box moves as well as the uvs, or a trimmed picture would keep its old margins: in a
        // content width of 100, a box at 30..90 goes to 10..70.
        q.local.origin.x = content.width - q.local.maxX();
        std::swap(q.uv[0], q.uv[1]);
        std::swap(q.uv[2], q.uv[3]);
    }
    if (flipY_) {
        q.local.origin.y = content.height - q.local.maxY();
        std::swap(q.uv[0], q.uv[3]);
        std::swap(q.uv[1], q.uv[2]);
    }
    return q;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toPixels) {
    if (!frame_) return;
    Texture* t = frame_->getTexture();
    if (t == nullptr || getDisplayedOpacity() == 0) return;
    Color4B color = getVertexColor();
    const Rect& r = frame_->getRect();
    bool outside = r.minX() < 0 || r.minY() < 0 || r.maxX() > t->getPixelsWide() ||
                   r.maxY() > t->getPixelsHigh();
    // A rotated frame's rect holds the upright size, while its region in the sheet has width and
    // height exchanged, so the edge test above does not fit it.
    if (outside && !frame_->isRotated() && !frame_->isPlaceholder()) {
        drawTiled(renderer, toPixels, color);
        return;
    }
    Quad q = getQuad();
    drawTexturedRect(renderer, t, toPixels, q.local, q.uv, color, blend_);
}

namespace {

// The cuts of [from, to] at multiples of `period`.
std::vector<float> cuts(float from, float to, float period) {
    // The strict comparison keeps an empty piece from forming at the end. From 10 to 130 with
    // period 64 gives 10, 64, 128, 130; from -10 the first cut is at 0.
    std::vector<float> out{from};
    for (float k = std::floor(from / period) + 1; k * period < to; ++k)
        out.push_back(k * period);
    out.push_back(to);
    return out;
}

}  // namespace

void Sprite::drawTiled(Renderer& renderer, const AffineTransform& toPixels, Color4B color) {
    // Each cell of the rectangle that falls in one copy of the texture becomes one quad;
    // a texture that does not repeat only shows the cell over the picture itself.
    Texture* t = frame_->getTexture();
    const Rect& r = frame_->getRect();
    float tw = static_cast<float>(t->getPixelsWide());
    float th = static_cast<float>(t->getPixelsHigh());
    // The sizes are divisors below and in cuts(), so zero must leave here.
    if (tw <= 0 || th <= 0 || r.size.width <= 0 || r.size.height <= 0) return;
    // Unflipped placement; cells are mirrored one by one below.
    Size orig = frame_->getOriginalSize();
    Vec2 off = frame_->getOffset();
    Rect local{(orig.width - r.size.width) / 2 + off.x, (orig.height - r.size.height) / 2 + off.y,
               r.size.width, r.size.height};
    Size content = getContentSize();
    auto xs = cuts(r.minX(), r.maxX(), tw);
    auto ys = cuts(r.minY(), r.maxY(), th);
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        float ya = ys[j];
        float yb = ys[j + 1];
        // The middle of the cell tells which copy it lies in, as an edge sits on a multiple and
        // could round to the neighbour. Cell 64..128 with th = 64: 96 / 64 = 1.5, so copy 1.
        float ky = std::floor((ya + yb) / 2 / th);
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            float xa = xs[i];
            float xb = xs[i + 1];
            float kx = std::floor((xa + xb) / 2 / tw);
            if (!t->isRepeat() && (kx != 0 || ky != 0)) continue;
            // Subtracting the start of the copy brings the coordinates back into 0..1.
            float u0 = (xa - kx * tw) / tw;
            float u1 = (xb - kx * tw) / tw;
            float v0 = (ya - ky * th) / th;  // top of the cell
            float v1 = (yb - ky * th) / th;
            // Texture rows run down and node y runs up, so yb is measured from local.maxY(). With
            // height 100, local.minY() 0 and a cut at 64, the first row covers y 36..100 and the
            // second 0..36.
            Rect cell{local.minX() + (xa - r.minX()) / r.size.width * local.size.width,
                      local.maxY() - (yb - r.minY()) / r.size.height * local.size.height,
                      (xb - xa) / r.size.width * local.size.width,
                      (yb - ya) / r.size.height * local.size.height};
            Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            // Mirroring every cell's place together with its uvs mirrors the tiled picture as a
            // whole.
            if (flipX_) {
                cell.origin.x = content.width - cell.maxX();
                std::swap(uv[0], uv[1]);
                std::swap(uv[2], uv[3]);
            }
            if (flipY_) {
                cell.origin.y = content.height - cell.maxY();
                std::swap(uv[0], uv[3]);
                std::swap(uv[1], uv[2]);
            }
            drawTexturedRect(renderer, t, toPixels, cell, uv, color, blend_);
        }
    }
}

}  // namespace eng
