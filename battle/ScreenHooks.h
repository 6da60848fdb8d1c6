#pragma once
// The screens that the battle scene opens but does not build: the footer tabs and the
// skill bar (growth/), the story player, the settings and achievements windows and the
// casino scene (features/). Those layers link the battle layer, never the other way
// round, so they install their makers and operations here at start-up (for instance
// installFeatureScreens() of features/FeatureScreens.h). A maker that is not installed
// opens nothing; an operation that is not installed does nothing.

#include <functional>
#include <string>

namespace eng {
class Node;
class Scene;
}  // namespace eng

struct ScreenHooks {
    // --- The footer tabs (growth/) -------------------------------------------------------
    // Each tab, built once per battle scene by Game::createTabs and added hidden under its
    // tag: hero 9274, mercenary 9275, relic 9276, shop 9277.
    std::function<eng::Node*()> heroTab;
    std::function<eng::Node*()> mercenaryTab;
    std::function<eng::Node*()> relicTab;
    std::function<eng::Node*()> shop;
    // Operations on a live tab, called by the battle scene with the tab's node: redraw the
    // small hero of the hero tab, rewrite the shop's item texts, redraw the mercenary DPS.
    std::function<void(eng::Node* heroTab)> reloadHeroTabHero;
    std::function<void(eng::Node* shop)> refreshShopDetail;
    std::function<void(eng::Node* mercenaryTab)> redrawMercenaryDps;
    // The end of the tutorial: the hero and mercenary tabs show their header and close
    // buttons.
    std::function<void(eng::Node* heroTab)> heroTabTutorialEnded;
    std::function<void(eng::Node* mercenaryTab)> mercenaryTabTutorialEnded;

    // --- The skill bar (growth/) ----------------------------------------------------------
    // The button of active skill `skill` (1 to 5), added with tag 8240 + skill.
    std::function<eng::Node*(int skill)> skillButton;
    // The skill-reset button, added with tag 8250.
    std::function<eng::Node*()> skillResetButton;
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
