// The thirteen mercenaries, each in five armors and an upgraded ("_m") look: walking and
// attacking frames for the battle, a bust for the tab rows, the armor picture of the
// armor screens, and the projectiles of the ones that shoot.

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Chibi.h"
#include "tools/assetgen/HeroLook.h"
#include "tools/assetgen/Registry.h"

namespace gen {

using art::Color;
using art::kInk;

namespace {

// Draws the mercenaries with cairo and hands the registry one drawing callback per file name
// pattern. Each callback turns the numbers of the name into a mercenary index, an armor and a
// pose. The look is built first, by recolouring the mercenary's base look for the armor and then
// laying the upgrade over it. Battle frames and armor pictures share one routine that draws body,
// weapon and effects in a fixed 160 x 180 box, which the callers scale into their frame; busts
// draw the body alone. The tables are indexed by the mercenary number without a range check, so it
// must stay within 0..12.
enum Kind { A, B, C, D };
// One entry per mercenary. The figure code tests only for C, which gets its own attack stance, and
// D, which hovers; A and B draw alike.
const Kind kKind[13] = {A, A, D, A, B, B, A, D, D, C, A, A, A};

// Selects the extras drawn around the hand. Values without a case in the figure's switch, such as
// Sword or Axe, add nothing there; their picture comes from the weapon number instead.
enum Gear { Sword, Dagger, Broom, Fists, Spear, Bow, Axe, Staff, Beam, Gun, Katana, Mace, Fans };
const Gear kGear[13] = {Sword, Dagger, Staff, Axe,   Fists, Spear, Katana,
                        Broom, Beam,   Gun,   Spear, Sword, Mace};

// Armor a recolours the outfit; armor 4 is the rare one; the upgraded look adds gold.
chibi::Look armorLook(int m, int a, bool upgraded) {
    // A private copy that the steps below change in order: armor first, upgrade last, so the
    // upgrade wins wherever both set a field.
    chibi::Look L = mercenaryLook(m);
    static const double shift[4] = {0, 150, 85, 230};
    static const double tone[4] = {0, 215, 130, 275};  // the colour a grey or white part takes
    if (a >= 1 && a <= 3) {
        auto rot = [&](Color c) {
            double r = c.r, g = c.g, b = c.b, mx = std::max({r, g, b}), mn = std::min({r, g, b});
            // A near-grey has no usable hue to turn, so it is mixed halfway towards the armor's
            // tone. The 0.35 floor keeps black parts from staying black. This branch also catches
            // mx == 0, which would divide by zero below.
            if (mx - mn < 0.12) {  // greys and whites take the armor's colour
                Color t = Color::hsv(tone[a], 0.55, std::max(0.35, mx) * (a == 3 ? 0.6 : 1.0), c.a);
                return c.mix(t, 0.5);
            }
            // Standard RGB to HSV hue in degrees. For r, g, b = 1, 0.5, 0 it gives 60 * 0.5 = 30,
            // and armor 1 turns that to 180.
            double h = 0;
            if (mx == r)
                h = 60 * std::fmod((g - b) / (mx - mn), 6.0);
            else if (mx == g)
                h = 60 * ((b - r) / (mx - mn) + 2);
            else
                h = 60 * ((r - g) / (mx - mn) + 4);
            double s = (mx - mn) / mx, v = mx;
            if (a == 3) v *= 0.55;
            // The hue before the shift lies between -60 and 300, so the sum can reach 530 and
            // Color::hsv has to accept values above 360.
            return Color::hsv(h + shift[a], s, v, c.a);
        };
        L.main = rot(L.main);
        L.capeColor = rot(L.capeColor);
        L.hatColor = rot(L.hatColor);
        // Armor 3 is the dark variant: brightness is cut in rot, while the trim gets a fixed
        // purple so that it stands out.
        L.trim = a == 3 ? Color::rgb(190, 80, 230) : rot(L.trim);
        if (a == 3) L.glowEyes = true;
    } else if (a == 4) {
        L.main = L.main.mix(Color::rgb(255, 250, 235), 0.6);
        L.trim = Color::rgb(250, 200, 60);
        L.hatTrim = Color::rgb(250, 200, 60);
        L.hatColor = L.hatColor.mix(Color::rgb(250, 215, 90), 0.5);
        L.cape = true;
        L.capeColor = Color::rgb(220, 50, 90);
        L.emblem = 4;
    }
    if (upgraded) {
        L.trim = Color::rgb(255, 215, 70);
        L.hatTrim = Color::rgb(255, 215, 70);
        L.pauldrons = true;
        // Armor 4 has already set a cape and keeps its red one. Wings rule out the added cape.
        if (!L.cape && !L.wings) {
            L.cape = true;
            L.capeColor = L.main.darker(0.2);
        }
        L.emblem = 1;
    }
    return L;
}

// Returns the weapon number for drawMercWeapon, or -1 for the mercenaries who hold none (4, 8 and
// 9). Armor 3 adds one tier, armor 4 two and the upgrade one, at 6 numbers a tier: mercenary 0 in
// upgraded armor 4 gets 12 + 18 = 30. The cap matters for high bases, as 34 + 6 would give 40 and
// becomes 35.
int weaponFor(int m, int a, bool upgraded) {
    static const int base[13] = {12, 5, 16, 1, -1, 8, 17, 34, -1, -1, 26, 18, 21};
    int w = base[m];
    if (w < 0) return -1;
    int tierUp = (a == 4 ? 2 : a == 3 ? 1 : 0) + (upgraded ? 1 : 0);
    return std::min(35, w + 6 * tierUp);
}

// Uses fixed coordinates of the figure box rather than the hand position, so it has to be drawn
// before the body, which then covers the middle of the shaft.
void broom(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 150);
    cairo_line_to(cr, 140, 138);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    art::rimStroke(cr, 9, Color::rgb(150, 100, 60), 5);
    art::polygon(cr, {30, 140, 6, 132, 0, 150, 6, 168, 30, 160});
    art::celFill(cr, Color::rgb(230, 190, 90), 2.5, kInk, 0.2);
}

void bow(cairo_t* cr, double x, double y, bool drawn) {
    cairo_new_path(cr);
    cairo_arc(cr, x - 6, y, 28, -1.2, 1.2);
    art::rimStroke(cr, 7, Color::rgb(160, 110, 60), 4);
    // End of the bow's arc, at the same angle of 1.2 as above, so the string meets the tips: about
    // x + 4 and 26 above and below y. A drawn string is pulled back to x - 20, where the arrow
    // starts.
    double sx = x - 6 + 28 * std::cos(1.2), sy = 28 * std::sin(1.2);
    cairo_new_path(cr);
    cairo_move_to(cr, sx, y - sy);
    cairo_line_to(cr, drawn ? x - 20 : sx, y);
    cairo_line_to(cr, sx, y + sy);
    art::setColor(cr, Color::rgb(240, 240, 240));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (drawn) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 20, y);
        cairo_line_to(cr, x + 30, y);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        art::polygon(cr, {x + 30, y - 5, x + 40, y, x + 30, y + 5});
        art::fillPath(cr, Color::rgb(220, 220, 230));
    }
}

void gun(cairo_t* cr, double x, double y, bool firing) {
    art::roundRect(cr, x - 16, y - 8, 58, 14, 5);
    art::celFill(cr, Color::rgb(110, 110, 125), 2.5, kInk, 0.25);
    art::roundRect(cr, x - 22, y - 4, 16, 18, 4);
    art::fillStroke(cr, Color::rgb(130, 90, 50), 2.5);
    art::roundRect(cr, x + 36, y - 10, 10, 18, 3);
    art::fillStroke(cr, Color::rgb(220, 180, 80), 2.5);
    // The barrel ring ends at x + 46, so the flash centred on x + 56 sits just in front of it.
    if (firing) {
        art::glow(cr, x + 56, y - 1, 20, Color::rgb(255, 220, 90, 0.95));
        art::star(cr, x + 56, y - 1, 14, 6, 6, 0);
        art::fillPath(cr, Color::rgb(255, 250, 200));
    }
}

void fans(cairo_t* cr, double x, double y, bool open) {
    for (int k = 0; k < (open ? 2 : 1); ++k) {
        cairo_save(cr);
        cairo_translate(cr, x + k * -48, y - k * 6);
        cairo_new_path(cr);
        // Starting at the pivot makes cairo_arc join it to the arc with a straight line, and
        // closing the path gives a wedge instead of a bare arc.
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 22, -2.6, -0.5);
        cairo_close_path(cr);
        art::celFill(cr, Color::rgb(255, 200, 90), 2.5, kInk, 0.15);
        cairo_restore(cr);
    }
}

// One mercenary frame in the 160 x 180 figure box. pose: 0/1 walk, 2/3 attack.
void figure(cairo_t* cr, int m, int a, bool upgraded, int pose) {
    chibi::Look L = armorLook(m, a, upgraded);
    Kind kind = kKind[m];
    chibi::Pose p = pose < 2    ? chibi::walk(pose)
                    : pose == 2 ? chibi::attackWindUp()
                                : chibi::attackStrike();
    // Changes the walk or attack pose chosen above instead of replacing it: the body floats, bobs
    // between 2 and 6 while walking, and leans forward when attacking.
    if (kind == D) {
        p.hover = true;
        p.bob = pose == 1 ? 6 : 2;
        p.wingFlap = pose % 2;
        p.lean = pose >= 2 ? 6 : 0;
    }
    // Replaces the whole pose, with both hands brought forward to hold the gun level. Poses 2 and
    // 3 differ only in expression here, and in the muzzle flash drawn later.
    if (kind == C && pose >= 2) {
        p = chibi::stand();
        p.frontHandX = 104;
        p.frontHandY = 104;
        p.backHandX = 86;
        p.backHandY = 110;
        p.expression = pose == 3 ? 5 : 2;
    }
    if (upgraded) art::glow(cr, 80, 100, 80, Color::rgb(255, 230, 120, 0.35));
    if (kGear[m] == Broom) broom(cr);
    chibi::draw(cr, L, p);
    double hx, hy;
    // The hand position follows from the pose, so this must come after the last change to p;
    // weapon and effects are all placed from it.
    chibi::frontHand(p, hx, hy);
    int w = weaponFor(m, a, upgraded);
    if (w >= 0 && (kind != D || kGear[m] == Staff || kGear[m] == Broom)) {
        int wpose = pose < 2 ? 1 : 2;
        // Hovering mercenaries hold the weapon in the attack position even while walking.
        if (kind == D) wpose = 2;
        cairo_save(cr);
        // Moves the weapon's grip point, (106, 112) in pose 1 and (112, 98) in pose 2, onto the
        // hand. The save and restore keep this shift away from the effects below.
        cairo_translate(cr, hx - (wpose == 1 ? 106 : 112), hy - (wpose == 1 ? 112 : 98));
        drawMercWeapon(cr, w, wpose);
        cairo_restore(cr);
    }
    switch (kGear[m]) {
        case Bow:
            bow(cr, hx + 6, hy, pose >= 2);
            break;
        case Gun:
            gun(cr, hx, hy, pose == 3);
            break;
        case Fans:
            fans(cr, hx + 8, hy - 6, pose >= 2);
            break;
        case Beam:  // the automaton fires from its open hand
            if (pose >= 2) {
                // The glow grows from 14 at wind-up to 26 at the strike.
                art::glow(cr, hx + 12, hy, pose == 3 ? 26 : 14, Color::rgb(120, 240, 255, 0.95));
                art::ellipse(cr, hx + 12, hy, 6, 6);
                art::fillPath(cr, Color::rgb(230, 255, 255));
            }
            break;
        case Fists:
            if (pose == 3) {
                art::star(cr, hx + 14, hy, 14, 6, 8, 0);
                art::fillPath(cr, Color::rgb(255, 255, 220, 0.9));
            }
            break;
        default:
            break;
    }
    // Spell light ahead of and above the hand for the hovering casters, faint at wind-up and
    // strong at the strike. Beam has its own glow at the hand.
    if (kind == D && pose >= 2 && kGear[m] != Beam) {
        art::glow(cr, hx + 50, hy - 36, 22, Color::rgb(200, 230, 255, pose == 3 ? 0.95 : 0.5));
    }
    if (upgraded) {  // the upgraded look sparkles, so it reads even at battle size
        // Subtracting the bob lets the sparkles rise and sink with the body.
        art::star(cr, 124, 30 - p.bob, 11, 4, 4, 0);
        art::fillStroke(cr, Color::rgb(255, 235, 120), 2);
        art::star(cr, 34, 60 - p.bob, 7, 2.5, 4, 0);
        art::fillPath(cr, Color::rgb(255, 250, 210));
    }
}

void battleFrame(Frame& f, int m, int a, bool upgraded, int pose) {
    cairo_save(f.cr);
    // Scales by height only. The middle of the box, x = 80, lands on the frame's centre and its
    // bottom, y = 180, on the frame's lower edge, so the feet keep one ground line across frames;
    // dividing by 182 leaves a small gap on top.
    double s = f.h / 182.0;
    cairo_translate(f.cr, f.w / 2.0 - 80 * s, f.h - 180 * s);
    cairo_scale(f.cr, s, s);
    figure(f.cr, m, a, upgraded, pose);
    cairo_restore(f.cr);
}

void bust(Frame& f, int m, int a, bool upgraded) {
    cairo_t* cr = f.cr;
    chibi::Look L = armorLook(m, a, upgraded);
    if (upgraded) art::glow(cr, f.w / 2.0, f.h / 2.0, f.w * 0.55, Color::rgb(255, 225, 110, 0.55));
    cairo_save(cr);
    double s = 1.05;
    // The scale is fixed and does not follow the frame size. Box point (84, 10) lands at the top
    // centre, 6 pixels down, and whatever reaches below the frame is cut off, which leaves the
    // bust.
    cairo_translate(cr, f.w / 2.0 - 84 * s, 6 - 10 * s);
    cairo_scale(cr, s, s);
    chibi::Pose p = chibi::stand();
    p.expression = 1;
    chibi::draw(cr, L, p);
    cairo_restore(cr);
    if (upgraded) {
        art::star(cr, f.w - 14, 14, 10, 4, 5);
        art::fillStroke(cr, Color::rgb(255, 215, 60), 2);
    }
}

void armorPicture(Frame& f, int m, int a, bool upgraded) {
    cairo_t* cr = f.cr;
    art::glow(cr, f.w / 2.0, f.h / 2.0, f.w * 0.5,
              (a == 4 ? Color::rgb(255, 220, 100) : Color::rgb(200, 230, 255))
                  .alpha(upgraded ? 0.7 : 0.4));
    cairo_save(cr);
    double s = f.h / 190.0;
    // Centres box point (82, 96) in the frame; dividing by 190 leaves a margin around the 180 high
    // box.
    cairo_translate(cr, f.w / 2.0 - 82 * s, f.h / 2.0 - 96 * s);
    cairo_scale(cr, s, s);
    figure(cr, m, a, upgraded, 0);
    cairo_restore(cr);
    if (a == 4 || upgraded) {
        art::star(cr, 18, 18, 12, 5, 5);
        art::fillStroke(cr, Color::rgb(255, 215, 60), 2);
    }
}

void projectile(Frame& f, int m) {
    cairo_t* cr = f.cr;
    // Half the width serves as the centre in both directions, so the shots expect a square frame.
    double c = f.w / 2.0;
    switch (m) {
        case 2:  // Ilsa's thunderbolt
            art::glow(cr, c, c, c, Color::rgb(120, 200, 255, 0.9));
            art::polygon(cr, {c + 4, 4, c - 10, c + 2, c, c + 2, c - 4, f.h - 4.0, c + 12, c - 4,
                              c + 2, c - 4});
            art::fillPath(cr, Color::rgb(255, 255, 200));
            break;
        case 7:  // Nova's falling star
            art::glow(cr, c, c, c, Color::rgb(200, 120, 255, 0.9));
            art::star(cr, c, c, c * 0.6, c * 0.25, 5);
            art::fillPath(cr, Color::rgb(255, 240, 255));
            break;
        case 8:  // Ez's energy shot
            art::glow(cr, c, c, c, Color::rgb(90, 230, 255, 0.95));
            art::ellipse(cr, c, c, c * 0.35, c * 0.35);
            art::fillPath(cr, Color::rgb(230, 255, 255));
            break;
        case 9:
            art::ellipse(cr, c, c, c * 0.45, c * 0.45);
            art::celFill(cr, Color::rgb(70, 70, 80), 3, kInk, 0.2);
            // Drawn after the ball, so the glow lies over its left edge like a trail behind a shot
            // flying right.
            art::glow(cr, c - c * 0.5, c, c * 0.4, Color::rgb(255, 200, 80, 0.7));
            break;
        default:
            art::star(cr, c, c, c * 0.8, c * 0.3, 4, 0.4);
            art::celFill(cr, Color::rgb(210, 215, 230), 2.5, kInk, 0.2);
            break;
    }
}

}  // namespace

// The placeholders give mercenary, armor and frame in that order, and "_m" names pass true for the
// upgraded look. Walk frames 0 and 1 are used as poses directly, while attack frames add 2, so a_1
// draws pose 3, the strike. Projectile names carry only the mercenary, so all armors share one
// shot.
void registerMercenaries(Registry& r) {
    r.picture("h_%02d_%d_r_%d.png",
              [](Frame& f) { battleFrame(f, f.arg(0), f.arg(1), false, f.arg(2)); });
    r.picture("h_%02d_%d_r_%d_m.png",
              [](Frame& f) { battleFrame(f, f.arg(0), f.arg(1), true, f.arg(2)); });
    r.picture("h_%02d_%d_a_%d.png",
              [](Frame& f) { battleFrame(f, f.arg(0), f.arg(1), false, 2 + f.arg(2)); });
    r.picture("h_%02d_%d_a_%d_m.png",
              [](Frame& f) { battleFrame(f, f.arg(0), f.arg(1), true, 2 + f.arg(2)); });
    r.picture("h_%02d_%d_s_0.png", [](Frame& f) { bust(f, f.arg(0), f.arg(1), false); });
    r.picture("h_%02d_%d_s_0_m.png", [](Frame& f) { bust(f, f.arg(0), f.arg(1), true); });
    r.picture("heroes_%02d_%d.png", [](Frame& f) { armorPicture(f, f.arg(0), f.arg(1), false); });
    r.picture("heroes_%02d_%d_m.png", [](Frame& f) { armorPicture(f, f.arg(0), f.arg(1), true); });
    r.picture("h_%02d_e_0.png", [](Frame& f) { projectile(f, f.arg(0)); });
}

}  // namespace gen
