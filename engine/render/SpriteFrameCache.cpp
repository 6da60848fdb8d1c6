/*
 * Loads sprite sheets from plists into one table of frames looked up by name, and remembers for
 * each sheet which names it added so that they can be removed together. Each entry also records
 * its sheet, which settles who owns a name that two sheets share. On top of this, counted holds
 * load a sheet at the first hold and unload it at the last release; a SheetHold node ties one such
 * hold to its own lifetime.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/render/Plist.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A dot counts as an extension only after the last slash: "ui/icons.plist" with ".png" gives
// "ui/icons.png", while "ui.v2/icons" gives "ui.v2/icons.png".
std::string withExtension(const std::string& path, const std::string& ext) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + ext;
    }
    return path.substr(0, dot) + ext;
}

// One frame entry; false when its geometry cannot be read.
bool readFrame(const PlistValue& entry, Rect* rect, bool* rotated, Vec2* offset, Size* source) {
    if (!entry.isDict()) return false;
    // Format 2 keys, with the format 3 spellings as a second choice.
    const PlistValue& frame = entry.has("frame") ? entry["frame"] : entry["textureRect"];
    auto r = parsePlistRect(frame.asString());
    if (!r) return false;
    *rect = *r;
    *rotated = entry.has("rotated") ? entry["rotated"].asBool() : entry["textureRotated"].asBool();
    const PlistValue& off = entry.has("offset") ? entry["offset"] : entry["spriteOffset"];
    *offset = parsePlistPoint(off.asString()).value_or(Vec2{0, 0});
    // Without a readable source size the picture counts as untrimmed and takes the size of its
    // rectangle.
    const PlistValue& src =
        entry.has("sourceSize") ? entry["sourceSize"] : entry["spriteSourceSize"];
    *source = parsePlistSize(src.asString()).value_or(r->size);
    // A zero size passes; a negative one rejects the frame, and the caller then ignores the values
    // already written.
    return r->size.width >= 0 && r->size.height >= 0;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    // Never deleted, so nodes destroyed late in program exit can still release their holds here.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

void SpriteFrameCache::addSpriteFrames(const std::string& plist) {
    addSpriteFrames(plist, "");
}

void SpriteFrameCache::addSpriteFrames(const std::string& plist, const std::string& textureFile) {
    auto root = readPlist(plist);
    if (!root) return;
    const PlistValue& frames = (*root)["frames"];
    if (!frames.isDict()) {
        logErrorOnce("sheet:" + plist, "sheet '%s' has no \"frames\" dictionary", plist.c_str());
        return;
    }
    std::string texName = textureFile;
    if (texName.empty()) {
        std::string meta = (*root)["metadata"]["textureFileName"].asString();
        texName = meta.empty() ? withExtension(plist, ".png") : directoryOf(plist) + meta;
    }
    Texture* texture = textures().addImage(texName);

    // Loading a sheet again replaces it: names gone from the new plist disappear. The early
    // returns above come first, so an unreadable plist leaves the old frames in place.
    removeSpriteFrames(plist);
    std::vector<std::string>& names = sheets_[plist];
    for (const auto& [name, entry] : frames.asDict()) {
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size source;
        if (!readFrame(entry, &rect, &rotated, &offset, &source)) {
            logErrorOnce("sheet:" + plist + ":" + name, "sheet '%s': frame '%s' is malformed",
                         plist.c_str(), name.c_str());
            continue;
        }
        // Without its texture a frame keeps its size and shows the placeholder.
        SpriteFrame* f = texture->isPlaceholder()
                             ? SpriteFrame::create(texture, {0, 0, 32, 32}, false, {0, 0}, source)
                             : SpriteFrame::create(texture, rect, rotated, offset, source);
        // The last sheet to define a name wins. The earlier sheet still lists it, but the entry
        // now belongs to this one.
        frames_[name] = Entry{f, plist};
        names.push_back(name);
    }
}

void SpriteFrameCache::removeSpriteFrames(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return;
    for (const std::string& name : it->second) {
        auto f = frames_.find(name);
        // A listed name may since have been removed singly or redefined by another sheet; only
        // entries still owned by this sheet go.
        if (f != frames_.end() && f->second.sheet == plist) frames_.erase(f);
    }
    sheets_.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) {
        logError("addSpriteFrame '%s': the frame is null", name.c_str());
        return;
    }
    frames_[name] = Entry{frame, ""};
}

void SpriteFrameCache::removeSpriteFrame(const std::string& name) {
    frames_.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.frame.get();
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    sheets_.clear();
    // A SheetHold that outlives this finds no hold to release, and its release does nothing.
    holds_.clear();
}

void SpriteFrameCache::holdSheet(const std::string& plist, const std::string& textureFile) {
    Hold& hold = holds_[plist];
    if (hold.count++ > 0) return;
    hold.texture = textureFile;
    // A sheet that was already loaded by other means is left loaded when the last hold goes.
    hold.loadedByHold = !isSheetLoaded(plist);
    if (hold.loadedByHold) addSpriteFrames(plist, textureFile);
}

void SpriteFrameCache::releaseSheet(const std::string& plist) {
    auto it = holds_.find(plist);
    if (it == holds_.end()) return;
    // With two holders the count goes from 2 to 1 here and the sheet stays; the second release
    // reaches 0 and goes on.
    if (--it->second.count > 0) return;
    // Copied because erasing the entry destroys it, and its fields are needed below.
    const Hold hold = it->second;
    holds_.erase(it);
    if (!hold.loadedByHold) return;
    removeSpriteFrames(plist);
    textures().removeTexture(hold.texture);
}

SheetHold* SheetHold::create(const std::string& plist, const std::string& textureFile) {
    return createWith<SheetHold>(
        [&](SheetHold* hold) { return hold->initWithSheet(plist, textureFile); });
}

bool SheetHold::initWithSheet(const std::string& plist, const std::string& textureFile) {
    if (!Node::init()) return false;
    plist_ = plist;
    spriteFrames().holdSheet(plist_, textureFile);
    return true;
}

SheetHold::~SheetHold() {
    // plist_ is set just before the hold is taken, so a node whose init failed earlier releases
    // nothing.
    if (!plist_.empty()) spriteFrames().releaseSheet(plist_);
}

}  // namespace eng
