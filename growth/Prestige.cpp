/*
 * Pays out and resets the record inside onEnter(), then hands the stage to a new battle scene.
 */
#include "growth/Prestige.h"

#include "battle/Game.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "model/DataManager.h"

eng::Scene* Prestige::scene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(create());
    return scene;
}

Prestige* Prestige::create() {
    return eng::makeAutoreleased<Prestige>();
}

void Prestige::onEnter() {
    eng::Layer::onEnter();
    if (done_) return;
    // Set before the work starts, so a repeated entry stops at the check above.
    done_ = true;
    DataManager* data = DataManager::getInstance();
    // Read ahead of prestige(), which resets progress; read afterwards, the logged parts could
    // differ from what was paid.
    const int seeds = data->getCrystalSeed();
    const int levels = data->getPrestigeLevelBonus();
    const int area = data->getPrestigeAreaBonus(data->getArea());
    data->prestige();
    eng::logInfo("prestige %d: %d crystals (seeds %d, levels %d, area %d)",
                 data->getTotalPrestigeNum(), seeds + levels + area, seeds, levels, area);
    // The reset is kept even if the game stops before the next save.
    data->save();
    eng::Director::instance().replaceScene(Game::scene());
}
