/*
 * Renders nodes into a texture of fixed size. A begin opens a pass on the current renderer, draws
 * go into it, and end copies the pixels to the texture. The stored renderer pointer marks an open
 * pass; while it is null, draw and end do nothing.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

RenderTexture* RenderTexture::create(int width, int height) {
    return makeAutoreleased<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("RenderTexture: size %dx%d must be positive", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    // Made once and refilled by end, so whoever holds it sees later renders too.
    texture_ = Texture::createFromPixels(width, height, nullptr);
    return true;
}

void RenderTexture::begin(Color4B clear) {
    if (active_ != nullptr) {
        logError("RenderTexture::begin twice without end");
        return;
    }
    Renderer* r = Renderer::current();
    if (r == nullptr) {
        logErrorOnce("render-texture-no-renderer",
                     "RenderTexture: no renderer is running; the texture stays empty");
        return;
    }
    // A refused pass leaves the pointer null, so the following calls are skipped.
    if (!r->beginPass(width_, height_)) return;
    active_ = r;
    if (clear.a != 0) {
        Vec2 uv[4] = {};
        AffineTransform identity;
        drawTexturedRect(*r, nullptr, identity,
                         {0, 0, static_cast<float>(width_), static_cast<float>(height_)}, uv, clear,
                         BlendMode::Opaque);
    }
}

void RenderTexture::draw(Node* node) {
    if (active_ == nullptr || node == nullptr) return;
    AffineTransform view;
    // Flips y within the height: at height 100, y = 30 lands on 70.
    view.d = -1;
    view.ty = static_cast<float>(height_);
    node->visit(*active_, view);
}

void RenderTexture::end() {
    if (active_ == nullptr) return;
    std::vector<uint32_t> pixels = active_->endPass();
    // Cleared whatever the pixels are, so that begin can run again.
    active_ = nullptr;
    // A result of the wrong size leaves the earlier picture in place.
    if (pixels.size() == static_cast<size_t>(width_) * height_) {
        texture_->setPixels(width_, height_, pixels.data());
    }
}

void RenderTexture::render(std::initializer_list<Node*> nodes, Color4B clear) {
    begin(clear);
    for (Node* n : nodes)
        draw(n);
    end();
}

SpriteFrame* RenderTexture::getSpriteFrame() {
    // Built on first request, then kept and owned here; later calls return the same frame.
    if (!frame_) {
        frame_ = SpriteFrame::create(
            texture_.get(), {0, 0, static_cast<float>(width_), static_cast<float>(height_)});
    }
    return frame_.get();
}

}  // namespace eng
