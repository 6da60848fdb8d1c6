// Pickups and visitors of the battle scene: dropping coins and crystal seeds, the goddess
// and her gifts, the piggy-bank payout, and the header animations that credited pickups
// ask for.

#include <algorithm>
#include <vector>

#include "battle/ActorKit.h"
#include "battle/Coin.h"
#include "battle/CrystalSeed.h"
#include "battle/Diamond.h"
#include "battle/Game.h"
#include "battle/Goddess.h"
#include "battle/ScreenHooks.h"
#include "battle/Tags.h"
#include "battle/UI.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"
#include "model/HelpPages.h"
#include "model/SkillKinds.h"
#include "model/StoryFiles.h"

namespace {

constexpr const char* kPresentSound = "se/present.mp3";
constexpr const char* kGoddessParticles = "plist/goddess_particle_texture.plist";
constexpr int kGoddessCoinPickups = 5;
constexpr int kPigCoinPickups = 10;
constexpr int kGoddessDiamonds = 3;
constexpr int kMinHeroLvForSkillGift = 3;
// Notice ids of the gifts.
constexpr int kNoticeGoddessCoins = 100;
constexpr int kNoticeGoddessDiamonds = 101;
constexpr int kNoticePigCoins = 102;
// The notice id is this base plus the skill id: skill 3 gives notice 13. An id of 90 or more would
// run into the notices from 100 up.
constexpr int kNoticeGiftSkillBase = 10;

}  // namespace

// Every coin carries the whole `value`, so a value of 20 with a count of 3 puts 60 on the field.
// `from` is in battle-layer coordinates, and without a battle layer nothing is dropped.
void Game::dropCoins(const BigInt& value, int count, eng::Vec2 from) {
    eng::Node* layer = getBattleLayer();
    if (layer == nullptr) return;
    for (int i = 0; i < count; ++i) {
        Coin* coin = Coin::create(value);
        coin->setPosition(from);
        layer->addChild(coin, tags::kPickup, tags::kPickup);
        coin->move();
    }
}

// Each seed is created with 1, so here `count` is also the total, unlike in dropCoins().
void Game::dropCrystalSeeds(int count, eng::Vec2 from) {
    eng::Node* layer = getBattleLayer();
    if (layer == nullptr) return;
    for (int i = 0; i < count; ++i) {
        CrystalSeed* seed = CrystalSeed::create(1);
        seed->setPosition(from);
        layer->addChild(seed, tags::kPickup, tags::kPickup);
        seed->move();
    }
}

// Her tag keeps her single: a call while she is still a child of the scene changes nothing. She
// starts at the right edge of the visible area, 200 below its top.
void Game::spawnGoddess() {
    if (getChildByTag(tags::kGoddess) != nullptr) return;
    Goddess* goddess = Goddess::create();
    goddess->setPosition(origin_.x + visibleSize_.width, origin_.y + visibleSize_.height - 200);
    addChild(goddess, tags::kGoddess, tags::kGoddess);
    goddess->move();
    if (!actor::lowSpec()) {
        if (auto* sparkles = eng::ParticleSystem::create(kGoddessParticles)) {
            sparkles->setAutoRemoveOnFinish(true);
            sparkles->setPosition(60, 40);
            sparkles->setScale(0.8f);
            goddess->addChild(sparkles, -1);
        }
    }
}

namespace {

// Where the goddess is, in the battle layer; her starting point when she is gone.
eng::Vec2 goddessPosition(const Game* game, eng::Node* layer) {
    // She is a child of the game node while pickups live in the battle layer, so her position
    // passes through world space. The fallback repeats the start point of spawnGoddess(); the 200
    // must match there.
    if (const eng::Node* goddess = game->getChildByTag(tags::kGoddess))
        return layer->convertToNodeSpace(game->convertToWorldSpace(goddess->getPosition()));
    const auto& d = eng::Director::instance();
    const eng::Vec2 o = d.getVisibleOrigin();
    const eng::Size s = d.getVisibleSize();
    return layer->convertToNodeSpace(
        game->convertToWorldSpace({o.x + s.width, o.y + s.height - 200}));
}

// `count` gift coins of `each`, set off from `at` in the battle layer.
void giftCoins(eng::Node* layer, const BigInt& each, int count, eng::Vec2 at) {
    // Same loop as dropCoins(), but with giftMove(), and `layer` must not be null because the
    // callers have checked it.
    for (int i = 0; i < count; ++i) {
        Coin* coin = Coin::create(each);
        coin->setPosition(at);
        layer->addChild(coin, tags::kPickup, tags::kPickup);
        coin->giftMove();
    }
}

}  // namespace

// Once the help page is out of the way, two draws decide the gift. About 60% of taps go to the
// video window; of the other 40%, one in ten gives diamonds (4% of all), three in ten coins (12%)
// and six in ten a skill (24%), with coins as the fallback.
void Game::tapGoddess() {
    eng::Director::instance().getEventDispatcher().dispatchCustomEvent(event::kReloadAchivement);
    actor::playSE(kPresentSound);

    DataManager* data = DataManager::getInstance();
    // The introduction draws no lots: it plays the story and goes straight to the coin gift.
    if (data->isShowHelp(help::kGoddess)) {
        const std::string story = story::helpFile(help::kGoddess);
        data->setShowHelp(help::kGoddess);
        data->setShowStoryFile(story);
        playStory(story);
        goddessCoin();
        return;
    }

    if (actor::rnd() % 10 < 6) {
        showGoddessWindow();
        return;
    }
    const uint32_t kind = actor::rnd() % 10;
    if (kind == 0) {
        eng::Node* layer = getBattleLayer();
        if (layer == nullptr) return;
        Diamond* diamonds = Diamond::create(kGoddessDiamonds);
        diamonds->setPosition(goddessPosition(this, layer));
        layer->addChild(diamonds, tags::kPickup, tags::kPickup);
        diamonds->remove();
        showNotice(kNoticeGoddessDiamonds, std::to_string(kGoddessDiamonds));
        return;
    }
    if (kind >= 7) {
        goddessCoin();
        return;
    }
    // A free skill among those not running.
    std::vector<int> idle;
    for (int skill = skill::kFirstTimed; skill <= skill::kLastTimed; ++skill)
        if (!data->isActiveSkill(skill)) idle.push_back(skill);
    // The empty check must come before front() below. A player under level 3, or one with every
    // timed skill running, gets coins instead.
    if (data->getPlayerLv() < kMinHeroLvForSkillGift || idle.empty()) {
        goddessCoin();
        return;
    }
    std::shuffle(idle.begin(), idle.end(), eng::random().mt());
    const int skill = idle.front();
    actor::playVoice(eng::formatString("voice/s%d.mp3", static_cast<int>(actor::rnd() % 5)));
    data->usePresentSkill(skill);
    showNotice(kNoticeGiftSkillBase + skill, "");
}

void Game::goddessCoin() {
    eng::Node* layer = getBattleLayer();
    if (layer == nullptr) return;
    // Integer division drops the remainder, and the notice multiplies back to show what is paid:
    // 1003 gives 5 coins of 200 and a notice for 1000.
    const BigInt each = DataManager::getInstance()->getTotalEnemyCoin() / kGoddessCoinPickups;
    giftCoins(layer, each, kGoddessCoinPickups, goddessPosition(this, layer));
    showNotice(kNoticeGoddessCoins, Utils::formatNumberK(each * kGoddessCoinPickups));
}

void Game::KivtapPig(bool doubled) {
    DataManager* data = DataManager::getInstance();
    // `doubled` only selects the amount. Both early returns come before the stored coins are
    // cleared, so without a battle layer the earnings and the button stay for a later try.
    const BigInt coins = data->getPigCoin(doubled);
    if (coins == 0) return;
    eng::Node* layer = getBattleLayer();
    if (layer == nullptr) return;

    actor::playSE(kPresentSound);
    const BigInt each = coins / kPigCoinPickups;
    const eng::Vec2 at = layer->convertToNodeSpace(
        convertToWorldSpace({origin_.x + 130, visibleSize_.height + 2 * origin_.y - 100}));
    giftCoins(layer, each, kPigCoinPickups, at);
    // Cleared only after the amount was read above; from here on the earnings exist as pickups.
    data->setSleepCoin(0);
    removeChildByTag(tags::kPigOrWarningButton);
    showNotice(kNoticePigCoins, Utils::formatNumberK(each * kPigCoinPickups));
}

void Game::animationDiamond() {
    if (ui_ != nullptr) ui_->animationDiamond();
    showShopDiamond();
}

void Game::showCrystalSeed() {
    if (ui_ != nullptr) ui_->animationCrystalSeed();
    // The hook is optional and is called only while the relic tab is a child of the scene.
    if (screenHooks().relicCrystalChanged) {
        if (eng::Node* relicTab = getChildByTag(tags::kRelicTab))
            screenHooks().relicCrystalChanged(relicTab);
    }
}
