// HUD operations of the battle scene and its calls into the growth tabs and the story
// player. The header and footer, the top buttons, the notices, the rare armor window,
// the warnings and the tabs are built by later screens; until they exist these
// operations change nothing on screen, and the ones that answer a question answer from
// the scene graph.

#include "battle/Game.h"
#include "battle/Tags.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

void Game::createUI() {}
void Game::showFooter() {}
void Game::showSettingBtn() {}
void Game::showAchievementBtn() {}
void Game::showCasinoBtn() {}
void Game::showRank() {}
void Game::showMainStatus() {}
void Game::showArmorSkill() {}
void Game::showNotice(int, const std::string&) {}
void Game::removeNotice(int) {}
void Game::showPresentSkillTime(int) {}
void Game::showPrestigeArmor() {}
void Game::showNetWorkWarning() {}
void Game::showDeviceTimeWarning() {}
void Game::showWarningWindow(const std::string&) {}
void Game::showShopDiamond() {}
void Game::togglePlayerUpgrade() {}
void Game::toggleMercenaryUpgrade() {}
void Game::toggleRelic() {}
void Game::toggleShop() {}

namespace {
bool visibleChild(const eng::Node* parent, int tag) {
    const eng::Node* node = parent->getChildByTag(tag);
    return node != nullptr && node->isVisible();
}
}  // namespace

bool Game::isVisiblePlayerUpgrade() const {
    return visibleChild(this, tags::kHeroTab);
}
bool Game::isVisibleMercenaryUpgrade() const {
    return visibleChild(this, tags::kMercenaryTab);
}
bool Game::isVisibleRelic() const {
    return visibleChild(this, tags::kRelicTab);
}
bool Game::isVisibleShop() const {
    return visibleChild(this, tags::kShop);
}

// A window is a child of the battle scene or of its scene. Without the window kit there
// is no opening animation to wait for.
void Game::closeWindow() {
    if (eng::Node* window = getChildByTag(tags::kModal)) {
        window->removeFromParent();
        return;
    }
    if (eng::Node* parent = getParent()) parent->removeChildByTag(tags::kModal);
}

void Game::createTabs() {}
void Game::reloadPlayerUpgradeHero() {}
void Game::showSkill() {}
void Game::refreshShopDetail() {}
void Game::redrawMercenaryDps() {}

// Without the story player a story ends the moment it starts.
void Game::playStory(const std::string&, std::function<void()> onEnd) {
    if (onEnd) onEnd();
}
