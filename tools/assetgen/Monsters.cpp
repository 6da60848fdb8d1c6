// Monsters: 105 regular ones (15 kinds in 7 colourings, each with its own size and
// details), the golden monster, the special-boss riders and 40 bosses (one pair per world:
// the guardian of areas 1-4 and the larger lord of the fifth area). Every monster faces
// left, toward the hero.

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Chibi.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Registry.h"

namespace gen {

using art::Color;
using art::kInk;

namespace {

// Five related colours shared by the drawing functions. palFrom() fills them for the regular
// monsters from an RGB triple, palette() for the bosses from a hue. Bodies mostly take main, limbs
// and parts further back dark, bellies and muzzles light, and added details accent. The eye colour
// is read by slime() and ghost(); the other kinds pass some other colour for the iris.
struct Pal {
    Color main, dark, light, accent, eye;
};

// Derives a whole boss palette from one hue in degrees plus saturation and value. For the first
// row of kBosses (30, 0.55, 0.75), dark gets hue 38, saturation 0.70 and value 0.465, light gets
// hue 24, saturation 0.2475 and value 0.87, and accent lands on hue 180. Hues are handed on
// unwrapped: a base of 345 gives an accent of 495 and a base of 5 gives a light hue of -1, so
// Color::hsv has to accept both.
Pal palette(double hue, double sat = 0.62, double val = 0.85) {
    Pal p;
    p.main = Color::hsv(hue, sat, val);
    p.dark = Color::hsv(hue + 8, std::min(1.0, sat + 0.15), val * 0.62);
    p.light = Color::hsv(hue - 6, sat * 0.45, std::min(1.0, val + 0.12));
    p.accent = Color::hsv(hue + 150, 0.75, 0.95);
    p.eye = Color::hsv(hue + 190, 0.7, 0.7);
    return p;
}

// Here x is the middle of the mouth, y its upper edge and w half its width. An open mouth is a
// filled shape about 0.68 w deep, since a cubic curve reaches three quarters of the way to control
// points that lie 0.9 w down. A closed one is a plain ink line that sags 0.3 w, and for it the
// fangs flag has no effect.
void mouth(cairo_t* cr, double x, double y, double w, bool fangs, bool open = true) {
    cairo_new_path(cr);
    if (open) {
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w * 0.6, y + w * 0.9, x + w * 0.6, y + w * 0.9, x + w, y);
        cairo_close_path(cr);
        art::fillStroke(cr, Color::rgb(120, 20, 40), 2.5);
        // The fang tips stop 0.45 w below the lip, where the mouth is still about 0.55 w deep, so
        // they stay inside the opening. If the curve above is made flatter, shorten them too, or
        // they will stick out of the lower lip.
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

// The point (x, y) lies between the two eyes. The right one is a tenth smaller and sits slightly
// higher, which turns the face a little to the left. With x = 40, y = 56 and r = 8 the centres
// fall at x = 30.4 and x = 50, and the right eye has radius 7.2 at y = 55.2.
void eyes2(cairo_t* cr, double x, double y, double r, const Color& iris, bool angry) {
    art::eye(cr, x - r * 1.2, y, r, iris, -0.3, angry);
    art::eye(cr, x + r * 1.25, y - r * 0.1, r * 0.9, iris, -0.3, angry);
}

// The point (x, y) is the middle of the base, which is 0.44 len wide. The tip is len higher and
// shifted by lean times len, so a negative lean points left, toward the hero. A call with (38, 38,
// 14, -0.3) puts the tip at (33.8, 24). The base is a straight line with no overlap of its own, so
// place it on or inside the head outline.
void horn(cairo_t* cr, double x, double y, double len, double lean, const Color& c) {
    art::polygon(cr, {x - len * 0.22, y, x + lean * len, y - len, x + len * 0.22, y});
    art::celFill(cr, c, 2.5, kInk, 0.2);
}

// ---- the 15 kinds, drawn in a 100 x 100 box with the feet on y = 98 -------------------

void slime(cairo_t* cr, const Pal& p, art::Rng& rng, int var) {
    // The outline runs from the lower left corner over the top at (52, 22) to the lower right and
    // back along a slightly bulging base. The fill is a little transparent, so whatever was
    // painted behind the body shines through faintly.
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 96);
    cairo_curve_to(cr, 4, 60, 26, 24, 52, 22);
    cairo_curve_to(cr, 78, 22, 98, 58, 94, 96);
    cairo_curve_to(cr, 70, 100, 30, 100, 8, 96);
    cairo_close_path(cr);
    art::celFill(cr, p.main.alpha(0.95), 3, kInk, 0.25);
    // The variant is read through remainders, so one number switches several details at once.
    // Variant 2 has no drip (2 % 2 = 0) but angry eyes (2 % 3 = 2), while variant 3 has the drip
    // and calm eyes.
    if (var % 2) {
        art::ellipse(cr, 72, 86, 6, 9);
        art::fillStroke(cr, p.main, 2);
    }
    if (var % 3 == 1)
        for (int i = 0; i < 3; ++i)
            horn(cr, 36 + i * 14, 28 - (i == 1 ? 4 : 0), 14, -0.1, p.accent);
    eyes2(cr, 40, 56, 8, p.eye, var % 3 == 2);
    // Fangs are decided by a draw from the frame's generator and not by the variant, so two slimes
    // with the same var can still differ here.
    mouth(cr, 44, 72, 9, rng.chance(0.5), true);
}

// Wings go down first so that the round body hides their roots. The generator parameter is unnamed
// because a bat has no random detail, yet it must stay in the signature for the function to fit
// KindFn. Even variants look angry.
void bat(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    for (int s = 0; s < 2; ++s) {
        // With d as -1 or 1, one set of offsets from x = 50 draws both wings as mirror images. The
        // left one comes first and is a shade darker than the right.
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

// The cap overlaps the top of the stem, so the stem must be drawn before it. The face sits on the
// stem, below the cap's lower edge at about y = 56.5. Odd variants have angry eyes and a closed
// mouth, even ones calm eyes and an open mouth.
void mushroom(cairo_t* cr, const Pal& p, art::Rng& rng, int var) {
    art::roundRect(cr, 30, 46, 40, 52, 16);
    art::celFill(cr, Color::rgb(245, 228, 200), 3, kInk, 0.2);
    cairo_new_path(cr);
    // Both ends of the cap are at y = 52 and both control points at y = 8. Such a curve rises
    // three quarters of the way, so the real top of the cap is y = 19 and not 8. The same
    // arithmetic helps when placing anything on the other domes in this file.
    cairo_move_to(cr, 4, 52);
    cairo_curve_to(cr, 4, 8, 96, 8, 96, 52);
    cairo_curve_to(cr, 70, 58, 30, 58, 4, 52);
    cairo_close_path(cr);
    art::celFill(cr, p.main, 3, kInk, 0.25);
    // Variants 0, 1 and 2 get four, five and six spots. Position and size of the spots come from
    // the generator, so two mushrooms of one variant are not identical.
    for (int i = 0; i < 4 + var % 3; ++i) {
        art::ellipse(cr, rng.range(16, 84), rng.range(22, 44), rng.range(4, 7), rng.range(3, 6));
        art::fillStroke(cr, p.light.lighter(0.5), 2);
    }
    eyes2(cr, 44, 70, 6, kInk.lighter(0.25), var % 2);
    mouth(cr, 46, 84, 6, false, var % 2 == 0);
}

// Painted from back to front: legs, shell, the seam between the wing cases, then the smaller head
// over the left end of the shell. The curved horn belongs to even variants. The BeeStripes
// decoration uses fixed coordinates that match this shell, so move the two together.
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
    // The three spots zigzag, because the odd one is lowered by 16: (50, 50), (62, 66) and (74,
    // 50).
    for (int i = 0; i < 3; ++i) {
        art::ellipse(cr, 50 + i * 12, 50 + (i % 2) * 16, 4, 4);
        art::fillPath(cr, p.light.alpha(0.8));
    }
}

// A single outline makes both the dome and the wavy hem. The light colour is used with some
// transparency instead of main, and the face is painted last, on top of it.
void ghost(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 92);
    cairo_curve_to(cr, 10, 40, 30, 10, 54, 10);
    cairo_curve_to(cr, 80, 10, 92, 40, 86, 92);
    // The hem is walked from right to left in four scallops, each 17 wide. Starting at x = 86 they
    // end at 86 - 4 * 17 = 18, exactly where the outline began, so closing the path adds no extra
    // edge. Change the count and the width together to keep that sum.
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

// Drawn from the ground up and from back to front: stem, two leaves, the ring of petals, the face
// disc, then mouth, teeth and a single eye. The disc hides the inner halves of the petals, so it
// has to follow them. The variant only changes the eye radius, 5 when even and 6 when odd.
void plant(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    cairo_new_path(cr);
    cairo_move_to(cr, 54, 96);
    cairo_curve_to(cr, 50, 76, 62, 66, 56, 52);
    art::rimStroke(cr, 10, Color::rgb(80, 160, 70), 6);
    for (int s = 0; s < 2; ++s) {
        art::ellipse(cr, s ? 72 : 34, 90, 18, 7);
        art::celFill(cr, Color::rgb(90, 175, 75), 2.5, kInk, 0.2);
    }
    // Eight petals stand 45 degrees apart on an ellipse of 26 by 24 around the centre of the face.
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
    // Tooth i starts at x = 32 + 7.5 i and is 7 wide, so the last one ends at 61.5, just inside
    // the mouth's right corner at 62.
    for (int i = 0; i < 4; ++i) {
        art::polygon(cr, {32 + i * 7.5, 41, 35.5 + i * 7.5, 48, 39 + i * 7.5, 42});
        art::fillPath(cr, Color::rgb(255, 255, 245));
    }
    art::eye(cr, 40, 26, 5 + var % 2, Color::rgb(255, 210, 40), -0.3, true);
}

// The tentacles are painted first and begin at y = 64, inside the lower part of the eyeball, so
// their upper ends vanish behind it. Their lower tips sway by up to 6 units either way, taken from
// the generator.
void eyeball(cairo_t* cr, const Pal& p, art::Rng& rng, int var) {
    for (int i = 0; i < 5; ++i) {
        double x = 26 + i * 12;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 64);
        cairo_curve_to(cr, x - 8, 78, x + 8, 86, x + rng.range(-6, 6), 98);
        art::rimStroke(cr, 9, p.dark, 5);
    }
    art::ellipse(cr, 50, 44, 34, 32);
    art::celFill(cr, p.main, 3, kInk, 0.25);
    // Variants with a remainder of 2 when divided by 3 have three small eyes, the others have one
    // large one. So variant 2 has three eyes, while variants 1 and 3 have one, which is angry
    // because both are odd.
    int n = var % 3 == 2 ? 3 : 1;
    if (n == 1) {
        art::eye(cr, 44, 44, 20, p.accent, -0.35, var % 2);
    } else {
        art::eye(cr, 36, 40, 11, p.accent, -0.3);
        art::eye(cr, 60, 34, 9, p.accent, -0.3);
        art::eye(cr, 56, 58, 8, p.accent, -0.3);
    }
}

// Legs, torso, head and then the arm on the left are stacked in that order. The table colour is
// first mixed with a grey brown, so that any tint still reads as rock. Each blob outline takes its
// bumps from the generator, so adding or moving a blob changes the outlines drawn after it.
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
    // Odd variants carry a crystal in the accent colour on the chest. It goes on after the torso
    // and before the ink crack, which does not touch it.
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
    // The legs stand at x = 30, 44, 66 and 80: the extra 8 from the third one on separates the
    // front pair from the hind pair. Alternating main and dark makes every second leg look like
    // the one on the far side.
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
    // The head is painted after the ears and covers their bases, and the muzzle and nose then go
    // over the head. Keep that order, or the ear outlines will cut across the face.
    art::ellipse(cr, 30, 42, 18, 16);
    art::celFill(cr, p.main, 3, kInk, 0.2);
    art::ellipse(cr, 12, 50, 12, 8);
    art::celFill(cr, p.light, 2.5, kInk, 0.1);
    art::ellipse(cr, 3, 47, 3.5, 3);
    art::fillPath(cr, kInk);
    art::eye(cr, 26, 38, 5, Color::rgb(255, 200, 40), -0.3, var % 2 == 0);
    mouth(cr, 12, 55, 6, true);
}

// Legs and tail come first so that the body covers where they join. The belly, the wing and the
// crest are then laid over the body, and the beak points left from its edge. Each leg is one
// stroke that goes down to y = 97 and then 6 units left, forming the foot.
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
    // Three crest feathers at x = 44, 51 and 58, the middle one raised by 4.
    for (int i = 0; i < 3; ++i) {
        art::ellipse(cr, 44 + i * 7, 28 - (i == 1 ? 4 : 0), 3.5, 9);
        art::fillStroke(cr, p.accent, 2);
    }
    art::polygon(cr, {24, 46, 8, 52, 24, 58});
    art::fillStroke(cr, Color::rgb(250, 180, 40), 2.5);
    art::eye(cr, 34, 44, 6, kInk.lighter(0.2), -0.3, var % 2);
}

void snake(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    // The coils are stacked from the ground up, each 13 higher and 7 narrower on each side than
    // the one below: half-widths 34, 27 and 20. Painting the lowest first lets each upper coil
    // rest on the one beneath it.
    for (int i = 0; i < 3; ++i) {
        art::ellipse(cr, 56 - i * 2, 88 - i * 13, 34 - i * 7, 10);
        art::celFill(cr, i % 2 ? p.dark : p.main, 3, kInk, 0.2);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 64);
    cairo_curve_to(cr, 58, 44, 36, 40, 34, 30);
    // The line cap is part of the cairo state and stays set for later strokes of the same figure,
    // such as the tongue. The cairo_restore() in drawMonster() ends its effect, so it does not
    // leak into the next picture.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    art::rimStroke(cr, 17, p.main, 12);
    art::ellipse(cr, 28, 26, 18, 13);
    art::celFill(cr, p.main, 3, kInk, 0.2);
    // One path holds three separate strokes: the tongue and the two tips of its fork. Each tip
    // starts again with a move to (2, 32), because otherwise the second would continue from the
    // end of the first.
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

// Legs, shell, arms with claws, eye stalks and mouth are drawn in that order, so the shell hides
// the upper ends of the legs. The variant only decides whether the eyes look angry.
void crab(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 2; ++s) {
            // The feet are mirrored around x = 50: 66, 74 and 82 on the right, 34, 26 and 18 on
            // the left. All three legs of a side start from one point under the shell.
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
        // The arm ends at y = 40, inside this claw, which spans y = 15 to 45, so the claw covers
        // the blunt end of the stroke. The short ink line added afterwards marks the gap between
        // the pincers.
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
        // The eye is centred 2 units above the end of its stalk and has radius 6, so it covers the
        // tip of the line.
        art::eye(cr, 40 + s * 14, 38, 6, kInk.lighter(0.2), -0.3, var % 2);
    }
    mouth(cr, 48, 74, 6, false, false);
}

// The trident stands behind everything and is drawn first, followed by wing, tail, legs, body,
// head and horns. The arm comes after the body so that it can reach across it to the shaft. Even
// variants show fangs; the eyes are angry in each of them.
void imp(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    // trident
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 96);
    cairo_line_to(cr, 18, 22);
    art::rimStroke(cr, 6, Color::rgb(160, 110, 60), 3);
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
    // The arm ends at (20, 56), next to the shaft at x = 18, so the imp seems to hold the trident.
    // Move both if either one moves.
    cairo_new_path(cr);
    cairo_move_to(cr, 38, 62);
    cairo_line_to(cr, 20, 56);
    art::rimStroke(cr, 7, p.main, 4);
    eyes2(cr, 44, 36, 5.5, Color::rgb(255, 230, 60), true);
    mouth(cr, 46, 48, 6, var % 2 == 0);
}

// The six tentacles start at y = 56, just above the bell's lower edge at 58, so the bell closes
// over their tops. The bell is slightly transparent, which lets those ends show faintly. The lower
// tips take a small sideways shift from the generator.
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
    // Five scallops of 15.2 units lead back from x = 88 to 88 - 76 = 12, the starting point of the
    // bell. The ghost's hem is closed in the same way.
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

// The flame is one closed outline that starts and ends at (50, 96), with two extra tongues made by
// the dips near (38, 46) and (70, 38). The lighter core goes over it, then the sparks, and the
// face last, so a spark can never cover the eyes.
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
    // Four sparks are scattered over the upper part of the box, with places taken from the
    // generator. They may land on the flame or beside it.
    for (int i = 0; i < 4; ++i) {
        art::ellipse(cr, rng.range(10, 90), rng.range(6, 40), 3, 3);
        art::fillPath(cr, p.accent.lighter(0.3));
    }
    eyes2(cr, 46, 66, 6, kInk, var % 2);
    mouth(cr, 48, 80, 6, false, true);
}

// ---- more kinds: frogs, shelled ones, small beasts, soldiers, fish, starfish -------------

void frog(cairo_t* cr, const Pal& p, art::Rng& rng, int var) {
    // The feet are flat ellipses behind the body, and the body then hides their upper parts.
    for (int s2 = 0; s2 < 2; ++s2) {
        art::ellipse(cr, s2 ? 76 : 26, 92, 14, 6);
        art::celFill(cr, p.dark, 2.5, kInk, 0.1);
    }
    art::ellipse(cr, 50, 72, 40, 24);
    art::celFill(cr, p.main, 3, kInk, 0.25);
    art::ellipse(cr, 48, 80, 24, 12);
    art::fillPath(cr, p.light.alpha(0.85));
    // Variant 2 is the warty, angry frog. The test is for equality and not for a remainder, so
    // variants 0 and 1 look the same apart from colour and decoration.
    if (var == 2)
        for (int i = 0; i < 5; ++i) {
            art::ellipse(cr, rng.range(30, 80), rng.range(56, 70), 3, 3);
            art::fillPath(cr, p.dark);
        }
    // Each eye sits on a bump in the body colour that rises above the back. The bump must be
    // painted first, since it is larger than the eye. The tops of the bumps, at y = 37, are what
    // the head position of frogs in extra() is based on.
    for (int s2 = 0; s2 < 2; ++s2) {
        art::ellipse(cr, s2 ? 56 : 32, 48, 11, 11);
        art::celFill(cr, p.main, 3, kInk, 0.1);
        art::eye(cr, s2 ? 56 : 32, 47, 6.5, Color::rgb(240, 200, 40), -0.3, var == 2);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 68);
    cairo_curve_to(cr, 30, 80, 54, 80, 66, 70);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// 0 hedgehog, 1 mossy turtle, 2 crystal snail, 3 crystal hedgehog, 4 clam
void shellback(cairo_t* cr, const Pal& p, art::Rng& rng, int var) {
    // The two hedgehogs share this branch. They differ only in their spines, which are pale blue
    // for variant 3 and the dark palette colour for variant 0.
    if (var == 0 || var == 3) {
        for (int i = 0; i < 9; ++i) {
            // In cairo y grows downward, so angles between pi and 2 pi point up. The nine spines
            // fan from 189 to about 347 degrees. The fifth, at 268 degrees, has its tip near (55,
            // 42), the highest of them. Each base is 0.2 radians wide and lies on a smaller
            // ellipse around the same centre.
            double a = M_PI * (1.05 + i * 0.11), x = 56 + 38 * std::cos(a),
                   y = 86 + 44 * std::sin(a);
            art::polygon(cr, {56 + 26 * std::cos(a - 0.1), 86 + 30 * std::sin(a - 0.1), x, y,
                              56 + 26 * std::cos(a + 0.1), 86 + 30 * std::sin(a + 0.1)});
            art::celFill(cr, var == 3 ? Color::rgb(150, 230, 255) : p.dark, 2.5, kInk, 0.15);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 20, 96);
        cairo_curve_to(cr, 20, 50, 92, 50, 92, 96);
        cairo_close_path(cr);
        art::celFill(cr, p.main, 3, kInk, 0.25);
        art::ellipse(cr, 24, 80, 14, 12);
        art::celFill(cr, p.light, 3, kInk, 0.1);
        art::ellipse(cr, 12, 82, 3.5, 3);
        art::fillPath(cr, kInk);
        art::eye(cr, 26, 74, 5, kInk.lighter(0.2), -0.3);
    } else if (var == 1) {
        // Legs and head are painted before the shell, whose edge then overlaps the neck and the
        // tops of the legs.
        for (int i = 0; i < 2; ++i) {
            art::roundRect(cr, 30 + i * 34, 84, 12, 14, 5);
            art::celFill(cr, p.light, 2.5, kInk, 0.1);
        }
        art::ellipse(cr, 18, 72, 14, 12);
        art::celFill(cr, p.light, 3, kInk, 0.1);
        art::eye(cr, 14, 70, 4.5, kInk.lighter(0.2), -0.3);
        cairo_new_path(cr);
        cairo_move_to(cr, 28, 86);
        cairo_curve_to(cr, 28, 40, 94, 40, 94, 86);
        cairo_close_path(cr);
        art::celFill(cr, p.main, 3, kInk, 0.3);
        // Each hexagon is 16 wide and the step is 16 too, so neighbours share the edges at x = 60
        // and x = 76 and read as one row of plates. They are only stroked, so the shell colour
        // shows inside them.
        for (int i = 0; i < 3; ++i) {
            art::polygon(cr, {44.0 + i * 16.0, 62, 52.0 + i * 16.0, 56, 60.0 + i * 16.0, 62,
                              60.0 + i * 16.0, 72, 52 + i * 16.0, 78, 44.0 + i * 16.0, 72});
            art::setColor(cr, p.dark);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 4; ++i) {
            art::ellipse(cr, 40 + i * 14, 50 + (i % 2) * 3, 8, 5);
            art::fillPath(cr, Color::rgb(90, 170, 70));
        }
    } else if (var == 2) {
        // The soft body comes first, then the two eye stalks, then the crystal that serves as a
        // shell. A translucent white facet on the crystal gives it a shine.
        cairo_new_path(cr);
        cairo_move_to(cr, 8, 96);
        cairo_curve_to(cr, 8, 76, 30, 70, 50, 80);
        cairo_line_to(cr, 96, 96);
        cairo_close_path(cr);
        art::celFill(cr, p.light, 3, kInk, 0.15);
        for (int s2 = 0; s2 < 2; ++s2) {
            cairo_new_path(cr);
            cairo_move_to(cr, 16 + s2 * 8, 78);
            cairo_line_to(cr, 10 + s2 * 10, 56);
            art::setColor(cr, kInk);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            art::eye(cr, 10 + s2 * 10, 54, 4.5, kInk.lighter(0.2), -0.3);
        }
        art::polygon(cr, {50, 30, 80, 44, 86, 78, 56, 90, 34, 74, 36, 46});
        art::celFill(cr, Color::rgb(170, 120, 255), 3, kInk, 0.25);
        art::polygon(cr, {50, 30, 60, 60, 36, 46});
        art::fillPath(cr, Color::rgb(255, 255, 255, 0.45));
    } else {
        // Any variant without a branch of its own ends up here, not just 4. The lower half is
        // drawn before the domed upper half, which overlaps it.
        art::ellipse(cr, 50, 80, 40, 18);
        art::celFill(cr, p.main, 3, kInk, 0.3);
        cairo_new_path(cr);
        cairo_move_to(cr, 10, 72);
        cairo_curve_to(cr, 14, 24, 86, 24, 90, 72);
        cairo_close_path(cr);
        art::celFill(cr, p.light, 3, kInk, 0.25);
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 70);
            // The ribs spread from the hinge to x = 18, 34, 50, 66 and 82. The absolute value
            // lowers the outer ones, giving heights of 48, 42, 36, 42 and 48 that follow the curve
            // of the dome.
            cairo_line_to(cr, 18 + i * 16, 36 + std::abs(i - 2) * 6);
            art::setColor(cr, p.dark.alpha(0.6));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        art::ellipse(cr, 50, 76, 9, 7);
        art::fillStroke(cr, Color::rgb(250, 245, 250), 2);
        eyes2(cr, 40, 62, 5, kInk.lighter(0.2), false);
    }
    (void)rng;
}

// 0 horned bunny, 1 sprout mouse, 2 gerbil bandit, 3 mole, 4 cloud sheep, 5 thunder marten,
// 6 black cat
void critter(cairo_t* cr, const Pal& p, art::Rng& rng, int var) {
    // The tails of variants 5 and 6 are drawn ahead of the body so that it hides where they begin.
    if (var == 5) {  // a long thin body and a lightning tail
        art::polygon(cr, {74, 70, 98, 40, 88, 56, 100, 54, 80, 80});
        art::fillStroke(cr, Color::rgb(255, 230, 60), 2.5);
    }
    if (var == 6) {
        cairo_new_path(cr);
        cairo_move_to(cr, 74, 80);
        cairo_curve_to(cr, 100, 76, 96, 46, 88, 36);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        art::rimStroke(cr, 8, p.main, 4);
    }
    if (var == 4) {  // the wool
        // Seven overlapping puffs stand 0.9 radians apart, from 0 to 5.4, almost a full turn. They
        // take the place of the body ellipse, which the sheep skips altogether.
        for (int i = 0; i < 7; ++i) {
            art::ellipse(cr, 44 + 22 * std::cos(i * 0.9), 68 + 16 * std::sin(i * 0.9), 14, 12);
            art::fillStroke(cr, Color::rgb(252, 252, 255), 2.5);
        }
    } else {
        // The marten gets a long flat body of 30 by 14, the others a rounder one of 26 by 22.
        art::ellipse(cr, 56, 74, var == 5 ? 30 : 26, var == 5 ? 14 : 22);
        art::celFill(cr, p.main, 3, kInk, 0.25);
    }
    for (int i = 0; i < 2; ++i) {
        art::roundRect(cr, 44 + i * 20, 88, 10, 10, 4);
        art::celFill(cr, p.dark, 2.5, kInk, 0.1);
    }
    // ears before the head
    if (var == 0) {
        // The ears reach down into the area of the head, which is painted next and hides their
        // lower parts. The mole, variant 3, matches none of these tests and has no ears.
        for (int i = 0; i < 2; ++i) {
            art::ellipse(cr, 30 + i * 12, 24, 6, 18);
            art::celFill(cr, p.main, 2.5, kInk, 0.1);
        }
    } else if (var == 1 || var == 2 || var == 4) {
        for (int i = 0; i < 2; ++i) {
            art::ellipse(cr, 26 + i * 22, 38, 9, 9);
            art::celFill(cr, var == 4 ? Color::rgb(80, 70, 80) : p.main, 2.5, kInk, 0.1);
        }
    } else if (var == 5 || var == 6) {
        for (int i = 0; i < 2; ++i) {
            art::polygon(cr, {26.0 + i * 16.0, 46, 30.0 + i * 16.0, 26, 38.0 + i * 16.0, 44});
            art::fillStroke(cr, p.main, 2.5);
        }
    }
    // The sheep has a dark face in the same colour as its ears, whatever the table colour is.
    Color headC = var == 4 ? Color::rgb(80, 70, 80) : p.main;
    art::ellipse(cr, 36, 56, 20, 18);
    art::celFill(cr, headC, 3, kInk, 0.15);
    // The cat has yellow eyes, and both the cat and the bandit look angry. The right eye is
    // slightly smaller, as in eyes2().
    art::eye(cr, 28, 54, 5, var == 6 ? Color::rgb(250, 220, 40) : kInk.lighter(0.25), -0.3,
             var == 2 || var == 6);
    art::eye(cr, 42, 53, 4.5, var == 6 ? Color::rgb(250, 220, 40) : kInk.lighter(0.25), -0.3,
             var == 2 || var == 6);
    art::ellipse(cr, 20, 62, 3, 2.5);
    art::fillPath(cr, Color::rgb(240, 120, 130));
    switch (var) {
        case 0:
            horn(cr, 36, 40, 14, -0.1, Color::rgb(255, 230, 150));
            break;
        case 1:  // a sprout
            cairo_new_path(cr);
            cairo_move_to(cr, 38, 40);
            cairo_line_to(cr, 38, 30);
            art::setColor(cr, kInk);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            art::ellipse(cr, 32, 28, 7, 4);
            art::fillStroke(cr, Color::rgb(120, 210, 80), 2);
            art::ellipse(cr, 44, 28, 7, 4);
            art::fillStroke(cr, Color::rgb(120, 210, 80), 2);
            break;
        case 2:  // a bandit's mask
            // The mask is laid over the eyes that every critter has just received and darkens
            // them, so smaller eyes have to be drawn again on top of it.
            art::roundRect(cr, 16, 48, 40, 9, 4);
            art::fillPath(cr, Color::rgb(40, 30, 40, 0.85));
            art::eye(cr, 28, 52, 3.5, kInk.lighter(0.25), -0.3, true);
            art::eye(cr, 42, 51, 3.2, kInk.lighter(0.25), -0.3, true);
            break;
        case 3:  // a miner's helmet with a lamp, and claws
            art::polygon(cr, {18, 44, 54, 44, 50, 34, 22, 34});
            art::celFill(cr, Color::rgb(240, 200, 60), 2.5, kInk, 0.2);
            art::glow(cr, 24, 36, 8, Color::rgb(255, 250, 180, 0.9));
            for (int i = 0; i < 3; ++i) {
                art::polygon(cr, {20.0 + i * 5.0, 80, 18.0 + i * 5.0, 90, 24.0 + i * 5.0, 82});
                art::fillStroke(cr, Color::rgb(240, 230, 210), 1.5);
            }
            break;
        case 5:
            art::glow(cr, 40, 40, 12, Color::rgb(255, 240, 90, 0.6));
            break;
        // Variants 4 and 6 need nothing more here: wool and dark face, or tail and yellow eyes,
        // were added earlier.
        default:
            break;
    }
    (void)rng;
}

// A little soldier: the chibi figure with a monster's face and gear, facing left.
void soldier(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    // A general look is first filled in from the palette, and the switch then overrides only what
    // sets a variant apart. A field that a case leaves alone therefore keeps the colour chosen
    // here or the default from chibi::Look.
    chibi::Look L;
    chibi::Pose pose = chibi::stand();
    L.main = p.main;
    L.second = p.dark;
    L.trim = p.light;
    L.boots = p.dark.darker(0.3);
    L.glove = p.dark;
    L.skin = p.light;
    L.hair = p.dark;
    L.eyes = Color::rgb(255, 220, 60);
    // Glowing eyes are the rule for soldiers. The angel doll is the one variant that turns them
    // off again.
    L.glowEyes = true;
    switch (var) {
        case 0:
            L.hat = chibi::Hat::Kabuto;
            L.hatColor = p.main;
            L.skin = p.main.lighter(0.2);
            break;  // terracotta
        case 1:
            L.hat = chibi::Hat::Knight;
            L.hatColor = Color::rgb(190, 140, 60);
            L.plate = true;
            L.emblem = 4;
            break;  // gears
        case 2:
            L.hat = chibi::Hat::Beret;
            L.hatColor = Color::rgb(180, 60, 50);
            L.plate = true;
            break;  // clockwork
        case 3:
            L.skin = Color::rgb(240, 236, 220);
            L.hairStyle = chibi::Hair::Bald;
            L.plate = true;
            break;  // skeleton
        case 4:
            L.hat = chibi::Hat::Halo;
            L.hatTrim = Color::rgb(255, 220, 90);
            L.wings = true;  // angel doll
            L.main = Color::rgb(250, 250, 255);
            L.robe = true;
            L.skin = Color::rgb(255, 230, 220);
            L.glowEyes = false;
            L.hairStyle = chibi::Hair::Bob;
            L.hair = Color::rgb(250, 220, 130);
            break;
        case 5:
            L.hat = chibi::Hat::Hood;
            L.hatColor = Color::rgb(30, 25, 45);
            L.skin = Color::rgb(40, 35, 60);
            break;  // shadow thief
        case 6:
            L.hat = chibi::Hat::Kabuto;
            L.hatColor = Color::rgb(40, 30, 60);
            L.skin = Color::rgb(40, 35, 60);
            L.pauldrons = true;
            break;
        case 7:
            L.hat = chibi::Hat::Horned;
            L.hatColor = p.dark;
            L.plate = true;
            L.cape = true;
            L.capeColor = Color::rgb(70, 40, 60);
            break;
        case 8:
            L.hat = chibi::Hat::Knight;
            L.hatColor = Color::rgb(90, 90, 110);
            L.plate = true;
            L.pauldrons = true;
            break;
        case 9:
            L.hat = chibi::Hat::Knight;
            L.hatColor = Color::rgb(60, 50, 80);
            L.plate = true;
            L.skin = Color::rgb(20, 15, 30);
            L.eyes = Color::rgb(200, 90, 255);
            break;  // empty cursed armor
        case 10:
            L.skin = Color::rgb(150, 60, 50);
            L.main = Color::rgb(140, 40, 40);
            L.hat = chibi::Hat::Bandana;
            L.hatColor = Color::rgb(40, 30, 30);
            break;  // shadow puppet
        // The shark man is variant 11, but any number above 10 ends up with this look as well. The
        // back fin added below is tied to 11 exactly.
        default:
            L.skin = Color::rgb(120, 150, 200);
            L.main = Color::rgb(90, 120, 180);
            L.hairStyle = chibi::Hair::Bald;
            break;  // shark man
    }
    pose.expression = 2;
    cairo_save(cr);
    // Cairo applies the last of these calls first. A point of the figure is scaled by 0.56, moved,
    // mirrored and shifted back into the box. The figure's point (80, 176) becomes (50, 98): 80 *
    // 0.56 + 5.2 = 50, mirrored to 100 - 50 = 50, and 176 * 0.56 - 0.56 = 98. Swapping two of the
    // calls would move the feet off the ground line.
    cairo_translate(cr, 100, 0);
    cairo_scale(cr, -1, 1);
    cairo_translate(cr, 50 - 80 * 0.56, 98 - 176 * 0.56);
    cairo_scale(cr, 0.56, 0.56);
    if (var == 11) {  // a fin on the back
        // These coordinates belong to the figure before mirroring, so the fin's tip at x = 40
        // appears at about x = 72, on the side away from the hero. It is drawn ahead of the figure
        // and therefore stays behind it.
        art::polygon(cr, {60, 70, 40, 40, 72, 64});
        art::celFill(cr, L.skin, 3, kInk, 0.2);
    }
    chibi::draw(cr, L, pose);
    // a spear for the guards and soldiers
    if (var != 4 && var != 5) {
        // The spear also uses the figure's own coordinates. Its foot at x = 110 ends up at about x
        // = 33 after the flip, in front of the soldier. The angel doll and the thief go without
        // one.
        cairo_new_path(cr);
        cairo_move_to(cr, 110, 170);
        cairo_line_to(cr, 118, 40);
        art::rimStroke(cr, 8, Color::rgb(140, 100, 60), 4);
        art::polygon(cr, {112, 44, 118, 20, 124, 44});
        art::fillStroke(cr, Color::rgb(210, 215, 225), 2.5);
    }
    cairo_restore(cr);
}

// 0 deep-sea lantern fish, 1 shark
void fish(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    // The tail, and the back fin of variant 1, are painted before the body so that their roots
    // disappear under it.
    art::polygon(cr, {80, 56, 100, 38, 98, 78});
    art::celFill(cr, p.dark, 3, kInk, 0.2);
    if (var == 1) {
        art::polygon(cr, {50, 34, 64, 14, 70, 40});
        art::celFill(cr, p.main, 3, kInk, 0.2);
    }
    art::ellipse(cr, 48, 58, 38, 26);
    art::celFill(cr, p.main, 3, kInk, 0.28);
    art::ellipse(cr, 46, 70, 26, 10);
    art::fillPath(cr, p.light.alpha(0.8));
    // The lure is a stalk that curves forward from the forehead, with a glow and a small bright
    // bulb at its end. The glow is laid down before the bulb, which keeps the bulb crisp.
    if (var == 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, 36, 34);
        cairo_curve_to(cr, 30, 10, 12, 8, 8, 20);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        art::glow(cr, 8, 24, 12, Color::rgb(255, 250, 160, 0.95));
        art::ellipse(cr, 8, 24, 4, 4);
        art::fillPath(cr, Color::rgb(255, 250, 200));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 58);
    cairo_curve_to(cr, 18, 76, 34, 76, 40, 64);
    cairo_line_to(cr, 10, 58);
    cairo_close_path(cr);
    art::fillStroke(cr, Color::rgb(90, 10, 30), 2.5);
    // Each tooth is 7 further right and 1.5 lower than the one before. That follows the upper lip,
    // which falls 6 units over the 30 between (10, 58) and (40, 64).
    for (int i = 0; i < 4; ++i) {
        double dx = i * 7.0;
        art::polygon(cr, {14 + dx, 60 + i * 1.5, 17 + dx, 67 + i * 1.5, 20 + dx, 61 + i * 1.5});
        art::fillPath(cr, Color::rgb(250, 250, 240));
    }
    art::eye(cr, 30, 48, 6, Color::rgb(255, 220, 60), -0.3, true);
}

// The star outline is filled once, then dots and face are added. Variant 1 has angry eyes.
void starfish(cairo_t* cr, const Pal& p, art::Rng&, int var) {
    art::star(cr, 50, 58, 46, 20, 5);
    art::celFill(cr, p.main, 3, kInk, 0.25);
    // The dots start straight up and advance by 72 degrees, so one falls on each of the five arms.
    // Their distance of 30 from the centre lies between the two star radii, 20 and 46.
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        art::ellipse(cr, 50 + 30 * std::cos(a), 58 + 30 * std::sin(a), 3, 3);
        art::fillPath(cr, p.light);
    }
    eyes2(cr, 46, 56, 6, kInk.lighter(0.2), var == 1);
    mouth(cr, 48, 70, 6, false, true);
}

// Declared ahead of its definition, which stands among the boss helpers, because extra() needs it
// for the Crown decoration.
void crown(cairo_t* cr, double x, double y, double w, const Color& c);

// Decorations a monster of the list wears.
enum Extra {
    // Unlike Kind, these values are not used as table indexes; they are only compared and switched
    // on by name. Their order may change freely, but a new one needs a case in extra() and, if it
    // belongs behind the body, an entry in both conditions in drawMonster().
    None,
    GrassTuft,
    WizardHat,
    BeeStripes,
    HoldLantern,
    SailorHat,
    FoxEars,
    Halo,
    Antlers,
    Flames,
    HumpBones,
    Umbrella,
    Mirror,
    Clock,
    Swarm,
    Thorns,
    Rose,
    Crown
};

// Draws the decoration of one table row on top of, or behind, the finished body. Nothing here is
// random: there is no generator parameter, so a decoration looks the same each time for the same
// kind and palette. The caller must already have set up the 100 x 100 box.
void extra(cairo_t* cr, Extra e, int kind, const Pal& p) {
    // where the top of the head is, per kind (see kMobs)
    static const double headX[21] = {50, 50, 50, 24, 50, 50, 50, 40, 30, 46, 28,
                                     50, 50, 50, 50, 44, 30, 36, 50, 40, 50};
    // Both arrays are indexed by Kind and must keep its order and length. The values follow the
    // shapes above: a beetle's head is centred at y = 66 with a radius of 14, so its top is 52. If
    // a kind is redrawn with a higher or lower head, adjust its entry, or hats will float or sink.
    static const double headY[21] = {26, 34, 12, 52, 12, 14, 14, 8,  24, 28, 14,
                                     44, 20, 20, 8,  38, 60, 38, 30, 34, 14};
    double x = headX[kind], y = headY[kind];
    // Hats, ears, tuft, halo, antlers and crown are placed around (x, y) and work on any kind. The
    // other decorations use fixed coordinates and fit only bodies shaped like those they are
    // paired with in kMobs. Check the position before giving one of them to another kind.
    switch (e) {
        case None:
            return;
        case GrassTuft:
            for (int i = 0; i < 5; ++i) {
                // The five blades are 5 apart, and each tip leans outward by a further 2 per step
                // from the middle. The outer left blade has its base at x - 10 and its tip at x -
                // 14, while the middle one stands upright. Odd blades are 4 taller.
                double dx = (i - 2) * 5.0;
                art::polygon(cr, {x + dx - 3, y + 4, x + dx + (i - 2) * 2.0, y - 12 - (i % 2) * 4.0,
                                  x + dx + 3, y + 4});
                art::celFill(cr, Color::rgb(90, 180, 70), 2, kInk, 0.1);
            }
            return;
        case WizardHat:
            art::polygon(
                cr, {x - 20, y + 4, x + 20, y + 4, x + 10, y - 8, x + 4, y - 30, x - 8, y - 8});
            art::celFill(cr, Color::rgb(80, 50, 140), 2.5, kInk, 0.2);
            art::star(cr, x + 4, y - 4, 4, 1.8, 5);
            art::fillPath(cr, Color::rgb(255, 220, 80));
            return;
        case BeeStripes:
            for (int i = 0; i < 3; ++i) {
                art::roundRect(cr, 40 + i * 14, 40, 6, 44, 3);
                // The stripes are slightly transparent ink, so the shading of the shell still
                // shows through. The pale wings are drawn over them afterwards.
                art::fillPath(cr, kInk.alpha(0.85));
            }
            for (int s2 = 0; s2 < 2; ++s2) {
                art::ellipse(cr, 52 + s2 * 16, 28, 10, 16);
                art::fillStroke(cr, Color::rgb(220, 245, 255, 0.8), 2);
            }
            return;
        case HoldLantern:
            cairo_new_path(cr);
            cairo_move_to(cr, 14, 50);
            cairo_line_to(cr, 10, 64);
            art::setColor(cr, kInk);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            art::glow(cr, 10, 72, 14, Color::rgb(255, 180, 80, 0.8));
            art::roundRect(cr, 3, 64, 14, 18, 5);
            art::fillStroke(cr, Color::rgb(240, 100, 60), 2.5);
            return;
        case SailorHat:
            art::ellipse(cr, x, y + 2, 18, 6);
            art::fillStroke(cr, Color::rgb(250, 250, 250), 2.5);
            art::roundRect(cr, x - 12, y - 10, 24, 12, 4);
            art::fillStroke(cr, Color::rgb(250, 250, 250), 2.5);
            art::roundRect(cr, x - 12, y - 2, 24, 3, 1);
            art::fillPath(cr, Color::rgb(50, 80, 180));
            return;
        case FoxEars:
            for (int s2 = 0; s2 < 2; ++s2) {
                art::polygon(cr, {x - 20 + s2 * 26, y + 16, x - 14 + s2 * 26, y - 6,
                                  x - 4 + s2 * 26, y + 12});
                art::celFill(cr, p.main.lighter(0.2), 2.5, kInk, 0.1);
            }
            return;
        case Halo:
            art::ellipse(cr, x, y - 8, 14, 4);
            art::rimStroke(cr, 6, Color::rgb(255, 225, 90), 3);
            return;
        case Antlers:
            for (int s2 = 0; s2 < 2; ++s2) {
                // The left antler starts at x - 6 and the right one at x + 8. Terms such as -4 +
                // s2 * 8 flip the sign of the offset, so the branches lean outward on both sides.
                // Beam and side branch share one path, so a single rim surrounds them both.
                double bx = x - 6 + s2 * 14;
                cairo_new_path(cr);
                cairo_move_to(cr, bx, y + 4);
                cairo_line_to(cr, bx - 4 + s2 * 8, y - 18);
                cairo_move_to(cr, bx - 2 + s2 * 4, y - 8);
                cairo_line_to(cr, bx - 10 + s2 * 20, y - 14);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                art::rimStroke(cr, 6, Color::rgb(200, 240, 255), 3);
            }
            return;
        case Flames:
            // Three flames at x = 40, 54 and 68, each with its glow painted before it. The places
            // are fixed, so they do not follow the head of the kind that wears them.
            for (int i = 0; i < 3; ++i) {
                art::glow(cr, 40 + i * 14, 30, 10, Color::rgb(255, 150, 40, 0.9));
                art::polygon(cr, {34.0 + i * 14.0, 40, 40.0 + i * 14.0, 18, 46.0 + i * 14.0, 40});
                art::fillPath(cr, Color::rgb(255, 200, 80));
            }
            return;
        case HumpBones:
            art::ellipse(cr, 62, 44, 16, 12);
            art::fillStroke(cr, p.light, 3);
            return;
        case Umbrella:  // a paper umbrella for a cap, one eye
            art::ellipse(cr, 50, 60, 10, 10);
            art::fillPath(cr, Color::rgb(240, 225, 200));
            art::eye(cr, 50, 58, 8, Color::rgb(230, 50, 60), -0.2, true);
            return;
        case Mirror:
            // The ring is painted before the monster. It is 36 by 34 and the eyeball's body 34 by
            // 32 around the same centre, so the body covers the inner part of the thick line and
            // the rest shows as a metal frame.
            art::ellipse(cr, 50, 44, 36, 34);
            art::setColor(cr, Color::rgb(210, 215, 225));
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
            return;
        case Clock:
            // Twelve hour marks, 30 degrees apart, on an ellipse of 28 by 26. That lies inside the
            // eyeball's body of 34 by 32, which has the same centre.
            for (int k = 0; k < 12; ++k) {
                double a = k * M_PI / 6;
                art::ellipse(cr, 50 + 28 * std::cos(a), 44 + 26 * std::sin(a), 1.8, 1.8);
                art::fillPath(cr, kInk);
            }
            return;
        case Swarm:
            for (int i = 0; i < 6; ++i) {
                // Multiplying by 31 and 17 and taking the remainder scatters the insects without a
                // generator. The first four land at (14, 20), (45, 37), (76, 54) and (35, 21). The
                // positions are the same in every picture.
                double gx = 14 + (i * 31) % 72, gy = 20 + (i * 17) % 50;
                art::glow(cr, gx, gy, 8, Color::rgb(240, 255, 120, 0.9));
                art::ellipse(cr, gx, gy, 3, 2);
                art::fillPath(cr, kInk);
            }
            return;
        case Thorns:
            // Six thorns, 1.05 radians apart, add up to 6.3, about one full turn. Each has its
            // base at radius 22 and its tip at 34, and the tip is closer to one end of the base,
            // so all thorns slant the same way. They are painted before the plant, which hides
            // their inner ends.
            for (int i = 0; i < 6; ++i) {
                double a = i * 1.05;
                art::polygon(cr, {50 + 22 * std::cos(a), 50 + 22 * std::sin(a),
                                  50 + 34 * std::cos(a + 0.1), 50 + 34 * std::sin(a + 0.1),
                                  50 + 22 * std::cos(a + 0.25), 50 + 22 * std::sin(a + 0.25)});
                art::fillStroke(cr, Color::rgb(60, 40, 50), 2);
            }
            return;
        case Rose:
            // Three nested discs of 24, 17 and 10 units make the petals, dark, red and dark again.
            // The largest is exactly as big as the plant's face disc and has the same centre, so
            // it covers the face with its mouth and eye.
            for (int k = 0; k < 3; ++k) {
                art::ellipse(cr, 50, 36, 24 - k * 7, 22 - k * 7);
                art::celFill(cr, k % 2 ? Color::rgb(120, 20, 40) : Color::rgb(40, 10, 25), 2.5,
                             kInk, 0.1);
            }
            return;
        case Crown:
            crown(cr, x, y, 20, Color::rgb(190, 90, 255));
            return;
    }
}

// The implicit values 0 to 20 serve as indexes into kKinds, kAspect and the two head arrays in
// extra(). A new kind has to be added at the same position in all of them, and their size of 21
// raised.
enum Kind {
    KSlime,
    KBat,
    KMush,
    KBeetle,
    KGhost,
    KPlant,
    KEye,
    KGolem,
    KWolf,
    KBird,
    KSnake,
    KCrab,
    KImp,
    KJelly,
    KWisp,
    KFrog,
    KShell,
    KCritter,
    KSoldier,
    KFish,
    KStar
};
using KindFn = void (*)(cairo_t*, const Pal&, art::Rng&, int);
// Must be in the order of Kind, since drawMonster() calls kKinds[d.kind] directly. A wrong order
// would still compile, because all the functions have the same signature, and would simply draw
// the wrong animal.
const KindFn kKinds[21] = {slime, bat,  mushroom,  beetle,  ghost,   plant, eyeball,
                           golem, wolf, bird,      snake,   crab,    imp,   jelly,
                           wisp,  frog, shellback, critter, soldier, fish,  starfish};
// width and height of each kind relative to its size
const double kAspect[21][2] = {
    {1, 0.8},  {1, 0.82}, {0.9, 1},    {1, 0.75},   {0.85, 1}, {0.8, 1}, {0.8, 1},
    {0.95, 1}, {1, 0.85}, {0.95, 0.9}, {0.9, 0.95}, {1, 0.8},  {0.9, 1}, {0.8, 1},
    {0.8, 1},  {1, 0.8},  {1, 0.8},    {0.9, 0.85}, {0.8, 1},  {1, 0.8}, {1, 1}};

// The 105 monsters as the monster data names them: kind, colour, variant, decoration.
struct MobDef {
    // Selects the drawing function, the proportions and the position of the head, all by using the
    // value as an index.
    Kind kind;
    // Channels from 0 to 255. palFrom() derives the other colours of the palette from them.
    int r, g, b;
    // The meaning depends on the kind. Some functions use its remainder, so any number works;
    // others, like critter() and shellback(), give each number a design of its own.
    int var;
    // One decoration at most per monster. None makes extra() return at once.
    Extra extra;
};
// A row's position is the monster's number: it is the argument in the picture's name and also the
// seed of its size. Inserting or removing a row would renumber and resize everything after it. If
// there were fewer rows than 105, the compiler would fill the rest with zeros, which means black
// slimes, without an error.
const MobDef kMobs[105] = {
    {KSlime, 120, 200, 90, 0, GrassTuft},
    {KSlime, 130, 200, 250, 3, None},
    {KMush, 230, 80, 70, 0, None},
    {KShell, 160, 110, 80, 0, None},
    {KCritter, 250, 245, 240, 0, None},
    {KFrog, 140, 110, 70, 0, None},
    {KPlant, 250, 225, 80, 1, None},
    {KCritter, 180, 170, 150, 1, None},
    {KCrab, 150, 150, 160, 0, None},
    {KBat, 140, 90, 190, 0, None},
    {KSnake, 120, 200, 80, 1, None},
    {KBeetle, 250, 200, 50, 0, BeeStripes},
    {KImp, 160, 110, 60, 0, None},
    {KMush, 150, 100, 210, 1, WizardHat},
    {KGolem, 130, 95, 60, 1, None},
    {KSnake, 70, 150, 60, 0, None},
    {KWisp, 230, 250, 120, 0, Swarm},
    {KShell, 90, 150, 90, 1, None},
    {KWisp, 250, 150, 60, 1, FoxEars},
    {KWolf, 150, 150, 160, 0, None},
    {KCritter, 220, 180, 120, 2, None},
    {KPlant, 90, 170, 90, 2, None},
    {KCrab, 230, 160, 60, 1, None},
    {KWolf, 235, 225, 200, 5, HumpBones},
    {KSnake, 220, 190, 130, 2, None},
    {KBeetle, 230, 150, 40, 0, None},
    {KWisp, 250, 180, 110, 5, None},
    {KSoldier, 200, 110, 70, 0, None},
    {KGhost, 110, 190, 180, 0, None},
    {KGhost, 210, 210, 220, 2, None},
    {KFrog, 90, 170, 90, 1, WizardHat},
    {KPlant, 250, 150, 190, 3, None},
    {KWolf, 80, 110, 60, 3, None},
    {KGolem, 110, 85, 60, 1, None},
    {KShell, 200, 190, 220, 2, None},
    {KBat, 80, 220, 230, 1, None},
    {KCritter, 120, 90, 70, 3, None},
    {KShell, 150, 220, 255, 3, None},
    {KGolem, 160, 150, 190, 0, None},
    {KSlime, 250, 110, 40, 2, Flames},
    {KSnake, 240, 90, 40, 4, Flames},
    {KFrog, 170, 60, 50, 2, None},
    {KBird, 130, 125, 130, 0, None},
    {KWolf, 60, 55, 60, 0, Flames},
    {KSlime, 245, 250, 255, 0, None},
    {KWisp, 170, 230, 255, 3, None},
    {KWolf, 235, 240, 250, 0, None},
    {KBird, 60, 70, 90, 1, None},
    {KWolf, 170, 210, 240, 2, Antlers},
    {KCrab, 230, 90, 70, 2, None},
    {KStar, 250, 150, 80, 0, None},
    {KJelly, 240, 130, 160, 1, SailorHat},
    {KSoldier, 100, 140, 200, 11, None},
    {KShell, 250, 200, 210, 4, None},
    {KCritter, 250, 250, 255, 4, None},
    {KBird, 150, 230, 180, 0, None},
    {KJelly, 190, 160, 240, 0, None},
    {KBird, 245, 245, 250, 2, None},
    {KSoldier, 190, 140, 70, 1, None},
    {KBeetle, 170, 90, 50, 1, None},
    {KSoldier, 210, 170, 80, 2, None},
    {KWolf, 150, 150, 160, 4, None},
    {KWisp, 190, 150, 255, 4, None},
    {KBeetle, 90, 80, 110, 3, Flames},
    {KGhost, 150, 170, 210, 0, None},
    {KImp, 140, 140, 150, 2, None},
    {KMush, 140, 200, 80, 0, None},
    {KBeetle, 170, 110, 210, 0, None},
    {KFrog, 170, 90, 200, 2, None},
    {KPlant, 110, 60, 140, 4, Thorns},
    {KGhost, 250, 170, 100, 1, HoldLantern},
    {KMush, 220, 60, 60, 2, Umbrella},
    {KSoldier, 160, 60, 50, 10, None},
    {KEye, 200, 205, 220, 2, Mirror},
    {KCritter, 250, 220, 70, 5, None},
    {KBird, 250, 220, 70, 3, None},
    {KGolem, 150, 155, 165, 2, None},
    {KWisp, 120, 200, 255, 5, None},
    {KFish, 40, 70, 120, 0, None},
    {KGolem, 250, 140, 150, 3, None},
    {KCrab, 50, 70, 130, 0, None},
    {KSnake, 60, 110, 120, 3, None},
    {KSoldier, 235, 230, 215, 3, None},
    {KImp, 235, 225, 205, 3, None},
    {KWolf, 225, 210, 170, 1, None},
    {KWisp, 140, 230, 170, 0, None},
    {KSoldier, 250, 240, 240, 4, None},
    {KGolem, 240, 235, 215, 4, None},
    {KBird, 250, 220, 130, 3, None},
    {KWisp, 255, 240, 150, 6, Halo},
    {KSoldier, 40, 35, 60, 5, None},
    {KCritter, 40, 35, 50, 6, None},
    {KBat, 40, 50, 100, 0, None},
    {KSoldier, 60, 40, 90, 6, None},
    {KEye, 230, 210, 150, 1, Clock},
    {KBeetle, 200, 220, 230, 2, None},
    {KEye, 140, 80, 200, 3, None},
    {KWisp, 90, 220, 210, 5, None},
    {KSoldier, 130, 110, 100, 7, None},
    {KPlant, 80, 60, 60, 4, Thorns},
    {KPlant, 50, 20, 40, 0, Rose},
    {KSoldier, 110, 110, 130, 8, None},
    {KSoldier, 70, 60, 90, 9, None},
    {KSlime, 60, 40, 80, 2, Crown},
    {KWolf, 80, 50, 100, 0, None},
};

// Builds the palette from an RGB triple. The dark and light shades come straight from the main
// colour, while accent and eye need its hue, which is worked out here from the largest and
// smallest channel. For the first slime (120, 200, 90) green is largest, so h = 60 * ((90 - 120) /
// 110 + 2), about 103.6, and the accent hue is about 253.6.
Pal palFrom(int r, int g, int b) {
    Pal p;
    p.main = Color::rgb(r, g, b);
    p.dark = p.main.darker(0.38);
    p.light = p.main.lighter(0.45);
    double mx = std::max({r, g, b}) / 255.0, mn = std::min({r, g, b}) / 255.0;
    double h = 0;
    double rr = r / 255.0, gg = g / 255.0, bb = b / 255.0;
    // When all three channels are equal there is no hue and the divisor would be zero. The hue
    // then stays 0, so grey monsters get an accent at 150 and eyes at 190 degrees.
    if (mx > mn) {
        // Comparing doubles for equality works because mx and rr come from the same integer
        // divided by the same 255.0. In this branch the hue can be negative: (240, 130, 160) gives
        // about -16.4. The offset of 150 or 190 added afterwards brings the result above zero.
        if (mx == rr)
            h = 60 * std::fmod((gg - bb) / (mx - mn), 6.0);
        else if (mx == gg)
            h = 60 * ((bb - rr) / (mx - mn) + 2);
        else
            h = 60 * ((rr - gg) / (mx - mn) + 4);
    }
    p.accent = Color::hsv(h + 150, 0.75, 0.95);
    p.eye = Color::hsv(h + 190, 0.7, 0.7);
    return p;
}

// Gives monster i its own size factor: 0.66 plus 0.34 times one draw, so a draw of 0.5 gives 0.83.
// The generator is local and seeded from the monster's number, so the answer is repeatable and
// does not disturb the generator used for drawing. Changing the seed text would change the size of
// all regular monsters.
double monsterScale(int i) {
    art::Rng rng(art::hashName("monster size " + std::to_string(i)));
    return 0.66 + 0.34 * rng.uni();
}

// Draws row i of kMobs so that it fills the whole frame. Its size is not applied here: the size
// function in registerMonsters() has already shaped the frame. The number is used as an index
// without a check, so callers must stay within 0 to 104.
void drawMonster(Frame& f, int i) {
    const MobDef& d = kMobs[i];
    Pal p = palFrom(d.r, d.g, d.b);
    cairo_save(f.cr);
    // Width and height are scaled separately, so the square drawing box is stretched to the frame.
    // That is how the proportions in kAspect reach the figure: with a frame of 180 by 200, one box
    // unit is 1.8 pixels wide and 2 high, and line widths stretch too.
    cairo_scale(f.cr, f.w / 100.0, f.h / 100.0);
    // Because it follows the scaling, the shift is one box unit and not one pixel. Feet drawn at y
    // = 98 land at 97, which leaves a little room for the outline below.
    cairo_translate(f.cr, 0, -1);
    // Thorns, mirror frame and swarm belong behind the body and are drawn before it; the rest
    // follow it. The two conditions must name the same three decorations, or one would be painted
    // twice or not at all.
    if (d.extra == Thorns || d.extra == Mirror || d.extra == Swarm) extra(f.cr, d.extra, d.kind, p);
    kKinds[d.kind](f.cr, p, f.rng, d.var);
    if (d.extra != Thorns && d.extra != Mirror && d.extra != Swarm) extra(f.cr, d.extra, d.kind, p);
    cairo_restore(f.cr);
}

// ---- bosses, drawn in a 100 x 120 box; the lowest fifth is legs and base, which the
// battle scene's ground hides ----------------------------------------------------------

struct Boss {
    // Gathers what every boss function needs, so that they can all take a single argument. It is
    // built in drawBoss() and lives only during that call; the context is already saved and scaled
    // when a boss function receives it.
    cairo_t* cr;
    // A copy of the palette that palette() made from the boss's hue, saturation and value.
    Pal p;
    // True for the stronger boss of a pair. It changes the eye colour in bossEyes() and in several
    // shapes adds a crown, spikes or more heads.
    bool lord;
    // A reference to the frame's generator, so draws made through it advance the frame's own
    // sequence. Among the boss shapes only the treant's leafy top uses it.
    art::Rng& rng;
    int style = 0;  // the variant of a shape (see kBosses)
};

// Here x is the middle, y the lower edge and w the full width. For w = 20 the outer points rise 9,
// the middle one 12 and the notches between them lie at 4. The jewel scales with the width as
// well. Pass a y slightly below the top of the head, so that the crown sits on it and does not
// hover.
void crown(cairo_t* cr, double x, double y, double w, const Color& c) {
    art::polygon(cr, {x - w / 2, y, x - w / 2, y - w * 0.45, x - w / 4, y - w * 0.2, x, y - w * 0.6,
                      x + w / 4, y - w * 0.2, x + w / 2, y - w * 0.45, x + w / 2, y});
    art::celFill(cr, c, 2.5, kInk, 0.2);
    art::ellipse(cr, x, y - w * 0.15, w * 0.08, w * 0.08);
    art::fillPath(cr, Color::rgb(230, 30, 70));
}

// Gives a boss its glowing pair of eyes, red for a lord and yellow for a guardian. Both glows are
// painted before the eyes so that neither blurs an eye. The centres are 1.3 r to each side of x,
// and the right eye is a bit smaller and higher. Some shapes, such as the dragon, the hydra and
// the griffin, draw their eye themselves.
void bossEyes(Boss& b, double x, double y, double r) {
    Color glowC = b.lord ? Color::rgb(255, 60, 40) : Color::rgb(255, 220, 50);
    art::glow(b.cr, x - r * 1.3, y, r * 2, glowC.alpha(0.7));
    art::glow(b.cr, x + r * 1.3, y, r * 2, glowC.alpha(0.7));
    art::eye(b.cr, x - r * 1.3, y, r, glowC, -0.35, true);
    art::eye(b.cr, x + r * 1.3, y - r * 0.15, r * 0.92, glowC, -0.35, true);
}

// The leafy top is painted first, then the trunk over its lower part, then the two branches. Bark
// mixes the dark palette colour with brown, so the trunk stays woody for any hue. Its outline runs
// down to y = 118, into the strip that the battle ground hides.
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
        // The branches start on the edges of the trunk at y = 66 and curve outward and up, ending
        // at x = 4 and x = 96. The conditional values are the two mirrored sets.
        cairo_curve_to(cr, s ? 86 : 16, 60, s ? 92 : 8, 48, s ? 96 : 4, 36);
        art::rimStroke(cr, 10, bark, 6);
    }
    bossEyes(b, 48, 56, 6);
    mouth(cr, 50, 74, 10, true);
    if (b.lord) crown(cr, 50, 10, 30, Color::rgb(250, 200, 70));
}

// The tail is drawn first because it rises behind the body and curls forward over it, with the
// sting at its end. Legs come before the body, arms and claws after it.
void bossScorpion(Boss& b) {
    cairo_t* cr = b.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 74, 84);
    cairo_curve_to(cr, 104, 70, 100, 20, 74, 14);
    art::rimStroke(cr, 15, b.p.main, 10);
    art::polygon(cr, {68, 20, 60, 6, 78, 10});
    art::fillStroke(cr, b.p.accent, 2.5);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 34 + i * 12, 96);
        // The legs start 12 apart but end 16 apart, so they spread: feet at x = 26, 42, 58 and 74.
        cairo_line_to(cr, 26 + i * 16, 118);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    art::ellipse(cr, 52, 90, 34, 18);
    art::celFill(cr, b.p.main, 3, kInk, 0.3);
    for (int s = 0; s < 2; ++s) {
        // The upper claw is drawn before the lower one. Each arm stops 8 below the centre of its
        // claw, which has a height radius of 12 and so covers the end of the line.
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

// One body serves five designs. Wings, legs, trunk, neck and head are drawn for a plain dragon,
// and the style then adds its own parts on top. Style 1 drops the wings, style 2 adds gems, 3 ribs
// and 4 a rider; style 0 stays plain. A lord gets a fiery glow at the mouth and spikes on its back
// instead of a crown.
void bossDragon(Boss& b) {
    cairo_t* cr = b.cr;
    // bat wings spread up behind the back, the far one smaller (a crocodile has none)
    for (int s = 0; s < 2 && b.style != 1; ++s) {
        // The first pass draws the far wing, at 0.7 of the size and 10 units further left, and the
        // second the near one at 0.9.
        double k = s ? 0.9 : 0.7, ox = s ? 0 : -10;
        cairo_save(cr);
        // The wing's root is moved to the origin before scaling, so it stays in place whatever the
        // size. Lines are scaled as well: a width of 2 becomes 1.4 on the far wing.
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
    // Round ends let the thick neck merge into the body below and the head above without square
    // corners. The setting remains in force for later strokes until drawBoss() restores the
    // context.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    art::rimStroke(cr, 22, b.p.main, 16);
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
    if (b.style == 1) {  // crocodile: a long toothy snout and armored back
        // The long snout goes over the ordinary muzzle and mouth. Its teeth are drawn afterwards,
        // each 4 wide in steps of 5 along the lower edge.
        art::roundRect(cr, -2, 30, 26, 12, 5);
        art::celFill(cr, b.p.main, 3, kInk, 0.15);
        for (int i = 0; i < 5; ++i) {
            double dx = i * 5.0;
            art::polygon(cr, {1 + dx, 40, 3 + dx, 45, 5 + dx, 40});
            art::fillPath(cr, Color::rgb(250, 250, 240));
        }
        for (int i = 0; i < 5; ++i) {
            double dx = i * 9.0;
            art::polygon(cr, {40 + dx, 62 - i * 1.5, 44 + dx, 54 - i * 1.5, 48 + dx, 62 - i * 1.5});
            art::celFill(cr, b.p.dark, 2, kInk, 0.1);
        }
    } else if (b.style == 2) {  // gems grown through the scales
        for (int i = 0; i < 6; ++i) {
            // Six gems in two rows of three: the remainder picks the column (x = 40, 52 or 64) and
            // the integer division the row (y = 72 or 86).
            double x = 40 + (i % 3) * 12, y = 72 + (i / 3) * 14;
            art::polygon(cr, {x, y - 7, x + 5, y, x, y + 7, x - 5, y});
            art::celFill(cr, i % 2 ? Color::rgb(120, 230, 255) : Color::rgb(255, 110, 190), 2, kInk,
                         0.1);
        }
    } else if (b.style == 3) {  // bones: ribs across the body, hollow eyes
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            // The arcs run from 0.6 pi to 1.4 pi, which is the left side of each circle, so the
            // ribs curve around the front of the body. The radii are 18, 15, 12 and 9 around the
            // centre of the trunk.
            cairo_arc(cr, 54, 82, 18 - i * 3, M_PI * 0.6, M_PI * 1.4);
            art::setColor(cr, kInk.alpha(0.7));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        // The dark socket has radius 6 and covers the eye of radius 5 that was drawn at the same
        // place. The green glow is then added inside it.
        art::ellipse(cr, 22, 26, 6, 6);
        art::fillPath(cr, Color::rgb(20, 10, 30));
        art::glow(cr, 22, 26, 6, Color::rgb(120, 255, 200, 0.9));
    } else if (b.style == 4) {  // a knight rides it into the sky
        cairo_save(cr);
        // The rider is scaled to 0.26 and mirrored. The shift by 160 followed by the flip turns x
        // into 160 - x, which keeps the figure's middle at x = 80 in place. That middle lands at
        // 50 + 80 * 0.26 = 70.8, above the dragon's back.
        cairo_translate(cr, 50, 22);
        cairo_scale(cr, 0.26, 0.26);
        chibi::Look L;
        L.main = Color::rgb(220, 225, 240);
        L.plate = true;
        L.hat = chibi::Hat::Knight;
        L.hatColor = Color::rgb(220, 225, 240);
        L.cape = true;
        L.capeColor = Color::rgb(60, 100, 220);
        chibi::Pose p = chibi::attackWindUp();
        p.hover = true;
        cairo_translate(cr, 160, 0);
        cairo_scale(cr, -1, 1);
        chibi::draw(cr, L, p);
        cairo_restore(cr);
    }
}

// The body is drawn once and then a loop adds each neck with its head. A head is finished before
// the next neck starts, so later ones overlap earlier ones. The number of heads takes the place of
// a crown as the sign of a lord.
void bossHydra(Boss& b) {
    cairo_t* cr = b.cr;
    art::ellipse(cr, 56, 96, 36, 22);
    art::celFill(cr, b.p.main, 3, kInk, 0.28);
    // Style 1 is the sea serpent and has one head whatever its rank. Otherwise a lord has three
    // and a guardian two.
    int heads = b.style == 1 ? 1 : b.lord ? 3 : 2;
    for (int h = 0; h < heads; ++h) {
        // Three heads stand at x = 18, 44 and 70, with the middle one 18 lower. Odd heads use the
        // dark colour, which keeps neighbouring necks apart.
        double hx = heads == 1 ? 26 : 18 + h * 26, hy = heads == 1 ? 24 : 26 + (h % 2) * 18;
        cairo_new_path(cr);
        cairo_move_to(cr, 50 + h * 8, 90);
        cairo_curve_to(cr, 50 + h * 6, 60, hx + 14, hy + 24, hx + 6, hy + 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        art::rimStroke(cr, 17, h % 2 ? b.p.dark : b.p.main, 12);
        art::ellipse(cr, hx, hy, 14, 10);
        art::celFill(cr, h % 2 ? b.p.dark : b.p.main, 3, kInk, 0.2);
        art::eye(cr, hx - 2, hy - 3, 4, Color::rgb(255, 220, 50), -0.3, true);
        mouth(cr, hx - 8, hy + 4, 5, true);
    }
}

// All six arms start from one point at (50, 74), inside the dome, which is painted after them and
// hides where they meet. Spots and eyes go on the dome last.
void bossKraken(Boss& b) {
    cairo_t* cr = b.cr;
    for (int i = 0; i < 6; ++i) {
        double x = 14 + i * 14;
        cairo_new_path(cr);
        cairo_move_to(cr, 50, 74);
        // The last term pushes the tips alternately 4 left and 4 right of their column. They end
        // at x = 10, 32, 38, 60, 66 and 88, which breaks up the regular spacing.
        cairo_curve_to(cr, x - 10, 90, x + 10, 104, x - 4 + (i % 2) * 8, 118);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        art::rimStroke(cr, 13, b.p.main, 8);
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

// Builds a giant from legs, torso, arms and head, and then adds the parts of its style. With candy
// false, as drawBoss() calls it, torso and arms are angular polygons, crystals stand on the
// shoulders and the mouth has fangs. The palette's main colour is then the colour of the stone.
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
        // Four shoulder crystals 12 apart, with tips at y = 22 and 14 in turn. The head is painted
        // after them and covers the lower parts of the middle ones, so they appear to grow behind
        // it.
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
    // Style 0 has no case here and keeps the plain crystal look. All additions are painted over
    // the finished body and face, so they can cover what lies below.
    switch (b.style) {
        case 2:  // lava in the cracks
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                // The cracks bend by 6, 4 and 2 units from left to right, because the straight
                // points advance by 16 and the bent ones by 14. That way they do not look like
                // copies of one line.
                cairo_move_to(cr, 30 + i * 16, 50);
                cairo_line_to(cr, 36 + i * 14, 64);
                cairo_line_to(cr, 30 + i * 16, 78);
                cairo_line_to(cr, 38 + i * 14, 92);
                art::setColor(cr, Color::rgb(255, 120, 30));
                cairo_set_line_width(cr, 3.5);
                cairo_stroke(cr);
            }
            art::glow(cr, 50, 70, 30, Color::rgb(255, 120, 30, 0.45));
            break;
        case 3:  // a steel visor over the eyes
            // The visor spans y = 26 to 35 and covers the eyes at y = 30. The red glow and the
            // bright slit, drawn after it, serve as the eyes of this one.
            art::roundRect(cr, 30, 26, 34, 9, 3);
            art::fillStroke(cr, Color::rgb(40, 44, 50), 2.5);
            art::glow(cr, 47, 30, 14, Color::rgb(255, 60, 40, 0.9));
            art::roundRect(cr, 32, 29, 30, 3, 1.5);
            art::fillPath(cr, Color::rgb(255, 120, 90));
            break;
        case 4:  // a fortress cannon on its shoulder
            art::roundRect(cr, 60, 22, 40, 14, 5);
            art::celFill(cr, Color::rgb(90, 90, 100), 3, kInk, 0.25);
            art::ellipse(cr, 99, 29, 4, 6);
            art::fillPath(cr, kInk);
            art::roundRect(cr, 20, 70, 60, 6, 2);
            art::fillStroke(cr, Color::rgb(250, 200, 60), 2);
            break;
        case 5:  // fallen stars in its body
            for (int i = 0; i < 6; ++i) {
                // Two rows of three stars: x = 26, 50 and 74, y = 56 and 78. The pale glow is
                // added after them and lies over stars and body alike.
                art::star(cr, 26 + (i % 3) * 24, 56 + (i / 3) * 22, 5, 2, 5);
                art::fillPath(cr, Color::rgb(255, 250, 190));
            }
            art::glow(cr, 50, 66, 34, Color::rgb(200, 190, 255, 0.35));
            break;
        case 6:  // temple gold
            for (int i = 0; i < 3; ++i) {
                art::roundRect(cr, 20, 54 + i * 14, 62, 4, 2);
                art::fillPath(cr, Color::rgb(245, 200, 80));
            }
            break;
        default:
            break;
    }
    if (b.lord)
        crown(cr, 48, candy ? 10 : 12, 22,
              candy ? Color::rgb(255, 120, 180) : Color::rgb(255, 220, 90));
}

// Used for two shapes: Lich with style 0, and Robed with styles 1 to 3. Robe, staff and skull are
// drawn for all of them. Style 0 then gets its crown and is done, while the others have a living
// face and headgear painted over the skull.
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
    art::rimStroke(cr, 6, Color::rgb(120, 100, 90), 3);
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
    // The undead king wears a crown at either rank, only larger as a lord (30 instead of 24). The
    // early return keeps the faces below from covering the skull.
    if (b.style == 0) {
        crown(cr, 48, 18, b.lord ? 30 : 24, Color::rgb(230, 190, 60));
        return;
    }
    // another face over the skull: 1 the forest witch, 2 the amber pharaoh, 3 the frost empress
    Color face = b.style == 1   ? Color::rgb(150, 200, 120)
                 : b.style == 2 ? Color::rgb(240, 180, 60)
                                : Color::rgb(225, 240, 255);
    // Hair and headdress come before the face so that they frame it. If they were moved below it,
    // they would hide the eyes and the mouth.
    if (b.style == 3) {  // long hair behind the face
        art::ellipse(cr, 48, 44, 24, 26);
        art::fillStroke(cr, Color::rgb(200, 230, 255), 3);
    }
    if (b.style == 2) {  // the striped headdress
        art::polygon(cr, {26, 50, 30, 18, 66, 18, 70, 50, 60, 56, 36, 56});
        art::celFill(cr, Color::rgb(60, 90, 200), 3, kInk, 0.2);
        for (int i = 0; i < 4; ++i) {
            art::roundRect(cr, 28 + i * 10, 20, 4, 32, 2);
            art::fillPath(cr, Color::rgb(250, 200, 60));
        }
    }
    art::ellipse(cr, 48, 36, 16, 17);
    art::celFill(cr, face, 3, kInk, 0.15);
    bossEyes(b, 46, 34, 4);
    mouth(cr, 47, 44, 5, b.style == 1);
    // The hat is painted after the face, and its wide brim rests on the forehead. The light band
    // is then laid across the foot of the cone.
    if (b.style == 1) {  // a tall crooked witch hat
        art::polygon(cr, {22, 24, 74, 24, 66, 18, 58, -2, 70, -10, 50, 0, 36, 18});
        art::celFill(cr, Color::rgb(50, 40, 70), 3, kInk, 0.2);
        art::roundRect(cr, 34, 17, 30, 5, 2);
        art::fillPath(cr, Color::rgb(150, 220, 90));
    } else if (b.style == 2) {
        art::ellipse(cr, 48, 20, 6, 5);
        art::fillStroke(cr, Color::rgb(230, 50, 60), 2);
    } else {
        for (int i = 0; i < 5; ++i) {
            double x = 36 + i * 6;
            // Five ice spikes rise to y = 6, and the comparison adds 6 more for the middle one,
            // which reaches y = 0.
            art::polygon(cr, {x - 3, 20, x, 6 - (i == 2) * 6.0, x + 3, 20});
            art::celFill(cr, Color::rgb(170, 230, 255), 2, kInk, 0.1);
        }
    }
}

// Layers from back to front: cloak, the chest wedge in the main colour, the high collar, the pale
// head, the hair and the face. The collar has to come before the head, because its inner edge runs
// behind the chin. Cloak, skin and hair are fixed colours, so only chest and collar follow the
// boss's hue.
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
    if (b.style == 1) {  // the puppeteer's strings and a puppet
        // The three strings move closer together as they go down, from 6 apart to 4. They end at y
        // = 80 within the puppet's head, which is drawn next and hides their ends.
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, 8 + i * 6, 40);
            cairo_line_to(cr, 10 + i * 4, 80);
            art::setColor(cr, Color::rgb(230, 230, 255, 0.8));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        art::ellipse(cr, 14, 84, 7, 7);
        art::celFill(cr, Color::rgb(250, 230, 210), 2, kInk, 0.1);
        art::roundRect(cr, 8, 90, 12, 16, 3);
        art::celFill(cr, Color::rgb(200, 60, 80), 2, kInk, 0.1);
    }
    if (b.lord) crown(cr, 48, 12, 20, Color::rgb(220, 40, 60));
}

// Wings, legs, body, head, beak and eye follow one another from back to front. The light-coloured
// head and the golden legs and beak set the eagle parts apart from the body. The same shape serves
// both bird bosses, which differ in colours only.
void bossGriffin(Boss& b) {
    cairo_t* cr = b.cr;
    for (int s = 0; s < 2; ++s) {
        cairo_new_path(cr);
        cairo_move_to(cr, 56, 60);
        // The second wing uses the same curve with its tip pulled in from (100, 10) to (86, 22).
        // It lies in front of the first and is lighter, so both stay visible.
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
    // Three yellow sparks over the back, each 4 taller than the one to its left: they end at y =
    // 30, 26 and 22.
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

// Like the small mushroom, but the cap spans the whole width and the face sits lower on the stem,
// at y = 82 and 100. The two hands at the sides are ellipses in the accent colour.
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
        // The remainder spreads the spots over three heights, 28, 37 and 46, while they advance by
        // 13 from x = 12 to 90.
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

// Wings come first, then legs, torso, head and horns, and the additions of the style at the end.
// Style 1 replaces the leathery wings with feathers and adds a halo; style 2 opens a rift in the
// chest. A lord is marked by a wide red glow over the finished figure and not by a crown.
void bossDemon(Boss& b) {
    cairo_t* cr = b.cr;
    for (int s = 0; s < 2; ++s) {
        double d = s ? 1 : -1;
        if (b.style == 1) {  // the fallen angel's black feathered wings
            for (int k = 0; k < 4; ++k) {
                cairo_save(cr);
                // The origin is moved to the shoulder, so the feathers turn around that point.
                // Each feather is rotated 0.3 radians further and is 3 shorter than the last,
                // which opens them like a fan. Every feather needs its own save and restore, or
                // the rotations would add up.
                cairo_translate(cr, 50 + d * 14, 54);
                cairo_rotate(cr, d * (0.5 + k * 0.3) - M_PI / 2 * (d > 0 ? 0 : 0));
                art::ellipse(cr, d * 22, -10 - k * 2, 24 - k * 3, 7);
                art::celFill(cr, Color::rgb(40, 34, 50), 2.5, kInk, 0.1);
                cairo_restore(cr);
            }
            continue;
        }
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
        // Multiplying by d mirrors the horn around x = 50. The outer and the inner edge meet at a
        // point above the head, at y = -4, slightly outside the box.
        cairo_move_to(cr, 50 + d * 12, 22);
        cairo_curve_to(cr, 50 + d * 28, 16, 50 + d * 30, 2, 50 + d * 22, -4);
        cairo_curve_to(cr, 50 + d * 22, 8, 50 + d * 14, 12, 50 + d * 6, 18);
        cairo_close_path(cr);
        art::celFill(cr, Color::rgb(60, 40, 50), 2.5, kInk, 0.1);
    }
    bossEyes(b, 47, 32, 5);
    mouth(cr, 48, 44, 8, true);
    if (b.style == 1) {  // the broken halo of the fallen angel
        cairo_new_path(cr);
        cairo_arc(cr, 50, 8, 16, M_PI * 1.1, M_PI * 1.75);
        // Cairo joins an arc to the current point with a straight line. Starting a new sub-path
        // prevents that line, so the gap of 0.1 pi between the two pieces, 18 degrees, stays open.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 50, 8, 16, M_PI * 1.85, M_PI * 2.3);
        art::setColor(cr, Color::rgb(250, 220, 110));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else if (b.style == 2) {  // a rift opens in the rift lord's chest
        art::polygon(cr, {50, 56, 58, 70, 50, 88, 42, 70});
        art::fillPath(cr, Color::rgb(20, 10, 40));
        art::glow(cr, 50, 72, 16, Color::rgb(90, 240, 230, 0.9));
    }
    if (b.lord) art::glow(cr, 50, 60, 50, Color::rgb(255, 80, 30, 0.25));
}

// A hood with an empty face, two lights for eyes and a scythe. The robe is a mix of the dark
// palette colour and near-black, so the hue is only a hint. Styles 1 and 2 add headgear of their
// own.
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
    art::rimStroke(cr, 6, Color::rgb(110, 90, 80), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 10);
    // The blade starts at the upper end of the shaft, at (22, 10). The outer edge runs to the
    // point at (76, 22) and the inner edge comes back a little below.
    cairo_curve_to(cr, 40, -2, 64, 6, 76, 22);
    cairo_curve_to(cr, 60, 14, 40, 12, 24, 20);
    cairo_close_path(cr);
    art::fillStroke(cr, Color::rgb(210, 215, 225), 2.5);
    if (b.style == 1) {  // the fog queen: a crown and trailing mist
        // The fog queen wears this crown because of her style, not because of her rank. The mist
        // goes on last, over the hem of the robe.
        crown(cr, 50, 20, 26, Color::rgb(220, 220, 255));
        for (int i = 0; i < 4; ++i) {
            art::ellipse(cr, 20 + i * 22, 112, 18, 8);
            art::fillPath(cr, Color::rgb(230, 230, 245, 0.55));
        }
    } else if (b.style == 2) {  // the ghost captain's hat
        art::polygon(cr, {24, 24, 50, 8, 76, 24, 62, 22, 50, 26, 38, 22});
        art::celFill(cr, Color::rgb(40, 30, 40), 3, kInk, 0.2);
        art::star(cr, 50, 17, 5, 2, 5);
        art::fillPath(cr, Color::rgb(240, 230, 200));
    }
    // The style has to be tested too. The fog queen is a lord as well, and without the test a
    // second crown would be painted over the one she already wears.
    if (b.lord && b.style == 0) crown(cr, 50, 20, 22, Color::rgb(160, 255, 200));
}

// A larger relative of the small lantern fish. Tail, body, lure, open mouth and teeth are drawn in
// that order, then one big eye whose colour shows the rank, red for a lord. The block at the
// bottom reaches down to y = 120 so that the body does not float above the ground.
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
    // Each tooth is 8 further right and 2 lower than the previous one, close to the slope of the
    // upper lip from (8, 70) to (60, 84).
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

// Tentacles, a soft glow, the round body and one huge eye are stacked in that order, with five
// small eyes added around the upper edge at the end.
void bossVoid(Boss& b) {
    cairo_t* cr = b.cr;
    for (int i = 0; i < 8; ++i) {
        // The angles run evenly from 0.1 pi to 0.9 pi, which points downward on the screen. The
        // eight tips therefore spread along y = 118 from about x = 99.5 on the right to 0.5 on the
        // left.
        double a = M_PI * (0.1 + 0.8 * i / 7.0);
        cairo_new_path(cr);
        cairo_move_to(cr, 50, 62);
        cairo_curve_to(cr, 50 + std::cos(a) * 40, 62 + std::sin(a) * 20, 50 + std::cos(a) * 30, 100,
                       50 + std::cos(a) * 52, 118);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        art::rimStroke(cr, 12, b.p.dark, 7);
    }
    art::glow(cr, 50, 56, 52, b.p.accent.alpha(0.35));
    art::ellipse(cr, 50, 56, 40, 38);
    art::celFill(cr, b.p.main, 3, kInk, 0.3);
    art::eye(cr, 46, 54, 22, Color::rgb(255, 40, 90), -0.3, true);
    if (b.style == 1) {  // the time devourer's eye is a clock
        // Twelve hour marks at radius 18 lie inside the eye, whose radius is 22 around the same
        // centre. The two hands start at that centre and point to twelve and to about four
        // o'clock.
        for (int k = 0; k < 12; ++k) {
            double a = k * M_PI / 6;
            art::ellipse(cr, 46 + 18 * std::cos(a), 54 + 18 * std::sin(a), 1.5, 1.5);
            art::fillPath(cr, Color::rgb(255, 240, 200));
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 46, 54);
        cairo_line_to(cr, 46, 40);
        cairo_move_to(cr, 46, 54);
        cairo_line_to(cr, 56, 60);
        art::setColor(cr, Color::rgb(255, 240, 200));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 5; ++i) {
        // The angles 1.1 pi to 1.9 pi cover the upper half, so the small eyes form an arch over
        // the body. Their ellipse of 46 by 40 is slightly larger than the body's 40 by 38, which
        // puts them on its rim.
        double a = M_PI * (1.1 + i * 0.2);
        art::eye(cr, 50 + std::cos(a) * 46, 56 + std::sin(a) * 40, 5, Color::rgb(255, 200, 40),
                 -0.3);
    }
}

// The Withered King, who waits at the very end of the worlds.
void bossKing(Boss& b) {
    // The colours here are fixed and ignore the palette. The hue in kBosses still matters for this
    // boss, because drawBoss() paints the lord's glow behind it in the accent colour.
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
    // Five bare branches grow upward behind the king, from y = 40 to y = 2. They are painted
    // before the head, which hides the lower part of the middle ones.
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
    // The crown belongs to the figure and does not depend on the rank flag.
    crown(cr, 50, 14, 30, Color::rgb(120, 100, 60));
    bossEyes(b, 48, 28, 4);
    mouth(cr, 49, 40, 6, true);
    art::glow(cr, 86, 70, 14, Color::rgb(180, 90, 255, 0.9));
    art::ellipse(cr, 86, 70, 6, 6);
    art::celFill(cr, Color::rgb(200, 140, 255), 2.5);
}

// Four-legged beasts: 0 the horned bull, 1 the mammoth, 2 the rhino, 3 the wolf.
void bossBeast(Boss& b) {
    cairo_t* cr = b.cr;
    int t = b.style;
    // Legs at x = 32, 49, 72 and 89. The extra 6 from the third on sets the hind pair apart, and
    // every second leg is dark, as with the small wolf.
    for (int i = 0; i < 4; ++i) {
        double x = 32 + i * 17 + (i > 1 ? 6 : 0);
        art::roundRect(cr, x, 90, 13, 30, 5);
        art::celFill(cr, i % 2 ? b.p.dark : b.p.main, 3, kInk, 0.2);
    }
    if (t == 3) {  // a bushy tail
        cairo_new_path(cr);
        cairo_move_to(cr, 90, 74);
        cairo_curve_to(cr, 104, 62, 102, 44, 94, 38);
        cairo_curve_to(cr, 92, 52, 88, 62, 82, 68);
        cairo_close_path(cr);
        art::celFill(cr, b.p.main, 3, kInk, 0.2);
    }
    art::ellipse(cr, 60, 78, 36, 24);
    art::celFill(cr, b.p.main, 3, kInk, 0.28);
    if (t == 1)  // shaggy fur
        for (int i = 0; i < 6; ++i) {
            art::polygon(cr, {30 + i * 10.0, 96, 34 + i * 10.0, 106, 38 + i * 10.0, 96});
            art::fillStroke(cr, b.p.dark, 2);
        }
    // The mane is drawn after the body but before the head. The spikes run from x = 38 to 78 along
    // the back, and the head overlaps the first of them.
    if (t == 3)  // a spiky mane
        for (int i = 0; i < 5; ++i) {
            art::polygon(cr, {38 + i * 8.0, 58, 42 + i * 8.0, 44, 46 + i * 8.0, 58});
            art::celFill(cr, b.p.dark, 2.5, kInk, 0.1);
        }
    // head
    art::ellipse(cr, 26, 60, 22, 20);
    art::celFill(cr, b.p.main, 3, kInk, 0.22);
    // The mammoth takes a different path from the others: the ear is laid over the head, then the
    // trunk, and the tusk on top of the trunk. The other three get a light muzzle with a nostril
    // in its place.
    if (t == 1) {  // big ears, a trunk and tusks
        art::ellipse(cr, 40, 56, 14, 18);
        art::celFill(cr, b.p.dark, 3, kInk, 0.2);
        cairo_new_path(cr);
        cairo_move_to(cr, 10, 64);
        cairo_curve_to(cr, 0, 80, 6, 100, 14, 104);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        art::rimStroke(cr, 12, b.p.main, 7);
        cairo_new_path(cr);
        cairo_move_to(cr, 16, 72);
        cairo_curve_to(cr, 4, 84, 14, 96, 26, 90);
        art::rimStroke(cr, 8, Color::rgb(250, 245, 225), 4.5);
    } else {
        art::ellipse(cr, 10, 68, 12, 10);
        art::celFill(cr, b.p.light, 2.5, kInk, 0.1);
        art::ellipse(cr, 5, 66, 2.5, 2);
        art::fillPath(cr, kInk);
    }
    if (t == 0) {  // the bull's sweeping horns and nose ring
        for (int s2 = 0; s2 < 2; ++s2) {
            double x0 = s2 ? 36 : 20;
            cairo_new_path(cr);
            cairo_move_to(cr, x0, 44);
            // The horns sweep away from each other. The left one starts at x = 20 and ends at 2,
            // the right one starts at 36 and ends at 50, both at y = 10.
            cairo_curve_to(cr, x0 - 8, 30, x0 + (s2 ? 18 : -14), 22, x0 + (s2 ? 14 : -18), 10);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            art::rimStroke(cr, 10, Color::rgb(245, 235, 210), 6);
        }
        art::ellipse(cr, 8, 76, 5, 5);
        art::setColor(cr, Color::rgb(240, 200, 60));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    } else if (t == 2) {  // the rhino's horn, crackling
        // The main horn has its tip at (0, 36), and the glow is centred on exactly that point.
        // Move both together.
        art::polygon(cr, {4, 60, 0, 36, 14, 56});
        art::celFill(cr, Color::rgb(245, 235, 210), 2.5, kInk, 0.1);
        art::polygon(cr, {16, 52, 16, 40, 24, 50});
        art::fillStroke(cr, Color::rgb(245, 235, 210), 2);
        art::glow(cr, 0, 36, 12, Color::rgb(255, 240, 90, 0.9));
    } else if (t == 3) {
        art::polygon(cr, {20, 46, 24, 26, 32, 44});
        art::fillStroke(cr, b.p.dark, 2.5);
        art::polygon(cr, {32, 44, 40, 28, 42, 48});
        art::fillStroke(cr, b.p.dark, 2.5);
        mouth(cr, 10, 74, 7, true);
    }
    // The eyes wait until all the style's parts are in place, so that an ear or a horn cannot
    // cover them.
    bossEyes(b, 22, 56, 4.5);
    if (b.lord) crown(cr, 28, 40, 20, Color::rgb(255, 215, 70));
}

// The whale that swims through the clouds.
void bossWhale(Boss& b) {
    // The clouds are laid down first, so the whale floats in front of them. The tail comes next
    // and is partly hidden by the body.
    cairo_t* cr = b.cr;
    for (int i = 0; i < 5; ++i) {
        art::ellipse(cr, 14 + i * 20, 108 - (i % 2) * 6, 18, 10);
        art::fillPath(cr, Color::rgb(255, 255, 255, 0.9));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 84, 60);
    cairo_curve_to(cr, 96, 46, 100, 30, 98, 22);
    cairo_curve_to(cr, 92, 32, 86, 36, 82, 44);
    cairo_curve_to(cr, 80, 34, 74, 28, 68, 28);
    cairo_curve_to(cr, 72, 40, 76, 50, 78, 60);
    cairo_close_path(cr);
    art::celFill(cr, b.p.dark, 3, kInk, 0.2);
    art::ellipse(cr, 48, 70, 46, 30);
    art::celFill(cr, b.p.main, 3, kInk, 0.28);
    // The pale belly is a narrow strip between two curves. The path is not closed explicitly:
    // filling in cairo joins the last point to the first by itself. A stroke would leave that side
    // open.
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 76);
    cairo_curve_to(cr, 30, 98, 66, 96, 88, 80);
    cairo_line_to(cr, 88, 84);
    cairo_curve_to(cr, 66, 102, 28, 102, 6, 80);
    art::fillPath(cr, b.p.light);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 20 + i * 14, 86 + (i % 2));
        cairo_line_to(cr, 24 + i * 14, 96);
        art::setColor(cr, kInk.alpha(0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    bossEyes(b, 22, 64, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 76);
    cairo_curve_to(cr, 14, 82, 24, 80, 32, 76);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The three puffs of the spout stand at x = 32, 40 and 48 and rise by 4 each, so the spout
    // leans away from the head.
    for (int i = 0; i < 3; ++i) {  // its spout
        art::ellipse(cr, 40 + (i - 1) * 8, 30 - i * 4, 5, 7);
        art::fillPath(cr, Color::rgb(200, 235, 255, 0.9));
    }
    if (b.lord) crown(cr, 40, 42, 22, Color::rgb(255, 220, 90));
}

// The lantern of a hundred faces.
void bossLantern(Boss& b) {
    // The warm glow goes behind everything. The paper body is drawn over the upper end of the
    // cord, and the dark caps at top and bottom then cover its rounded edges.
    cairo_t* cr = b.cr;
    art::glow(cr, 50, 62, 56, Color::rgb(255, 160, 80, 0.4));
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 112);
    cairo_line_to(cr, 50, 100);
    art::setColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    art::roundRect(cr, 18, 22, 64, 82, 30);
    art::celFill(cr, b.p.main, 3, kInk, 0.25);
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 20, 32 + i * 15);
        // The ribs are bent downward in the middle by 3 units, three quarters of the control
        // points' offset of 4. That makes the flat outline look round.
        cairo_curve_to(cr, 40, 36 + i * 15, 60, 36 + i * 15, 80, 32 + i * 15);
        art::setColor(cr, b.p.dark.alpha(0.6));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    art::roundRect(cr, 30, 14, 40, 10, 3);
    art::fillStroke(cr, Color::rgb(40, 30, 30), 2.5);
    art::roundRect(cr, 30, 100, 40, 10, 3);
    art::fillStroke(cr, Color::rgb(40, 30, 30), 2.5);
    bossEyes(b, 46, 56, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 72);
    cairo_curve_to(cr, 40, 92, 56, 92, 64, 72);
    cairo_close_path(cr);
    art::fillStroke(cr, Color::rgb(100, 10, 20), 2.5);
    art::ellipse(cr, 46, 84, 7, 5);
    art::fillPath(cr, Color::rgb(230, 80, 100));
    for (int i = 0; i < 4; ++i) {  // the other faces peering out
        // Four pairs of dots stand in a grid: the remainder picks the column (x = 24 or 74) and
        // the division the row (y = 36 or 80). Each pair reads as the eyes of another face.
        double x = i % 2 ? 74 : 24, y = 36 + (i / 2) * 44;
        art::ellipse(cr, x, y, 3, 3);
        art::fillPath(cr, kInk);
        art::ellipse(cr, x + 7, y, 3, 3);
        art::fillPath(cr, kInk);
    }
    if (b.lord) crown(cr, 50, 14, 22, Color::rgb(255, 210, 80));
}

// The captain of the Withered King's guard: a giant in dark armor with a halberd.
void bossKnight(Boss& b) {
    // The halberd comes first and stays behind the figure, then the cloak, torso, legs, shoulder
    // plates and helmet. Instead of calling bossEyes() he has a dark slit in the helmet with a
    // violet glow. The rank flag is not read here.
    cairo_t* cr = b.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 86, 118);
    cairo_line_to(cr, 92, 10);
    art::rimStroke(cr, 8, Color::rgb(110, 90, 70), 4);
    art::polygon(cr, {92, 4, 100, 20, 92, 30, 82, 24, 88, 16});
    art::celFill(cr, Color::rgb(200, 205, 215), 2.5, kInk, 0.2);
    art::polygon(cr, {18, 44, 50, 36, 82, 44, 86, 120, 14, 120});
    art::celFill(cr, b.p.dark, 3, kInk, 0.2);
    art::roundRect(cr, 24, 44, 52, 52, 12);
    art::celFill(cr, b.p.main, 3, kInk, 0.3);
    art::roundRect(cr, 30, 94, 16, 26, 5);
    art::celFill(cr, b.p.main, 3, kInk, 0.2);
    art::roundRect(cr, 54, 94, 16, 26, 5);
    art::celFill(cr, b.p.main, 3, kInk, 0.2);
    for (int s2 = 0; s2 < 2; ++s2) {
        art::ellipse(cr, s2 ? 78 : 22, 50, 14, 11);
        art::celFill(cr, b.p.light, 3, kInk, 0.3);
    }
    art::roundRect(cr, 34, 12, 32, 34, 12);
    art::celFill(cr, b.p.light, 3, kInk, 0.25);
    art::roundRect(cr, 37, 26, 26, 6, 2);
    art::fillPath(cr, Color::rgb(15, 10, 20));
    art::glow(cr, 50, 29, 12, Color::rgb(200, 90, 255, 0.9));
    art::polygon(cr, {50, 12, 46, -2, 54, -2});
    art::fillStroke(cr, Color::rgb(120, 40, 160), 2);
    art::star(cr, 50, 70, 8, 3.5, 4, 0);
    art::fillPath(cr, Color::rgb(170, 90, 220));
}

// Each boss as the monster data names it, two per realm.
struct BossDef {
    // The shape holds a value of the enum Shape, which is declared after this struct, so the field
    // is a plain int. The style is passed on to the shape's function, where each number has its
    // own meaning.
    int shape, style;
    // Input for palette(): the hue in degrees, saturation and value as fractions of 1.
    double hue, sat, val;
};
// Chooses the function in drawBoss(). The values are used by name only, so unlike Kind their order
// has no meaning.
enum Shape {
    Beast,
    Bird,
    Treant,
    Robed,
    Scorpion,
    Dragon,
    Reaper,
    Golem,
    Hydra,
    Kraken,
    Whale,
    Lich,
    Mushroom,
    Lantern,
    Vampire,
    Griffin,
    Angler,
    Demon,
    Void,
    Knight,
    King
};
// The position decides the rank: even rows are guardians, odd rows lords, and two neighbouring
// rows form the pair of one world. It is also the number in the picture's name. Inserting a single
// row would turn every later guardian into a lord and the other way round, so add rows in pairs.
const BossDef kBosses[40] = {
    {Beast, 0, 30, 0.55, 0.75},
    {Griffin, 0, 215, 0.35, 0.8},  // plains: horned bull, storm eagle king
    {Treant, 0, 110, 0.6, 0.75},
    {Robed, 1, 120, 0.55, 0.55},  // forest: tree guard, forest witch
    {Scorpion, 0, 38, 0.6, 0.85},
    {Robed, 2, 40, 0.5, 0.7},  // dunes: giant scorpion, amber pharaoh
    {Dragon, 1, 100, 0.45, 0.55},
    {Reaper, 1, 250, 0.2, 0.7},  // marsh: crocodile, fog queen
    {Golem, 0, 280, 0.5, 0.8},
    {Dragon, 2, 320, 0.45, 0.85},  // caverns: crystal golem, gem dragon
    {Golem, 2, 10, 0.5, 0.45},
    {Dragon, 0, 12, 0.75, 0.85},  // volcano: lava giant, fire wyvern
    {Beast, 1, 25, 0.35, 0.6},
    {Robed, 3, 200, 0.4, 0.85},  // snowfield: mammoth, frost empress
    {Reaper, 2, 190, 0.3, 0.45},
    {Kraken, 0, 345, 0.55, 0.7},  // coast: ghost captain, giant octopus
    {Whale, 0, 205, 0.3, 0.95},
    {Dragon, 4, 200, 0.5, 0.85},  // isles: cloud whale, sky dragon knight
    {Golem, 3, 210, 0.1, 0.65},
    {Golem, 4, 35, 0.45, 0.7},  // fortress: steel giant, machine god
    {Golem, 5, 240, 0.45, 0.45},
    {Lich, 0, 270, 0.3, 0.45},  // ruins: starfall golem, undead king
    {Mushroom, 0, 290, 0.55, 0.75},
    {Hydra, 0, 110, 0.5, 0.55},  // vale: mushroom king, miasma hydra
    {Lantern, 0, 5, 0.7, 0.85},
    {Vampire, 1, 300, 0.45, 0.6},  // labyrinth: hundred-face lantern, puppeteer
    {Beast, 2, 230, 0.15, 0.6},
    {Griffin, 0, 52, 0.7, 0.95},  // plateau: thunder rhino, thunder bird
    {Hydra, 1, 215, 0.6, 0.45},
    {Angler, 0, 195, 0.6, 0.5},  // trench: sea serpent, trench overlord
    {Dragon, 3, 40, 0.1, 0.9},
    {Lich, 0, 280, 0.55, 0.5},  // wastes: bone dragon, necro lord
    {Golem, 6, 45, 0.1, 0.95},
    {Demon, 1, 270, 0.25, 0.45},  // temple: colossus, fallen angel
    {Beast, 3, 270, 0.45, 0.3},
    {Vampire, 0, 265, 0.5, 0.35},  // shadows: shadow wolf, shadow emperor
    {Void, 1, 190, 0.5, 0.55},
    {Demon, 2, 175, 0.5, 0.5},  // rift: time devourer, rift lord
    {Knight, 0, 275, 0.3, 0.45},
    {King, 0, 280, 0.4, 0.4},  // castle: guard captain, Gremor
};

// Draws row n of kBosses so that it fills the frame. It works out rank and palette, packs them
// into a Boss, scales the context to the 100 x 120 box and passes control to one shape function.
// The number is not checked and must lie between 0 and 39.
void drawBoss(Frame& f, int n) {
    const BossDef& d = kBosses[n];
    // Must agree with the size rule in registerMonsters(), which makes the even numbers smaller.
    bool lord = n % 2 == 1;
    Pal p = palette(d.hue, d.sat, d.val);
    Boss b{f.cr, p, lord, f.rng, d.style};
    cairo_save(f.cr);
    cairo_scale(f.cr, f.w / 100.0, f.h / 120.0);
    // A faint glow in the accent colour behind the lord. It has to come before the shape, or it
    // would wash over the figure.
    if (lord) art::glow(f.cr, 50, 56, 56, p.accent.alpha(0.22));
    switch (d.shape) {
        case Beast:
            bossBeast(b);
            break;
        case Treant:
            bossTreant(b);
            break;
        // Robed and Lich both end in bossLich(), where the style tells them apart.
        case Robed:
            bossLich(b);
            break;
        case Scorpion:
            bossScorpion(b);
            break;
        case Dragon:
            bossDragon(b);
            break;
        case Reaper:
            bossReaper(b);
            break;
        case Golem:
            bossGolem(b, false);
            break;
        case Hydra:
            bossHydra(b);
            break;
        case Kraken:
            bossKraken(b);
            break;
        case Whale:
            bossWhale(b);
            break;
        case Lich:
            bossLich(b);
            break;
        case Mushroom:
            bossMushroom(b);
            break;
        case Lantern:
            bossLantern(b);
            break;
        case Vampire:
            bossVampire(b);
            break;
        case Griffin:
            bossGriffin(b);
            break;
        case Angler:
            bossAngler(b);
            break;
        case Demon:
            bossDemon(b);
            break;
        case Void:
            bossVoid(b);
            break;
        case Knight:
            bossKnight(b);
            break;
        // The king has no case of his own and is reached through this branch, as any shape value
        // without a case would be.
        default:
            bossKing(b);
            break;
    }
    cairo_restore(f.cr);
}

// The golden treasure-chest mimic.
void goldMonster(Frame& f) {
    // The scale maps a 100 x 100 box onto the frame, as for the regular monsters, but without
    // their shift of one unit. The figure is built from the bottom up: box, mouth, teeth, tongue,
    // lid, then straps, lock, eyes, coins and sparkles.
    cairo_t* cr = f.cr;
    cairo_save(cr);
    cairo_scale(cr, f.w / 100.0, f.h / 100.0);
    art::glow(cr, 50, 60, 50, Color::rgb(255, 230, 90, 0.55));
    Color gold = Color::rgb(250, 205, 60), dark = Color::rgb(170, 110, 30);
    // the lower box
    art::roundRect(cr, 12, 56, 76, 38, 6);
    // art::linear() prepares a gradient as the colour source, running from y = 56 down to 94, and
    // the next call fills the outline with it. The two belong together, so do not set another
    // colour between them.
    art::linear(cr, 0, 56, 0, 94, gold.lighter(0.2), dark);
    art::fillSourceStroke(cr, 3);
    // the open mouth with teeth and a tongue
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 56);
    cairo_curve_to(cr, 30, 68, 70, 68, 86, 56);
    cairo_line_to(cr, 86, 50);
    cairo_curve_to(cr, 70, 40, 30, 40, 14, 50);
    cairo_close_path(cr);
    art::fillStroke(cr, Color::rgb(110, 20, 40), 2.5);
    for (int i = 0; i < 6; ++i) {
        // Six teeth, 11 apart, with their tips at y = 50. The absolute value measures the distance
        // from the middle of the row, so the bases lie at 60, 59.2, 58.4, 58.4, 59.2 and 60 and
        // form a gentle arch.
        double x = 20 + i * 11.0;
        art::polygon(
            cr, {x, 58 + std::abs(i - 2.5) * 0.8, x + 4, 50, x + 8, 58 + std::abs(i - 2.5) * 0.8});
        art::fillPath(cr, Color::rgb(255, 252, 240));
    }
    art::ellipse(cr, 44, 58, 10, 5);
    art::fillPath(cr, Color::rgb(240, 90, 110));
    // the lid, lifted
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 48);
    cairo_curve_to(cr, 14, 20, 86, 18, 88, 46);
    cairo_close_path(cr);
    art::linear(cr, 0, 20, 0, 48, gold.lighter(0.35), gold);
    art::fillSourceStroke(cr, 3);
    // Each strap is one long bar from the lid at y = 24 down to 94 at the bottom of the box. It is
    // drawn after both parts and ties them together across the open mouth.
    for (double x : {26.0, 74.0}) {
        art::roundRect(cr, x - 4, 24, 8, 70, 2);
        art::fillStroke(cr, dark, 2);
    }
    art::roundRect(cr, 44, 60, 12, 14, 3);
    art::fillStroke(cr, Color::rgb(120, 60, 20), 2);
    eyes2(cr, 44, 34, 6, Color::rgb(200, 40, 60), true);
    for (int i = 0; i < 3; ++i) {
        art::ellipse(cr, 74 + i * 8, 94 - i * 4, 7, 4);
        art::fillStroke(cr, Color::rgb(255, 215, 40), 2);
    }
    for (int i = 0; i < 4; ++i) {
        // Four sparkles in the upper third of the picture are the only random part of the chest.
        // Everything else is the same for any generator state.
        art::star(cr, f.rng.range(8, 92), f.rng.range(6, 30), 5, 1.8, 4, 0);
        art::fillPath(cr, Color::rgb(255, 255, 230));
    }
    cairo_restore(cr);
}

// Draws one of the small riders, chosen by number. Kind 3 is the winged ticket, and every other
// number gives the imp with a crystal, which is blue for kind 1 and violet otherwise.
void rider(Frame& f, int kind) {
    cairo_t* cr = f.cr;
    cairo_save(cr);
    cairo_scale(cr, f.w / 100.0, f.h / 100.0);
    if (kind == 3) {  // the winged golden ticket of the ticket boss
        for (int s = 0; s < 2; ++s) {
            cairo_save(cr);
            // The wing's hinge becomes the origin, so the negative scale mirrors the left wing
            // around that point. The wings come before the ticket, which spans x = 16 to 84 and
            // hides both hinges at 20 and 80.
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
        // The glow is centred on the upper part of the crystal and lies behind both imp and
        // crystal. The imp is drawn first, so the lower tip of the crystal overlaps its head.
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

// Draws one monster directly into a given context, with (x, y) as the upper left corner and w by h
// as its size. Numbers from 0 to 104 are regular monsters and 1000 plus n is boss n, so 1007 gives
// the fog queen. The context is restored at the end, so the caller's transform survives.
void drawMonsterAt(cairo_t* cr, int which, double x, double y, double w, double h) {
    // Frame needs an item, though the drawing functions called here receive their number directly
    // and do not read it from a name. It is declared before the frame and so outlives it.
    assetman::Item item;
    item.name = "preview";
    // The size is cut to whole units because the frame stores integers. The seed depends only on
    // the number, so repeated calls for one monster give the same random details.
    Frame f{cr, static_cast<int>(w), static_cast<int>(h), item, art::Rng(which + 1)};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (which >= 1000)
        drawBoss(f, which - 1000);
    else
        drawMonster(f, which);
    cairo_restore(cr);
}

// Registers the name patterns with the function that draws each picture and, where the size
// varies, a function that adjusts it. The size function receives the listed width and height by
// reference and changes them in place; the drawing function then simply fills the frame it gets.
void registerMonsters(Registry& r) {
    r.picture(
        "monster_m_%03d.png", [](Frame& f) { drawMonster(f, f.arg(0)); },
        [](const assetman::Item& it, int& w, int& h) {
            // The number from the picture's name is used as a row of kMobs, the same one that the
            // drawing function uses, so size and figure belong together.
            int i = it.arg(0);
            double s = monsterScale(i);
            // The listed width is multiplied by the monster's own size and by the proportions of
            // its kind, then rounded. With a listed size of 200 by 200 and a factor of 0.83, a bat
            // becomes 166 wide and, with its 0.82, 136 high.
            w = static_cast<int>(std::lround(w * s * kAspect[kMobs[i].kind][0]));
            h = static_cast<int>(std::lround(h * s * kAspect[kMobs[i].kind][1]));
        });
    // The chest needs an entry of its own, since its name also fits the numbered pattern below,
    // where 0 would give an imp with a violet crystal.
    r.picture("monster_g_00.png", goldMonster);
    r.picture("monster_g_%02d.png", [](Frame& f) { rider(f, f.arg(0)); });
    r.picture(
        "monster_b_%03d.png", [](Frame& f) { drawBoss(f, f.arg(0)); },
        [](const assetman::Item& it, int& w, int& h) {
            // guardians a little smaller than the lord of their world
            if (it.arg(0) % 2 == 0) {
                // Multiplying before dividing matters with integers: 300 * 90 / 100 is 270, while
                // 90 / 100 on its own would be 0. A fraction is cut off, so 255 becomes 229.
                w = w * 90 / 100;
                h = h * 90 / 100;
            }
        });
}

}  // namespace gen
