// The hero: 27 armors (bodies), 36 weapons and 24 fairies, in the battle frames, the
// avatar screen's preview frames and the avatar list icons. Bodies and weapons share one
// 160 x 180 box so the game can lay any weapon over any body; the weapon frame redraws
// the gloved fist over its grip, so the grip always sits in the hand.

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/Chibi.h"
#include "tools/assetgen/HeroLook.h"
#include "tools/assetgen/Registry.h"

namespace gen {

using art::Color;
using art::kInk;

namespace {

// Used for the glove in the body's look and for the fist that drawWeaponAt paints on top. The two
// must stay equal, or the fist would stand out from the arm.
const Color kGlove = Color::rgb(84, 58, 42);

// Colours of one metal grade; glowing also widens the bounds in classicBounds.
struct Tier {
    Color metal, metalDark, wood, gem;
    bool glowing;
};

// Maps a grade to its colours. Grades 0..4 have their own case; 5 and anything else fall to the
// last one. The top two glow.
Tier tier(int t) {
    switch (t) {
        case 0:
            return {Color::rgb(200, 205, 215), Color::rgb(130, 135, 150), Color::rgb(120, 80, 45),
                    Color::rgb(200, 60, 50), false};
        case 1:
            return {Color::rgb(215, 150, 80), Color::rgb(150, 90, 40), Color::rgb(90, 60, 40),
                    Color::rgb(60, 170, 90), false};
        case 2:
            return {Color::rgb(170, 210, 245), Color::rgb(90, 130, 190), Color::rgb(60, 60, 90),
                    Color::rgb(80, 120, 255), false};
        case 3:
            return {Color::rgb(255, 215, 70), Color::rgb(200, 140, 20), Color::rgb(140, 40, 40),
                    Color::rgb(230, 30, 80), false};
        case 4:
            return {Color::rgb(150, 250, 255), Color::rgb(40, 170, 220), Color::rgb(230, 240, 255),
                    Color::rgb(255, 255, 255), true};
        default:
            return {Color::rgb(190, 110, 255), Color::rgb(90, 30, 140), Color::rgb(40, 20, 50),
                    Color::rgb(255, 40, 80), true};
    }
}

// The mercenaries' weapons: six kinds (sword, axe, spear, hammer, staff, katana) in six
// metals; drawn along +x from the grip at the origin (current transform).
void classicShape(cairo_t* cr, int idx, double len) {
    // The index counts through the six kinds within each metal: 20 is kind 2, the spear, in metal
    // 3.
    int type = idx % 6;
    Tier t = tier(idx / 6);
    int tierNo = idx / 6;
    // Lays a rounded bar along the axis; a negative start puts the pommel behind the hand. These
    // start values are repeated in classicBounds.
    auto handle = [&](double from, double to, double width) {
        art::roundRect(cr, from, -width / 2, to - from, width, width / 2);
        art::fillStroke(cr, t.wood, 2.5);
    };
    // Painted first so that it lies behind the weapon. Its centre and radius are repeated in
    // classicBounds.
    if (t.glowing) art::glow(cr, len * 0.6, 0, 20, t.metal.alpha(0.6));
    switch (type) {
        case 0: {  // sword
            handle(-14, 6, 7);
            cairo_new_path(cr);
            cairo_move_to(cr, 8, -5);
            cairo_line_to(cr, len - 10, -5);
            cairo_line_to(cr, len, 0);
            cairo_line_to(cr, len - 10, 5);
            cairo_line_to(cr, 8, 5);
            cairo_close_path(cr);
            art::fillStroke(cr, t.metal, 2.5);
            cairo_new_path(cr);
            cairo_move_to(cr, 10, 0);
            cairo_line_to(cr, len - 8, 0);
            art::setColor(cr, t.metalDark);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            // The guard goes over the point where grip and blade meet and hides the seam.
            art::roundRect(cr, 4, -12, 7, 24, 3);
            art::fillStroke(cr, t.metalDark.mix(t.gem, tierNo >= 3 ? 0.3 : 0.0), 2.5);
            break;
        }
        case 1: {  // axe
            handle(-16, len - 6, 6);
            // Both edges are mirror images about the axis, which gives a double-headed axe. The
            // curves start and end 3 from the axis, the edge of the 6 wide haft.
            cairo_new_path(cr);
            cairo_move_to(cr, len - 22, -3);
            cairo_curve_to(cr, len - 28, -22, len - 6, -30, len + 2, -22);
            cairo_curve_to(cr, len - 6, -10, len - 6, 10, len + 2, 22);
            cairo_curve_to(cr, len - 6, 30, len - 28, 22, len - 22, 3);
            cairo_close_path(cr);
            art::celFill(cr, t.metal, 2.5, kInk, 0.25);
            break;
        }
        case 2: {  // spear
            handle(-26, len - 18, 5);
            art::polygon(cr, {len - 22, -6, len, 0, len - 22, 6});
            art::polygon(cr, {len - 20, -7, len + 4, 0, len - 20, 7});
            art::fillStroke(cr, t.metal, 2.5);
            art::roundRect(cr, len - 24, -5, 6, 10, 2);
            art::fillStroke(cr, t.gem, 2);
            break;
        }
        case 3: {  // hammer
            handle(-14, len - 12, 6);
            art::roundRect(cr, len - 20, -15, 20, 30, 5);
            art::celFill(cr, t.metal, 2.5, kInk, 0.3);
            art::roundRect(cr, len - 16, -15, 5, 30, 2);
            art::fillPath(cr, t.metalDark);
            break;
        }
        case 4: {  // staff
            handle(-18, len - 12, 5);
            cairo_new_path(cr);
            // The arc runs round the back, from 63 to 297 degrees, so the hook opens towards the
            // tip and holds the gem.
            cairo_arc(cr, len - 4, 0, 12, M_PI * 0.35, M_PI * 1.65);
            art::rimStroke(cr, 7, t.metal, 4);
            art::glow(cr, len - 2, 0, 16, t.gem.alpha(0.8));
            art::ellipse(cr, len - 2, 0, 7, 7);
            art::celFill(cr, t.gem, 2.5, kInk, 0.2);
            break;
        }
        default: {  // katana
            handle(-16, 4, 6);
            cairo_new_path(cr);
            cairo_move_to(cr, 6, -4);
            // The blade bends to the -y side and ends 14 off the axis, which is where the katana's
            // half width in classicBounds comes from.
            cairo_curve_to(cr, len * 0.5, -7, len * 0.85, -9, len + 2, -14);
            cairo_curve_to(cr, len * 0.85, -2, len * 0.5, 3, 6, 4);
            cairo_close_path(cr);
            art::fillStroke(cr, t.metal, 2.5);
            art::ellipse(cr, 5, 0, 4, 9);
            art::fillStroke(cr, t.gem.mix(t.metalDark, 0.5), 2.2);
            break;
        }
    }
    // From the fourth metal on a glint is added at 0.55 of the length. On a staff that spot is the
    // bare shaft, and its gem has a glow of its own.
    if (tierNo >= 3 && type != 4) {
        art::star(cr, len * 0.55, 0, 4.5, 2, 4, 0);
        art::fillPath(cr, Color::rgb(255, 255, 255, 0.9));
    }
}

// Length by kind plus 2 for each metal grade: weapon 20 gives 80 + 3 * 2 = 86.
double classicLength(int idx) {
    static const double base[] = {62, 58, 80, 56, 70, 66};
    return base[idx % 6] + (idx / 6) * 2;
}

// The weapon's extent along and across its axis, grip at the origin.
void classicBounds(int idx, double len, double& x0, double& x1, double& y0, double& y1) {
    // Reach behind the grip, equal to the handle starts in classicShape. Change both together, or
    // drawWeaponAt fits the weapon to the wrong size.
    static const double back[] = {14, 16, 26, 14, 18, 16};
    static const double half[] = {12, 30, 7, 15, 14, 14};
    int type = idx % 6;
    x0 = -back[type];
    x1 = len + 6;
    y0 = -half[type];
    y1 = half[type];
    // Makes room for the glow of radius 20 around 0.6 of the length. Along the axis this only
    // matters for lengths below 35; across it, it widens the slim weapons.
    if (tier(idx / 6).glowing) {
        x1 = std::max(x1, len * 0.6 + 20);
        y0 = std::min(y0, -20.0);
        y1 = std::max(y1, 20.0);
    }
}

// The hero's 36 weapons, as the weapon master data names them.
enum WType { WSword, WDagger, WSpear, WAxe, WHammer, WKatana, WTrident, WScythe, WRapier, WGreat };
// One row of the weapon table. The type selects shape, length and bounds; the colours and the glow
// are all that tells weapons of one type apart.
struct HeroWeapon {
    WType type;
    int r, g, b;  // blade
    bool glow;
    int gr, gg, gb;  // guard and grip trim
};
// The position in the table is the weapon number in the picture names, so rows must not be
// reordered or inserted in between. Number 32 also has special treatment in heroShape.
const HeroWeapon kWeapons[36] = {
    {WSword, 200, 150, 90, false, 130, 90, 50},    {WSword, 200, 205, 215, false, 120, 120, 130},
    {WDagger, 215, 220, 230, false, 120, 80, 45},  {WSpear, 205, 210, 220, false, 120, 80, 45},
    {WAxe, 200, 205, 215, false, 120, 80, 45},     {WRapier, 225, 230, 240, false, 230, 190, 70},
    {WGreat, 200, 205, 215, false, 110, 110, 125}, {WKatana, 215, 220, 230, false, 60, 50, 60},
    {WSword, 235, 240, 250, false, 230, 190, 70},  {WDagger, 200, 205, 215, false, 110, 75, 45},
    {WSword, 215, 150, 80, false, 150, 90, 40},    {WSword, 170, 210, 245, false, 90, 130, 190},
    {WSword, 255, 130, 60, true, 150, 40, 30},     {WSword, 170, 235, 255, true, 90, 150, 210},
    {WSword, 255, 230, 90, true, 90, 80, 130},     {WSword, 150, 240, 170, true, 60, 140, 90},
    {WHammer, 170, 130, 90, false, 90, 110, 60},   {WTrident, 90, 210, 200, false, 230, 190, 70},
    {WSword, 170, 160, 255, true, 80, 70, 170},    {WKatana, 200, 210, 255, true, 60, 60, 110},
    {WGreat, 255, 200, 70, true, 230, 120, 30},    {WDagger, 140, 230, 90, false, 70, 110, 50},
    {WKatana, 240, 90, 70, false, 40, 30, 30},     {WGreat, 60, 180, 190, true, 30, 80, 90},
    {WScythe, 235, 228, 210, false, 90, 80, 70},   {WSword, 255, 250, 235, true, 240, 200, 90},
    {WKatana, 110, 80, 160, true, 40, 30, 60},     {WSword, 120, 220, 210, true, 180, 140, 70},
    {WGreat, 245, 235, 210, false, 170, 60, 50},   {WGreat, 110, 30, 40, true, 40, 20, 30},
    {WSword, 255, 255, 255, true, 240, 200, 80},   {WKatana, 190, 110, 255, true, 60, 20, 80},
    {WSword, 255, 255, 255, true, 200, 120, 255},  {WSword, 255, 215, 70, false, 200, 140, 20},
    {WGreat, 180, 220, 255, true, 240, 200, 80},   {WGreat, 255, 255, 255, true, 255, 220, 120},
};

// Indexed by WType, so a new type needs an entry here and in both tables of heroBounds, in the
// order of the enum.
double heroLength(int idx) {
    static const double base[] = {64, 44, 82, 58, 58, 68, 80, 74, 68, 74};
    return base[kWeapons[idx].type];
}

void heroBounds(int idx, double len, double& x0, double& x1, double& y0, double& y1) {
    // The hero's counterpart of the tables in classicBounds, indexed by WType. The first holds the
    // handle starts used in heroShape, the second the half width across the axis.
    static const double back[] = {14, 12, 26, 16, 14, 16, 26, 26, 14, 16};
    static const double half[] = {12, 10, 7, 30, 15, 14, 14, 30, 12, 15};
    int type = kWeapons[idx].type;
    x0 = -back[type];
    x1 = len + 6;
    y0 = -half[type];
    y1 = half[type];
    if (kWeapons[idx].glow) {
        x1 = std::max(x1, len * 0.6 + 20);
        y0 = std::min(y0, -20.0);
        y1 = std::max(y1, 20.0);
    }
}

// Draws weapon idx along +x with the grip at the origin. The glow goes down first, then the
// handle, the blade and the trim, each covering the joint with the part before.
void heroShape(cairo_t* cr, int idx, double len) {
    const HeroWeapon& w = kWeapons[idx];
    Color blade = Color::rgb(w.r, w.g, w.b), trim = Color::rgb(w.gr, w.gg, w.gb);
    Color edge = blade.darker(0.35);
    auto handle = [&](double from, double to, double width, const Color& c) {
        art::roundRect(cr, from, -width / 2, to - from, width, width / 2);
        art::fillStroke(cr, c, 2.5);
    };
    if (w.glow) art::glow(cr, len * 0.6, 0, 20, blade.alpha(0.6));
    // Outlines a blade with parallel edges and a point that takes up the last 10 units, so from
    // has to lie below len - 10. It reads len, blade and edge from the enclosing call.
    auto straightBlade = [&](double from, double half) {
        cairo_new_path(cr);
        cairo_move_to(cr, from, -half);
        cairo_line_to(cr, len - 10, -half);
        cairo_line_to(cr, len, 0);
        cairo_line_to(cr, len - 10, half);
        cairo_line_to(cr, from, half);
        cairo_close_path(cr);
        if (idx == 32) {  // the rainbow sword
            // Six hues, 0 to 300 in steps of 60, spread evenly from hilt to tip. The table's white
            // still colours this sword's glow and its centre line.
            cairo_pattern_t* pat = cairo_pattern_create_linear(from, 0, len, 0);
            for (int k = 0; k < 6; ++k) {
                Color c = Color::hsv(k * 60, 0.55, 1.0);
                cairo_pattern_add_color_stop_rgb(pat, k / 5.0, c.r, c.g, c.b);
            }
            cairo_set_source(cr, pat);
            // The path is kept because the outline is stroked along it afterwards.
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(pat);
            art::setColor(cr, kInk);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        } else {
            art::fillStroke(cr, blade, 2.5);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, from + 2, 0);
        cairo_line_to(cr, len - 8, 0);
        art::setColor(cr, edge);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    };
    switch (w.type) {
        case WSword:
            handle(-14, 6, 7, Color::rgb(110, 75, 45));
            straightBlade(8, 5);
            art::roundRect(cr, 4, -12, 7, 24, 3);
            art::fillStroke(cr, trim, 2.5);
            break;
        case WDagger:
            handle(-12, 4, 6, Color::rgb(110, 75, 45));
            straightBlade(6, 4);
            art::roundRect(cr, 3, -8, 5, 16, 2);
            art::fillStroke(cr, trim, 2.2);
            break;
        case WRapier:
            handle(-14, 4, 6, Color::rgb(80, 60, 50));
            straightBlade(8, 2.5);
            cairo_new_path(cr);
            // A half circle that bulges towards the blade and forms the rapier's hand guard.
            cairo_arc(cr, 4, 0, 10, -M_PI / 2, M_PI / 2);
            art::rimStroke(cr, 6, trim, 3);
            break;
        case WGreat:
            handle(-16, 6, 8, Color::rgb(90, 60, 40));
            straightBlade(8, 8);
            art::roundRect(cr, 3, -15, 9, 30, 3);
            art::fillStroke(cr, trim, 2.5);
            art::ellipse(cr, 7.5, 0, 3, 3);
            art::fillPath(cr, trim.lighter(0.5));
            break;
        case WKatana:
            handle(-16, 4, 6, Color::rgb(40, 35, 45));
            cairo_new_path(cr);
            cairo_move_to(cr, 6, -4);
            cairo_curve_to(cr, len * 0.5, -7, len * 0.85, -9, len + 2, -14);
            cairo_curve_to(cr, len * 0.85, -2, len * 0.5, 3, 6, 4);
            cairo_close_path(cr);
            art::fillStroke(cr, blade, 2.5);
            art::ellipse(cr, 5, 0, 4, 9);
            art::fillStroke(cr, trim, 2.2);
            break;
        case WSpear:
        case WTrident:
            handle(-26, len - 18, 5, Color::rgb(120, 85, 50));
            // Spear and trident share the shaft above and the collar below; only the head differs.
            if (w.type == WSpear) {
                art::polygon(cr, {len - 20, -7, len + 4, 0, len - 20, 7});
                art::fillStroke(cr, blade, 2.5);
            } else {
                for (int k = -1; k <= 1; ++k) {
                    double y = k * 9.0;
                    // Prongs sit at -9, 0 and 9 across the shaft. The middle one ends at len + 4,
                    // 6 further out than its neighbours.
                    art::polygon(cr, {len - 18, y - 3, len + (k ? -2 : 4), y, len - 18, y + 3});
                    art::fillStroke(cr, blade, 2);
                }
                // The crossbar spans -11 to 11 and joins the feet of the three prongs.
                art::roundRect(cr, len - 22, -11, 6, 22, 2);
                art::fillStroke(cr, trim, 2);
            }
            art::roundRect(cr, len - 24, -5, 6, 10, 2);
            art::fillStroke(cr, trim, 2);
            break;
        case WAxe:
            handle(-16, len - 6, 6, Color::rgb(120, 85, 50));
            cairo_new_path(cr);
            cairo_move_to(cr, len - 22, -3);
            cairo_curve_to(cr, len - 28, -22, len - 6, -30, len + 2, -22);
            cairo_curve_to(cr, len - 6, -10, len - 6, 10, len + 2, 22);
            cairo_curve_to(cr, len - 6, 30, len - 28, 22, len - 22, 3);
            cairo_close_path(cr);
            art::celFill(cr, blade, 2.5, kInk, 0.25);
            break;
        case WHammer:
            handle(-14, len - 12, 6, Color::rgb(120, 85, 50));
            art::roundRect(cr, len - 20, -15, 20, 30, 5);
            art::celFill(cr, blade, 2.5, kInk, 0.3);
            art::roundRect(cr, len - 16, -15, 5, 30, 2);
            art::fillPath(cr, trim);
            break;
        case WScythe:
            handle(-26, len - 2, 5, Color::rgb(90, 80, 70));
            cairo_new_path(cr);
            cairo_move_to(cr, len - 4, -3);
            // The blade leaves the end of the shaft and sweeps back towards the grip, ending 40
            // short of the tip on the -y side.
            cairo_curve_to(cr, len - 4, -20, len - 24, -30, len - 40, -28);
            cairo_curve_to(cr, len - 24, -22, len - 12, -12, len - 10, -2);
            cairo_close_path(cr);
            art::celFill(cr, blade, 2.5, kInk, 0.2);
            break;
    }
    // On a hammer, 58 long, the glint would land at 31.9 on the haft, short of the head that
    // begins at 38.
    if (w.glow && w.type != WHammer) {
        art::star(cr, len * 0.55, 0, 4.5, 2, 4, 0);
        art::fillPath(cr, Color::rgb(255, 255, 255, 0.9));
    }
}

// Draws a weapon with its grip at (gx, gy), turned by angleDeg; negative angles point it upwards.
// The flag hero chooses between the two weapon sets, whose indices mean different weapons. The
// grip must lie inside the box, or the scale worked out below is no longer positive.
void drawWeaponAt(cairo_t* cr, int idx, double gx, double gy, double angleDeg, bool fist,
                  bool hero) {
    double len = hero ? heroLength(idx) : classicLength(idx), a = angleDeg * M_PI / 180;
    double x0, x1, y0, y1;
    if (hero)
        heroBounds(idx, len, x0, x1, y0, y1);
    else
        classicBounds(idx, len, x0, x1, y0, y1);
    // Shrink the weapon about its grip until it fits the 160 x 180 box.
    double s = 1.0;
    // The box less a margin of 2 on each side.
    const double bx0 = 2, bx1 = 158, by0 = 2, by1 = 178;
    for (double x : {x0, x1})
        for (double y : {y0, y1}) {
            // Turns one corner of the bounds about the grip. Each of the four corners then limits
            // the scale on the sides it points to.
            double dx = x * std::cos(a) - y * std::sin(a), dy = x * std::sin(a) + y * std::cos(a);
            // The hero's spear (weapon 3) in the attack pose shows it at work: its far corner
            // reaches 56.2 to the right of a grip at x = 112, so s becomes 46 / 56.2 = 0.82. As s
            // starts at 1, weapons that fit keep their size. A zero offset takes neither branch,
            // which avoids a division by zero.
            if (dx > 0) s = std::min(s, (bx1 - gx) / dx);
            if (dx < 0) s = std::min(s, (gx - bx0) / -dx);
            if (dy > 0) s = std::min(s, (by1 - gy) / dy);
            if (dy < 0) s = std::min(s, (gy - by0) / -dy);
        }
    cairo_save(cr);
    // The order matters: with the grip moved to the origin first, the turn and the scaling both
    // leave it in place.
    cairo_translate(cr, gx, gy);
    cairo_rotate(cr, a);
    cairo_scale(cr, s, s);
    if (hero)
        heroShape(cr, idx, len);
    else
        classicShape(cr, idx, len);
    cairo_restore(cr);
    // Done after the restore, so the fist keeps its size however much the weapon was shrunk, and
    // it covers the grip.
    if (fist) {
        art::ellipse(cr, gx, gy, 6.5, 6.5);
        art::fillStroke(cr, kGlove, 2.5);
    }
}

// The sweep behind a striking hero: two arcs with different centres and radii form a crescent, and
// the gradient fades it out at both ends. The coordinates are those of the 160 x 180 box.
void slashArc(cairo_t* cr) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 92, 100, 62, -1.5, 0.75);
    cairo_arc_negative(cr, 84, 102, 48, 0.7, -1.4);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(100, 40, 140, 150);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 0.9, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Draws an armor in a pose: 0 standing, 1 and 2 the walking steps, 3 the wind-up, anything else
// the strike. registerHero adds its offsets to the frame number to land on these values.
void body(Frame& f, int armor, int pose) {
    chibi::Look look = heroLook(armor);
    look.glove = kGlove;
    chibi::Pose p = pose == 0   ? chibi::stand()
                    : pose == 1 ? chibi::walk(0)
                    : pose == 2 ? chibi::walk(1)
                    : pose == 3 ? chibi::attackWindUp()
                                : chibi::attackStrike();
    // Painted before the figure so that the hero stands in front of it.
    if (pose == 4) slashArc(f.cr);
    chibi::draw(f.cr, look, p);
}

// The fairies: a plain one (tinted by the glow the game lays over it) and twelve
// companions in the colours of the aura table.
const int kAuraRgb[12][3] = {{199, 255, 65}, {107, 255, 68}, {90, 255, 113}, {95, 255, 231},
                             {52, 143, 255}, {68, 90, 255},  {255, 212, 61}, {255, 160, 49},
                             {255, 122, 42}, {255, 35, 102}, {255, 0, 84},   {210, 78, 181}};

// Draws the pair of wings about (cx, cy). The kind is the wing shape, 0 insect, 1 feather,
// otherwise bat, and not the number of the companion. flap runs from 0 to 1 and lifts the wings by
// up to 0.6 rad.
void fairyWings(cairo_t* cr, double cx, double cy, double s, double flap, const Color& c,
                int kind) {
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Mirrors the first wing. As this comes before the rotation, the turn is mirrored as well
        // and both wings rise together.
        cairo_scale(cr, side ? 1 : -1, 1);
        cairo_rotate(cr, -0.5 - flap * 0.6);
        if (kind == 0) {  // insect
            art::ellipse(cr, 16 * s, -6 * s, 16 * s, 9 * s);
            art::ellipse(cr, 12 * s, 8 * s, 10 * s, 6 * s);
            art::fillStroke(cr, c.alpha(0.7), 2.0);
        } else if (kind == 1) {  // feather
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 10 * s, -22 * s, 30 * s, -20 * s, 32 * s, -12 * s);
            cairo_curve_to(cr, 24 * s, -8 * s, 28 * s, 0, 22 * s, 4 * s);
            cairo_curve_to(cr, 14 * s, 6 * s, 8 * s, 6 * s, 0, 0);
            art::celFill(cr, c, 2.5, kInk, 0.15);
        } else {  // bat / dragon
            art::polygon(cr, {0, 0, 12 * s, -20 * s, 30 * s, -16 * s, 24 * s, -4 * s, 30 * s, 4 * s,
                              16 * s, 2 * s, 8 * s, 8 * s});
            art::celFill(cr, c, 2.5, kInk, 0.2);
        }
        cairo_restore(cr);
    }
}

// v: -1 the plain fairy; 0..11 the familiars of avatars 12..23 (bird, frog, green dragon,
// dolphin, cloud whale, owl, golden lion, fox, phoenix chick, rabbit, red dragon, cat).
void companion(cairo_t* cr, int v, int frame, double cx, double cy, double s) {
    // The parts are painted from back to front: wings, tail, mane and ears, then the body, then
    // beak, horns and face. A part moved across the body's fill changes from hidden to visible.
    bool plain = v < 0;
    Color c = plain ? Color::rgb(250, 250, 255)
                    : Color::rgb(kAuraRgb[v][0], kAuraRgb[v][1], kAuraRgb[v][2]);
    // There are two states: frame 0 rests, any other raises the wings.
    double flap = frame ? 1.0 : 0.0;
    // Changes cy itself, so each part drawn below moves up by the same 2 units.
    cy += frame ? -2 * s : 0;
    // Converts the drawing's own units to pixels; the numbers below are offsets from the centre at
    // scale 1.
    auto S = [s](double k) { return k * s; };
    // For the plain fairy this is -1, which matches none of the tests on kind below, so it gets
    // just the common parts and its own extras.
    int kind = v;
    if (plain) {
        fairyWings(cr, cx - S(2), cy, s, flap, Color::rgb(220, 240, 255), 0);
    } else if (kind == 0 || kind == 5 || kind == 8) {
        fairyWings(cr, cx - S(2), cy, s, flap,
                   kind == 8 ? Color::rgb(255, 150, 60) : c.lighter(0.35), 1);
    } else if (kind == 2 || kind == 10) {
        fairyWings(cr, cx - S(2), cy, s, flap, c.darker(0.25), 2);
    }
    // tails behind the body
    if (kind == 7 || kind == 11) {
        // The fox and the cat share one curve; the fox's tail is wider and gets a pale tip at the
        // curve's end point, (-22, -16).
        cairo_new_path(cr);
        cairo_move_to(cr, cx - S(10), cy + S(8));
        cairo_curve_to(cr, cx - S(26), cy + S(6), cx - S(28), cy - S(8), cx - S(22), cy - S(16));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        art::rimStroke(cr, kind == 7 ? S(12) : S(8), c, kind == 7 ? S(8) : S(4.5));
        if (kind == 7) {
            art::ellipse(cr, cx - S(22), cy - S(16), S(5), S(5));
            art::fillPath(cr, Color::rgb(255, 250, 240));
        }
    }
    if (kind == 4) {  // the cloud the whale swims on, and its tail
        for (int k = 0; k < 3; ++k) {
            art::ellipse(cr, cx + S(-10 + k * 10), cy + S(16), S(9), S(6));
            art::fillPath(cr, Color::rgb(255, 255, 255, 0.95));
        }
        // The tail reaches in to -14 while the body extends past it, so the later body fill hides
        // the joint.
        art::polygon(cr, {cx - S(14), cy, cx - S(28), cy - S(12), cx - S(26), cy + S(6)});
        art::celFill(cr, c.darker(0.1), 2, kInk, 0.1);
    }
    if (kind == 3) {  // the dolphin's fin and tail
        art::polygon(cr, {cx - S(4), cy - S(12), cx - S(12), cy - S(24), cx + S(6), cy - S(12)});
        art::celFill(cr, c.darker(0.15), 2, kInk, 0.1);
        art::polygon(cr, {cx - S(16), cy + S(2), cx - S(28), cy - S(6), cx - S(26), cy + S(10)});
        art::celFill(cr, c.darker(0.15), 2, kInk, 0.1);
    }
    if (kind == 6) {  // the lion's mane
        // Larger than the body that is painted over it, so only a ring of points remains around
        // the head.
        art::star(cr, cx + S(2), cy, S(22), S(16), 12, 0);
        art::celFill(cr, Color::rgb(230, 140, 40), 2.5, kInk, 0.15);
    }
    // ears above the head
    if (kind == 9) {
        for (int k = 0; k < 2; ++k) {
            art::ellipse(cr, cx + S(k ? 8 : -2), cy - S(20), S(4.5), S(12));
            art::celFill(cr, Color::rgb(255, 235, 240), 2, kInk, 0.1);
        }
    } else if (kind == 7 || kind == 11) {
        for (int k = 0; k < 2; ++k) {
            double ex = cx + S(k ? 10 : -6);
            art::polygon(cr, {ex - S(6), cy - S(8), ex, cy - S(22), ex + S(6), cy - S(8)});
            art::fillStroke(cr, c, 2);
        }
    } else if (kind == 5) {
        for (int k = 0; k < 2; ++k) {
            double ex = cx + S(k ? 10 : -6);
            art::polygon(cr, {ex - S(5), cy - S(10), ex - S(2), cy - S(22), ex + S(5), cy - S(12)});
            art::fillStroke(cr, c.darker(0.2), 2);
        }
    }
    // the body
    Color body = plain ? Color::rgb(255, 252, 235) : kind == 9 ? Color::rgb(255, 240, 245) : c;
    // The two swimmers get a longer, flatter body than the others.
    if (kind == 3 || kind == 4)
        art::ellipse(cr, cx, cy, S(18), S(13));
    else
        art::ellipse(cr, cx, cy, S(16), S(15));
    art::celFill(cr, body, 2.5, kInk, 0.18);
    switch (kind) {
        case 0:
        case 5:
        case 8:  // a beak; the phoenix has a flame crest
            // Beak, snout and eyes all sit to the right of the centre: the companions face +x.
            art::polygon(cr, {cx + S(14), cy - S(2), cx + S(24), cy + S(2), cx + S(14), cy + S(5)});
            art::fillStroke(cr, Color::rgb(255, 170, 40), 2);
            // The owl has its ear tufts already and gets no crest.
            if (kind != 5) {
                art::polygon(cr,
                             {cx - S(2), cy - S(14), cx + S(2), cy - S(26), cx + S(6), cy - S(14)});
                art::fillStroke(cr, kind == 8 ? Color::rgb(255, 80, 30) : c.lighter(0.3), 2);
            }
            break;
        case 1:  // frog eyes on top
            for (int k = 0; k < 2; ++k) {
                art::ellipse(cr, cx + S(k ? 8 : -4), cy - S(12), S(5), S(5));
                art::fillStroke(cr, c, 2);
            }
            break;
        case 2:
        case 10:  // little dragon horns
            // The horns start inside the body's outline but are painted after it, so their feet
            // lie on top of the head.
            art::polygon(cr,
                         {cx - S(8), cy - S(10), cx - S(12), cy - S(24), cx - S(2), cy - S(14)});
            art::fillStroke(cr, Color::rgb(250, 240, 200), 2);
            art::polygon(cr,
                         {cx + S(4), cy - S(14), cx + S(10), cy - S(26), cx + S(12), cy - S(10)});
            art::fillStroke(cr, Color::rgb(250, 240, 200), 2);
            break;
        case 3:  // the dolphin's snout
            art::ellipse(cr, cx + S(18), cy + S(3), S(7), S(4));
            art::celFill(cr, c, 2, kInk, 0.1);
            break;
        case 4:  // the whale's spout
            for (int k = 0; k < 2; ++k) {
                art::ellipse(cr, cx + S(-2 + k * 6), cy - S(18 + k * 3), S(3), S(4));
                art::fillPath(cr, Color::rgb(200, 235, 255));
            }
            break;
        default:
            break;
    }
    if (plain) {
        art::ellipse(cr, cx + S(4), cy - S(20), S(3), S(3));
        art::fillStroke(cr, Color::rgb(255, 240, 160), 1.5);
    }
    // face
    double ey = kind == 5 ? 1.3 : 1.0;  // the owl's big eyes
    // Both eyes are right of the centre and the further one is a little smaller, which turns the
    // face slightly to the side.
    art::eye(cr, cx + S(2), cy - S(1), S(3.6) * ey, kInk.lighter(0.2), 0.3);
    art::eye(cr, cx + S(10), cy - S(2), S(3.2) * ey, kInk.lighter(0.2), 0.3);
    // The three with a beak need no mouth.
    if (kind != 0 && kind != 5 && kind != 8) {
        art::ellipse(cr, cx + S(6), cy + S(7), S(2), S(1.3));
        art::fillPath(cr, Color::rgb(200, 70, 80));
    }
}

void weaponIcon(Frame& f, int idx) {
    const HeroWeapon& w = kWeapons[idx];
    art::glow(f.cr, f.w / 2.0, f.h / 2.0, f.w * 0.48, Color::rgb(w.r, w.g, w.b, 0.45));
    cairo_save(f.cr);
    double len = heroLength(idx);
    // Longer weapons get a smaller scale. A sword of 64 makes the icon 97.6 units wide; at 45
    // degrees its 78 units from pommel to tip take up only about 55 of them each way.
    double s = f.w / (len * 0.9 + 40);
    cairo_translate(f.cr, f.w / 2.0, f.h / 2.0);
    cairo_scale(f.cr, s, s);
    cairo_rotate(f.cr, -M_PI / 4);
    // Last in the code, so first to act on the points: it moves the middle between pommel and tip
    // to the origin before the turn, so that the weapon rotates about its centre. For a length of
    // 64 the shift is 25.
    cairo_translate(f.cr, -(len - 14) / 2, 0);
    heroShape(f.cr, idx, len);
    cairo_restore(f.cr);
}

void armorIcon(Frame& f, int armor) {
    chibi::Look look = heroLook(armor);
    look.glove = kGlove;
    art::glow(f.cr, f.w / 2.0, f.h * 0.5, f.w * 0.5, look.main.lighter(0.3).alpha(0.55));
    cairo_save(f.cr);
    // a bust: head and armor fill the icon, which the list shows at half size
    double s = f.h / 128.0;
    // Puts the point (80, 76) of the box in the middle of the icon, which shows y from 12 to 140
    // and leaves out what lies below.
    cairo_translate(f.cr, f.w / 2.0 - 80 * s, f.h / 2.0 - 76 * s);
    cairo_scale(f.cr, s, s);
    chibi::Pose p = chibi::stand();
    p.expression = 1;
    chibi::draw(f.cr, look, p);
    cairo_restore(f.cr);
}

}  // namespace

// Grip place and angle for pose 0 standing, 1 walking and otherwise attacking. The points are in
// the same box as the body's pictures and belong to where its hand is, so a changed pose there
// needs new numbers here.
void drawHeroWeapon(cairo_t* cr, int weapon, int pose) {
    if (pose == 0)
        drawWeaponAt(cr, weapon, 110, 116, -70, true, true);
    else if (pose == 1)
        drawWeaponAt(cr, weapon, 106, 112, -50, true, true);
    else
        drawWeaponAt(cr, weapon, 112, 98, -55, true, true);
}

// Same grips as the hero's for walking and attacking, but with the index taken from the classic
// set. There is no standing grip: pose 0 gets the attack one.
void drawMercWeapon(cairo_t* cr, int weapon, int pose) {
    if (pose == 1)
        drawWeaponAt(cr, weapon, 106, 112, -50, true, false);
    else
        drawWeaponAt(cr, weapon, 112, 98, -55, true, false);
}

// Makes the companion drawing available outside the anonymous namespace.
void drawCompanion(cairo_t* cr, int v, int frame, double cx, double cy, double scale) {
    companion(cr, v, frame, cx, cy, scale);
}

void registerHero(Registry& r) {
    r.picture("p_form_%02d_s_0.png", [](Frame& f) { body(f, f.arg(0), 0); });
    // Walking frames 0 and 1 become poses 1 and 2 of body; in the attack pictures 0 and 1 become 3
    // and 4.
    r.picture("p_form_%02d_r_%d.png", [](Frame& f) { body(f, f.arg(0), 1 + f.arg(1)); });
    r.picture("p_form_%02d_a_%d.png", [](Frame& f) { body(f, f.arg(0), 3 + f.arg(1)); });
    r.picture("avatar_player_f_%02d_a_%d.png", [](Frame& f) { body(f, f.arg(0), 3 + f.arg(1)); });
    r.picture("p_weapon_%02d_s_0.png", [](Frame& f) { drawHeroWeapon(f.cr, f.arg(0), 0); });
    // One weapon picture serves both walking frames, and likewise the attack pictures below.
    r.picture("p_weapon_%02d_r_0.png", [](Frame& f) { drawHeroWeapon(f.cr, f.arg(0), 1); });
    r.picture("p_weapon_%02d_a_0.png", [](Frame& f) { drawHeroWeapon(f.cr, f.arg(0), 2); });
    r.picture("avatar_player_w_%02d_a_0.png", [](Frame& f) { drawHeroWeapon(f.cr, f.arg(0), 2); });
    // Captured by value in the callbacks below, so they do not depend on this local variable after
    // registerHero returns.
    auto fairy = [](Frame& f, int v, int frame) {
        // The companion is laid out for a frame 80 wide; the centre is lowered by 4 units to make
        // room for ears, horns and crests.
        double s = f.w / 80.0;
        companion(f.cr, v, frame, f.w / 2.0, f.h / 2.0 + 4 * s, s);
    };
    r.picture("p_aura_k_%d.png", [fairy](Frame& f) { fairy(f, -1, f.arg(0)); });
    r.picture("avatar_player_k_%d.png", [fairy](Frame& f) { fairy(f, -1, f.arg(0)); });
    // The number goes straight into the colour table here, so these names may only use 0..11.
    r.picture("p_aura_%02d_%d.png", [fairy](Frame& f) { fairy(f, f.arg(0), f.arg(1)); });
    r.picture("avatar_player_a_%02d_%d.png", [fairy](Frame& f) { fairy(f, f.arg(0), f.arg(1)); });
    r.picture("avatar_form_%02d.png", [](Frame& f) { armorIcon(f, f.arg(0)); });
    r.picture("avatar_weapon_%02d.png", [](Frame& f) { weaponIcon(f, f.arg(0)); });
    r.picture("avatar_aura_%02d.png", [](Frame& f) {
        int v = f.arg(0);
        // Both halves of the list share the twelve colours: 5 and 17 get the same glow.
        const int* c = kAuraRgb[v % 12];
        art::glow(f.cr, f.w / 2.0, f.h / 2.0, f.w * 0.5, Color::rgb(c[0], c[1], c[2], 0.75));
        double s = f.w / 70.0;
        // Numbers 0..11 show the plain fairy in a coloured glow, higher ones a companion: 17
        // becomes 5, the owl. With 70 units across instead of 80 the figure appears larger than in
        // the battle frames.
        companion(f.cr, v > 11 ? v % 12 : -1, 0, f.w / 2.0, f.h / 2.0 + 4 * s, s);
    });
}

}  // namespace gen
