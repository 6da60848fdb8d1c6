#pragma once
// The screens that the battle scene opens but does not build: the story player, the
// settings and achievements windows, the casino scene and the armor skill buttons. They
// live in the layers above this one (features/, growth/), which link the battle layer, so
// those layers install their makers here at start-up (installFeatureScreens() of
// features/FeatureScreens.h). A maker that is not installed opens nothing.

#include <functional>
#include <string>

namespace eng {
class Node;
class Scene;
}  // namespace eng

struct ScreenHooks {
    // A story layer with `file` loaded and started; `onEnd` runs once when the story ends
    // or is closed. The battle scene adds it with tag 9327.
    std::function<eng::Node*(const std::string& file, std::function<void()> onEnd)> story;
    // The settings window (added with tag 9326).
    std::function<eng::Node*()> settingWindow;
    // The achievements window (added with tag 9326).
    std::function<eng::Node*()> achievementWindow;
    // The casino scene, which replaces the battle scene.
    std::function<eng::Scene*()> casinoScene;
    // The armor skill button of armor skill `skill` (1 to 5), added with tag 8257 + skill.
    std::function<eng::Node*(int skill)> armorSkillButton;
    // The diamond figure of the shop (tag 9277) and the crystal figure of the relic tab
    // (tag 9276) after the header's counters changed.
    std::function<void(eng::Node* shop)> shopDiamondChanged;
    std::function<void(eng::Node* relicTab)> relicCrystalChanged;
};

// The makers in use (all empty until a layer installs its own).
ScreenHooks& screenHooks();
