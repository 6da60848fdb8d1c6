#pragma once
// Named sprite frames, most of them from sheets: a PNG plus a plist atlas whose "frames"
// maps each frame name to {"frame", "offset", "rotated", "sourceSize"} and whose
// "metadata" names the texture file.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Adds every frame of a sheet. The texture is the one named by the metadata (beside
    // the plist), else the plist's name with ".png". A missing or malformed sheet is
    // logged once and adds nothing. Frames already present under a name are replaced.
    void addSpriteFrames(const std::string& plist);
    void addSpriteFrames(const std::string& plist, const std::string& textureFile);
    // Removes the frames that the sheet added (and still owns).
    void removeSpriteFrames(const std::string& plist);
    bool isSheetLoaded(const std::string& plist) const { return sheets_.count(plist) != 0; }

    // A sheet for the screens that use it, counted per holder: the first hold loads it
    // (unless it is loaded already), the last release removes its frames and its texture
    // if a hold loaded them. Releasing more than was held does nothing.
    void holdSheet(const std::string& plist, const std::string& textureFile);
    void releaseSheet(const std::string& plist);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrame(const std::string& name);
    // nullptr when no frame has the name (callers that draw use the placeholder).
    SpriteFrame* getSpriteFrame(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void removeAll();
    size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;  // empty: added one by one
    };
    std::unordered_map<std::string, Entry> frames_;
    std::unordered_map<std::string, std::vector<std::string>> sheets_;
    struct Hold {
        int count = 0;
        bool loadedByHold = false;
        std::string texture;
    };
    std::unordered_map<std::string, Hold> holds_;
};

// Holds a sheet while it lives: a child of the window or layer whose pictures are in it.
class SheetHold : public Node {
public:
    static SheetHold* create(const std::string& plist, const std::string& textureFile);
    bool initWithSheet(const std::string& plist, const std::string& textureFile);
    ~SheetHold() override;

private:
    std::string plist_;
};

inline SpriteFrameCache& spriteFrames() {
    return SpriteFrameCache::instance();
}

}  // namespace eng
