#pragma once
// Small helpers shared by the actors of the battle layer (hero, shadow, aura, mercenaries,
// monsters): finding the battle scene above a node, the screen centre, the low-effects
// switch, sheet frames by formatted name, random draws and sounds.

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/text/SettingsKeys.h"

class Game;

namespace actor {

// The battle scene that holds `node` (through the battle layer), or nullptr when the node
// is not under one (tests that build an actor alone).
Game* gameOf(const eng::Node* node);

// The battle layer that holds `node`: its parent when the parent sits in a battle scene,
// else the parent itself (or nullptr without one).
eng::Node* layerOf(const eng::Node* node);

// Visible centre (cx, cy), read when an actor needs it.
inline eng::Vec2 center() {
    auto& d = eng::Director::instance();
    eng::Vec2 o = d.getVisibleOrigin();
    eng::Size s = d.getVisibleSize();
    return {o.x + s.width / 2, o.y + s.height / 2};
}

// setting::kLowSpec: purely decorative effects are skipped while it is not 0. Read at the
// moment of the action so a change in the settings takes effect at once.
inline bool lowSpec() {
    return setting::read(setting::kLowSpec) != 0;
}

// A sheet frame by name; a missing one is logged once and replaced by the placeholder so
// that animations keep their timing.
eng::SpriteFrame* frame(const std::string& name);
std::vector<eng::Ref*> frames(std::initializer_list<std::string> names);

inline uint32_t rnd() {
    return eng::random().next32();
}
// +1 or -1 at random.
inline float randomSign() {
    return (rnd() & 1u) != 0 ? 1.0f : -1.0f;
}

void playBgm(const std::string& file);
void playSE(const std::string& file);
void playVoice(const std::string& file);

}  // namespace actor
