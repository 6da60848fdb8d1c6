#pragma once
// A picture in memory: straight-alpha ARGB pixels (top row first), uploaded to the
// renderer's texture on first use and again after the pixels change. Keeping the pixels
// lets textures exist before any renderer does (game tests) and outlive a renderer.
// A picture read from a file lets its pixels go once the renderer holds it (the sheets are
// most of the game's memory) and reads the file again when they are asked for or a new
// renderer needs them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

struct SDL_Texture;

namespace eng {

class Renderer;

// A picture file's pixels: straight-alpha ARGB, top row first. `error` says why a file
// could not be decoded (then the picture is empty).
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    std::string error;
    bool ok() const { return error.empty(); }
};

class Texture : public Ref {
public:
    // nullptr when the file is missing or not a picture (the caller decides what to log).
    static Texture* createFromFile(const std::string& path);
    // Decodes a picture file without touching any renderer or shared state of this
    // library, so it may run on any thread once prepareDecoding() has run on the main one.
    static DecodedPicture decodeFile(const std::string& path);
    static void prepareDecoding();
    // The texture of pixels decodeFile(path) gave; nullptr when it failed. Main thread.
    static Texture* createFromDecoded(const std::string& path, DecodedPicture&& picture);
    // `argb` holds width × height pixels, top row first; nullptr gives a transparent texture.
    static Texture* createFromPixels(int width, int height, const uint32_t* argb);
    // The shared stand-in for missing pictures: a magenta and black checker.
    static Texture* placeholder();

    // Pictures handed to a renderer since start, new or changed (benchmarks count them per
    // frame). Main thread.
    static uint64_t uploadCount();
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    bool isPlaceholder() const { return placeholder_; }
    // Bytes of the decoded picture, wherever it is held.
    size_t decodedBytes() const { return static_cast<size_t>(width_) * height_ * 4; }
    // Whether the pixels are in this object now (not only in the renderer and the file).
    bool holdsPixels() const { return !released_; }

    // Pixels
    void setPixels(int width, int height, const uint32_t* argb);
    const std::vector<uint32_t>& getPixels() const;
    // ARGB at (x, y) from the top-left corner; 0 outside.
    uint32_t getPixel(int x, int y) const;

    // Sampling. Repeat makes texture rectangles larger than the picture tile it; linear
    // filtering smooths scaled drawing (the default).
    void setRepeat(bool on) { repeat_ = on; }
    bool isRepeat() const { return repeat_; }
    void setLinearFilter(bool on);
    bool isLinearFilter() const { return linear_; }

    // Backend: the renderer's copy, (re)uploaded when missing or stale; nullptr on failure.
    SDL_Texture* gpuTexture(Renderer& renderer);
    // Called by a renderer that goes away.
    void dropGpuTexture();

private:
    Texture() = default;
    void releasePixels();
    bool restorePixels() const;

    mutable std::vector<uint32_t> pixels_;
    std::string source_;  // the file the pixels came from; empty for made pixels
    mutable bool released_ = false;
    int width_ = 0;
    int height_ = 0;
    bool repeat_ = false;
    bool linear_ = true;
    bool placeholder_ = false;

    SDL_Texture* gpu_ = nullptr;
    Renderer* gpuOwner_ = nullptr;
    uint64_t gpuSerial_ = 0;  // which renderer made gpu_
    int gpuWidth_ = 0;
    int gpuHeight_ = 0;
    bool dirty_ = true;
};

}  // namespace eng
