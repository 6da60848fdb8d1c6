#pragma once
// Draws the node tree through SDL's renderer as textured triangles, into a window or into
// an offscreen surface (no display needed). Nodes receive, in draw(), a transform from
// their own space to the pixels of the current target (y down); the renderer batches
// consecutive triangles that share a texture and a blend mode into one SDL call.
//
// Offscreen passes (render textures, clipping) draw into a transparent scratch target and
// read it back as straight-alpha pixels, because SDL's software renderer has no custom
// blend modes.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Geometry.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class Node;
class Texture;

enum class BlendMode {
    Normal,    // source over
    Additive,  // glows and sparks
    Opaque,    // copy, alpha included
};

struct Vertex {
    Vec2 position;  // target pixels, y down
    Color4B color;  // multiplies the texture (tint and opacity)
    Vec2 uv;        // 0..1 across the texture
};

class Renderer {
public:
    // A software renderer drawing into a surface of `pixels`: headless runs and tests.
    static std::unique_ptr<Renderer> createOffscreen(Size pixels);
    // The renderer of a window: accelerated when the system offers it, else software.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The most recently created renderer that is still alive (render textures use it).
    static Renderer* current();

    // Frames
    Size getOutputSize() const;
    bool isOffscreen() const { return surface_ != nullptr; }
    void setClearColor(Color4B color) { clearColor_ = color; }
    // Clears the target, clips to the director's viewport (bars stay the clear colour)
    // and visits `root` under the view transform. Flushes before returning.
    void drawScene(Node* root);
    // Design coordinates (y up) to pixels of the default target, from the director.
    AffineTransform getViewTransform() const;
    void present();

    // Primitives; positions in pixels of the current target. A null texture draws the
    // vertex colours alone.
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend = BlendMode::Normal);
    // Two triangles over corners given in order around the quad.
    void drawQuad(Texture* texture, const Vertex (&corners)[4],
                  BlendMode blend = BlendMode::Normal);
    void flush();

    // Clipping to a pixel rectangle of the current target; nested clips intersect.
    void pushClip(const Rect& pixels);
    void popClip();
    // The active clip, or the whole target.
    Rect getClip() const;

    // Offscreen pass: the following drawing goes to a transparent w×h target until
    // endPass(), which returns its pixels (ARGB, straight alpha, top row first). Passes nest.
    bool beginPass(int width, int height);
    std::vector<uint32_t> endPass();
    int passDepth() const { return static_cast<int>(passes_.size()); }

    // Renderers with custom blend modes (OpenGL, not SDL's software renderer) can also
    // keep a pass on the GPU: endPassTexture() ends it without reading it back, and
    // drawPassTexture() draws its picture (premultiplied) into the current target, either
    // over it, or as a mask that keeps the target only inside or only outside its alpha.
    enum class PassBlend { Premultiplied, KeepInside, KeepOutside };
    bool hasCustomBlending() const { return customBlend_; }
    SDL_Texture* endPassTexture();
    void drawPassTexture(SDL_Texture* texture, int x, int y, int width, int height,
                         PassBlend blend);

    // While on, textures are ignored and geometry is drawn opaque white: the plain shape
    // of a stencil.
    void setCoverageMode(bool on) { coverage_ = on; }
    bool isCoverageMode() const { return coverage_; }

    // Read-back of the current target (the default one holds the frame last drawn until
    // present(); an offscreen renderer keeps it). ARGB, straight alpha.
    std::vector<uint32_t> readPixels(const Rect& pixels);
    Color4B readPixel(int x, int y);
    bool savePng(const std::string& path);

    // Work done since the last drawScene() began: SDL geometry calls and triangles.
    int getDrawCalls() const { return drawCalls_; }
    int getTriangles() const { return triangles_; }

    // Backend access for engine/render.
    SDL_Renderer* sdl() const { return sdl_; }
    uint64_t serial() const { return serial_; }
    void rememberTexture(Texture* texture) { uploaded_.insert(texture); }
    // Destroys a texture's SDL copy, drawing first whatever is batched with it.
    void releaseGpuTexture(Texture* texture, SDL_Texture* gpu);

private:
    Renderer() = default;
    bool setup();
    void applyClip();
    SDL_Texture* scratchTarget(size_t level, int width, int height);
    void popPass();

    struct Pass {
        SDL_Texture* target = nullptr;
        int width = 0;
        int height = 0;
        std::vector<Rect> clips;
    };

    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen only
    uint64_t serial_ = 0;
    Color4B clearColor_{0, 0, 0, 255};
    std::vector<Rect> clips_;  // of the default target
    std::vector<Pass> passes_;
    struct Scratch {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    std::vector<Scratch> scratch_;  // one per nesting level, reused
    bool coverage_ = false;
    bool customBlend_ = false;
    int blendModes_[3] = {0, 0, 0};  // SDL_BlendMode of each PassBlend

    // The batch being collected.
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;

    std::unordered_set<Texture*> uploaded_;  // textures holding an SDL texture of ours
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace eng
