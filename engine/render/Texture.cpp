/*
 * Moves a picture between three places: its file, the pixel vector and the renderer's texture.
 * Decoding produces plain data that createFromDecoded() takes over; gpuTexture() uploads it on
 * demand and then lets the vector go if a file stands behind it. `released_` says that the vector
 * was let go, and restorePixels() undoes that by decoding the file again. `dirty_` says that the
 * pixels are newer than the upload; it is only ever set while the vector is held.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Counts in-place updates as well as new textures; a plain integer, so uploads belong on one
// thread.
uint64_t g_uploads = 0;

}  // namespace

DecodedPicture Texture::decodeFile(const std::string& path) {
    // SDL_image and libpng keep their state per file, and SDL's error text is per thread.
    DecodedPicture picture;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        picture.error = IMG_GetError();
        // ok() looks only at `error`, so a failure must leave some text there even when SDL gives
        // none.
        if (picture.error.empty()) picture.error = "not a picture";
        return picture;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        picture.error = SDL_GetError();
        if (picture.error.empty()) picture.error = "cannot convert its pixels";
        return picture;
    }
    picture.width = argb->w;
    picture.height = argb->h;
    picture.argb.resize(static_cast<size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Copied row by row, because a surface's pitch may be larger than its width times 4.
        std::memcpy(
            picture.argb.data() + static_cast<size_t>(y) * argb->w,
            static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
            static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return picture;
}

void Texture::prepareDecoding() {
    // IMG_Load sets up its PNG reader on first use; do it here, not on two threads at once.
    IMG_Init(IMG_INIT_PNG);
}

Texture* Texture::createFromDecoded(const std::string& path, DecodedPicture&& picture) {
    if (!picture.ok()) return nullptr;
    auto* t = new Texture();
    t->width_ = picture.width;
    t->height_ = picture.height;
    // Takes the vector without copying, which leaves the caller's picture spent. `dirty_` starts
    // out true, so the first gpuTexture() call uploads it.
    t->pixels_ = std::move(picture.argb);
    t->source_ = path;
    t->autorelease();
    return t;
}

Texture* Texture::createFromFile(const std::string& path) {
    return createFromDecoded(path, decodeFile(path));
}

Texture* Texture::createFromPixels(int width, int height, const uint32_t* argb) {
    auto* t = new Texture();
    t->setPixels(width, height, argb);
    t->autorelease();
    return t;
}

Texture* Texture::placeholder() {
    static Texture* shared = [] {
        constexpr int kSize = 32;
        std::vector<uint32_t> px(kSize * kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Squares of 8 pixels: (0, 0) sums to 0 and is magenta, (8, 0) sums to 1 and is
                // black.
                bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
                px[static_cast<size_t>(y) * kSize + x] = magenta ? 0xffff00ffu : 0xff000000u;
            }
        }
        auto* t = new Texture();  // never released: shared by every missing picture
        t->setPixels(kSize, kSize, px.data());
        t->placeholder_ = true;
        return t;
    }();
    return shared;
}

Texture::~Texture() {
    // The owner is null once dropGpuTexture() has run, so a texture that outlives its renderer
    // does not call into it.
    if (gpuOwner_ != nullptr) gpuOwner_->releaseGpuTexture(this, gpu_);
}

void Texture::setPixels(int width, int height, const uint32_t* argb) {
    source_.clear();  // these pixels are the texture's own now, with no file behind them
    // Otherwise restorePixels() would still take the new pixels for missing ones.
    released_ = false;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    size_t n = static_cast<size_t>(width_) * height_;
    if (argb != nullptr) {
        pixels_.assign(argb, argb + n);
    } else {
        pixels_.assign(n, 0u);
    }
    dirty_ = true;
}

// May read the file again, and gives an empty vector if that fails. Pixels brought back this way
// stay in memory until gpuTexture() next has to make a new texture.
const std::vector<uint32_t>& Texture::getPixels() const {
    restorePixels();
    return pixels_;
}

uint32_t Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !restorePixels()) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::releasePixels() {
    if (source_.empty() || released_) return;
    // The swap gives the memory back; clear() would keep the capacity.
    std::vector<uint32_t>().swap(pixels_);
    released_ = true;
}

bool Texture::restorePixels() const {
    if (!released_) return true;
    DecodedPicture picture = decodeFile(source_);
    // The size must match, since width_ and height_ are already in use by callers. On failure
    // `released_` stays set, so the next request tries the file again.
    if (!picture.ok() || picture.width != width_ || picture.height != height_) {
        logErrorOnce("texture-restore-" + source_, "picture '%s' cannot be read again: %s",
                     source_.c_str(), picture.ok() ? "its size changed" : picture.error.c_str());
        return false;
    }
    pixels_ = std::move(picture.argb);
    released_ = false;
    return true;
}

uint64_t Texture::uploadCount() {
    return g_uploads;
}

void Texture::setLinearFilter(bool on) {
    linear_ = on;
    if (gpu_ != nullptr) {
        SDL_SetTextureScaleMode(gpu_, on ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
}

void Texture::dropGpuTexture() {
    // The renderer is going away and takes its textures with it.
    gpu_ = nullptr;
    gpuOwner_ = nullptr;
    gpuSerial_ = 0;
}

SDL_Texture* Texture::gpuTexture(Renderer& renderer) {
    if (width_ <= 0 || height_ <= 0) return nullptr;
    // Compared by serial and not by address, which a later renderer could happen to reuse.
    if (gpu_ != nullptr && gpuSerial_ == renderer.serial()) {
        if (!dirty_) return gpu_;
        // Same size, so the existing texture is refilled; a changed size falls through to a new
        // one.
        if (gpuWidth_ == width_ && gpuHeight_ == height_) {
            SDL_UpdateTexture(gpu_, nullptr, pixels_.data(), width_ * 4);
            ++g_uploads;
            dirty_ = false;
            return gpu_;
        }
    }
    if (!restorePixels()) return nullptr;  // a new renderer needs the picture again
    // Done after the restore, so a file that cannot be read leaves the old texture in place.
    if (gpuOwner_ != nullptr) gpuOwner_->releaseGpuTexture(this, gpu_);
    gpu_ = nullptr;
    gpuOwner_ = nullptr;

    SDL_Texture* t = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (t == nullptr) {
        logErrorOnce(formatString("texture-upload-%dx%d", width_, height_),
                     "cannot make a %dx%d texture: %s", width_, height_, SDL_GetError());
        // `gpu_` is null and `dirty_` unchanged here, so the next call tries again.
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels_.data(), width_ * 4);
    ++g_uploads;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    gpu_ = t;
    gpuOwner_ = &renderer;
    gpuSerial_ = renderer.serial();
    gpuWidth_ = width_;
    gpuHeight_ = height_;
    dirty_ = false;
    // The renderer must know this texture to call dropGpuTexture() on it when it goes away;
    // `gpuOwner_` would dangle otherwise.
    renderer.rememberTexture(this);
    releasePixels();
    return gpu_;
}

}  // namespace eng
