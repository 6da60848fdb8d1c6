/*
 * Fills the table of callbacks through which the battle scene builds and refreshes the growth
 * screens without naming their classes. The creating hooks hand back a plain eng::Node, and the
 * refreshing hooks take such a node and cast it back to its concrete class before calling it. The
 * callbacks capture nothing, so they depend only on the arguments they get. They must be assigned
 * before the battle scene calls them.
 */
#include "growth/GrowthScreens.h"

#include "battle/ScreenHooks.h"
#include "growth/ArmorSkill.h"
#include "growth/MercenaryUpgrade.h"
#include "growth/PlayerUpgrade.h"
#include "growth/Relic.h"
#include "growth/Shop.h"
#include "growth/Skill.h"
#include "growth/SkillReset.h"

void installGrowthScreens() {
    ScreenHooks& hooks = screenHooks();
    hooks.heroTab = []() -> eng::Node* { return PlayerUpgrade::create(); };
    // The cast gives nullptr for a null node or one of another class, so the hook then does
    // nothing; the other refreshing hooks rely on the same rule.
    hooks.reloadHeroTabHero = [](eng::Node* tab) {
        if (auto* hero = dynamic_cast<PlayerUpgrade*>(tab)) hero->showMiniPlayer();
    };
    hooks.heroTabTutorialEnded = [](eng::Node* tab) {
        if (auto* hero = dynamic_cast<PlayerUpgrade*>(tab)) {
            hero->showCloseBtn();
            hero->showHeaderBtn();
        }
    };
    hooks.relicTab = []() -> eng::Node* { return Relic::create(); };
    hooks.relicCrystalChanged = [](eng::Node* tab) {
        if (auto* relic = dynamic_cast<Relic*>(tab)) relic->showCrystalNum(true);
    };
    hooks.shop = []() -> eng::Node* { return Shop::create(); };
    hooks.refreshShopDetail = [](eng::Node* tab) {
        if (auto* shop = dynamic_cast<Shop*>(tab)) shop->refreshDetail();
    };
    hooks.shopDiamondChanged = [](eng::Node* tab) {
        if (auto* shop = dynamic_cast<Shop*>(tab)) shop->showDiamondNum();
    };
    hooks.skillButton = [](int skill) -> eng::Node* {
        Skill* button = Skill::create();
        // A failed creation is passed on as nullptr, so the number is set only on a button that
        // exists.
        if (button != nullptr) button->setSkillNo(skill);
        return button;
    };
    hooks.skillResetButton = []() -> eng::Node* { return SkillReset::create(); };
    hooks.armorSkillButton = [](int type) -> eng::Node* { return ArmorSkill::create(type); };
    hooks.mercenaryTab = []() -> eng::Node* { return MercenaryUpgrade::create(); };
    hooks.redrawMercenaryDps = [](eng::Node* tab) {
        if (auto* mercenaries = dynamic_cast<MercenaryUpgrade*>(tab)) mercenaries->redrawAllDps();
    };
    hooks.mercenaryTabTutorialEnded = [](eng::Node* tab) {
        if (auto* mercenaries = dynamic_cast<MercenaryUpgrade*>(tab)) {
            mercenaries->showCloseBtn();
            mercenaries->showHeaderBtn();
        }
    };
}
