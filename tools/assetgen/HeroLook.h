#pragma once
// The looks of the hero's 27 armors and of the thirteen mercenaries, and the drawing of
// the weapons and fairies, shared by the battle frames, the avatar screen pictures, the
// story cast and the preview sheets.

#include <cairo.h>

#include "tools/assetgen/Chibi.h"

namespace gen {

chibi::Look heroLook(int armor);
// Mercenary m (0..12) in its own clothes, before any armor recolour.
chibi::Look mercenaryLook(int m);
// pose: 0 standing, 1 walking, 2 attacking.
void drawHeroWeapon(cairo_t* cr, int weapon, int pose);
// A mercenary's weapon (six kinds in six metals: index = metal * 6 + kind); pose 1 walking,
// 2 attacking.
void drawMercWeapon(cairo_t* cr, int weapon, int pose);
// v: -1 the plain fairy, 0..11 the companions; centre and scale in pixels.
void drawCompanion(cairo_t* cr, int v, int frame, double cx, double cy, double scale);

}  // namespace gen
