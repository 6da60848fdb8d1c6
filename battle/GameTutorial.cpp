// The tutorial's state machine. It arrives with the tabs it points at; until then a new
// game waits in its first state and the battle scene shows no hero.

#include "battle/Game.h"

void Game::tutorial() {}
