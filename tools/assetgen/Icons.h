#pragma once
// Pictures that other pictures draw inside themselves (plates, the casino, the splash).

#include <cairo.h>

namespace gen {

void drawCoinIcon(cairo_t* cr, double cx, double cy, double r);
void drawDiamondIcon(cairo_t* cr, double cx, double cy, double r);
// A regular monster (0..104) or a boss (1000 + 0..39) in the box (x, y, w, h).
void drawMonsterAt(cairo_t* cr, int which, double x, double y, double w, double h);

}  // namespace gen
