// Monsters: 105 regular ones (15 kinds in 7 colourings, each with its own size and
// details), the golden monster, the special-boss riders and 40 bosses (one pair per world:
// the guardian of areas 1-4 and the larger lord of the fifth area). Every monster faces
// left, toward the hero.

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Registry.h"

namespace gen {

using art::Color;
using art::kInk;

namespace {

struct Pal {
    Color main, dark, light, accent, eye;
};

Pal palette(double hue, double sat = 0.62, double val = 0.85) {
    Pal p;
    p.main = Color::hsv(hue, sat, val);
    p.dark = Color::hsv(hue + 8, std::min(1.0, sat + 0.15), val * 0.62);
    p.light = Color::hsv(hue - 6, sat * 0.45, std::min(1.0, val + 0.12));
    p.accent = Color::hsv(hue + 150, 0.75, 0.95);
    p.eye = Color::hsv(hue + 190, 0.7, 0.7);
    return p;
}

void mouth(cairo_t* cr, double x, double y, double w, bool fangs, bool open = true) {
    cairo_new_path(cr);
    if (open) {
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w * 0.6, y + w * 0.9, x + w * 0.6, y + w * 0.9, x + w, y);
        cairo_close_path(cr);
        art::fillStroke(cr, Color::rgb(120, 20, 40), 2.5);
        if (fangs) {
            art::polygon(cr, {x - w * 0.7, y, x - w * 0.5, y + w * 0.45, x - w * 0.3, y});
            art::polygon(cr, {x + w * 0.3, y, x + w * 0.5, y + w * 0.45, x + w * 0.7, y});
            art::fillStroke(cr, Color::rgb(255, 255, 250), 1.5);
        }
    } else {
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w * 0.3, y + w * 0.4, x + w * 0.3, y + w * 0.4, x + w, y);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void eyes2(cairo_t* cr, double x, double y, double r, const Color& iris, bool angry) {
    art::eye(cr, x - r * 1.2, y, r, iris, -0.3, angry);
    art::eye(cr, x + r * 1.25, y - r * 0.1, r * 0.9, iris, -0.3, angry);
}

void horn(cairo_t* cr, double x, double y, double len, double lean, const Color& c) {
    art::polygon(cr, {x - len * 0.22, y, x + lean * len, y - len, x + len * 0.22, y});
    art::celFill(cr, c, 2.5, kInk, 0.2);
}

// ---- the 15 kinds, drawn in a 100 x 100 box with the feet on y = 98 -------------------

void slime(cairo_t* cr, const Pal& p, art::Rng& rng, int var) {
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 96);
    cairo_curve_to(cr, 4, 60, 26, 24, 52, 22);
    cairo_curve_to(cr, 78, 22, 98, 58, 94, 96);
    cairo_curve_to(cr, 70, 100, 30, 100, 8, 96);
    cairo_close_path(cr);
    art::celFill(cr, p.main.alpha(0.95), 3, kInk, 0.25);
    if (var % 2) {
        art::ellipse(cr, 72, 86, 6, 9);
        art::fillStroke(cr, p.main, 2);
    }
    if (var % 3 == 1)
        for (int i = 0; i < 3; ++i)
            horn(cr, 36 + i * 14, 28 - (i == 1 ? 4 : 0), 14, -0.1, p.accent);
    eyes2(cr, 40, 56, 8, p.eye, var % 3 == 2);
    mouth(cr, 44, 72, 9, rng.chance(0.5), true);
}

void bat(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    for (int s = 0; s < 2; ++s) {
        double d = s ? 1 : -1;
        cairo_new_path(cr);
        cairo_move_to(cr, 50, 50);
        cairo_curve_to(cr, 50 + d * 20, 26, 50 + d * 40, 22, 50 + d * 48, 30);
        cairo_line_to(cr, 50 + d * 42, 44);
        cairo_line_to(cr, 50 + d * 46, 58);
        cairo_line_to(cr, 50 + d * 34, 56);
        cairo_line_to(cr, 50 + d * 30, 68);
        cairo_line_to(cr, 50 + d * 18, 60);
        cairo_close_path(cr);
        art::celFill(cr, s ? p.dark : p.dark.darker(0.15), 3, kInk, 0.2);
    }
    art::ellipse(cr, 50, 54, 22, 22);
    art::celFill(cr, p.main, 3, kInk, 0.25);
    horn(cr, 38, 38, 14, -0.3, p.main);
    horn(cr, 60, 36, 14, 0.2, p.main);
    eyes2(cr, 46, 52, 6, Color::rgb(255, 220, 60), var % 2 == 0);
    mouth(cr, 46, 64, 7, true);
    for (int s = 0; s < 2; ++s) {
        cairo_new_path(cr);
        cairo_move_to(cr, 44 + s * 12, 74);
        cairo_line_to(cr, 42 + s * 14, 84);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void mushroom(cairo_t* cr, const Pal& p, art::Rng& rng, int var) {
    art::roundRect(cr, 30, 46, 40, 52, 16);
    art::celFill(cr, Color::rgb(245, 228, 200), 3, kInk, 0.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 52);
    cairo_curve_to(cr, 4, 8, 96, 8, 96, 52);
    cairo_curve_to(cr, 70, 58, 30, 58, 4, 52);
    cairo_close_path(cr);
    art::celFill(cr, p.main, 3, kInk, 0.25);
    for (int i = 0; i < 4 + var % 3; ++i) {
        art::ellipse(cr, rng.range(16, 84), rng.range(22, 44), rng.range(4, 7), rng.range(3, 6));
        art::fillStroke(cr, p.light.lighter(0.5), 2);
    }
    eyes2(cr, 44, 70, 6, kInk.lighter(0.25), var % 2);
    mouth(cr, 46, 84, 6, false, var % 2 == 0);
}

void beetle(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 34 + i * 18, 80);
        cairo_line_to(cr, 28 + i * 20, 97);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    art::ellipse(cr, 58, 62, 38, 28);
    art::celFill(cr, p.main, 3, kInk, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 58, 34);
    cairo_line_to(cr, 62, 90);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    art::ellipse(cr, 24, 66, 16, 14);
    art::celFill(cr, p.dark, 3, kInk, 0.2);
    if (var % 2 == 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, 20, 56);
        cairo_curve_to(cr, 10, 46, 6, 34, 12, 24);
        cairo_curve_to(cr, 16, 36, 22, 44, 28, 54);
        cairo_close_path(cr);
        art::fillStroke(cr, p.accent, 2.5);
    }
    art::eye(cr, 18, 64, 5, Color::rgb(250, 60, 60), -0.3, true);
    for (int i = 0; i < 3; ++i) {
        art::ellipse(cr, 50 + i * 12, 50 + (i % 2) * 16, 4, 4);
        art::fillPath(cr, p.light.alpha(0.8));
    }
}

void ghost(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 92);
    cairo_curve_to(cr, 10, 40, 30, 10, 54, 10);
    cairo_curve_to(cr, 80, 10, 92, 40, 86, 92);
    for (int i = 0; i < 4; ++i) {
        double x0 = 86 - i * 17;
        cairo_curve_to(cr, x0 - 4, 84, x0 - 10, 84, x0 - 17, 92);
    }
    cairo_close_path(cr);
    art::celFill(cr, p.light.alpha(0.92), 3, kInk, 0.18);
    art::ellipse(cr, 14, 56, 9, 6);
    art::fillStroke(cr, p.light, 2.5);
    eyes2(cr, 42, 42, 7, p.eye, var % 2);
    mouth(cr, 44, 60, 8, false, true);
    art::ellipse(cr, 46, 66, 4, 5);
    art::fillStroke(cr, Color::rgb(255, 120, 150), 2);
}

void plant(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    cairo_new_path(cr);
    cairo_move_to(cr, 54, 96);
    cairo_curve_to(cr, 50, 76, 62, 66, 56, 52);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    art::setColor(cr, Color::rgb(80, 160, 70));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int s = 0; s < 2; ++s) {
        art::ellipse(cr, s ? 72 : 34, 90, 18, 7);
        art::celFill(cr, Color::rgb(90, 175, 75), 2.5, kInk, 0.2);
    }
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        art::ellipse(cr, 50 + std::cos(a) * 26, 36 + std::sin(a) * 24, 11, 11);
        art::celFill(cr, p.accent, 2.5, kInk, 0.2);
    }
    art::ellipse(cr, 50, 36, 24, 22);
    art::celFill(cr, p.main, 3, kInk, 0.25);
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 40);
    cairo_curve_to(cr, 36, 62, 56, 60, 62, 42);
    cairo_close_path(cr);
    art::fillStroke(cr, Color::rgb(110, 20, 40), 2.5);
    for (int i = 0; i < 4; ++i) {
        art::polygon(cr, {32 + i * 7.5, 41, 35.5 + i * 7.5, 48, 39 + i * 7.5, 42});
        art::fillPath(cr, Color::rgb(255, 255, 245));
    }
    art::eye(cr, 40, 26, 5 + var % 2, Color::rgb(255, 210, 40), -0.3, true);
}

void eyeball(cairo_t* cr, const Pal& p, art::Rng& rng, int var) {
    for (int i = 0; i < 5; ++i) {
        double x = 26 + i * 12;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 64);
        cairo_curve_to(cr, x - 8, 78, x + 8, 86, x + rng.range(-6, 6), 98);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 9);
        cairo_stroke_preserve(cr);
        art::setColor(cr, p.dark);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    art::ellipse(cr, 50, 44, 34, 32);
    art::celFill(cr, p.main, 3, kInk, 0.25);
    int n = var % 3 == 2 ? 3 : 1;
    if (n == 1) {
        art::eye(cr, 44, 44, 20, p.accent, -0.35, var % 2);
    } else {
        art::eye(cr, 36, 40, 11, p.accent, -0.3);
        art::eye(cr, 60, 34, 9, p.accent, -0.3);
        art::eye(cr, 56, 58, 8, p.accent, -0.3);
    }
}

void golem(cairo_t* cr, const Pal& p, art::Rng& rng, int var) {
    Color stone = p.main.mix(Color::rgb(140, 130, 120), 0.55);
    art::roundRect(cr, 20, 74, 22, 24, 6);
    art::celFill(cr, stone.darker(0.15), 3, kInk, 0.2);
    art::roundRect(cr, 58, 74, 22, 24, 6);
    art::celFill(cr, stone.darker(0.15), 3, kInk, 0.2);
    art::blob(cr, 50, 56, 36, 26, 0.08, 9, rng);
    art::celFill(cr, stone, 3, kInk, 0.3);
    art::blob(cr, 40, 24, 20, 17, 0.1, 8, rng);
    art::celFill(cr, stone.lighter(0.1), 3, kInk, 0.25);
    art::blob(cr, 13, 58, 10, 16, 0.15, 7, rng);
    art::celFill(cr, stone, 3, kInk, 0.25);
    for (int i = 0; i < 2; ++i) {
        art::glow(cr, 32 + i * 13, 24, 8, p.accent.alpha(0.8));
        art::ellipse(cr, 32 + i * 13, 24, 3.5, 3);
        art::fillPath(cr, p.accent.lighter(0.5));
    }
    if (var % 2) {
        art::polygon(cr, {56, 50, 64, 40, 70, 54, 62, 64});
        art::fillStroke(cr, p.accent, 2);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 50);
    cairo_line_to(cr, 52, 60);
    cairo_line_to(cr, 48, 70);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void wolf(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    // tail
    cairo_new_path(cr);
    cairo_move_to(cr, 82, 60);
    cairo_curve_to(cr, 96, 50, 98, 36, 92, 30);
    cairo_curve_to(cr, 90, 44, 84, 50, 78, 54);
    cairo_close_path(cr);
    art::celFill(cr, p.main, 3, kInk, 0.2);
    for (int i = 0; i < 4; ++i) {
        double x = 30 + i * 14 + (i > 1 ? 8 : 0);
        art::roundRect(cr, x, 70, 9, 28, 4);
        art::celFill(cr, i % 2 ? p.dark : p.main, 2.5, kInk, 0.2);
    }
    art::ellipse(cr, 56, 62, 30, 18);
    art::celFill(cr, p.main, 3, kInk, 0.25);
    // head
    art::polygon(cr, {14, 30, 20, 12, 28, 26});
    art::fillStroke(cr, p.dark, 2.5);
    art::polygon(cr, {30, 26, 38, 10, 42, 28});
    art::fillStroke(cr, p.dark, 2.5);
    art::ellipse(cr, 30, 42, 18, 16);
    art::celFill(cr, p.main, 3, kInk, 0.2);
    art::ellipse(cr, 12, 50, 12, 8);
    art::celFill(cr, p.light, 2.5, kInk, 0.1);
    art::ellipse(cr, 3, 47, 3.5, 3);
    art::fillPath(cr, kInk);
    art::eye(cr, 26, 38, 5, Color::rgb(255, 200, 40), -0.3, var % 2 == 0);
    mouth(cr, 12, 55, 6, true);
}

void bird(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    for (int s = 0; s < 2; ++s) {
        cairo_new_path(cr);
        cairo_move_to(cr, 44 + s * 12, 86);
        cairo_line_to(cr, 42 + s * 12, 97);
        cairo_line_to(cr, 36 + s * 12, 97);
        art::setColor(cr, Color::rgb(240, 150, 40));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    art::polygon(cr, {84, 54, 100, 44, 98, 66});
    art::fillStroke(cr, p.dark, 2.5);
    art::ellipse(cr, 52, 58, 34, 30);
    art::celFill(cr, p.main, 3, kInk, 0.25);
    art::ellipse(cr, 50, 70, 20, 14);
    art::fillPath(cr, p.light.alpha(0.85));
    art::ellipse(cr, 66, 58, 16, 11);
    art::celFill(cr, p.dark, 2.5, kInk, 0.2);
    for (int i = 0; i < 3; ++i) {
        art::ellipse(cr, 44 + i * 7, 28 - (i == 1 ? 4 : 0), 3.5, 9);
        art::fillStroke(cr, p.accent, 2);
    }
    art::polygon(cr, {24, 46, 8, 52, 24, 58});
    art::fillStroke(cr, Color::rgb(250, 180, 40), 2.5);
    art::eye(cr, 34, 44, 6, kInk.lighter(0.2), -0.3, var % 2);
}

void snake(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    for (int i = 0; i < 3; ++i) {
        art::ellipse(cr, 56 - i * 2, 88 - i * 13, 34 - i * 7, 10);
        art::celFill(cr, i % 2 ? p.dark : p.main, 3, kInk, 0.2);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 64);
    cairo_curve_to(cr, 58, 44, 36, 40, 34, 30);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 17);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    art::setColor(cr, p.main);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    art::ellipse(cr, 28, 26, 18, 13);
    art::celFill(cr, p.main, 3, kInk, 0.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 30);
    cairo_line_to(cr, 2, 32);
    cairo_move_to(cr, 2, 32);
    cairo_line_to(cr, -1, 29);
    cairo_move_to(cr, 2, 32);
    cairo_line_to(cr, -1, 35);
    art::setColor(cr, Color::rgb(230, 40, 60));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    art::eye(cr, 24, 22, 5, Color::rgb(250, 230, 50), -0.3, true);
    if (var % 2) {
        for (int i = 0; i < 4; ++i) {
            double di = i;
            art::polygon(cr, {36 + di * 8, 14, 40 + di * 8, 6, 44 + di * 8, 16});
            art::fillStroke(cr, p.accent, 1.5);
        }
    }
}

void crab(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 2; ++s) {
            double x = s ? 66 + i * 8 : 34 - i * 8;
            cairo_new_path(cr);
            cairo_move_to(cr, 50 + (s ? 10 : -10), 76);
            cairo_line_to(cr, x, 97);
            art::setColor(cr, kInk);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
    art::ellipse(cr, 50, 70, 38, 20);
    art::celFill(cr, p.main, 3, kInk, 0.3);
    for (int s = 0; s < 2; ++s) {
        double x = s ? 86 : 12;
        cairo_new_path(cr);
        cairo_move_to(cr, s ? 76 : 24, 62);
        cairo_line_to(cr, x, 40);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        art::ellipse(cr, x, 30, 13, 15);
        art::celFill(cr, p.main, 3, kInk, 0.25);
        art::polygon(cr, {x - 4, 16, x + 2, 30, x + 8, 14});
        art::fillPath(cr, Color::rgb(0, 0, 0, 0.001));
        cairo_new_path(cr);
        cairo_move_to(cr, x, 18);
        cairo_line_to(cr, x, 30);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    for (int s = 0; s < 2; ++s) {
        cairo_new_path(cr);
        cairo_move_to(cr, 42 + s * 14, 54);
        cairo_line_to(cr, 40 + s * 14, 40);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        art::eye(cr, 40 + s * 14, 38, 6, kInk.lighter(0.2), -0.3, var % 2);
    }
    mouth(cr, 48, 74, 6, false, false);
}

void imp(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    // trident
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 96);
    cairo_line_to(cr, 18, 22);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    art::setColor(cr, Color::rgb(160, 110, 60));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    art::polygon(cr, {8, 24, 10, 8, 14, 20, 18, 4, 22, 20, 26, 8, 28, 24});
    art::fillStroke(cr, Color::rgb(210, 210, 220), 2.5);
    // wings, tail
    art::polygon(cr, {60, 44, 88, 26, 84, 46, 96, 50, 74, 60});
    art::celFill(cr, p.dark, 2.5, kInk, 0.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 66, 80);
    cairo_curve_to(cr, 90, 86, 92, 70, 88, 62);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    art::polygon(cr, {84, 64, 88, 54, 94, 64});
    art::fillStroke(cr, p.main, 2);
    art::roundRect(cr, 40, 80, 9, 17, 4);
    art::fillStroke(cr, p.dark, 2.5);
    art::roundRect(cr, 56, 80, 9, 17, 4);
    art::fillStroke(cr, p.dark, 2.5);
    art::ellipse(cr, 52, 66, 20, 18);
    art::celFill(cr, p.main, 3, kInk, 0.25);
    art::ellipse(cr, 50, 38, 22, 20);
    art::celFill(cr, p.main, 3, kInk, 0.2);
    horn(cr, 36, 24, 14, -0.3, Color::rgb(250, 240, 210));
    horn(cr, 62, 22, 14, 0.25, Color::rgb(250, 240, 210));
    cairo_new_path(cr);
    cairo_move_to(cr, 38, 62);
    cairo_line_to(cr, 20, 56);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    art::setColor(cr, p.main);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    eyes2(cr, 44, 36, 5.5, Color::rgb(255, 230, 60), true);
    mouth(cr, 46, 48, 6, var % 2 == 0);
}

void jelly(cairo_t* cr, const Pal& p, art::Rng& rng, int var) {
    for (int i = 0; i < 6; ++i) {
        double x = 24 + i * 10.5;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 56);
        cairo_curve_to(cr, x - 6, 70, x + 6, 82, x + rng.range(-5, 5), 97);
        art::setColor(cr, p.dark.alpha(0.9));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 58);
    cairo_curve_to(cr, 10, 14, 90, 14, 88, 58);
    for (int i = 0; i < 5; ++i) {
        double x0 = 88 - i * 15.2;
        cairo_curve_to(cr, x0 - 4, 66, x0 - 11, 66, x0 - 15.2, 58);
    }
    cairo_close_path(cr);
    art::celFill(cr, p.main.alpha(0.88), 3, kInk, 0.2);
    art::ellipse(cr, 36, 30, 8, 5);
    art::fillPath(cr, Color::rgb(255, 255, 255, 0.6));
    eyes2(cr, 44, 44, 5.5, kInk.lighter(0.2), var % 2);
    mouth(cr, 46, 54, 4, false, false);
}

void wisp(cairo_t* cr, const Pal& p, art::Rng& rng, int var) {
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 96);
    cairo_curve_to(cr, 14, 94, 10, 60, 26, 40);
    cairo_curve_to(cr, 30, 52, 36, 52, 38, 46);
    cairo_curve_to(cr, 34, 28, 44, 12, 58, 4);
    cairo_curve_to(cr, 56, 20, 66, 28, 70, 38);
    cairo_curve_to(cr, 74, 32, 76, 26, 76, 20);
    cairo_curve_to(cr, 94, 40, 92, 92, 50, 96);
    cairo_close_path(cr);
    art::celFill(cr, p.main, 3, kInk, 0.2);
    cairo_new_path(cr);
    art::ellipse(cr, 52, 74, 22, 20);
    art::fillPath(cr, p.light.lighter(0.4).alpha(0.85));
    for (int i = 0; i < 4; ++i) {
        art::ellipse(cr, rng.range(10, 90), rng.range(6, 40), 3, 3);
        art::fillPath(cr, p.accent.lighter(0.3));
    }
    eyes2(cr, 46, 66, 6, kInk, var % 2);
    mouth(cr, 48, 80, 6, false, true);
}

using KindFn = void (*)(cairo_t*, const Pal&, art::Rng&, int);
const KindFn kKinds[15] = {slime, bat,  mushroom, beetle, ghost, plant, eyeball, golem,
                           wolf,  bird, snake,    crab,   imp,   jelly, wisp};
// width and height of each kind relative to its size
const double kAspect[15][2] = {{1, 0.8},    {1, 0.82}, {0.9, 1},  {1, 0.75}, {0.85, 1},
                               {0.8, 1},    {0.8, 1},  {0.95, 1}, {1, 0.85}, {0.95, 0.9},
                               {0.9, 0.95}, {1, 0.8},  {0.9, 1},  {0.8, 1},  {0.8, 1}};
const double kHues[7] = {105, 210, 275, 355, 32, 172, 320};

double monsterScale(int i) {
    art::Rng rng(art::hashName("monster size " + std::to_string(i)));
    return 0.66 + 0.34 * rng.uni();
}

void drawMonster(Frame& f, int i) {
    int kind = i % 15, pal = i / 15;
    Pal p = palette(kHues[pal] + (kind * 7) % 20 - 10, 0.55 + 0.05 * (kind % 4), 0.88);
    cairo_save(f.cr);
    double sx = f.w / 100.0, sy = f.h / 100.0;
    cairo_scale(f.cr, sx, sy);
    cairo_translate(f.cr, 0, -1);
    kKinds[kind](f.cr, p, f.rng, i / 15 + i);
    cairo_restore(f.cr);
}

// ---- bosses, drawn in a 100 x 120 box; the lowest fifth is legs and base, which the
// battle scene's ground hides ----------------------------------------------------------

struct Boss {
    cairo_t* cr;
    Pal p;
    bool lord;
    art::Rng& rng;
};

void crown(cairo_t* cr, double x, double y, double w, const Color& c) {
    art::polygon(cr, {x - w / 2, y, x - w / 2, y - w * 0.45, x - w / 4, y - w * 0.2, x, y - w * 0.6,
                      x + w / 4, y - w * 0.2, x + w / 2, y - w * 0.45, x + w / 2, y});
    art::celFill(cr, c, 2.5, kInk, 0.2);
    art::ellipse(cr, x, y - w * 0.15, w * 0.08, w * 0.08);
    art::fillPath(cr, Color::rgb(230, 30, 70));
}

void bossEyes(Boss& b, double x, double y, double r) {
    Color glowC = b.lord ? Color::rgb(255, 60, 40) : Color::rgb(255, 220, 50);
    art::glow(b.cr, x - r * 1.3, y, r * 2, glowC.alpha(0.7));
    art::glow(b.cr, x + r * 1.3, y, r * 2, glowC.alpha(0.7));
    art::eye(b.cr, x - r * 1.3, y, r, glowC, -0.35, true);
    art::eye(b.cr, x + r * 1.3, y - r * 0.15, r * 0.92, glowC, -0.35, true);
}

void bossSlime(Boss& b) {
    cairo_t* cr = b.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 2, 116);
    cairo_curve_to(cr, -4, 60, 24, 30, 50, 30);
    cairo_curve_to(cr, 78, 30, 104, 60, 98, 116);
    cairo_close_path(cr);
    art::celFill(cr, b.p.main.alpha(0.95), 3, kInk, 0.28);
    crown(cr, 52, 36, 40, Color::rgb(255, 210, 60));
    bossEyes(b, 44, 62, 8);
    mouth(cr, 46, 82, 16, true);
    if (b.lord) {
        cairo_new_path(cr);
        cairo_move_to(cr, 88, 110);
        cairo_line_to(cr, 98, 40);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        art::setColor(cr, Color::rgb(240, 200, 70));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        art::ellipse(cr, 98, 38, 7, 7);
        art::celFill(cr, Color::rgb(120, 200, 255), 2.5);
    }
}

void bossTreant(Boss& b) {
    cairo_t* cr = b.cr;
    Color bark = b.p.dark.mix(Color::rgb(110, 80, 50), 0.6);
    art::blob(cr, 50, 26, 46, 26, 0.12, 12, b.rng);
    art::celFill(cr, b.p.main, 3, kInk, 0.25);
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 118);
    cairo_curve_to(cr, 32, 90, 30, 60, 34, 40);
    cairo_line_to(cr, 68, 40);
    cairo_curve_to(cr, 70, 60, 68, 90, 74, 118);
    cairo_close_path(cr);
    art::celFill(cr, bark, 3, kInk, 0.3);
    for (int s = 0; s < 2; ++s) {
        cairo_new_path(cr);
        cairo_move_to(cr, s ? 68 : 34, 66);
        cairo_curve_to(cr, s ? 86 : 16, 60, s ? 92 : 8, 48, s ? 96 : 4, 36);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 10);
        cairo_stroke_preserve(cr);
        art::setColor(cr, bark);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    bossEyes(b, 48, 56, 6);
    mouth(cr, 50, 74, 10, true);
    if (b.lord) crown(cr, 50, 10, 30, Color::rgb(250, 200, 70));
}

void bossScorpion(Boss& b) {
    cairo_t* cr = b.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 74, 84);
    cairo_curve_to(cr, 104, 70, 100, 20, 74, 14);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 15);
    cairo_stroke_preserve(cr);
    art::setColor(cr, b.p.main);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    art::polygon(cr, {68, 20, 60, 6, 78, 10});
    art::fillStroke(cr, b.p.accent, 2.5);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 34 + i * 12, 96);
        cairo_line_to(cr, 26 + i * 16, 118);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    art::ellipse(cr, 52, 90, 34, 18);
    art::celFill(cr, b.p.main, 3, kInk, 0.3);
    for (int s = 0; s < 2; ++s) {
        double y = s ? 64 : 50;
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 84);
        cairo_line_to(cr, 14, y + 8);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        art::ellipse(cr, 10, y, 10, 12);
        art::celFill(cr, b.p.dark, 2.5, kInk, 0.2);
    }
    bossEyes(b, 30, 78, 5);
    if (b.lord) crown(cr, 34, 70, 22, Color::rgb(250, 200, 70));
}

void bossYeti(Boss& b) {
    cairo_t* cr = b.cr;
    Color fur = b.p.light.lighter(0.5);
    art::roundRect(cr, 24, 96, 20, 24, 8);
    art::celFill(cr, fur, 3, kInk, 0.2);
    art::roundRect(cr, 58, 96, 20, 24, 8);
    art::celFill(cr, fur, 3, kInk, 0.2);
    art::blob(cr, 50, 70, 40, 34, 0.06, 12, b.rng);
    art::celFill(cr, fur, 3, kInk, 0.22);
    for (int s = 0; s < 2; ++s) {
        art::ellipse(cr, s ? 92 : 8, 82, 10, 22);
        art::celFill(cr, fur, 3, kInk, 0.2);
    }
    art::ellipse(cr, 46, 46, 22, 18);
    art::celFill(cr, b.p.main, 3, kInk, 0.2);
    horn(cr, 30, 34, 18, -0.35, Color::rgb(240, 235, 220));
    horn(cr, 62, 32, 18, 0.35, Color::rgb(240, 235, 220));
    bossEyes(b, 44, 44, 5);
    mouth(cr, 46, 56, 10, true);
    if (b.lord) crown(cr, 46, 26, 24, Color::rgb(140, 220, 255));
}

void bossDragon(Boss& b) {
    cairo_t* cr = b.cr;
    // bat wings spread up behind the back, the far one smaller
    for (int s = 0; s < 2; ++s) {
        double k = s ? 0.9 : 0.7, ox = s ? 0 : -10;
        cairo_save(cr);
        cairo_translate(cr, 56 + ox, 62);
        cairo_scale(cr, k, k);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 8, -40);
        cairo_line_to(cr, 36, -60);
        cairo_curve_to(cr, 38, -44, 34, -36, 28, -30);
        cairo_curve_to(cr, 40, -28, 42, -20, 38, -12);
        cairo_curve_to(cr, 44, -8, 44, 0, 38, 6);
        cairo_curve_to(cr, 26, 2, 16, 6, 10, 14);
        cairo_close_path(cr);
        art::celFill(cr, s ? b.p.dark : b.p.dark.darker(0.25), 3, kInk, 0.2);
        cairo_new_path(cr);
        cairo_move_to(cr, 8, -40);
        cairo_line_to(cr, 28, -30);
        cairo_move_to(cr, 8, -40);
        cairo_line_to(cr, 38, -12);
        art::setColor(cr, kInk.alpha(0.7));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    art::roundRect(cr, 30, 96, 18, 24, 7);
    art::celFill(cr, b.p.main, 3, kInk, 0.2);
    art::roundRect(cr, 60, 96, 18, 24, 7);
    art::celFill(cr, b.p.main, 3, kInk, 0.2);
    art::ellipse(cr, 54, 82, 28, 26);
    art::celFill(cr, b.p.main, 3, kInk, 0.28);
    art::ellipse(cr, 48, 88, 14, 18);
    art::fillPath(cr, b.p.light.alpha(0.85));
    // neck and head
    cairo_new_path(cr);
    cairo_move_to(cr, 48, 70);
    cairo_curve_to(cr, 36, 54, 40, 40, 32, 32);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    art::setColor(cr, b.p.main);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    art::ellipse(cr, 26, 30, 20, 15);
    art::celFill(cr, b.p.main, 3, kInk, 0.2);
    art::ellipse(cr, 10, 36, 12, 8);
    art::celFill(cr, b.p.main, 3, kInk, 0.15);
    horn(cr, 32, 18, 18, 0.5, Color::rgb(245, 235, 215));
    horn(cr, 22, 18, 14, 0.3, Color::rgb(245, 235, 215));
    art::eye(cr, 22, 26, 5, b.lord ? Color::rgb(255, 60, 40) : Color::rgb(255, 220, 50), -0.3,
             true);
    mouth(cr, 8, 40, 7, true);
    if (b.lord) {
        art::glow(cr, 0, 42, 14, Color::rgb(255, 160, 40, 0.8));
        for (int i = 0; i < 4; ++i)
            horn(cr, 44 + i * 8, 62 - i * 6, 9, 0.3, b.p.accent);
    }
}

void bossHydra(Boss& b) {
    cairo_t* cr = b.cr;
    art::ellipse(cr, 56, 96, 36, 22);
    art::celFill(cr, b.p.main, 3, kInk, 0.28);
    int heads = b.lord ? 3 : 2;
    for (int h = 0; h < heads; ++h) {
        double hx = 18 + h * 26, hy = 26 + (h % 2) * 18;
        cairo_new_path(cr);
        cairo_move_to(cr, 50 + h * 8, 90);
        cairo_curve_to(cr, 50 + h * 6, 60, hx + 14, hy + 24, hx + 6, hy + 6);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 17);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        art::setColor(cr, h % 2 ? b.p.dark : b.p.main);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        art::ellipse(cr, hx, hy, 14, 10);
        art::celFill(cr, h % 2 ? b.p.dark : b.p.main, 3, kInk, 0.2);
        art::eye(cr, hx - 2, hy - 3, 4, Color::rgb(255, 220, 50), -0.3, true);
        mouth(cr, hx - 8, hy + 4, 5, true);
    }
}

void bossKraken(Boss& b) {
    cairo_t* cr = b.cr;
    for (int i = 0; i < 6; ++i) {
        double x = 14 + i * 14;
        cairo_new_path(cr);
        cairo_move_to(cr, 50, 74);
        cairo_curve_to(cr, x - 10, 90, x + 10, 104, x - 4 + (i % 2) * 8, 118);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 13);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        art::setColor(cr, b.p.main);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 80);
    cairo_curve_to(cr, 6, 10, 94, 10, 86, 80);
    cairo_close_path(cr);
    art::celFill(cr, b.p.main, 3, kInk, 0.28);
    for (int i = 0; i < 5; ++i) {
        art::ellipse(cr, 28 + i * 11, 30 + (i % 2) * 8, 4, 4);
        art::fillPath(cr, b.p.light.alpha(0.8));
    }
    bossEyes(b, 46, 60, 8);
    if (b.lord) crown(cr, 50, 22, 28, Color::rgb(250, 200, 70));
}

void bossGolem(Boss& b, bool candy) {
    cairo_t* cr = b.cr;
    Color body = candy ? Color::rgb(200, 130, 70) : b.p.main;
    art::roundRect(cr, 24, 92, 22, 28, 6);
    art::celFill(cr, body.darker(0.1), 3, kInk, 0.2);
    art::roundRect(cr, 56, 92, 22, 28, 6);
    art::celFill(cr, body.darker(0.1), 3, kInk, 0.2);
    if (candy)
        art::roundRect(cr, 14, 44, 72, 54, 22);
    else
        art::polygon(cr, {14, 60, 30, 40, 70, 38, 90, 58, 80, 96, 20, 96});
    art::celFill(cr, body, 3, kInk, 0.28);
    for (int s = 0; s < 2; ++s) {
        if (candy)
            art::roundRect(cr, s ? 84 : 0, 50, 16, 40, 8);
        else
            art::polygon(cr, {s ? 86.0 : 14.0, 48, s ? 100.0 : 0.0, 60, s ? 96.0 : 4.0, 90,
                              s ? 84.0 : 16.0, 86});
        art::celFill(cr, body, 3, kInk, 0.25);
    }
    if (candy) {
        for (int i = 0; i < 3; ++i) {
            art::ellipse(cr, 50, 60 + i * 12, 4, 4);
            art::fillStroke(cr, Color::rgb(240, 50, 90), 2);
        }
        cairo_new_path(cr);
        for (int i = 0; i < 6; ++i) {
            cairo_move_to(cr, 18 + i * 12, 46);
            cairo_line_to(cr, 24 + i * 12, 52);
        }
        art::setColor(cr, Color::rgb(255, 255, 255));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        art::ellipse(cr, 48, 26, 20, 18);
        art::celFill(cr, body, 3, kInk, 0.2);
    } else {
        for (int i = 0; i < 4; ++i) {
            double di = i;
            art::polygon(cr, {30 + di * 12, 40, 34 + di * 12, 22 - (i % 2 ? 1.0 : 0.0) * 8,
                              40 + di * 12, 40});
            art::celFill(cr, b.p.accent, 2.5, kInk, 0.15);
        }
        art::polygon(cr, {30, 28, 48, 10, 66, 28, 60, 44, 36, 44});
        art::celFill(cr, body.lighter(0.15), 3, kInk, 0.2);
    }
    bossEyes(b, 46, candy ? 24 : 30, 4.5);
    mouth(cr, 46, candy ? 34 : 39, 6, !candy, true);
    if (b.lord)
        crown(cr, 48, candy ? 10 : 12, 22,
              candy ? Color::rgb(255, 120, 180) : Color::rgb(255, 220, 90));
}

void bossLich(Boss& b) {
    cairo_t* cr = b.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 120);
    cairo_curve_to(cr, 22, 80, 30, 50, 50, 46);
    cairo_curve_to(cr, 70, 50, 80, 80, 84, 120);
    cairo_close_path(cr);
    art::celFill(cr, b.p.dark, 3, kInk, 0.3);
    // staff
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 118);
    cairo_line_to(cr, 14, 24);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    art::setColor(cr, Color::rgb(120, 100, 90));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    art::glow(cr, 14, 20, 14, b.p.accent.alpha(0.8));
    art::ellipse(cr, 14, 20, 6, 6);
    art::celFill(cr, b.p.accent, 2.5);
    // skull
    art::ellipse(cr, 48, 34, 18, 18);
    art::celFill(cr, Color::rgb(240, 236, 220), 3, kInk, 0.2);
    art::roundRect(cr, 38, 42, 20, 12, 4);
    art::fillStroke(cr, Color::rgb(240, 236, 220), 2.5);
    for (int s = 0; s < 2; ++s) {
        art::ellipse(cr, 41 + s * 13, 32, 5, 6);
        art::fillPath(cr, kInk);
        art::glow(cr, 41 + s * 13, 32, 6, Color::rgb(120, 255, 200, 0.9));
    }
    crown(cr, 48, 18, b.lord ? 30 : 24, Color::rgb(230, 190, 60));
}

void bossPumpkin(Boss& b) {
    cairo_t* cr = b.cr;
    art::roundRect(cr, 30, 90, 16, 30, 6);
    art::celFill(cr, Color::rgb(60, 50, 60), 3);
    art::roundRect(cr, 56, 90, 16, 30, 6);
    art::celFill(cr, Color::rgb(60, 50, 60), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 96);
    cairo_curve_to(cr, 20, 60, 80, 60, 78, 96);
    cairo_close_path(cr);
    art::celFill(cr, b.p.dark, 3, kInk, 0.25);
    for (int i = 0; i < 3; ++i) {
        art::ellipse(cr, 36 + i * 14, 44, 14, 22);
        art::celFill(cr, Color::rgb(245, 140, 30), 3, kInk, 0.2);
    }
    art::roundRect(cr, 46, 14, 8, 12, 3);
    art::fillStroke(cr, Color::rgb(80, 130, 50), 2.5);
    for (int s = 0; s < 2; ++s) {
        double ds = s;
        art::polygon(cr, {34 + ds * 20, 40, 40 + ds * 20, 30, 46 + ds * 20, 40});
        art::fillPath(cr, Color::rgb(255, 240, 120));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 52);
    for (int i = 0; i < 6; ++i)
        cairo_line_to(cr, 36 + i * 6, i % 2 ? 58 : 52);
    cairo_line_to(cr, 70, 52);
    cairo_curve_to(cr, 64, 66, 38, 66, 32, 52);
    cairo_close_path(cr);
    art::fillPath(cr, Color::rgb(255, 230, 100));
    art::glow(cr, 50, 46, 30, Color::rgb(255, 220, 90, 0.35));
    if (b.lord) crown(cr, 50, 18, 26, Color::rgb(180, 120, 220));
}

void bossVampire(Boss& b) {
    cairo_t* cr = b.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 40);
    cairo_curve_to(cr, 10, 40, 0, 80, 6, 120);
    cairo_line_to(cr, 94, 120);
    cairo_curve_to(cr, 100, 80, 90, 40, 50, 40);
    cairo_close_path(cr);
    art::celFill(cr, Color::rgb(40, 30, 50), 3, kInk, 0.25);
    art::polygon(cr, {30, 48, 50, 110, 70, 48});
    art::celFill(cr, b.p.main, 2.5, kInk, 0.2);
    art::polygon(cr, {20, 44, 8, 20, 36, 36, 64, 36, 92, 20, 80, 44});
    art::celFill(cr, b.p.dark, 2.5, kInk, 0.2);
    art::ellipse(cr, 48, 30, 16, 17);
    art::celFill(cr, Color::rgb(220, 215, 230), 3, kInk, 0.15);
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 22);
    cairo_curve_to(cr, 40, 8, 60, 8, 64, 22);
    cairo_line_to(cr, 48, 18);
    cairo_close_path(cr);
    art::fillStroke(cr, Color::rgb(30, 25, 40), 2.5);
    bossEyes(b, 44, 28, 4);
    mouth(cr, 45, 38, 5, true);
    if (b.lord) crown(cr, 48, 12, 20, Color::rgb(220, 40, 60));
}

void bossGriffin(Boss& b) {
    cairo_t* cr = b.cr;
    for (int s = 0; s < 2; ++s) {
        cairo_new_path(cr);
        cairo_move_to(cr, 56, 60);
        cairo_curve_to(cr, 64, 20, 90 - s * 10, 4 + s * 10, 100 - s * 14, 10 + s * 12);
        cairo_curve_to(cr, 94, 30, 98, 44, 80, 66);
        cairo_close_path(cr);
        art::celFill(cr, s ? b.p.light : b.p.main, 3, kInk, 0.2);
    }
    art::roundRect(cr, 34, 96, 14, 24, 6);
    art::celFill(cr, Color::rgb(240, 190, 60), 3);
    art::roundRect(cr, 60, 96, 14, 24, 6);
    art::celFill(cr, Color::rgb(240, 190, 60), 3);
    art::ellipse(cr, 54, 82, 30, 22);
    art::celFill(cr, b.p.main, 3, kInk, 0.25);
    art::ellipse(cr, 34, 50, 18, 20);
    art::celFill(cr, b.p.light.lighter(0.3), 3, kInk, 0.2);
    art::polygon(cr, {18, 46, 2, 56, 18, 60});
    art::celFill(cr, Color::rgb(250, 200, 50), 2.5);
    art::eye(cr, 28, 44, 5, Color::rgb(255, 200, 40), -0.3, true);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 60 + i * 10, 40);
        cairo_line_to(cr, 66 + i * 10, 30 - i * 4);
        art::setColor(cr, Color::rgb(255, 240, 80));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    if (b.lord) crown(cr, 36, 30, 20, Color::rgb(255, 230, 90));
}

void bossOni(Boss& b) {
    cairo_t* cr = b.cr;
    art::roundRect(cr, 26, 94, 20, 26, 7);
    art::celFill(cr, b.p.main, 3);
    art::roundRect(cr, 56, 94, 20, 26, 7);
    art::celFill(cr, b.p.main, 3);
    art::roundRect(cr, 20, 52, 62, 48, 18);
    art::celFill(cr, b.p.main, 3, kInk, 0.28);
    art::roundRect(cr, 22, 86, 58, 12, 4);
    art::fillStroke(cr, Color::rgb(240, 210, 60), 2.5);
    // club
    cairo_new_path(cr);
    cairo_move_to(cr, 86, 100);
    cairo_line_to(cr, 96, 30);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    art::setColor(cr, Color::rgb(120, 90, 60));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        art::ellipse(cr, 93 + (i % 2) * 4, 44 + i * 12, 2.5, 2.5);
        art::fillPath(cr, Color::rgb(230, 230, 230));
    }
    art::ellipse(cr, 48, 36, 22, 20);
    art::celFill(cr, b.p.main, 3, kInk, 0.2);
    horn(cr, 36, 20, 16, -0.2, Color::rgb(250, 240, 210));
    horn(cr, 60, 18, 16, 0.2, Color::rgb(250, 240, 210));
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 26);
    cairo_curve_to(cr, 40, 10, 60, 10, 70, 24);
    art::setColor(cr, Color::rgb(40, 40, 50));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    bossEyes(b, 46, 34, 5);
    mouth(cr, 46, 46, 9, true);
    if (b.lord) {
        horn(cr, 48, 16, 14, 0, Color::rgb(250, 215, 80));
    }
}

void bossMushroom(Boss& b) {
    cairo_t* cr = b.cr;
    art::roundRect(cr, 30, 56, 42, 64, 16);
    art::celFill(cr, Color::rgb(240, 225, 195), 3, kInk, 0.22);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 62);
    cairo_curve_to(cr, -2, 4, 102, 4, 100, 62);
    cairo_curve_to(cr, 70, 70, 30, 70, 0, 62);
    cairo_close_path(cr);
    art::celFill(cr, b.p.main, 3, kInk, 0.28);
    for (int i = 0; i < 7; ++i) {
        art::ellipse(cr, 12 + i * 13, 28 + (i % 3) * 9, 5, 4);
        art::fillStroke(cr, Color::rgb(255, 250, 235), 2);
    }
    bossEyes(b, 48, 82, 6);
    mouth(cr, 50, 100, 10, true);
    for (int s = 0; s < 2; ++s) {
        art::ellipse(cr, s ? 84 : 16, 94, 10, 7);
        art::celFill(cr, b.p.accent, 2.5, kInk, 0.2);
    }
    if (b.lord) crown(cr, 50, 10, 28, Color::rgb(255, 215, 70));
}

void bossDemon(Boss& b) {
    cairo_t* cr = b.cr;
    for (int s = 0; s < 2; ++s) {
        double d = s ? 1 : -1;
        art::polygon(cr, {50 + d * 14, 50, 50 + d * 46, 8, 50 + d * 50, 34, 50 + d * 42, 40,
                          50 + d * 48, 60, 50 + d * 30, 70});
        art::celFill(cr, b.p.dark.darker(0.2), 3, kInk, 0.2);
    }
    art::roundRect(cr, 30, 94, 16, 26, 6);
    art::celFill(cr, b.p.dark, 3);
    art::roundRect(cr, 56, 94, 16, 26, 6);
    art::celFill(cr, b.p.dark, 3);
    art::roundRect(cr, 24, 50, 54, 50, 16);
    art::celFill(cr, b.p.main, 3, kInk, 0.3);
    art::polygon(cr, {38, 60, 50, 76, 62, 60, 50, 86});
    art::glow(cr, 50, 70, 14, Color::rgb(255, 120, 40, 0.8));
    art::ellipse(cr, 50, 34, 20, 19);
    art::celFill(cr, b.p.main, 3, kInk, 0.22);
    for (int s = 0; s < 2; ++s) {
        cairo_new_path(cr);
        double d = s ? 1 : -1;
        cairo_move_to(cr, 50 + d * 12, 22);
        cairo_curve_to(cr, 50 + d * 28, 16, 50 + d * 30, 2, 50 + d * 22, -4);
        cairo_curve_to(cr, 50 + d * 22, 8, 50 + d * 14, 12, 50 + d * 6, 18);
        cairo_close_path(cr);
        art::celFill(cr, Color::rgb(60, 40, 50), 2.5, kInk, 0.1);
    }
    bossEyes(b, 47, 32, 5);
    mouth(cr, 48, 44, 8, true);
    if (b.lord) art::glow(cr, 50, 60, 50, Color::rgb(255, 80, 30, 0.25));
}

void bossReaper(Boss& b) {
    cairo_t* cr = b.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 120);
    cairo_curve_to(cr, 10, 70, 20, 20, 52, 16);
    cairo_curve_to(cr, 82, 20, 92, 70, 84, 120);
    for (int i = 0; i < 4; ++i)
        cairo_curve_to(cr, 80 - i * 16, 112, 74 - i * 16, 112, 68 - i * 16, 120);
    cairo_close_path(cr);
    art::celFill(cr, b.p.dark.mix(Color::rgb(30, 30, 40), 0.6), 3, kInk, 0.2);
    art::ellipse(cr, 50, 42, 16, 18);
    art::fillPath(cr, Color::rgb(10, 8, 14));
    for (int s = 0; s < 2; ++s) {
        art::glow(cr, 44 + s * 12, 42, 7, b.p.accent.alpha(0.95));
        art::ellipse(cr, 44 + s * 12, 42, 2.5, 3.5);
        art::fillPath(cr, b.p.accent.lighter(0.6));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 118);
    cairo_line_to(cr, 22, 10);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    art::setColor(cr, Color::rgb(110, 90, 80));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 10);
    cairo_curve_to(cr, 40, -2, 64, 6, 76, 22);
    cairo_curve_to(cr, 60, 14, 40, 12, 24, 20);
    cairo_close_path(cr);
    art::fillStroke(cr, Color::rgb(210, 215, 225), 2.5);
    if (b.lord) crown(cr, 50, 20, 22, Color::rgb(160, 255, 200));
}

void bossAngler(Boss& b) {
    cairo_t* cr = b.cr;
    art::polygon(cr, {84, 70, 100, 50, 100, 96});
    art::celFill(cr, b.p.dark, 3);
    art::ellipse(cr, 50, 72, 42, 34);
    art::celFill(cr, b.p.main, 3, kInk, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 40);
    cairo_curve_to(cr, 36, 10, 14, 6, 8, 20);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    art::glow(cr, 8, 24, 14, Color::rgb(255, 255, 160, 0.9));
    art::ellipse(cr, 8, 24, 5, 5);
    art::fillStroke(cr, Color::rgb(255, 250, 180), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 70);
    cairo_curve_to(cr, 20, 100, 50, 104, 60, 84);
    cairo_line_to(cr, 8, 70);
    cairo_close_path(cr);
    art::fillStroke(cr, Color::rgb(90, 10, 30), 2.5);
    for (int i = 0; i < 6; ++i) {
        double di = i;
        art::polygon(
            cr, {12 + di * 8, 72 + di * 2, 15 + di * 8, 82 + di * 2, 18 + di * 8, 73 + di * 2});
        art::fillPath(cr, Color::rgb(250, 250, 240));
    }
    art::eye(cr, 36, 54, 9, b.lord ? Color::rgb(255, 60, 40) : Color::rgb(255, 220, 60), -0.3,
             true);
    art::roundRect(cr, 40, 102, 24, 18, 6);
    art::celFill(cr, b.p.dark, 3);
}

void bossVoid(Boss& b) {
    cairo_t* cr = b.cr;
    for (int i = 0; i < 8; ++i) {
        double a = M_PI * (0.1 + 0.8 * i / 7.0);
        cairo_new_path(cr);
        cairo_move_to(cr, 50, 62);
        cairo_curve_to(cr, 50 + std::cos(a) * 40, 62 + std::sin(a) * 20, 50 + std::cos(a) * 30, 100,
                       50 + std::cos(a) * 52, 118);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        art::setColor(cr, b.p.dark);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    art::glow(cr, 50, 56, 52, b.p.accent.alpha(0.35));
    art::ellipse(cr, 50, 56, 40, 38);
    art::celFill(cr, b.p.main, 3, kInk, 0.3);
    art::eye(cr, 46, 54, 22, Color::rgb(255, 40, 90), -0.3, true);
    for (int i = 0; i < 5; ++i) {
        double a = M_PI * (1.1 + i * 0.2);
        art::eye(cr, 50 + std::cos(a) * 46, 56 + std::sin(a) * 40, 5, Color::rgb(255, 200, 40),
                 -0.3);
    }
}

// The Withered King, who waits at the very end of the worlds.
void bossKing(Boss& b) {
    cairo_t* cr = b.cr;
    art::glow(cr, 50, 60, 60, Color::rgb(150, 60, 255, 0.35));
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 34);
    cairo_curve_to(cr, 4, 40, 0, 90, 4, 120);
    cairo_line_to(cr, 96, 120);
    cairo_curve_to(cr, 100, 90, 96, 40, 50, 34);
    cairo_close_path(cr);
    art::celFill(cr, Color::rgb(60, 40, 80), 3, kInk, 0.3);
    art::polygon(cr, {36, 44, 50, 104, 64, 44});
    art::celFill(cr, Color::rgb(110, 70, 140), 2.5, kInk, 0.2);
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 20 + i * 15, 40);
        cairo_curve_to(cr, 14 + i * 17, 24, 24 + i * 13, 14, 18 + i * 16, 2);
        art::setColor(cr, Color::rgb(70, 50, 40));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    art::ellipse(cr, 50, 30, 16, 18);
    art::celFill(cr, Color::rgb(170, 160, 150), 3, kInk, 0.25);
    crown(cr, 50, 14, 30, Color::rgb(120, 100, 60));
    bossEyes(b, 48, 28, 4);
    mouth(cr, 49, 40, 6, true);
    art::glow(cr, 86, 70, 14, Color::rgb(180, 90, 255, 0.9));
    art::ellipse(cr, 86, 70, 6, 6);
    art::celFill(cr, Color::rgb(200, 140, 255), 2.5);
}

const double kWorldHue[20] = {110, 95, 40,  200, 10,  150, 190, 280, 30,  25,
                              260, 50, 330, 300, 195, 0,   240, 180, 340, 270};

void drawBoss(Frame& f, int n) {
    int world = n / 2;
    bool lord = n % 2 == 1;
    Pal p = palette(kWorldHue[world] + (lord ? 12 : 0), lord ? 0.75 : 0.6, lord ? 0.78 : 0.86);
    Boss b{f.cr, p, lord, f.rng};
    cairo_save(f.cr);
    cairo_scale(f.cr, f.w / 100.0, f.h / 120.0);
    if (lord) art::glow(f.cr, 50, 56, 56, p.accent.alpha(0.22));
    switch (world) {
        case 0:
            bossSlime(b);
            break;
        case 1:
            bossTreant(b);
            break;
        case 2:
            bossScorpion(b);
            break;
        case 3:
            bossYeti(b);
            break;
        case 4:
            bossDragon(b);
            break;
        case 5:
            bossHydra(b);
            break;
        case 6:
            bossKraken(b);
            break;
        case 7:
            bossGolem(b, false);
            break;
        case 8:
            bossLich(b);
            break;
        case 9:
            bossPumpkin(b);
            break;
        case 10:
            bossVampire(b);
            break;
        case 11:
            bossGriffin(b);
            break;
        case 12:
            bossOni(b);
            break;
        case 13:
            bossMushroom(b);
            break;
        case 14:
            bossDragon(b);
            break;
        case 15:
            bossDemon(b);
            break;
        case 16:
            bossReaper(b);
            break;
        case 17:
            bossAngler(b);
            break;
        case 18:
            bossGolem(b, true);
            break;
        default:
            if (lord)
                bossKing(b);
            else
                bossVoid(b);
    }
    cairo_restore(f.cr);
}

void goldMonster(Frame& f) {
    cairo_t* cr = f.cr;
    cairo_save(cr);
    cairo_scale(cr, f.w / 100.0, f.h / 100.0);
    art::glow(cr, 50, 60, 50, Color::rgb(255, 230, 90, 0.55));
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 96);
    cairo_curve_to(cr, 4, 56, 26, 30, 50, 30);
    cairo_curve_to(cr, 76, 30, 98, 56, 90, 96);
    cairo_curve_to(cr, 70, 100, 30, 100, 10, 96);
    cairo_close_path(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    art::linear(cr, 0, 30, 0, 98, Color::rgb(255, 245, 150), Color::rgb(215, 140, 20));
    cairo_fill(cr);
    cairo_append_path(cr, path);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_path_destroy(path);
    art::ellipse(cr, 32, 46, 8, 5);
    art::fillPath(cr, Color::rgb(255, 255, 255, 0.8));
    crown(cr, 52, 34, 30, Color::rgb(255, 200, 60));
    eyes2(cr, 42, 60, 7, Color::rgb(120, 70, 10), false);
    mouth(cr, 46, 76, 8, false, true);
    for (int i = 0; i < 3; ++i) {
        art::ellipse(cr, 70 + i * 9, 92 - i * 5, 7, 4);
        art::fillStroke(cr, Color::rgb(255, 215, 40), 2);
    }
    for (int i = 0; i < 4; ++i) {
        art::star(cr, f.rng.range(8, 92), f.rng.range(8, 40), 5, 1.8, 4, 0);
        art::fillPath(cr, Color::rgb(255, 255, 230));
    }
    cairo_restore(cr);
}

void rider(Frame& f, int kind) {
    cairo_t* cr = f.cr;
    cairo_save(cr);
    cairo_scale(cr, f.w / 100.0, f.h / 100.0);
    if (kind == 3) {  // the winged golden ticket of the ticket boss
        for (int s = 0; s < 2; ++s) {
            cairo_save(cr);
            cairo_translate(cr, s ? 80 : 20, 44);
            cairo_scale(cr, s ? 1 : -1, 1);
            art::polygon(cr, {0, 0, 16, -24, 20, -10, 26, -16, 24, 2, 10, 10});
            art::celFill(cr, Color::rgb(255, 255, 255), 2.5, kInk, 0.15);
            cairo_restore(cr);
        }
        art::roundRect(cr, 16, 28, 68, 40, 6);
        art::celFill(cr, Color::rgb(255, 210, 60), 3, kInk, 0.2);
        art::roundRect(cr, 22, 34, 56, 28, 4);
        art::setColor(cr, Color::rgb(200, 60, 40));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        art::star(cr, 50, 48, 10, 4.5, 5);
        art::fillStroke(cr, Color::rgb(230, 50, 60), 2);
    } else {  // a little imp carrying a crystal seed
        Color c = kind == 1 ? Color::rgb(120, 220, 255) : Color::rgb(190, 120, 255);
        art::glow(cr, 50, 40, 34, c.alpha(0.6));
        art::ellipse(cr, 50, 72, 20, 20);
        art::celFill(cr, Color::rgb(90, 70, 110), 3, kInk, 0.2);
        horn(cr, 38, 58, 12, -0.3, Color::rgb(240, 230, 210));
        horn(cr, 62, 56, 12, 0.3, Color::rgb(240, 230, 210));
        eyes2(cr, 46, 72, 4.5, Color::rgb(255, 220, 60), false);
        art::polygon(cr, {50, 8, 66, 30, 50, 52, 34, 30});
        art::celFill(cr, c, 3, kInk, 0.25);
        art::polygon(cr, {50, 14, 58, 30, 50, 44});
        art::fillPath(cr, Color::rgb(255, 255, 255, 0.6));
    }
    cairo_restore(cr);
}

}  // namespace

void drawMonsterAt(cairo_t* cr, int which, double x, double y, double w, double h) {
    assetman::Item item;
    item.name = "preview";
    Frame f{cr, static_cast<int>(w), static_cast<int>(h), item, art::Rng(which + 1)};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (which >= 1000)
        drawBoss(f, which - 1000);
    else
        drawMonster(f, which);
    cairo_restore(cr);
}

void registerMonsters(Registry& r) {
    r.picture(
        "monster_m_%03d.png", [](Frame& f) { drawMonster(f, f.arg(0)); },
        [](const assetman::Item& it, int& w, int& h) {
            int i = it.arg(0);
            double s = monsterScale(i);
            w = static_cast<int>(std::lround(w * s * kAspect[i % 15][0]));
            h = static_cast<int>(std::lround(h * s * kAspect[i % 15][1]));
        });
    r.picture("monster_g_00.png", goldMonster);
    r.picture("monster_g_%02d.png", [](Frame& f) { rider(f, f.arg(0)); });
    r.picture(
        "monster_b_%03d.png", [](Frame& f) { drawBoss(f, f.arg(0)); },
        [](const assetman::Item& it, int& w, int& h) {
            // guardians a little smaller than the lord of their world
            if (it.arg(0) % 2 == 0) {
                w = w * 90 / 100;
                h = h * 90 / 100;
            }
        });
}

}  // namespace gen
