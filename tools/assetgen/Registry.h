#pragma once
// What the generator knows how to make: one drawer per manifest pattern. A manifest
// line whose pattern has no drawer here is an error that names the pattern.

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Manifest.h"

namespace gen {

// One picture being drawn: a cleared surface of the chosen size.
struct Frame {
    cairo_t* cr;
    int w, h;
    const assetman::Item& item;
    art::Rng rng;

    int arg(size_t i) const { return item.arg(i); }
    const std::string& sarg(size_t i) const { return item.sarg(i); }
};

using DrawFn = std::function<void(Frame&)>;
// Chooses the size of a picture whose manifest size is a maximum (w, h hold it on entry).
using SizeFn = std::function<void(const assetman::Item&, int& w, int& h)>;

struct Pcm {
    std::vector<float> samples;  // mono, -1..1
    int rate = 22050;
};
using SoundFn = std::function<Pcm(const assetman::Item&)>;
// Writes a non-picture file (particle plist) and returns its text.
using TextFn = std::function<std::string(const assetman::Item&)>;

class Registry {
public:
    void picture(const std::string& pattern, DrawFn draw, SizeFn size = {}) {
        pictures_[pattern] = {std::move(draw), std::move(size)};
    }
    void sound(const std::string& pattern, SoundFn fn) { sounds_[pattern] = std::move(fn); }
    void text(const std::string& pattern, TextFn fn) { texts_[pattern] = std::move(fn); }

    struct PictureDrawer {
        DrawFn draw;
        SizeFn size;
    };
    const PictureDrawer* findPicture(const std::string& p) const {
        auto it = pictures_.find(p);
        return it == pictures_.end() ? nullptr : &it->second;
    }
    const SoundFn* findSound(const std::string& p) const {
        auto it = sounds_.find(p);
        return it == sounds_.end() ? nullptr : &it->second;
    }
    const TextFn* findText(const std::string& p) const {
        auto it = texts_.find(p);
        return it == texts_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, PictureDrawer> pictures_;
    std::map<std::string, SoundFn> sounds_;
    std::map<std::string, TextFn> texts_;
};

// Each art file adds its drawers.
void registerMonsters(Registry& r);
void registerHero(Registry& r);
void registerMercenaries(Registry& r);
void registerWorld(Registry& r);
void registerPanels(Registry& r);
void registerIcons(Registry& r);
void registerTexts(Registry& r);
void registerCasino(Registry& r);
void registerStory(Registry& r);
void registerEffects(Registry& r);
void registerParticles(Registry& r);
void registerFont(Registry& r);
void registerSounds(Registry& r);

// Draws one registered picture into a new surface (used by the contact sheets too).
art::Picture drawPicture(const Registry& reg, const assetman::Item& item, int w, int h);

}  // namespace gen
