#pragma once
// The interface palette and the shapes the panels and buttons share. The screens lay
// white text on dark slate panels, tint neutral (white) buttons with their state colours
// (level up (95, 157, 165), yes (80, 164, 128), no (255, 132, 132), grey (146, 146, 146))
// and name things in sage (144, 169, 158); the frames below follow that.

#include "tools/assetgen/Art.h"

namespace ui {

using art::Color;

inline const Color kPanel = Color::rgb(48, 56, 64);
inline const Color kPanelDark = Color::rgb(32, 37, 44);
inline const Color kPanelLight = Color::rgb(72, 84, 92);
inline const Color kSage = Color::rgb(125, 160, 145);
inline const Color kSageLight = Color::rgb(176, 204, 190);
inline const Color kGold = Color::rgb(236, 196, 92);
inline const Color kGoldDark = Color::rgb(168, 120, 44);
inline const Color kTeal = Color::rgb(60, 112, 118);
inline const Color kPink = Color::rgb(255, 132, 132);
inline const Color kGreen = Color::rgb(80, 164, 128);

// A dark panel with a border and a soft top light.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, const Color& fill,
           const Color& border, double borderW = 3);
// A neutral button for the game to tint: white face, light rim, darker lip below.
void tintButton(cairo_t* cr, double x, double y, double w, double h, double r);
// A small gold stud.
void stud(cairo_t* cr, double x, double y, double r);

}  // namespace ui
