/*
 * Makes a spinning pickup that carries a seed count; credit() adds the count to the stored total
 * before it refreshes the display, so the seeds are booked even when no game is given.
 */
#include "battle/CrystalSeed.h"

#include "battle/ActorKit.h"
#include "battle/Game.h"
#include "model/DataManager.h"

CrystalSeed* CrystalSeed::create(int count) {
    return eng::createWith<CrystalSeed>([&](CrystalSeed* s) { return s->initWithCount(count); });
}

bool CrystalSeed::initWithCount(int count) {
    initWithSpriteFrame(actor::frame("tab_main_button_s0.png"));
    count_ = count;
    spin("medal_");
    return true;
}

std::string CrystalSeed::amountText() const {
    return Utils::formatNumberK(count_);
}

void CrystalSeed::credit(Game* game) {
    DataManager* data = DataManager::getInstance();
    data->setCrystalSeed(data->getCrystalSeed() + count_);
    if (game != nullptr) game->showCrystalSeed();
}
