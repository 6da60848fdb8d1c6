#pragma once
// Hands the battle scene the makers of the side features it opens (battle/ScreenHooks.h).
// The application calls it once at start-up, before the first battle scene.

void installFeatureScreens();
