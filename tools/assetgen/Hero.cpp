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

const Color kGlove = Color::rgb(84, 58, 42);

struct Tier {
    Color metal, metalDark, wood, gem;
    bool glowing;
};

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

// Draws weapon `idx` along +x from its grip at the origin (current transform).
void weaponShape(cairo_t* cr, int idx, double len) {
    int type = idx % 6;
    Tier t = tier(idx / 6);
    int tierNo = idx / 6;
    auto handle = [&](double from, double to, double width) {
        art::roundRect(cr, from, -width / 2, to - from, width, width / 2);
        art::fillStroke(cr, t.wood, 2.5);
    };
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
            art::roundRect(cr, 4, -12, 7, 24, 3);
            art::fillStroke(cr, t.metalDark.mix(t.gem, tierNo >= 3 ? 0.3 : 0.0), 2.5);
            break;
        }
        case 1: {  // axe
            handle(-16, len - 6, 6);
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
            cairo_arc(cr, len - 4, 0, 12, M_PI * 0.35, M_PI * 1.65);
            art::setColor(cr, kInk);
            cairo_set_line_width(cr, 7);
            cairo_stroke_preserve(cr);
            art::setColor(cr, t.metal);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            art::glow(cr, len - 2, 0, 16, t.gem.alpha(0.8));
            art::ellipse(cr, len - 2, 0, 7, 7);
            art::celFill(cr, t.gem, 2.5, kInk, 0.2);
            break;
        }
        default: {  // katana
            handle(-16, 4, 6);
            cairo_new_path(cr);
            cairo_move_to(cr, 6, -4);
            cairo_curve_to(cr, len * 0.5, -7, len * 0.85, -9, len + 2, -14);
            cairo_curve_to(cr, len * 0.85, -2, len * 0.5, 3, 6, 4);
            cairo_close_path(cr);
            art::fillStroke(cr, t.metal, 2.5);
            art::ellipse(cr, 5, 0, 4, 9);
            art::fillStroke(cr, t.gem.mix(t.metalDark, 0.5), 2.2);
            break;
        }
    }
    if (tierNo >= 3 && type != 4) {
        art::star(cr, len * 0.55, 0, 4.5, 2, 4, 0);
        art::fillPath(cr, Color::rgb(255, 255, 255, 0.9));
    }
}

double weaponLength(int idx) {
    static const double base[] = {62, 58, 80, 56, 70, 66};
    return base[idx % 6] + (idx / 6) * 2;
}

// The weapon's extent along and across its axis, grip at the origin.
void weaponBounds(int idx, double len, double& x0, double& x1, double& y0, double& y1) {
    static const double back[] = {14, 16, 26, 14, 18, 16};
    static const double half[] = {12, 30, 7, 15, 14, 14};
    int type = idx % 6;
    x0 = -back[type];
    x1 = len + 6;
    y0 = -half[type];
    y1 = half[type];
    if (tier(idx / 6).glowing) {
        x1 = std::max(x1, len * 0.6 + 20);
        y0 = std::min(y0, -20.0);
        y1 = std::max(y1, 20.0);
    }
}

void drawWeaponAt(cairo_t* cr, int idx, double gx, double gy, double angleDeg, bool fist) {
    double len = weaponLength(idx), a = angleDeg * M_PI / 180;
    double x0, x1, y0, y1;
    weaponBounds(idx, len, x0, x1, y0, y1);
    // Shrink the weapon about its grip until it fits the 160 x 180 box.
    double s = 1.0;
    const double bx0 = 2, bx1 = 158, by0 = 2, by1 = 178;
    for (double x : {x0, x1})
        for (double y : {y0, y1}) {
            double dx = x * std::cos(a) - y * std::sin(a), dy = x * std::sin(a) + y * std::cos(a);
            if (dx > 0) s = std::min(s, (bx1 - gx) / dx);
            if (dx < 0) s = std::min(s, (gx - bx0) / -dx);
            if (dy > 0) s = std::min(s, (by1 - gy) / dy);
            if (dy < 0) s = std::min(s, (gy - by0) / -dy);
        }
    cairo_save(cr);
    cairo_translate(cr, gx, gy);
    cairo_rotate(cr, a);
    cairo_scale(cr, s, s);
    weaponShape(cr, idx, len);
    cairo_restore(cr);
    if (fist) {
        art::ellipse(cr, gx, gy, 6.5, 6.5);
        art::fillStroke(cr, kGlove, 2.5);
    }
}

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

void body(Frame& f, int armor, int pose) {
    chibi::Look look = heroLook(armor);
    look.glove = kGlove;
    chibi::Pose p = pose == 0   ? chibi::stand()
                    : pose == 1 ? chibi::walk(0)
                    : pose == 2 ? chibi::walk(1)
                    : pose == 3 ? chibi::attackWindUp()
                                : chibi::attackStrike();
    if (pose == 4) slashArc(f.cr);
    chibi::draw(f.cr, look, p);
}

// The fairies: a plain one (tinted by the glow the game lays over it) and twelve
// companions in the colours of the aura table.
const int kAuraRgb[12][3] = {{199, 255, 65}, {107, 255, 68}, {90, 255, 113}, {95, 255, 231},
                             {52, 143, 255}, {68, 90, 255},  {255, 212, 61}, {255, 160, 49},
                             {255, 122, 42}, {255, 35, 102}, {255, 0, 84},   {210, 78, 181}};

void fairyWings(cairo_t* cr, double cx, double cy, double s, double flap, const Color& c,
                int kind) {
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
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

void companion(cairo_t* cr, int v, int frame, double cx, double cy, double s) {
    bool plain = v < 0;
    Color c = plain ? Color::rgb(250, 250, 255)
                    : Color::rgb(kAuraRgb[v][0], kAuraRgb[v][1], kAuraRgb[v][2]);
    double flap = frame ? 1.0 : 0.0;
    double bobY = frame ? -2 * s : 0;
    cy += bobY;
    int kind = v;
    int wingKind = plain                                     ? 0
                   : (kind == 4 || kind == 6 || kind == 8)   ? 1
                   : (kind == 10 || kind == 11 || kind == 7) ? 2
                                                             : 0;
    Color wingC = plain ? Color::rgb(220, 240, 255) : c.lighter(0.45);
    if (kind == 11) wingC = Color::rgb(150, 60, 160);
    if (kind == 10) wingC = c.darker(0.3);
    fairyWings(cr, cx - 2 * s, cy, s, flap, wingC, wingKind);
    // body
    Color body = plain ? Color::rgb(255, 252, 235) : c;
    cairo_new_path(cr);
    switch (kind) {
        case 3: {  // water drop
            cairo_move_to(cr, cx, cy - 24 * s);
            cairo_curve_to(cr, cx + 6 * s, cy - 10 * s, cx + 18 * s, cy, cx + 16 * s, cy + 10 * s);
            cairo_curve_to(cr, cx + 12 * s, cy + 22 * s, cx - 12 * s, cy + 22 * s, cx - 16 * s,
                           cy + 10 * s);
            cairo_curve_to(cr, cx - 18 * s, cy, cx - 6 * s, cy - 10 * s, cx, cy - 24 * s);
            cairo_close_path(cr);
            break;
        }
        case 5:  // star spirit
            art::star(cr, cx, cy + 2 * s, 22 * s, 11 * s, 5);
            break;
        case 7: {  // fox fire
            cairo_move_to(cr, cx, cy - 26 * s);
            cairo_curve_to(cr, cx + 10 * s, cy - 12 * s, cx + 20 * s, cy - 4 * s, cx + 16 * s,
                           cy + 10 * s);
            cairo_curve_to(cr, cx + 12 * s, cy + 20 * s, cx - 12 * s, cy + 20 * s, cx - 16 * s,
                           cy + 10 * s);
            cairo_curve_to(cr, cx - 20 * s, cy - 4 * s, cx - 4 * s, cy - 8 * s, cx, cy - 26 * s);
            cairo_close_path(cr);
            break;
        }
        case 9:  // heart
            cairo_move_to(cr, cx, cy + 18 * s);
            cairo_curve_to(cr, cx - 26 * s, cy, cx - 16 * s, cy - 22 * s, cx, cy - 10 * s);
            cairo_curve_to(cr, cx + 16 * s, cy - 22 * s, cx + 26 * s, cy, cx, cy + 18 * s);
            cairo_close_path(cr);
            break;
        default:
            art::ellipse(cr, cx, cy, 16 * s, 15 * s);
    }
    art::celFill(cr, body, 2.5, kInk, 0.18);
    // ornaments
    if (kind == 0 || kind == 2) {  // leaf or clover sprout
        art::ellipse(cr, cx + 6 * s, cy - 18 * s, 7 * s, 4 * s);
        art::fillStroke(cr, c.darker(0.25), 2);
        if (kind == 2) {
            art::ellipse(cr, cx - 4 * s, cy - 19 * s, 5 * s, 5 * s);
            art::fillStroke(cr, c.darker(0.15), 2);
        }
    } else if (kind == 1) {  // frog-ish eyes on top
        art::ellipse(cr, cx - 7 * s, cy - 12 * s, 5 * s, 5 * s);
        art::fillStroke(cr, c, 2);
        art::ellipse(cr, cx + 7 * s, cy - 12 * s, 5 * s, 5 * s);
        art::fillStroke(cr, c, 2);
    } else if (kind == 4 || kind == 6 || kind == 8) {  // bird beak and crest
        art::polygon(cr,
                     {cx + 14 * s, cy - 2 * s, cx + 24 * s, cy + 2 * s, cx + 14 * s, cy + 5 * s});
        art::fillStroke(cr, Color::rgb(255, 170, 40), 2);
        art::polygon(cr,
                     {cx - 2 * s, cy - 14 * s, cx + 2 * s, cy - 26 * s, cx + 6 * s, cy - 14 * s});
        art::fillStroke(cr, kind == 8 ? Color::rgb(255, 60, 30) : c.lighter(0.3), 2);
    } else if (kind == 10) {  // dragon horns
        art::polygon(cr,
                     {cx - 10 * s, cy - 10 * s, cx - 14 * s, cy - 24 * s, cx - 4 * s, cy - 14 * s});
        art::fillStroke(cr, Color::rgb(250, 240, 200), 2);
        art::polygon(cr,
                     {cx + 4 * s, cy - 14 * s, cx + 10 * s, cy - 26 * s, cx + 12 * s, cy - 10 * s});
        art::fillStroke(cr, Color::rgb(250, 240, 200), 2);
    } else if (kind == 11) {  // antennae
        for (int k = 0; k < 2; ++k) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx + (k ? 5 : -5) * s, cy - 13 * s);
            cairo_line_to(cr, cx + (k ? 12 : -8) * s, cy - 26 * s);
            art::setColor(cr, kInk);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    } else if (plain) {  // antennae dots of the plain fairy
        art::ellipse(cr, cx + 4 * s, cy - 20 * s, 3 * s, 3 * s);
        art::fillStroke(cr, Color::rgb(255, 240, 160), 1.5);
    }
    // face
    art::eye(cr, cx + 2 * s, cy - 1 * s, 3.6 * s, kInk.lighter(0.2), 0.3);
    art::eye(cr, cx + 10 * s, cy - 2 * s, 3.2 * s, kInk.lighter(0.2), 0.3);
    art::ellipse(cr, cx + 6 * s, cy + 7 * s, 2 * s, 1.3 * s);
    art::fillPath(cr, Color::rgb(200, 70, 80));
}

void weaponIcon(Frame& f, int idx) {
    Tier t = tier(idx / 6);
    art::glow(f.cr, f.w / 2.0, f.h / 2.0, f.w * 0.48, t.metal.alpha(0.45));
    cairo_save(f.cr);
    double s = f.w / 110.0;
    double len = weaponLength(idx);
    cairo_translate(f.cr, f.w / 2.0, f.h / 2.0);
    cairo_scale(f.cr, s, s);
    cairo_rotate(f.cr, -M_PI / 4);
    cairo_translate(f.cr, -(len - 14) / 2, 0);
    weaponShape(f.cr, idx, len);
    cairo_restore(f.cr);
}

void armorIcon(Frame& f, int armor) {
    chibi::Look look = heroLook(armor);
    look.glove = kGlove;
    art::glow(f.cr, f.w / 2.0, f.h * 0.5, f.w * 0.5, look.main.lighter(0.3).alpha(0.55));
    cairo_save(f.cr);
    // a bust: head and armor fill the icon, which the list shows at half size
    double s = f.h / 128.0;
    cairo_translate(f.cr, f.w / 2.0 - 80 * s, f.h / 2.0 - 76 * s);
    cairo_scale(f.cr, s, s);
    chibi::Pose p = chibi::stand();
    p.expression = 1;
    chibi::draw(f.cr, look, p);
    cairo_restore(f.cr);
}

}  // namespace

void drawHeroWeapon(cairo_t* cr, int weapon, int pose) {
    if (pose == 0)
        drawWeaponAt(cr, weapon, 110, 116, -70, true);
    else if (pose == 1)
        drawWeaponAt(cr, weapon, 106, 112, -50, true);
    else
        drawWeaponAt(cr, weapon, 112, 98, -55, true);
}

void drawCompanion(cairo_t* cr, int v, int frame, double cx, double cy, double scale) {
    companion(cr, v, frame, cx, cy, scale);
}

void registerHero(Registry& r) {
    r.picture("p_form_%02d_s_0.png", [](Frame& f) { body(f, f.arg(0), 0); });
    r.picture("p_form_%02d_r_%d.png", [](Frame& f) { body(f, f.arg(0), 1 + f.arg(1)); });
    r.picture("p_form_%02d_a_%d.png", [](Frame& f) { body(f, f.arg(0), 3 + f.arg(1)); });
    r.picture("avatar_player_f_%02d_a_%d.png", [](Frame& f) { body(f, f.arg(0), 3 + f.arg(1)); });
    r.picture("p_weapon_%02d_s_0.png", [](Frame& f) { drawHeroWeapon(f.cr, f.arg(0), 0); });
    r.picture("p_weapon_%02d_r_0.png", [](Frame& f) { drawHeroWeapon(f.cr, f.arg(0), 1); });
    r.picture("p_weapon_%02d_a_0.png", [](Frame& f) { drawHeroWeapon(f.cr, f.arg(0), 2); });
    r.picture("avatar_player_w_%02d_a_0.png", [](Frame& f) { drawHeroWeapon(f.cr, f.arg(0), 2); });
    auto fairy = [](Frame& f, int v, int frame) {
        double s = f.w / 80.0;
        companion(f.cr, v, frame, f.w / 2.0, f.h / 2.0 + 4 * s, s);
    };
    r.picture("p_aura_k_%d.png", [fairy](Frame& f) { fairy(f, -1, f.arg(0)); });
    r.picture("avatar_player_k_%d.png", [fairy](Frame& f) { fairy(f, -1, f.arg(0)); });
    r.picture("p_aura_%02d_%d.png", [fairy](Frame& f) { fairy(f, f.arg(0), f.arg(1)); });
    r.picture("avatar_player_a_%02d_%d.png", [fairy](Frame& f) { fairy(f, f.arg(0), f.arg(1)); });
    r.picture("avatar_form_%02d.png", [](Frame& f) { armorIcon(f, f.arg(0)); });
    r.picture("avatar_weapon_%02d.png", [](Frame& f) { weaponIcon(f, f.arg(0)); });
    r.picture("avatar_aura_%02d.png", [](Frame& f) {
        int v = f.arg(0);
        const int* c = kAuraRgb[v % 12];
        art::glow(f.cr, f.w / 2.0, f.h / 2.0, f.w * 0.5, Color::rgb(c[0], c[1], c[2], 0.75));
        double s = f.w / 70.0;
        companion(f.cr, v > 11 ? v % 12 : -1, 0, f.w / 2.0, f.h / 2.0 + 4 * s, s);
    });
}

}  // namespace gen
