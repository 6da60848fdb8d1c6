#pragma once
// Pictures loaded once by name and shared. A missing or unreadable picture is logged once
// and answered with the placeholder texture, so the game goes on and the gap is visible.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

struct TextureParams {
    bool repeat = false;  // tile texture rectangles larger than the picture
    bool linear = true;   // smooth filtering when scaled
};

class TextureCache {
public:
    static TextureCache& instance();

    // The texture of a picture file (a name on the resource search path or an absolute
    // path), loaded on first use. Never null: the placeholder stands in for bad files.
    Texture* addImage(const std::string& name);
    // The same, then applies `params` to the (shared) texture.
    Texture* addImage(const std::string& name, const TextureParams& params);
    // Starts decoding these pictures, in this order, on a few worker threads; addImage of
    // one of them then takes its pixels (waiting for them, or decoding them itself when no
    // worker has started on them yet). Names are resolved here, on the calling thread;
    // pictures already loaded, already on the way or missing are skipped. Main thread.
    void decodeAhead(const std::vector<std::string>& names);
    // Pictures decoded ahead or on the way that addImage has not taken yet.
    size_t pendingDecodes() const;
    // Stops the decoding ahead: waits for the pictures being decoded and drops them all.
    void cancelDecodes();

    // A texture made elsewhere, under a name of the caller's choice.
    void addTexture(const std::string& name, Texture* texture);
    // The loaded texture, or nullptr.
    Texture* getTexture(const std::string& name) const;
    bool hasTexture(const std::string& name) const { return getTexture(name) != nullptr; }

    void removeTexture(const std::string& name);
    void removeTexture(Texture* texture);
    void removeAll();
    size_t size() const { return textures_.size(); }
    // Bytes of every loaded picture decoded, and of those whose pixels are held here too
    // (not yet handed to a renderer, or not from a file).
    size_t decodedBytes() const;
    size_t heldBytes() const;

private:
    class AheadDecoder;
    TextureCache();
    std::string keyFor(const std::string& name) const;

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unique_ptr<AheadDecoder> ahead_;
};

inline TextureCache& textures() {
    return TextureCache::instance();
}

}  // namespace eng
