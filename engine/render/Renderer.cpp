/*
 * Collects triangles into batches and draws them through SDL, into a window or an offscreen
 * surface. drawTriangles adds to the batch while texture and blend mode stay the same; whatever
 * changes the target, the clip or the blending must call flush first, or waiting triangles would
 * be drawn under the new state. Passes redirect drawing into scratch textures and nest; the
 * innermost one decides the target and has a clip stack of its own. Coordinates are target pixels
 * with y down, which getViewTransform produces from design units. The renderer also tracks the
 * textures uploaded to it, so that they drop their GPU copies before it goes.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SoftwareGl.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

// In order of creation, so the last entry is the newest renderer still alive.
std::vector<Renderer*>& liveRenderers() {
    static std::vector<Renderer*> live;
    return live;
}

// Numbers start at 1 and are not reused, so a renderer allocated at a destroyed one's address can
// still be told apart.
uint64_t nextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

SDL_BlendMode sdlBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Normal:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Rect toSdlRect(const Rect& r) {
    int x0 = static_cast<int>(std::lround(r.minX()));
    int y0 = static_cast<int>(std::lround(r.minY()));
    int x1 = static_cast<int>(std::lround(r.maxX()));
    int y1 = static_cast<int>(std::lround(r.maxY()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rectangles that do not overlap give a size of zero, never a negative one.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX());
    float y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX());
    float y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Render targets hold premultiplied colour after source-over drawing onto transparency.
void unpremultiply(std::vector<uint32_t>& pixels) {
    for (uint32_t& p : pixels) {
        uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            // With no alpha the original colour cannot be recovered.
            p = 0;
            continue;
        }
        auto channel = [&](int shift) {
            uint32_t c = (p >> shift) & 0xffu;
            // Divides by alpha with rounding: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The
            // cap catches channels larger than their alpha, such as 200 at alpha 100, which would
            // give 510.
            return std::min<uint32_t>(255, (c * 255 + a / 2) / a);
        };
        p = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
}

}  // namespace

std::unique_ptr<Renderer> Renderer::createOffscreen(Size pixels) {
    // Fractions are cut off, and a size below one pixel becomes 1.
    int w = std::max(1, static_cast<int>(pixels.width));
    int h = std::max(1, static_cast<int>(pixels.height));
    // SDL reads this hint while creating a renderer, so it has to be set before.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        logError("offscreen renderer: no surface of %dx%d: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (sdl == nullptr) {
        logError("offscreen renderer: %s", SDL_GetError());
        // The software renderer does not own its surface. Until both are stored in the Renderer,
        // whose destructor frees them, a failure must free it here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->surface_ = surface;
    r->sdl_ = sdl;
    if (!r->setup()) return nullptr;
    return r;
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* sdl = nullptr;
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);  // SDL_RENDER_DRIVER decides
    // An explicitly chosen driver skips this branch, so the check never overrides the user's
    // setting.
    if ((asked == nullptr || *asked == '\0') && hasOnlySoftwareGl(window)) {
        // The window's pixels go straight to the X server: a GL texture for them would
        // load the driver this avoids.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (sdl != nullptr) logInfo("the display draws OpenGL on the CPU: software renderer");
    }
    if (sdl == nullptr)
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // The last attempt no longer asks for render targets; the check below warns when they are
    // missing.
    if (sdl == nullptr) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (sdl == nullptr) {
        logError("window renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) == 0) {
        logInfo("renderer: %s", info.name);
        if ((info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) {
            logWarn("renderer %s has no render targets: render textures and clipping stay empty",
                    info.name);
        }
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->sdl_ = sdl;
    if (!r->setup()) return nullptr;
    return r;
}

// Enters the renderer in the live list, which makes it the current one, and prepares the blend
// modes used by drawPassTexture.
bool Renderer::setup() {
    serial_ = nextSerial();
    liveRenderers().push_back(this);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    // Premultiplied "over", and masks that scale the target by the source's alpha.
    SDL_BlendMode over = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // The mask's own colour is ignored and only its alpha counts. A target value of 200 under mask
    // alpha 64 becomes about 50 with inside and about 150 with outside.
    SDL_BlendMode inside = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_BlendMode outside = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // The positions must follow the values of PassBlend, which drawPassTexture uses as the index.
    blendModes_[0] = over;
    blendModes_[1] = inside;
    blendModes_[2] = outside;
    // Composing a mode does not show whether this renderer supports it; setting it on a texture
    // does, so a small one is made to try all three.
    SDL_Texture* probe =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4);
    if (probe != nullptr) {
        customBlend_ = SDL_SetTextureBlendMode(probe, over) == 0 &&
                       SDL_SetTextureBlendMode(probe, inside) == 0 &&
                       SDL_SetTextureBlendMode(probe, outside) == 0;
        SDL_DestroyTexture(probe);
    }
    // A refused mode is a normal outcome here and must not show up in a later SDL_GetError.
    SDL_ClearError();
    return true;
}

// Order matters: destroying the SDL renderer also destroys its textures, so their holders let go
// first, and the surface goes last because the software renderer draws into it.
Renderer::~Renderer() {
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    for (Texture* t : uploaded_)
        t->dropGpuTexture();
    uploaded_.clear();
    for (auto& s : scratch_) {
        if (s.texture != nullptr) SDL_DestroyTexture(s.texture);
    }
    if (sdl_ != nullptr) SDL_DestroyRenderer(sdl_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

// The most recently created renderer that is still alive, or null.
Renderer* Renderer::current() {
    auto& live = liveRenderers();
    return live.empty() ? nullptr : live.back();
}

Size Renderer::getOutputSize() const {
    if (surface_ != nullptr) {
        return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Design space has y up and pixels have y down, so d is negative and ty is the bottom edge. With
// scale 2, design height 300 and viewport origin y 60, ty is 660: design y 0 lands on 660 and y
// 300 on 60.
AffineTransform Renderer::getViewTransform() const {
    const Director& d = Director::instance();
    Rect vp = d.getViewport();
    float s = d.getViewScale();
    AffineTransform t;
    t.a = s;
    t.d = -s;
    t.tx = vp.origin.x;
    t.ty = vp.origin.y + d.getDesignSize().height * s;
    return t;
}

void Renderer::drawScene(Node* root) {
    drawCalls_ = 0;
    triangles_ = 0;
    // A pass left open would otherwise receive this frame, so each is closed and its pixels
    // dropped.
    while (!passes_.empty())
        endPass();
    coverage_ = false;
    SDL_SetRenderTarget(sdl_, nullptr);
    clips_.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);
    // The clear covers the whole output, so the borders around the viewport get the clear colour
    // too; the clip pushed below keeps nodes out of them.
    SDL_SetRenderDrawColor(sdl_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(sdl_);
    if (root == nullptr) return;
    pushClip(Director::instance().getViewport());
    root->visit(*this, getViewTransform());
    flush();
    popClip();
}

void Renderer::present() {
    flush();
    // Offscreen there is no window to show; the picture stays in the surface.
    if (surface_ == nullptr) SDL_RenderPresent(sdl_);
}

// Vertices and indices are copied into the batch, so the caller's arrays need not outlive the
// call. Nothing is drawn until a flush.
void Renderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount, BlendMode blend) {
    if (vertexCount <= 0 || vertices == nullptr) return;
    Rect clip = getClip();
    if (clip.size.width <= 0 || clip.size.height <= 0) return;
    SDL_Texture* t = nullptr;
    // Coverage drawing records shape only: texture, vertex colour and requested blend mode give
    // way to opaque white.
    if (coverage_) {
        blend = BlendMode::Normal;
    } else if (texture != nullptr) {
        t = texture->gpuTexture(*this);
        if (t == nullptr) return;
    }
    // The size is tested before adding, so a batch may exceed 60000 vertices by what one call
    // brings.
    if (t != batchTexture_ || blend != batchBlend_ || batchVertices_.size() > 60000) flush();
    batchTexture_ = t;
    batchBlend_ = blend;
    // Indices count from the caller's first vertex and must be shifted: with 4 vertices waiting, 0
    // 1 2 becomes 4 5 6.
    int base = static_cast<int>(batchVertices_.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex s;
        s.position = {v.position.x, v.position.y};
        s.color = coverage_ ? SDL_Color{255, 255, 255, 255}
                            : SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        s.tex_coord = {v.uv.x, v.uv.y};
        batchVertices_.push_back(s);
    }
    if (indices != nullptr) {
        for (int i = 0; i < indexCount; ++i)
            batchIndices_.push_back(base + indices[i]);
    } else {
        // Without indices, indexCount is ignored and each three vertices in turn form a triangle.
        for (int i = 0; i < vertexCount; ++i)
            batchIndices_.push_back(base + i);
    }
}

void Renderer::drawQuad(Texture* texture, const Vertex (&corners)[4], BlendMode blend) {
    // Split along the top-left to bottom-right diagonal (corners bl, br, tr, tl under the
    // y-down view): SDL's software renderer then recognises upright quads and blits them
    // exactly instead of rasterising two triangles.
    static constexpr int kIndices[6] = {3, 0, 1, 3, 1, 2};
    drawTriangles(texture, corners, 4, kIndices, 6, blend);
}

void Renderer::flush() {
    // A call with an index list but a count of zero leaves vertices without triangles; they are
    // dropped.
    if (batchIndices_.empty()) {
        batchVertices_.clear();
        return;
    }
    SDL_BlendMode mode = sdlBlend(batchBlend_);
    // SDL takes the blend mode from the texture when there is one, and from the renderer's draw
    // state otherwise.
    if (batchTexture_ != nullptr) {
        SDL_SetTextureBlendMode(batchTexture_, mode);
    } else {
        SDL_SetRenderDrawBlendMode(sdl_, mode);
    }
    SDL_RenderGeometry(sdl_, batchTexture_, batchVertices_.data(),
                       static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    ++drawCalls_;
    triangles_ += static_cast<int>(batchIndices_.size() / 3);
    batchVertices_.clear();
    batchIndices_.clear();
}

// Inside a pass the clips outside it do not count, because the pass has its own pixel space
// starting at (0, 0). With nothing pushed, the whole pass or output is the clip.
Rect Renderer::getClip() const {
    const std::vector<Rect>& clips = passes_.empty() ? clips_ : passes_.back().clips;
    if (!clips.empty()) return clips.back();
    if (!passes_.empty()) {
        return {0, 0, static_cast<float>(passes_.back().width),
                static_cast<float>(passes_.back().height)};
    }
    Size s = getOutputSize();
    return {0, 0, s.width, s.height};
}

void Renderer::pushClip(const Rect& pixels) {
    flush();
    // Intersecting means a nested clip can only narrow: pushing x 50 to 150 inside 0 to 100 leaves
    // 50 to 100. The result goes on the stack of the innermost pass, so the matching popClip
    // belongs in the same pass.
    Rect r = intersect(getClip(), pixels);
    (passes_.empty() ? clips_ : passes_.back().clips).push_back(r);
    applyClip();
}

void Renderer::popClip() {
    flush();
    std::vector<Rect>& clips = passes_.empty() ? clips_ : passes_.back().clips;
    if (clips.empty()) {
        logError("popClip without pushClip");
        return;
    }
    clips.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    // An empty SDL clip rectangle would turn clipping off; drawTriangles skips those.
    SDL_Rect r = toSdlRect(getClip());
    SDL_RenderSetClipRect(sdl_, &r);
}

// Keeps one texture per nesting level and reuses it; it grows but does not shrink. After 100x50, a
// request for 60x80 makes it 100x80. Growing destroys the old texture, so pointers to it end
// there.
SDL_Texture* Renderer::scratchTarget(size_t level, int width, int height) {
    if (scratch_.size() <= level) scratch_.resize(level + 1);
    Scratch& s = scratch_[level];
    if (s.texture != nullptr && s.width >= width && s.height >= height) return s.texture;
    if (s.texture != nullptr) SDL_DestroyTexture(s.texture);
    s.width = std::max(width, s.width);
    s.height = std::max(height, s.height);
    s.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, s.width,
                                  s.height);
    if (s.texture == nullptr) {
        logErrorOnce("render-target", "no render target of %dx%d: %s", s.width, s.height,
                     SDL_GetError());
        // Zero sizes make the next request try afresh, without carrying over the size that failed.
        s.width = s.height = 0;
    }
    return s.texture;
}

// On false no pass has been opened, so the caller must not end one.
bool Renderer::beginPass(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    flush();
    // The count of open passes is the level, so a nested pass never draws into the texture of one
    // around it.
    SDL_Texture* target = scratchTarget(passes_.size(), width, height);
    if (target == nullptr) return false;
    if (SDL_SetRenderTarget(sdl_, target) != 0) {
        logErrorOnce("render-target-set", "cannot draw into a texture: %s", SDL_GetError());
        // Puts back the target and clip of the enclosing pass, or of the output.
        SDL_SetRenderTarget(sdl_, passes_.empty() ? nullptr : passes_.back().target);
        applyClip();
        return false;
    }
    Pass pass;
    pass.target = target;
    pass.width = width;
    pass.height = height;
    passes_.push_back(std::move(pass));
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    // The reused texture may still hold an earlier picture, so it is wiped to transparent before
    // drawing.
    SDL_RenderClear(sdl_);
    // The texture can be larger than the pass; this clip holds drawing to the requested width and
    // height.
    applyClip();
    return true;
}

// Returns the pass as ARGB pixels with straight alpha, row by row from the top.
std::vector<uint32_t> Renderer::endPass() {
    if (passes_.empty()) {
        logError("endPass without beginPass");
        return {};
    }
    flush();
    Pass& pass = passes_.back();
    std::vector<uint32_t> pixels(static_cast<size_t>(pass.width) * pass.height);
    SDL_Rect r{0, 0, pass.width, pass.height};
    // Reading uses the current target, so it must come before popPass.
    if (SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pass.width * 4) !=
        0) {
        logErrorOnce("render-target-read", "cannot read a render target: %s", SDL_GetError());
        // A failed read still gives a buffer of the full size, all transparent.
        std::fill(pixels.begin(), pixels.end(), 0u);
    }
    unpremultiply(pixels);
    popPass();
    return pixels;
}

void Renderer::popPass() {
    passes_.pop_back();
    SDL_SetRenderTarget(sdl_, passes_.empty() ? nullptr : passes_.back().target);
    applyClip();
}

// Skips the readback and leaves the picture in its scratch texture, with colour still
// premultiplied. The renderer keeps ownership, and the next pass at the same level overwrites or
// replaces it, so it has to be drawn before then.
SDL_Texture* Renderer::endPassTexture() {
    if (passes_.empty()) {
        logError("endPassTexture without beginPass");
        return nullptr;
    }
    flush();
    SDL_Texture* t = passes_.back().target;
    popPass();
    return t;
}

void Renderer::drawPassTexture(SDL_Texture* texture, int x, int y, int width, int height,
                               PassBlend blend) {
    if (texture == nullptr || width <= 0 || height <= 0) return;
    flush();
    SDL_SetTextureBlendMode(texture,
                            static_cast<SDL_BlendMode>(blendModes_[static_cast<int>(blend)]));
    // The copy is pixel for pixel, so nearest sampling keeps it exact.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // Only the top left part belongs to the pass; the texture may be larger.
    SDL_Rect src{0, 0, width, height};
    SDL_Rect dst{x, y, width, height};
    SDL_RenderCopy(sdl_, texture, &src, &dst);
    ++drawCalls_;
}

// Reads from the current target, which is the open pass if there is one. Unlike endPass, it
// returns the stored colour without undoing premultiplication.
std::vector<uint32_t> Renderer::readPixels(const Rect& pixels) {
    flush();
    SDL_Rect r = toSdlRect(pixels);
    std::vector<uint32_t> out(static_cast<size_t>(r.w) * r.h);
    if (out.empty()) return out;
    if (SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, out.data(), r.w * 4) != 0) {
        logError("readPixels: %s", SDL_GetError());
        std::fill(out.begin(), out.end(), 0u);
    }
    return out;
}

Color4B Renderer::readPixel(int x, int y) {
    auto p = readPixels({static_cast<float>(x), static_cast<float>(y), 1, 1});
    if (p.empty()) return {0, 0, 0, 0};
    uint32_t v = p[0];
    // Alpha sits in the top byte: 0x80ff4000 gives red 255, green 64, blue 0, alpha 128.
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
            static_cast<uint8_t>(v >> 24)};
}

bool Renderer::savePng(const std::string& path) {
    Size size = getOutputSize();
    auto pixels = readPixels({0, 0, size.width, size.height});
    int w = static_cast<int>(size.width);
    int h = static_cast<int>(size.height);
    if (pixels.empty()) return false;
    for (uint32_t& p : pixels)
        p |= 0xff000000u;  // a frame on screen is opaque
    // The surface borrows the vector's memory, so pixels must live until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) {
        logError("screenshot: %s", SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) logError("screenshot '%s': %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

void Renderer::releaseGpuTexture(Texture* texture, SDL_Texture* gpu) {
    // Waiting triangles still need this texture, so they are drawn before it is destroyed.
    if (gpu != nullptr && gpu == batchTexture_) flush();
    // flush leaves the batch's texture set, and the pointer must not outlive the texture.
    if (gpu == batchTexture_) batchTexture_ = nullptr;
    // Once removed here, the destructor no longer calls into this Texture.
    uploaded_.erase(texture);
    if (gpu != nullptr) SDL_DestroyTexture(gpu);
}

}  // namespace eng
