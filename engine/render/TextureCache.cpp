#include "engine/render/TextureCache.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache* cache = new TextureCache();  // textures may die after main
    return *cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
    // Two names of one file share a texture.
    std::string full = files().fullPathFor(name);
    return full.empty() ? name : full;
}

Texture* TextureCache::addImage(const std::string& name) {
    std::string key = keyFor(name);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    Texture* t = nullptr;
    if (key != name || FileUtils::isFile(key)) t = Texture::createFromFile(key);
    if (t == nullptr) {
        logErrorOnce("texture:" + name, "picture '%s' is missing or unreadable", name.c_str());
        t = Texture::placeholder();
    }
    textures_[key] = t;
    return t;
}

Texture* TextureCache::addImage(const std::string& name, const TextureParams& params) {
    Texture* t = addImage(name);
    if (!t->isPlaceholder()) {
        t->setRepeat(params.repeat);
        t->setLinearFilter(params.linear);
    }
    return t;
}

void TextureCache::addTexture(const std::string& name, Texture* texture) {
    if (texture == nullptr) {
        logError("addTexture '%s': the texture is null", name.c_str());
        return;
    }
    textures_[keyFor(name)] = texture;
}

Texture* TextureCache::getTexture(const std::string& name) const {
    auto it = textures_.find(keyFor(name));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(const std::string& name) {
    textures_.erase(keyFor(name));
}

void TextureCache::removeTexture(Texture* texture) {
    std::erase_if(textures_, [&](const auto& kv) { return kv.second.get() == texture; });
}

void TextureCache::removeAll() {
    textures_.clear();
}

size_t TextureCache::decodedBytes() const {
    size_t total = 0;
    for (const auto& [name, texture] : textures_)
        total += texture->decodedBytes();
    return total;
}

size_t TextureCache::heldBytes() const {
    size_t total = 0;
    for (const auto& [name, texture] : textures_)
        if (texture->holdsPixels()) total += texture->decodedBytes();
    return total;
}

}  // namespace eng
