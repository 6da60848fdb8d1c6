// The reward offers of the battle scene: the double-coin offer, the piggy bank of offline
// earnings, the login bonus button and the settlement of a watched video. Their windows
// come with the reward screens; until then the offers do not appear.

#include "battle/Game.h"

void Game::show2xBtn() {}
void Game::showSleepCoin() {}
void Game::showLoginBonusBtn() {}
void Game::finishedPlaying() {}
