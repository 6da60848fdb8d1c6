// The battle scene's actors: creating the hero, aura and mercenaries, calling the
// mercenaries off and back, and switching between walking and fighting.

#include "battle/Aura.h"
#include "battle/Game.h"
#include "battle/Mercenary.h"
#include "battle/Player.h"
#include "battle/Shadow.h"
#include "battle/Tags.h"
#include "engine/core/Director.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"

using namespace eng;

void Game::initCharactor() {
    Node* layer = getBattleLayer();
    if (layer == nullptr) return;
    // Built afresh: drop the actors of an earlier call.
    layer->removeChildByTag(tags::kHero);
    layer->removeChildByTag(tags::kAura);
    while (Node* old = layer->getChildByTag(tags::kMercenary))
        old->removeFromParent();

    Player* hero = Player::create();
    hero->setPosition(cx_ - 32, cy_ + 95);
    layer->addChild(hero, tags::kHero, tags::kHero);
    hero->startMove();

    Aura* aura = Aura::create();
    layer->addChild(aura, tags::kAura, tags::kAura);
    aura->move();

    for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
        if (data_->getMercenaryLv(m) <= 0) break;
        addMercenary(m, false);
    }
}

void Game::addMercenary(int m, bool newcomer) {
    Node* layer = getBattleLayer();
    if (layer == nullptr) return;
    Mercenary* mercenary = Mercenary::createForIndex(m);
    if (mercenary == nullptr) return;
    if (newcomer) mercenary->showNewComer();
    // Tag and starting z-order alike; its own update then orders it by height.
    layer->addChild(mercenary, tags::kMercenary, tags::kMercenary);
    mercenary->startMove();
}

void Game::stayMercenary() {
    Director::instance().getEventDispatcher().dispatchCustomEvent(event::kStayMercenary);
}

void Game::attackMercenary() {
    Director::instance().getEventDispatcher().dispatchCustomEvent(event::kAttackMercenary);
}

void Game::startBg() {
    moveStrips(true);
    Node* layer = getBattleLayer();
    if (layer == nullptr) return;
    if (auto* hero = layer->getChildByTag<Player>(tags::kHero)) hero->move();
    if (Node* shadow = layer->getChildByTag(tags::kShadow)) shadow->unscheduleUpdate();
}

void Game::stopBg() {
    moveStrips(false);
    if (Node* layer = getBattleLayer()) {
        if (auto* hero = layer->getChildByTag<Player>(tags::kHero)) hero->stay(true);
        if (Node* shadow = layer->getChildByTag(tags::kShadow)) shadow->scheduleUpdate();
    }
    attackMercenary();
}
