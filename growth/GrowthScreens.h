#pragma once
// Hands the battle scene the footer tabs and the skill bar of this layer
// (battle/ScreenHooks.h). The application calls it once at start-up, before the first
// battle scene.

void installGrowthScreens();
