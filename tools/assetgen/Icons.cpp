// Icons: currencies and their spinning pickups, buttons of the main screen, skill and
// passive-skill icons, armor effect types, relics, shop items, medals, settings switches
// and the small marks and pointers. Icons are drawn in a 100 x 100 box scaled to size.

#include <cmath>
#include <string>

#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Ui.h"

namespace gen {

using art::Color;
using art::kInk;

namespace {

// Runs fn in a 100 x 100 box mapped onto the frame.
template <class Fn>
void box(Frame& f, Fn fn) {
    // The two axes are scaled separately, so the drawing fills the frame but keeps its proportions
    // in a square frame only: at 140 x 100 the factors are 1.4 and 1.0 and circles turn into
    // ovals. Line widths used inside fn are scaled too. The save and restore pair keeps the scale
    // from leaking into whatever is drawn on this frame next, so fn must balance its own saves.
    cairo_save(f.cr);
    cairo_scale(f.cr, f.w / 100.0, f.h / 100.0);
    fn(f.cr);
    cairo_restore(f.cr);
}

// Strokes the current path and uses it up, since cairo_stroke clears the path. A line with a rim
// therefore needs its path built twice, once for the wide ink and once for the colour. Colour,
// width, round caps and round joins remain set on cr afterwards.
void stroke(cairo_t* cr, double w, const Color& c) {
    art::setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Draws an open polyline through pts, a flat list of x, y, x, y. The list must hold an even count
// of numbers and at least one pair, because the values are read two at a time with no check. {30,
// 74, 66, 30} is one segment from (30, 74) to (66, 30); eight numbers give three segments.
void outlinedLine(cairo_t* cr, std::initializer_list<double> pts, double w, const Color& c) {
    cairo_new_path(cr);
    auto it = pts.begin();
    // The two initialisers run from left to right, so x takes the first number and y the second.
    double x = *it++, y = *it++;
    cairo_move_to(cr, x, y);
    while (it != pts.end()) {
        x = *it++;
        y = *it++;
        cairo_line_to(cr, x, y);
    }
    // Cap and join are part of the cairo state and not arguments of rimStroke, so they are set
    // before the call. Round caps reach half a line width beyond the end points, which matters for
    // lines that end near the border of the box.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The rim is 5 units wider than the coloured line, 2.5 on either side: for w = 4 the two
    // widths are 9 and 4.
    art::rimStroke(cr, w + 5, c, w);
}

// ---- currencies --------------------------------------------------------------------------

void coin(cairo_t* cr, double cx, double cy, double r, double squash) {
    // squash is the width of the coin relative to its height, which imitates a coin turning about
    // its upright axis: 1.0 faces the viewer and small values show the edge. Height stays at r
    // whatever the squash.
    Color gold = Color::rgb(255, 205, 50), edge = Color::rgb(200, 130, 20);
    // The floor of 0.12 keeps the coin visible when it is edge-on: with r = 44 the half width
    // never drops below 5.28.
    art::ellipse(cr, cx, cy, r * std::max(0.12, squash), r);
    // Below 0.3 the coin counts as seen from the side. It takes the darker edge colour, and the
    // ring and star are skipped because they would not fit on so thin a shape.
    art::celFill(cr, squash < 0.3 ? edge : gold, 3, kInk, 0.28);
    if (squash >= 0.3) {
        art::ellipse(cr, cx, cy, r * squash * 0.68, r * 0.68);
        art::setColor(cr, edge);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Moving the origin to the centre first makes the horizontal scale squeeze the star about
        // the middle of the coin and not about the left border. squash is at least 0.3 in this
        // branch, so the scale cannot become zero, which cairo would reject as an invalid matrix.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, squash, 1);
        art::star(cr, 0, 2, r * 0.42, r * 0.2, 5);
        art::fillPath(cr, Color::rgb(255, 245, 170));
        cairo_restore(cr);
    }
}

// A cut gem with a flat top, its widest line at cy - 0.3 r and its tip at cy + r. The top is at cy
// - 0.8 r, so (cx, cy) is not the middle of its height: with cy = 52 and r = 44 the shape runs
// from 16.8 to 96.
void diamond(cairo_t* cr, double cx, double cy, double r) {
    art::polygon(cr, {cx - r, cy - r * 0.3, cx - r * 0.55, cy - r * 0.8, cx + r * 0.55,
                      cy - r * 0.8, cx + r, cy - r * 0.3, cx, cy + r});
    art::linear(cr, 0, cy - r, 0, cy + r, Color::rgb(190, 245, 255), Color::rgb(40, 150, 230));
    // The path is preserved because stroke needs the same outline again for the ink.
    cairo_fill_preserve(cr);
    stroke(cr, 3, kInk);
    // The facets are translucent layers over the gradient: first the whole lower part below the
    // widest line, then a white triangle in the crown. Their order and alpha give the shading, so
    // an opaque colour here would hide the gradient.
    art::polygon(cr, {cx - r, cy - r * 0.3, cx + r, cy - r * 0.3, cx, cy + r});
    art::fillPath(cr, Color::rgb(60, 170, 240, 0.55));
    art::polygon(cr, {cx - r * 0.4, cy - r * 0.3, cx, cy - r * 0.8, cx + r * 0.4, cy - r * 0.3});
    art::fillPath(cr, Color::rgb(255, 255, 255, 0.6));
    // The line across the widest part comes last so that the facet fills do not cover it.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r, cy - r * 0.3);
    cairo_line_to(cr, cx + r, cy - r * 0.3);
    stroke(cr, 2, kInk.alpha(0.7));
}

// Five corners: a point at cy - r, shoulders at cy - 0.3 r and a flat base at cy + 0.8 r. The
// gradient runs to cy + r, slightly past the base, so its darkest tone is not quite reached.
void crystal(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    art::polygon(cr, {cx, cy - r, cx + r * 0.55, cy - r * 0.3, cx + r * 0.4, cy + r * 0.8,
                      cx - r * 0.4, cy + r * 0.8, cx - r * 0.55, cy - r * 0.3});
    art::linear(cr, 0, cy - r, 0, cy + r, c.lighter(0.55), c.darker(0.2));
    cairo_fill_preserve(cr);
    stroke(cr, 3, kInk);
    // The lit left face. It shares the tip, left shoulder and left base corner with the outline,
    // and its right side runs from the tip to a point just right of the middle of the base, which
    // makes the ridge.
    art::polygon(cr, {cx, cy - r, cx + r * 0.15, cy + r * 0.8, cx - r * 0.4, cy + r * 0.8,
                      cx - r * 0.55, cy - r * 0.3});
    art::fillPath(cr, Color::rgb(255, 255, 255, 0.3));
}

// A drop shape made of two mirrored curves, from the tip at -r down to r and back up. squash
// narrows it for spinning as in coin, but with a floor of 0.15. The glow is laid down first and is
// not narrowed.
void seed(cairo_t* cr, double cx, double cy, double r, double squash) {
    Color c = Color::rgb(40, 235, 175);
    art::glow(cr, cx, cy, r * 1.4, c.alpha(0.45));
    // The transform is in force only while the path is built. cairo keeps the path across
    // cairo_restore, so the fill and ink below follow the narrowed outline while the ink itself
    // keeps an even width of 3. Painting before the restore would squeeze the upright parts of the
    // outline.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(0.15, squash), 1);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -r);
    cairo_curve_to(cr, r * 0.9, -r * 0.4, r * 0.8, r * 0.8, 0, r);
    cairo_curve_to(cr, -r * 0.8, r * 0.8, -r * 0.9, -r * 0.4, 0, -r);
    cairo_close_path(cr);
    cairo_restore(cr);
    art::celFill(cr, c, 3, kInk, 0.3);
    // The highlight is left off when the seed is nearly edge-on: it appears at squash 0.55 and not
    // at 0.12. The scale has been undone by now, so its offset and width are multiplied by squash
    // by hand.
    if (squash > 0.4) {
        art::ellipse(cr, cx - r * 0.25 * squash, cy - r * 0.3, r * 0.18 * squash, r * 0.3);
        art::fillPath(cr, Color::rgb(255, 255, 255, 0.75));
    }
}

// ---- buttons of the main screen ------------------------------------------------------

void roundButton(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    // A darker disc 3 units lower shows as a lip under the button. The shape thus reaches down to
    // cy + r + 3, which is why callers in the 100 box use cy = 48 with r = 44: the lip ends at 95
    // and the face starts at 4.
    art::ellipse(cr, cx, cy + 3, r, r);
    art::fillPath(cr, c.darker(0.5));
    art::ellipse(cr, cx, cy, r, r);
    art::linear(cr, 0, cy - r, 0, cy + r, c.lighter(0.2), c.darker(0.2));
    cairo_fill_preserve(cr);
    stroke(cr, 3, kInk);
    // A pale flat ellipse in the upper half acts as gloss. It is painted after the ink and before
    // whatever symbol the caller adds, so the symbol is not washed out.
    art::ellipse(cr, cx, cy - r * 0.45, r * 0.6, r * 0.3);
    art::fillPath(cr, Color::rgb(255, 255, 255, 0.25));
}

void gear(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    cairo_new_path(cr);
    // Sixteen steps of 22.5 degrees alternate between the full radius and 0.78 r, which gives
    // eight teeth. A step adds two points, 11.25 degrees before and after its angle; the second
    // shares its angle with the first point of the next step, so the flanks of the teeth run
    // straight towards the centre.
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8, rr = (i % 2 == 0) ? r : r * 0.78;
        double a0 = a - M_PI / 16, a1 = a + M_PI / 16;
        // The path is empty on the first pass; cairo then treats line_to as a move_to, so no
        // separate starting point is needed.
        cairo_line_to(cr, cx + rr * std::cos(a0), cy + rr * std::sin(a0));
        cairo_line_to(cr, cx + rr * std::cos(a1), cy + rr * std::sin(a1));
    }
    cairo_close_path(cr);
    art::ellipse(cr, cx, cy, r * 0.35, r * 0.35);
    // Under the even-odd rule an area enclosed by two outlines stays unpainted, whichever way the
    // outlines run.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    art::setColor(cr, c);
    cairo_fill_preserve(cr);
    // The fill rule is cairo state and would stay in force for later fills on this context, so it
    // is put back to cairo's default as soon as the fill is done. The path is still there for the
    // ink.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    stroke(cr, 3, kInk);
}

// s scales the shape about (cx, cy): at s = 1 the cup's rim is at cy - 24, the foot ends at cy +
// 28 and the handles reach 32 to either side before their line width is added. The ink widths of 3
// and 2.5 do not scale, so a small trophy gets a relatively heavier outline.
void trophy(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 22 * s, cy - 24 * s);
    cairo_line_to(cr, cx + 22 * s, cy - 24 * s);
    cairo_curve_to(cr, cx + 22 * s, cy + 4 * s, cx + 10 * s, cy + 12 * s, cx, cy + 12 * s);
    cairo_curve_to(cr, cx - 10 * s, cy + 12 * s, cx - 22 * s, cy + 4 * s, cx - 22 * s, cy - 24 * s);
    cairo_close_path(cr);
    art::celFill(cr, c, 3, kInk, 0.25);
    for (int sd = 0; sd < 2; ++sd) {
        // d mirrors the handle: -1 for the left and 1 for the right. cairo_arc runs through
        // growing angles, clockwise on screen, so the right handle goes from -90 to 90 degrees and
        // the left from 90 to 270, and both bulge away from the cup.
        double d = sd ? 1 : -1;
        cairo_new_path(cr);
        cairo_arc(cr, cx + d * 24 * s, cy - 14 * s, 8 * s, d > 0 ? -M_PI / 2 : M_PI / 2,
                  d > 0 ? M_PI / 2 : 3 * M_PI / 2);
        stroke(cr, 4 * s + 4, kInk);
        // The ink stroke has cleared the path, so the same arc is built again for the colour. The
        // ink is 4 units wider, leaving a rim of 2 on either side.
        cairo_new_path(cr);
        cairo_arc(cr, cx + d * 24 * s, cy - 14 * s, 8 * s, d > 0 ? -M_PI / 2 : M_PI / 2,
                  d > 0 ? M_PI / 2 : 3 * M_PI / 2);
        stroke(cr, 4 * s, c);
    }
    art::roundRect(cr, cx - 5 * s, cy + 10 * s, 10 * s, 10 * s, 2);
    art::fillStroke(cr, c.darker(0.15), 2.5);
    art::roundRect(cr, cx - 16 * s, cy + 20 * s, 32 * s, 8 * s, 3);
    art::fillStroke(cr, c.darker(0.25), 2.5);
    art::star(cr, cx, cy - 10 * s, 8 * s, 3.5 * s, 5);
    art::fillPath(cr, Color::rgb(255, 255, 255, 0.85));
}

// Suit 0 is a red heart and any other value a black diamond. w and h are the size of the card
// before it is turned, and rot is in radians, positive clockwise on screen.
void card(cairo_t* cr, double cx, double cy, double w, double h, double rot, int suit) {
    cairo_save(cr);
    // The origin moves to the centre of the card before the rotation, so the card turns on the
    // spot, and the symbols below can be written as fractions of w and h around (0, 0).
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot);
    art::roundRect(cr, -w / 2, -h / 2, w, h, w * 0.14);
    art::fillStroke(cr, Color::rgb(255, 252, 245), 3);
    Color red = Color::rgb(230, 40, 80);
    if (suit == 0) {
        cairo_new_path(cr);
        // The heart begins at its lower tip, goes up the left side to the notch at -0.08 h and
        // returns down the right side. The control points at -0.28 h lift the two lobes above the
        // notch.
        cairo_move_to(cr, 0, h * 0.22);
        cairo_curve_to(cr, -w * 0.45, 0, -w * 0.2, -h * 0.28, 0, -h * 0.08);
        cairo_curve_to(cr, w * 0.2, -h * 0.28, w * 0.45, 0, 0, h * 0.22);
        art::fillPath(cr, red);
    } else {
        art::polygon(cr, {0, -h * 0.26, w * 0.26, 0, 0, h * 0.26, -w * 0.26, 0});
        art::fillPath(cr, kInk);
    }
    cairo_restore(cr);
}

void badge(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    // The badge is handed a white rim colour, which sets it off from the ink outlines of the
    // button it sits on.
    art::ellipse(cr, cx, cy, r, r);
    art::fillStroke(cr, c, 2.5, Color::rgb(255, 255, 255));
}

// ---- skill icons ------------------------------------------------------------------------

void skillIcon(cairo_t* cr, int i, bool framed) {
    // One background colour per skill, looked up straight from i. There is no range check, so i
    // must be 0 to 6, even though the switch below would accept any number through its default.
    static const int colors[7][3] = {{90, 200, 160}, {120, 110, 220}, {250, 200, 50}, {240, 90, 70},
                                     {255, 140, 40}, {250, 210, 60},  {200, 110, 240}};
    Color c = Color::rgb(colors[i][0], colors[i][1], colors[i][2]);
    // The symbols work without the disc; framed adds it behind them. It has to be painted first,
    // because its fill would cover the symbol.
    if (framed) {
        art::ellipse(cr, 50, 50, 46, 46);
        art::linear(cr, 0, 4, 0, 96, c.lighter(0.25), c.darker(0.35));
        cairo_fill_preserve(cr);
        stroke(cr, 4, kInk);
    }
    switch (i) {
        case 0:  // the hourglass of time: every cooldown runs out
            art::polygon(cr, {30, 18, 70, 18, 54, 50, 70, 82, 30, 82, 46, 50});
            art::celFill(cr, Color::rgb(230, 245, 255), 3, kInk, 0.1);
            art::polygon(cr, {38, 76, 62, 76, 50, 60});
            art::fillPath(cr, Color::rgb(250, 210, 90));
            art::polygon(cr, {40, 26, 60, 26, 50, 40});
            art::fillPath(cr, Color::rgb(250, 210, 90));
            art::roundRect(cr, 26, 12, 48, 8, 3);
            art::fillStroke(cr, Color::rgb(150, 100, 60), 2.5);
            art::roundRect(cr, 26, 80, 48, 8, 3);
            art::fillStroke(cr, Color::rgb(150, 100, 60), 2.5);
            break;
        case 1:  // shadow clone: two silhouettes
            // Counts down so that the rear figure, k = 1 at x = 58 with alpha 0.55, is painted
            // first and the solid one at x = 44 then overlaps it. Counting up would put the faint
            // clone in front.
            for (int k = 1; k >= 0; --k) {
                double x = 44 + k * 14, alpha = k ? 0.55 : 1.0;
                art::ellipse(cr, x, 34, 11, 11);
                art::fillPath(cr, Color::rgb(30, 20, 60, alpha));
                art::roundRect(cr, x - 11, 44, 22, 28, 8);
                art::fillPath(cr, Color::rgb(30, 20, 60, alpha));
            }
            outlinedLine(cr, {60, 66, 80, 28}, 5, Color::rgb(230, 230, 255));
            break;
        case 2:  // hawk eye: sees the weak spot
            cairo_new_path(cr);
            cairo_move_to(cr, 12, 50);
            // Two mirrored curves between the corners at x = 12 and x = 88 form the eyelids. Iris,
            // pupil and glint are then stacked on top in that order.
            cairo_curve_to(cr, 30, 24, 70, 24, 88, 50);
            cairo_curve_to(cr, 70, 76, 30, 76, 12, 50);
            art::fillStroke(cr, Color::rgb(255, 255, 250), 3);
            art::ellipse(cr, 50, 50, 15, 15);
            art::fillStroke(cr, Color::rgb(240, 170, 30), 2.5);
            art::ellipse(cr, 50, 50, 6, 6);
            art::fillPath(cr, kInk);
            art::star(cr, 74, 28, 8, 3, 4, 0);
            art::fillPath(cr, Color::rgb(255, 255, 255));
            break;
        case 3:  // war cry: a banner rallying the party
            outlinedLine(cr, {32, 84, 32, 18}, 4, Color::rgb(140, 100, 60));
            art::polygon(cr, {34, 20, 76, 28, 62, 40, 76, 52, 34, 48});
            art::celFill(cr, Color::rgb(255, 240, 230), 2.5, kInk, 0.15);
            art::star(cr, 50, 35, 8, 3.5, 5);
            art::fillPath(cr, Color::rgb(230, 60, 60));
            break;
        case 4:  // fury: a flaming fist
            art::glow(cr, 50, 50, 40, Color::rgb(255, 230, 100, 0.8));
            art::roundRect(cr, 30, 38, 40, 32, 12);
            art::celFill(cr, Color::rgb(255, 220, 190), 3, kInk, 0.15);
            // Three ink lines at x = 42, 52 and 62 divide the fist, which spans 30 to 70, into
            // four fingers.
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, 42 + k * 10, 40);
                cairo_line_to(cr, 42 + k * 10, 54);
                stroke(cr, 2, kInk);
            }
            art::roundRect(cr, 38, 68, 24, 14, 4);
            art::fillStroke(cr, Color::rgb(200, 60, 40), 2.5);
            break;
        case 5:  // coin rain
            // The coins sit at (32, 36), (50, 58) and (68, 36): k % 2 drops the middle one by 22
            // units so that they look scattered.
            for (int k = 0; k < 3; ++k)
                coin(cr, 32 + k * 18, 36 + (k % 2) * 22, 13, 1.0);
            break;
        // Reached by skill 6. The arrow is painted over the clock's face and hands, so the order
        // of the steps counts here too.
        default:  // turning time back: a clock with an arrow running backwards
            art::glow(cr, 50, 50, 40, Color::rgb(220, 190, 255, 0.8));
            art::ellipse(cr, 50, 50, 26, 26);
            art::celFill(cr, Color::rgb(250, 245, 230), 3, kInk, 0.1);
            outlinedLine(cr, {50, 50, 50, 32}, 3, kInk);
            outlinedLine(cr, {50, 50, 38, 56}, 3, kInk);
            cairo_new_path(cr);
            // cairo_arc_negative runs through falling angles, counterclockwise on screen, from the
            // right of the clock over the top to the left. It ends near (19, 31), and the
            // arrowhead polygon below is placed by hand around that point; changing the radius or
            // the end angle means moving the arrowhead as well.
            cairo_arc_negative(cr, 50, 50, 36, -0.3, -2.6);
            stroke(cr, 9, kInk);
            cairo_new_path(cr);
            cairo_arc_negative(cr, 50, 50, 36, -0.3, -2.6);
            stroke(cr, 5, Color::rgb(255, 255, 255));
            art::polygon(cr, {14, 30, 30, 40, 16, 48});
            art::fillStroke(cr, Color::rgb(255, 255, 255), 2);
            break;
    }
}

// Passive skill types by name: self-training, rallying the army, the hero's strength, one
// heart one strike, seeing the weak spot, the critical blow, a nose for treasure, the
// golden touch, the will to slay bosses.
void passiveIcon(cairo_t* cr, int type) {
    // Translates a passive skill type into the number of a drawing, and that number, not the type,
    // selects the colour row and the case below. Type 0 becomes drawing 1, the sword with an
    // arrow; type 4 becomes drawing 10, the eye. type must be 0 to 8, as it is not checked.
    static const int picture[9] = {1, 9, 3, 2, 10, 5, 6, 7, 8};
    // Eleven rows, one per drawing number 0 to 10. A new drawing needs a row here as well as a
    // case and an entry in picture.
    static const int colors[11][3] = {{150, 150, 160}, {230, 90, 70},  {240, 140, 50},
                                      {90, 170, 230},  {250, 210, 60}, {200, 90, 220},
                                      {250, 190, 50},  {255, 215, 40}, {120, 90, 150},
                                      {80, 150, 110},  {60, 130, 200}};
    int t = picture[type];
    Color c = Color::rgb(colors[t][0], colors[t][1], colors[t][2]);
    art::roundRect(cr, 5, 5, 90, 90, 20);
    // The gradient covers the height of the tile, 5 to 95, and the path is kept for the ink. This
    // rounded square sets passive skills apart from the discs used by skillIcon and typeIcon.
    art::linear(cr, 0, 5, 0, 95, c.lighter(0.25), c.darker(0.35));
    cairo_fill_preserve(cr);
    stroke(cr, 4, kInk);
    Color w = Color::rgb(255, 255, 255);
    switch (t) {
        case 0:
            art::ellipse(cr, 50, 50, 18, 18);
            art::fillStroke(cr, w, 3);
            break;
        case 1:  // own damage: a sword with an up arrow
            outlinedLine(cr, {30, 74, 66, 30}, 7, w);
            art::polygon(cr, {70, 78, 70, 58, 62, 58, 76, 44, 90, 58, 82, 58, 82, 78});
            art::fillStroke(cr, Color::rgb(255, 240, 120), 2.5);
            break;
        case 2:  // party damage: crossed swords
            outlinedLine(cr, {28, 72, 72, 28}, 6, w);
            outlinedLine(cr, {28, 28, 72, 72}, 6, w);
            break;
        case 3:  // tap damage: a finger
            art::roundRect(cr, 42, 22, 16, 40, 8);
            art::fillStroke(cr, w, 3);
            art::roundRect(cr, 32, 52, 38, 28, 10);
            art::fillStroke(cr, w, 3);
            break;
        case 4:  // critical chance: a star
            art::star(cr, 50, 52, 32, 14, 5);
            art::fillStroke(cr, w, 3);
            break;
        case 5:  // critical damage: a burst
            art::star(cr, 50, 50, 34, 18, 10, 0);
            art::fillStroke(cr, w, 3);
            break;
        case 6:  // coins: a bag
            art::ellipse(cr, 50, 60, 24, 22);
            art::fillStroke(cr, w, 3);
            art::polygon(cr, {40, 40, 50, 30, 60, 40});
            art::fillStroke(cr, w, 3);
            break;
        // The crown is painted after the coin and stands just above it: the coin's top is at 56 -
        // 24 = 32 and the crown's base at 30, so their outlines touch.
        case 7:  // gold monster coins: a crowned coin
            coin(cr, 50, 56, 24, 1.0);
            art::polygon(cr, {34, 30, 36, 18, 44, 26, 50, 14, 56, 26, 64, 18, 66, 30});
            art::fillStroke(cr, w, 2.5);
            break;
        case 9:  // rallying the army: a banner
            outlinedLine(cr, {32, 84, 32, 18}, 4, Color::rgb(140, 100, 60));
            art::polygon(cr, {34, 20, 76, 28, 62, 40, 76, 52, 34, 48});
            art::fillStroke(cr, w, 3);
            break;
        case 10:  // seeing the weak spot: an eye
            cairo_new_path(cr);
            cairo_move_to(cr, 14, 50);
            cairo_curve_to(cr, 32, 26, 68, 26, 86, 50);
            cairo_curve_to(cr, 68, 74, 32, 74, 14, 50);
            art::fillStroke(cr, w, 3);
            art::ellipse(cr, 50, 50, 10, 10);
            art::fillPath(cr, kInk);
            break;
        // Drawing 8 has no label of its own and arrives here, since 9 and 10 are handled above.
        // The horns mirror each other about x = 50, as 30, 20, 40 against 70, 80, 60, and are
        // painted last so that their bases overlap the skull.
        default:  // boss damage: a horned skull
            art::ellipse(cr, 50, 50, 22, 22);
            art::fillStroke(cr, w, 3);
            art::ellipse(cr, 42, 50, 6, 7);
            art::fillPath(cr, kInk);
            art::ellipse(cr, 58, 50, 6, 7);
            art::fillPath(cr, kInk);
            art::polygon(cr, {30, 36, 20, 16, 40, 30});
            art::fillStroke(cr, w, 2.5);
            art::polygon(cr, {70, 36, 80, 16, 60, 30});
            art::fillStroke(cr, w, 2.5);
            break;
    }
}

// Armor effect types: 0 damage, 1 thunder, 2 flame, 3 frost, 4 gale, 5 coin shower.
// Armor effect types by name: the party's attack, high spirits, the hawk's eye, armor
// break, cheering, coin rain (types 6 to 10 reuse 1 to 5).
void typeIcon(cairo_t* cr, int type) {
    // As in passiveIcon, the case labels below are drawing numbers and not types. Type 1 becomes
    // drawing 6, the flaming banner, and type 5 stays 5, the pair of coins. The table has six
    // entries and no wrapping, so a higher type must be reduced to 0 to 5 before the call.
    static const int picture[6] = {0, 6, 7, 8, 9, 5};
    // Ten rows, indexed by the drawing number t. To recolour type 3, for example, look up its
    // drawing, 8, and edit that row, not row 3.
    static const int colors[10][3] = {
        {210, 80, 70},  {250, 210, 50}, {255, 120, 40}, {110, 200, 255}, {120, 220, 140},
        {255, 200, 60}, {240, 110, 50}, {90, 170, 240}, {150, 150, 170}, {250, 150, 190}};
    int t = picture[type];
    Color c = Color::rgb(colors[t][0], colors[t][1], colors[t][2]);
    art::ellipse(cr, 50, 50, 45, 45);
    art::linear(cr, 0, 5, 0, 95, c.lighter(0.3), c.darker(0.3));
    cairo_fill_preserve(cr);
    stroke(cr, 4, kInk);
    Color w = Color::rgb(255, 255, 255);
    switch (t) {
        case 0:
            outlinedLine(cr, {30, 72, 70, 30}, 8, w);
            outlinedLine(cr, {34, 52, 50, 68}, 6, w);
            break;
        case 1:
            art::polygon(cr, {56, 14, 30, 56, 48, 56, 40, 88, 70, 42, 52, 42});
            art::fillStroke(cr, w, 3);
            break;
        case 2:
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 86);
            cairo_curve_to(cr, 22, 84, 22, 50, 40, 34);
            cairo_curve_to(cr, 42, 46, 48, 48, 50, 40);
            cairo_curve_to(cr, 50, 28, 56, 20, 62, 14);
            cairo_curve_to(cr, 64, 30, 80, 44, 76, 66);
            cairo_curve_to(cr, 74, 78, 64, 86, 50, 86);
            art::fillStroke(cr, w, 3);
            break;
        case 3:
            for (int k = 0; k < 3; ++k) {
                double a = k * M_PI / 3;
                outlinedLine(cr,
                             {50 - 30 * std::cos(a), 50 - 30 * std::sin(a), 50 + 30 * std::cos(a),
                              50 + 30 * std::sin(a)},
                             6, w);
            }
            break;
        case 4:
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, 20, 34 + k * 16);
                cairo_curve_to(cr, 50, 30 + k * 16, 70, 40 + k * 16, 80 - k * 8, 28 + k * 16);
                cairo_path_t* p = cairo_copy_path(cr);
                stroke(cr, 11, kInk);
                cairo_append_path(cr, p);
                stroke(cr, 6, w);
                cairo_path_destroy(p);
            }
            break;
        case 6:  // high spirits: a flaming banner
            // The glow goes behind the pole and the cloth; painted later it would tint the white
            // banner.
            art::glow(cr, 56, 40, 26, Color::rgb(255, 220, 120, 0.7));
            outlinedLine(cr, {32, 84, 32, 18}, 4, Color::rgb(140, 100, 60));
            art::polygon(cr, {34, 20, 76, 28, 62, 40, 76, 52, 34, 48});
            art::fillStroke(cr, w, 3);
            break;
        case 7:  // the hawk's eye
            cairo_new_path(cr);
            cairo_move_to(cr, 14, 50);
            cairo_curve_to(cr, 32, 26, 68, 26, 86, 50);
            cairo_curve_to(cr, 68, 74, 32, 74, 14, 50);
            art::fillStroke(cr, w, 3);
            art::ellipse(cr, 50, 50, 11, 11);
            art::fillPath(cr, kInk);
            break;
        case 8:  // armor break: a cracked shield
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 16);
            cairo_curve_to(cr, 62, 22, 74, 22, 78, 22);
            cairo_curve_to(cr, 78, 56, 68, 74, 50, 84);
            cairo_curve_to(cr, 32, 74, 22, 56, 22, 22);
            cairo_curve_to(cr, 26, 22, 38, 22, 50, 16);
            art::fillStroke(cr, w, 3);
            // The zigzag starts and ends just inside the shield's top and bottom points, so the
            // crack seems to split it from end to end. It follows the fill, which would otherwise
            // hide it.
            outlinedLine(cr, {50, 18, 44, 40, 56, 52, 46, 82}, 3, Color::rgb(200, 60, 60));
            break;
        case 9:  // cheering: a raised fist
            art::roundRect(cr, 34, 24, 32, 28, 10);
            art::fillStroke(cr, w, 3);
            art::roundRect(cr, 40, 50, 20, 32, 6);
            art::fillStroke(cr, w, 3);
            // Three short strokes to the left of the fist, starting at x = 20, 18 and 16 and
            // ending at x = 28. The factors are written 2.0, 12.0 and 10.0 because the point list
            // holds doubles, and an int computed from k would be a narrowing conversion that
            // braces do not allow.
            for (int k = 0; k < 3; ++k)
                outlinedLine(cr, {20 - k * 2.0, 22 + k * 12.0, 28, 26 + k * 10.0}, 2.5, w);
            break;
        // Drawing 5 ends up here: two coins set diagonally. They are painted in gold whatever the
        // colour of the disc.
        default:
            coin(cr, 38, 40, 14, 1.0);
            coin(cr, 62, 58, 14, 1.0);
            break;
    }
}

// The 23 relics, each a different object in its own colour.
// The relics by name: battle flag, ancient hourglass, phantom mirror, hawk-feather charm, war
// drum, heart of fury, lucky golden toad, phantom cloak, hawk's eyepatch, horn of triumph,
// berserker mask, treasure bowl, demon-breaking nail, pocket watch of time, golden compass,
// challenger's badge, pillow of sweet dreams, swift boots, wind feather, hero's oath, lucky
// dice, golden grail, gambler's coin.
const int kRelicShape[23] = {8,  4,  23, 1,  24, 25, 26, 27, 34, 28, 17, 29,
                             35, 32, 22, 12, 30, 7,  14, 19, 31, 18, 33};

// Draws relic r, which must be 0 to 22 since it indexes kRelicShape unchecked. The shape comes
// from that table and the colour from r itself, so moving a relic to another shape keeps its
// colour. The drawings mix this colour with a shared gold, and a few use fixed colours instead.
void relicIcon(cairo_t* cr, int r) {
    // The hue argument grows by 47 per relic, which keeps neighbours in the list clearly apart. It
    // runs from 0 to 1034 for relic 22, so the colours also depend on how Color::hsv treats large
    // hues.
    Color c = Color::hsv(r * 47.0, 0.6, 0.92);
    art::glow(cr, 50, 50, 48, c.alpha(0.45));
    Color gold = Color::rgb(245, 200, 70);
    // The labels are shape numbers, not relic numbers: relic 0 has shape 8, the flag, and relic 2
    // has shape 23, the mirror. Shape 35, used by relic 12, has no label and is drawn by the
    // default branch.
    switch (kRelicShape[r]) {
        case 0:  // ring
            art::ellipse(cr, 50, 58, 26, 26);
            stroke(cr, 14, kInk);
            art::ellipse(cr, 50, 58, 26, 26);
            stroke(cr, 9, gold);
            diamond(cr, 50, 28, 14);
            break;
        case 1:  // amulet
            cairo_new_path(cr);
            // The end angle is smaller than the start, so cairo adds a full turn and the arc runs
            // from 180 to 360 degrees. That is the upper half on screen, a cord hanging from (26,
            // 30) to (74, 30) above the pendant.
            cairo_arc(cr, 50, 30, 24, M_PI, 0);
            stroke(cr, 4, kInk);
            art::polygon(cr, {50, 40, 72, 62, 50, 90, 28, 62});
            art::celFill(cr, c, 3, kInk, 0.25);
            break;
        case 2:  // crown
            art::polygon(cr, {18, 72, 18, 34, 34, 52, 50, 24, 66, 52, 82, 34, 82, 72});
            art::celFill(cr, gold, 3, kInk, 0.25);
            art::ellipse(cr, 50, 60, 7, 7);
            art::fillStroke(cr, c, 2);
            break;
        case 3:  // orb
            art::ellipse(cr, 50, 46, 30, 30);
            art::celFill(cr, c, 3, kInk, 0.25);
            art::roundRect(cr, 30, 74, 40, 14, 4);
            art::fillStroke(cr, gold, 3);
            break;
        case 4:  // hourglass
            art::polygon(cr, {28, 16, 72, 16, 54, 50, 72, 84, 28, 84, 46, 50});
            art::celFill(cr, Color::rgb(220, 240, 255), 3, kInk, 0.1);
            // The sand is a triangle in the relic's colour inside the lower bulb, painted over the
            // glass and before the two caps, which cover the ends of the glass.
            art::polygon(cr, {36, 76, 64, 76, 50, 60});
            art::fillPath(cr, c);
            art::roundRect(cr, 22, 10, 56, 8, 3);
            art::fillStroke(cr, gold, 2.5);
            art::roundRect(cr, 22, 82, 56, 8, 3);
            art::fillStroke(cr, gold, 2.5);
            break;
        case 5:  // horseshoe
            cairo_new_path(cr);
            cairo_arc(cr, 50, 44, 26, M_PI * 0.85, M_PI * 2.15);
            stroke(cr, 19, kInk);
            cairo_new_path(cr);
            cairo_arc(cr, 50, 44, 26, M_PI * 0.85, M_PI * 2.15);
            stroke(cr, 13, gold);
            break;
        case 6:  // skull
            art::ellipse(cr, 50, 44, 28, 26);
            art::celFill(cr, Color::rgb(240, 236, 220), 3, kInk, 0.2);
            art::roundRect(cr, 36, 58, 28, 20, 5);
            art::fillStroke(cr, Color::rgb(240, 236, 220), 3);
            art::ellipse(cr, 40, 44, 7, 8);
            art::fillPath(cr, c.darker(0.4));
            art::ellipse(cr, 60, 44, 7, 8);
            art::fillPath(cr, c.darker(0.4));
            break;
        case 7:  // winged boots
            art::polygon(cr, {34, 20, 56, 20, 56, 64, 80, 70, 80, 84, 34, 84});
            art::celFill(cr, c, 3, kInk, 0.25);
            // The wing is laid over the back of the boot, with its root on the edge at x = 34 so
            // that it seems to grow out of it.
            art::polygon(cr, {34, 30, 12, 20, 18, 36, 10, 44, 34, 46});
            art::fillStroke(cr, Color::rgb(255, 255, 255), 2.5);
            break;
        case 8:  // flag
            outlinedLine(cr, {28, 88, 28, 14}, 5, Color::rgb(150, 110, 70));
            art::polygon(cr, {30, 16, 80, 28, 30, 48});
            art::celFill(cr, c, 3, kInk, 0.2);
            break;
        case 9:  // ticket
            art::roundRect(cr, 14, 30, 72, 40, 6);
            art::celFill(cr, gold, 3, kInk, 0.2);
            art::star(cr, 50, 50, 12, 5, 5);
            art::fillPath(cr, c.darker(0.2));
            break;
        case 10:  // book
            art::roundRect(cr, 22, 18, 56, 66, 6);
            art::celFill(cr, c, 3, kInk, 0.25);
            art::roundRect(cr, 28, 22, 6, 58, 2);
            art::fillPath(cr, gold);
            art::star(cr, 56, 50, 12, 5, 5);
            art::fillPath(cr, gold);
            break;
        case 11:  // potion
            art::ellipse(cr, 50, 62, 26, 24);
            art::celFill(cr, c, 3, kInk, 0.2);
            art::roundRect(cr, 42, 18, 16, 22, 3);
            art::fillStroke(cr, Color::rgb(220, 240, 255), 3);
            art::roundRect(cr, 40, 12, 20, 9, 3);
            art::fillStroke(cr, Color::rgb(150, 100, 60), 2.5);
            break;
        case 12:  // shield
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 14);
            cairo_curve_to(cr, 64, 22, 78, 22, 82, 22);
            cairo_curve_to(cr, 82, 60, 70, 80, 50, 90);
            cairo_curve_to(cr, 30, 80, 18, 60, 18, 22);
            cairo_curve_to(cr, 22, 22, 36, 22, 50, 14);
            art::celFill(cr, c, 3, kInk, 0.25);
            art::star(cr, 50, 50, 14, 6, 5);
            art::fillPath(cr, gold);
            break;
        case 13:  // sword
            outlinedLine(cr, {30, 76, 74, 24}, 8, Color::rgb(225, 230, 240));
            outlinedLine(cr, {26, 62, 44, 80}, 6, gold);
            art::ellipse(cr, 24, 82, 6, 6);
            art::fillStroke(cr, c, 2.5);
            break;
        case 14:  // feather
            cairo_new_path(cr);
            cairo_move_to(cr, 24, 86);
            cairo_curve_to(cr, 20, 50, 50, 16, 80, 14);
            cairo_curve_to(cr, 78, 44, 56, 76, 24, 86);
            art::celFill(cr, c, 3, kInk, 0.2);
            // The quill is a second, open path from the same lower tip as the feather, drawn after
            // the fill. It stops at (78, 16), just short of the feather's upper tip at (80, 14).
            cairo_new_path(cr);
            cairo_move_to(cr, 24, 86);
            cairo_curve_to(cr, 40, 60, 56, 40, 78, 16);
            stroke(cr, 2, kInk);
            break;
        case 15:  // key
            art::ellipse(cr, 34, 34, 16, 16);
            stroke(cr, 12, kInk);
            art::ellipse(cr, 34, 34, 16, 16);
            stroke(cr, 7, gold);
            outlinedLine(cr, {46, 46, 80, 80, 70, 88, 80, 80, 86, 74}, 7, gold);
            break;
        case 16:  // lantern
            outlinedLine(cr, {50, 8, 50, 20}, 3, kInk);
            art::glow(cr, 50, 54, 34, c.alpha(0.8));
            art::roundRect(cr, 32, 22, 36, 60, 8);
            art::fillStroke(cr, c.alpha(0.6), 3);
            art::roundRect(cr, 28, 18, 44, 8, 3);
            art::fillStroke(cr, gold, 2.5);
            art::roundRect(cr, 28, 80, 44, 8, 3);
            art::fillStroke(cr, gold, 2.5);
            break;
        case 17:  // mask
            cairo_new_path(cr);
            cairo_move_to(cr, 12, 36);
            cairo_curve_to(cr, 40, 24, 60, 24, 88, 36);
            cairo_curve_to(cr, 86, 66, 60, 72, 50, 58);
            cairo_curve_to(cr, 40, 72, 14, 66, 12, 36);
            art::celFill(cr, c, 3, kInk, 0.25);
            // The eye holes are ink ellipses painted on the mask and not cut out of it, so the
            // glow behind does not show through them.
            art::ellipse(cr, 34, 44, 9, 6);
            art::fillPath(cr, kInk);
            art::ellipse(cr, 66, 44, 9, 6);
            art::fillPath(cr, kInk);
            break;
        case 18:  // chalice
            cairo_new_path(cr);
            cairo_move_to(cr, 24, 18);
            cairo_line_to(cr, 76, 18);
            cairo_curve_to(cr, 76, 48, 62, 56, 50, 56);
            cairo_curve_to(cr, 38, 56, 24, 48, 24, 18);
            art::celFill(cr, gold, 3, kInk, 0.25);
            art::roundRect(cr, 46, 56, 8, 20, 2);
            art::fillStroke(cr, gold, 2.5);
            art::roundRect(cr, 32, 76, 36, 10, 4);
            art::fillStroke(cr, gold, 2.5);
            art::ellipse(cr, 50, 34, 8, 8);
            art::fillPath(cr, c);
            break;
        case 19:  // scroll
            art::roundRect(cr, 24, 20, 52, 60, 4);
            art::celFill(cr, Color::rgb(245, 230, 190), 3, kInk, 0.15);
            art::roundRect(cr, 18, 14, 64, 12, 6);
            art::fillStroke(cr, c, 2.5);
            art::roundRect(cr, 18, 74, 64, 12, 6);
            art::fillStroke(cr, c, 2.5);
            // Three lines of writing at y = 38, 50 and 62, between the rolls at the top and
            // bottom, which end at 26 and begin at 74.
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, 32, 38 + k * 12);
                cairo_line_to(cr, 68, 38 + k * 12);
                stroke(cr, 2.5, Color::rgb(140, 110, 70));
            }
            break;
        case 20:  // gem
            diamond(cr, 50, 50, 36);
            break;
        case 21:  // bell
            cairo_new_path(cr);
            cairo_move_to(cr, 20, 74);
            cairo_curve_to(cr, 30, 66, 26, 22, 50, 20);
            cairo_curve_to(cr, 74, 22, 70, 66, 80, 74);
            cairo_close_path(cr);
            art::celFill(cr, gold, 3, kInk, 0.25);
            art::ellipse(cr, 50, 80, 8, 8);
            art::fillStroke(cr, c, 2.5);
            break;
        case 22:  // compass
            art::ellipse(cr, 50, 50, 36, 36);
            art::celFill(cr, gold, 3, kInk, 0.2);
            // A pale dial of radius 27 over a gold disc of 36 leaves a metal ring of 9 units. The
            // needle reaches 26 from the centre and so stays inside the dial.
            art::ellipse(cr, 50, 50, 27, 27);
            art::fillPath(cr, Color::rgb(250, 245, 230));
            art::polygon(cr, {50, 24, 58, 50, 50, 76, 42, 50});
            art::fillStroke(cr, c, 2);
            break;
        case 23:  // mirror
            art::ellipse(cr, 50, 42, 26, 30);
            art::celFill(cr, gold, 3, kInk, 0.2);
            art::ellipse(cr, 50, 42, 19, 23);
            // linear sets the gradient as the source without painting, so cairo_fill has to
            // follow. The gradient runs diagonally, from near white at the upper left to the
            // relic's colour at the lower right, which looks like a reflection.
            art::linear(cr, 30, 20, 70, 64, Color::rgb(230, 240, 255), c);
            cairo_fill(cr);
            art::roundRect(cr, 44, 70, 12, 22, 4);
            art::fillStroke(cr, gold, 2.5);
            break;
        case 24:  // drum
            art::roundRect(cr, 20, 34, 60, 44, 8);
            art::celFill(cr, c, 3, kInk, 0.25);
            art::ellipse(cr, 50, 34, 30, 9);
            art::fillStroke(cr, Color::rgb(245, 235, 210), 3);
            // Four slanted cords, starting at x = 24, 40, 56 and 72 and ending 8 units further
            // right. They follow the skin of the drum, and the sticks come last so that they lie
            // on top. The 16.0 keeps the point values doubles, as the list requires.
            for (int k = 0; k < 4; ++k)
                outlinedLine(cr, {24 + k * 16.0, 44, 32 + k * 16.0, 72}, 2, gold);
            outlinedLine(cr, {30, 10, 44, 30}, 4, Color::rgb(150, 110, 70));
            outlinedLine(cr, {70, 10, 56, 30}, 4, Color::rgb(150, 110, 70));
            break;
        case 25:  // heart of fury
            // Glow, heart and flame have fixed colours, so this relic looks the same whatever c
            // is, apart from the halo painted at the top of the function.
            art::glow(cr, 50, 54, 36, Color::rgb(255, 120, 40, 0.8));
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 84);
            cairo_curve_to(cr, 6, 56, 22, 16, 50, 34);
            cairo_curve_to(cr, 78, 16, 94, 56, 50, 84);
            art::celFill(cr, Color::rgb(230, 40, 60), 3, kInk, 0.25);
            // The flame is painted after the heart and without ink. Its base at y = 30 lies across
            // the top of the heart, so the fire seems to come out of it.
            art::polygon(cr, {40, 30, 44, 12, 50, 26, 56, 8, 60, 30});
            art::fillPath(cr, Color::rgb(255, 190, 60));
            break;
        case 26:  // lucky golden toad with a coin
            art::ellipse(cr, 50, 62, 34, 24);
            art::celFill(cr, gold, 3, kInk, 0.25);
            // Both eyes come from one loop: k = 0 is the left one at x = 36 and k = 1 the right
            // one at x = 64. A gold bump is painted first and the eye on top of it; both follow
            // the body so that they stand on its upper edge.
            for (int k = 0; k < 2; ++k) {
                art::ellipse(cr, k ? 64 : 36, 38, 10, 10);
                art::celFill(cr, gold, 3, kInk, 0.1);
                art::eye(cr, k ? 64 : 36, 37, 5, Color::rgb(200, 60, 40), 0.0);
            }
            coin(cr, 50, 74, 10, 1.0);
            break;
        case 27:  // cloak
            cairo_new_path(cr);
            cairo_move_to(cr, 36, 16);
            cairo_line_to(cr, 64, 16);
            cairo_curve_to(cr, 72, 40, 84, 70, 88, 88);
            cairo_curve_to(cr, 60, 94, 40, 94, 12, 88);
            cairo_curve_to(cr, 16, 70, 28, 40, 36, 16);
            art::celFill(cr, c, 3, kInk, 0.25);
            // The clasp is centred at y = 18, just below the collar line at 16, and is painted
            // last so that it lies over the neck of the cloak.
            art::ellipse(cr, 50, 18, 7, 5);
            art::fillStroke(cr, gold, 2);
            break;
        case 28:  // horn of triumph
            cairo_new_path(cr);
            cairo_move_to(cr, 16, 70);
            cairo_curve_to(cr, 30, 40, 60, 30, 78, 18);
            cairo_line_to(cr, 88, 40);
            cairo_curve_to(cr, 66, 44, 40, 60, 24, 80);
            cairo_close_path(cr);
            art::celFill(cr, gold, 3, kInk, 0.25);
            // A darker ellipse over the wide end of the horn gives it an open mouth. It is centred
            // near the middle of the edge from (78, 18) to (88, 40), which it covers.
            art::ellipse(cr, 83, 29, 8, 12);
            art::fillStroke(cr, gold.darker(0.3), 2.5);
            break;
        case 29:  // treasure bowl heaped with coins
            // The coins come before the bowl so that it hides what lies below its rim at y = 50.
            // Their centres alternate between y = 42 and 34 with radius 10, so the lower two reach
            // 52 and are cut off by 2 units, as if lying inside.
            for (int k = 0; k < 4; ++k)
                coin(cr, 32 + k * 12, 42 - (k % 2) * 8, 10, 1.0);
            cairo_new_path(cr);
            cairo_move_to(cr, 14, 50);
            cairo_line_to(cr, 86, 50);
            cairo_curve_to(cr, 84, 78, 66, 86, 50, 86);
            cairo_curve_to(cr, 34, 86, 16, 78, 14, 50);
            art::celFill(cr, c, 3, kInk, 0.25);
            break;
        case 30:  // pillow
            art::roundRect(cr, 14, 34, 72, 40, 18);
            art::celFill(cr, Color::rgb(240, 235, 255), 3, kInk, 0.15);
            // The star and the small pale disc overlap at the pillow's upper right corner, the
            // disc being painted second and partly over the star.
            art::star(cr, 70, 30, 8, 3, 5);
            art::fillPath(cr, gold);
            art::ellipse(cr, 66, 22, 5, 5);
            art::fillPath(cr, Color::rgb(255, 250, 200));
            break;
        case 31:  // lucky dice
            // Two dice: the first at (34, 42) shows three red pips, the second at (60, 56) shows
            // five black ones and covers a corner of the first.
            for (int k = 0; k < 2; ++k) {
                double x = k ? 60 : 34, y = k ? 56 : 42;
                art::roundRect(cr, x - 18, y - 18, 36, 36, 7);
                art::celFill(cr, Color::rgb(250, 250, 250), 3, kInk, 0.15);
                for (int d = 0; d < (k ? 5 : 3); ++d) {
                    // The pips are ordered so that one table serves both dice. The first three
                    // entries form a diagonal with the centre, which is the face of three; entries
                    // 3 and 4 add the other two corners to make five.
                    static const double px[5] = {-9, 9, 0, -9, 9}, py[5] = {-9, 9, 0, 9, -9};
                    art::ellipse(cr, x + px[d], y + py[d], 3.5, 3.5);
                    art::fillPath(cr, k ? kInk : Color::rgb(220, 40, 60));
                }
            }
            break;
        case 32:  // pocket watch
            outlinedLine(cr, {50, 8, 50, 18}, 4, gold);
            art::ellipse(cr, 50, 52, 34, 34);
            art::celFill(cr, gold, 3, kInk, 0.2);
            art::ellipse(cr, 50, 52, 26, 26);
            art::fillPath(cr, Color::rgb(250, 245, 230));
            // The hands are drawn from the centre of the dial, (50, 52), after the dial has been
            // filled. A shift of the watch has to be repeated in both lines.
            outlinedLine(cr, {50, 52, 50, 32}, 2.5, kInk);
            outlinedLine(cr, {50, 52, 64, 58}, 2.5, kInk);
            break;
        case 33:  // gambler's coin
            coin(cr, 50, 50, 38, 1.0);
            // This red star lies over the one coin has already drawn. Its outer radius is 10
            // against 0.42 * 38, about 16, so the points of the pale star remain visible around
            // it.
            art::star(cr, 50, 50, 10, 4, 4, 0.4);
            art::fillPath(cr, Color::rgb(230, 40, 60));
            break;
        case 34:  // eyepatch with a hawk's eye on it
            // The strap is one straight line across the icon, painted first so that the patch
            // covers its middle and just the two ends stay in view.
            cairo_new_path(cr);
            cairo_move_to(cr, 8, 34);
            cairo_line_to(cr, 92, 62);
            art::setColor(cr, kInk);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            art::ellipse(cr, 50, 50, 22, 18);
            art::celFill(cr, Color::rgb(60, 50, 50), 3, kInk, 0.15);
            art::eye(cr, 50, 50, 8, Color::rgb(250, 200, 40), 0.0, true);
            break;
        // Shape 35. The tip is drawn first and the head over its upper end, from y = 14 to 28,
        // which hides the flat top of the spike at 26.
        default:  // demon-breaking nail
            art::polygon(cr, {44, 26, 56, 26, 53, 80, 50, 92, 47, 80});
            art::celFill(cr, Color::rgb(200, 205, 220), 3, kInk, 0.25);
            art::roundRect(cr, 30, 14, 40, 14, 4);
            art::fillStroke(cr, gold, 3);
            // Here the glow follows the fills, so it lights up the metal itself; the halo at the
            // top of the function lies behind the whole relic.
            art::glow(cr, 50, 60, 20, Color::rgb(160, 220, 255, 0.7));
            break;
    }
}

// A chest in the body colour with trim for bands, straps, lock and halo. The parts are stacked
// from back to front, box, lid, seam band, lock and straps, and the later ones hide the joints of
// the earlier ones.
void chest(cairo_t* cr, const Color& body, const Color& trim, bool open) {
    art::glow(cr, 50, 50, 48, trim.alpha(0.45));
    art::roundRect(cr, 14, 46, 72, 42, 6);
    art::celFill(cr, body, 3, kInk, 0.25);
    cairo_new_path(cr);
    if (open) {
        cairo_move_to(cr, 14, 46);
        cairo_line_to(cr, 22, 18);
        cairo_line_to(cr, 78, 18);
        cairo_line_to(cr, 86, 46);
    } else {
        // The closed lid starts at y = 48, 2 units below the top edge of the box, so no gap can
        // show between them. The band painted next covers y = 44 to 52 and hides the overlap. The
        // curve's highest point is a quarter of 48 plus three quarters of 20, that is y = 27.
        cairo_move_to(cr, 14, 48);
        cairo_curve_to(cr, 14, 20, 86, 20, 86, 48);
    }
    cairo_close_path(cr);
    art::celFill(cr, body.lighter(0.1), 3, kInk, 0.2);
    art::roundRect(cr, 12, 44, 76, 8, 3);
    art::fillStroke(cr, trim, 2.5);
    art::roundRect(cr, 44, 48, 12, 16, 3);
    art::fillStroke(cr, trim, 2.5);
    // x is the middle of a strap, 8 units wide; the values are doubles to match the loop variable.
    for (double x : {22.0, 78.0}) {
        art::roundRect(cr, x - 4, 28, 8, 58, 2);
        art::fillStroke(cr, trim, 2);
    }
    art::star(cr, 80, 16, 8, 3, 4, 0);
    art::fillPath(cr, Color::rgb(255, 255, 240));
}

// lv picks the metal and must be 0 to 4. Level 0 is a dark medal with an empty star, 1 to 4 are
// filled, and 4 also carries a diamond. The ribbons are painted first so that the disc, whose top
// is at y = 30, covers their ends at 36.
void medal(cairo_t* cr, int lv) {
    static const int c[5][3] = {
        {110, 116, 124}, {205, 127, 60}, {200, 210, 225}, {255, 205, 60}, {160, 240, 255}};
    Color col = Color::rgb(c[lv][0], c[lv][1], c[lv][2]);
    art::polygon(cr, {30, 6, 44, 6, 52, 36, 38, 36});
    art::fillStroke(cr, Color::rgb(60, 100, 200), 2.5);
    art::polygon(cr, {70, 6, 56, 6, 48, 36, 62, 36});
    art::fillStroke(cr, Color::rgb(220, 60, 70), 2.5);
    art::ellipse(cr, 50, 60, 30, 30);
    // The disc's path has just been built but not painted, so that either branch can fill it in
    // its own way. Level 0 returns early to avoid the shading and the filled star.
    if (lv == 0) {
        art::fillStroke(cr, Color::rgb(60, 64, 72), 3);
        art::star(cr, 50, 62, 15, 7, 5);
        art::setColor(cr, Color::rgb(110, 116, 124));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        return;
    }
    art::celFill(cr, col, 3, kInk, 0.25);
    art::star(cr, 50, 62, 16, 7, 5);
    art::fillPath(cr, col.lighter(0.55));
    // The diamond is painted on the star at the same centre. Its radius of 9 is smaller than the
    // star's 16, so the points of the star still show around it.
    if (lv == 4) {
        diamond(cr, 50, 62, 9);
    }
}

// Draws a white symbol on the same green button for setting n. Cases 0 to 3 and 6 have their own
// symbols; any other number, 4 and 5 included, gets the leaf.
void settingIcon(cairo_t* cr, int n) {
    Color base = Color::rgb(70, 130, 135);
    roundButton(cr, 50, 48, 44, base);
    Color w = Color::rgb(255, 255, 255);
    switch (n) {
        case 0:  // sound effects: a speaker
            art::polygon(cr, {28, 40, 40, 40, 54, 26, 54, 70, 40, 56, 28, 56});
            art::fillStroke(cr, w, 3);
            // Two sound waves with radii 12 and 22, both opening to the right: the arcs cover
            // about 40 degrees above and below the horizontal.
            for (int k = 0; k < 2; ++k) {
                cairo_new_path(cr);
                cairo_arc(cr, 56, 48, 12 + k * 10, -0.7, 0.7);
                stroke(cr, 4, w);
            }
            break;
        case 1:  // music: notes
            // One line makes both stems and the beam: up at x = 44, across, and down at x = 70.
            // The heads are centred 6 units to the left of the stems' lower ends and painted
            // afterwards, covering those ends.
            outlinedLine(cr, {44, 66, 44, 26, 70, 20, 70, 60}, 4, w);
            art::ellipse(cr, 38, 66, 9, 7);
            art::fillStroke(cr, w, 2.5);
            art::ellipse(cr, 64, 60, 9, 7);
            art::fillStroke(cr, w, 2.5);
            break;
        case 2:  // reminders: a bell
            cairo_new_path(cr);
            cairo_move_to(cr, 28, 64);
            cairo_curve_to(cr, 36, 58, 32, 26, 50, 24);
            cairo_curve_to(cr, 68, 26, 64, 58, 72, 64);
            cairo_close_path(cr);
            art::fillStroke(cr, w, 3);
            art::ellipse(cr, 50, 70, 6, 5);
            art::fillStroke(cr, w, 2.5);
            break;
        case 3:  // statistics: bars
            for (int k = 0; k < 3; ++k) {
                // Bars of height 16, 28 and 40. Subtracting h from 68 gives the top edge, since y
                // grows downwards, and so the three stand on a common base line.
                double h = 16 + k * 12;
                art::roundRect(cr, 28 + k * 16, 68 - h, 12, h, 2);
                art::fillStroke(cr, w, 2.5);
            }
            break;
        case 6:  // login bonus: a gift box
            art::roundRect(cr, 28, 42, 44, 30, 4);
            art::fillStroke(cr, w, 3);
            art::roundRect(cr, 24, 32, 52, 12, 3);
            art::fillStroke(cr, w, 3);
            art::roundRect(cr, 46, 32, 8, 40, 1);
            art::fillPath(cr, Color::rgb(230, 80, 90));
            break;
        default:  // light mode: a leaf
            cairo_new_path(cr);
            cairo_move_to(cr, 28, 70);
            cairo_curve_to(cr, 26, 40, 46, 24, 74, 24);
            cairo_curve_to(cr, 74, 52, 56, 70, 28, 70);
            art::fillStroke(cr, w, 3);
            cairo_new_path(cr);
            cairo_move_to(cr, 30, 68);
            cairo_line_to(cr, 64, 34);
            // The vein is stroked in the button's own colour, so it looks like a slit cut through
            // the white leaf. It has to follow base if that changes.
            stroke(cr, 3, base);
            break;
    }
}

// 0 is the bag of coins, 1 the automatic tapping, and any other number the exchange of seeds for
// crystals. The automatic tapping picture is also used on the main screen as an event icon.
void itemIcon(cairo_t* cr, int i) {
    if (i == 0) {  // a bag of coins
        art::ellipse(cr, 50, 60, 32, 28);
        art::celFill(cr, Color::rgb(190, 140, 80), 3, kInk, 0.25);
        art::polygon(cr, {36, 36, 42, 22, 58, 22, 64, 36});
        art::celFill(cr, Color::rgb(170, 120, 70), 3, kInk, 0.2);
        coin(cr, 50, 62, 14, 1.0);
        coin(cr, 74, 80, 10, 1.0);
    } else if (i == 1) {  // automatic tapping: a glowing finger
        art::glow(cr, 50, 40, 36, Color::rgb(255, 240, 120, 0.8));
        art::roundRect(cr, 42, 18, 16, 44, 8);
        art::celFill(cr, Color::rgb(255, 225, 195), 3, kInk, 0.15);
        art::roundRect(cr, 30, 50, 42, 34, 12);
        art::celFill(cr, Color::rgb(255, 225, 195), 3, kInk, 0.15);
        art::polygon(cr, {70, 14, 60, 32, 68, 32, 62, 46, 78, 26, 70, 26});
        art::fillStroke(cr, Color::rgb(255, 210, 40), 2);
    } else {  // seeds into crystals
        // Reads from left to right: seed, arrow, crystal. The arrow is a short line with a
        // separate triangle, whose left side at x = 54 lies over the end of the line at 56 and
        // hides its round cap.
        seed(cr, 30, 60, 16, 1.0);
        outlinedLine(cr, {44, 52, 56, 52}, 4, Color::rgb(255, 255, 255));
        art::polygon(cr, {54, 44, 62, 52, 54, 60});
        art::fillStroke(cr, Color::rgb(255, 255, 255), 2);
        crystal(cr, 74, 46, 20, Color::rgb(170, 120, 255));
    }
}

void hand(cairo_t* cr) {
    // a white glove pointing up and to the left
    cairo_save(cr);
    // Moving the centre of the box to the origin, turning and moving it back rotates the hand
    // about (50, 50). The angle of -0.5 radians is nearly 29 degrees counterclockwise on screen,
    // so the upright finger drawn below leans to the left.
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -0.5);
    cairo_translate(cr, -50, -50);
    // The finger goes first and reaches down to y = 56, while the palm starts at 40, so the palm
    // covers the root of the finger and no outline separates the two.
    art::roundRect(cr, 40, 6, 18, 50, 9);
    art::celFill(cr, Color::rgb(255, 255, 255), 3, kInk, 0.12);
    art::roundRect(cr, 28, 40, 50, 46, 16);
    art::celFill(cr, Color::rgb(255, 255, 255), 3, kInk, 0.12);
    for (int k = 0; k < 2; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, 58 + k * 10, 46);
        cairo_line_to(cr, 58 + k * 10, 58);
        stroke(cr, 2, kInk);
    }
    art::roundRect(cr, 32, 84, 42, 12, 4);
    art::fillStroke(cr, Color::rgb(230, 80, 80), 2.5);
    cairo_restore(cr);
}

}  // namespace

// Makes the coin, which is local to the unnamed namespace above, available to other drawing code.
// squash is fixed at 1.0, so it is seen face-on; the coordinates are in whatever scale cr has at
// the time, not in the 100 box.
void drawCoinIcon(cairo_t* cr, double cx, double cy, double r) {
    coin(cr, cx, cy, r, 1.0);
}
// The same for the diamond. It reaches 0.8 r above cy and a full r below, so a caller who wants it
// centred by height has to move cy up by 0.1 r.
void drawDiamondIcon(cairo_t* cr, double cx, double cy, double r) {
    diamond(cr, cx, cy, r);
}

// Ties file names to drawing functions. A %d in a name stands for a number that the callback reads
// with f.arg(0), and most callbacks pass it on unchecked, so the numbers registered for a name
// must suit the tables above. The inner lambdas may capture by reference because box runs them
// before it returns.
void registerIcons(Registry& r) {
    // Four frames of a turn: face-on, half turned, edge-on, half turned again. Frame 3 repeats the
    // width of frame 1, so the sequence loops smoothly. The array is static, which lets the
    // callbacks use it without capturing it and keeps it alive after this function returns.
    static const double spin[4] = {1.0, 0.55, 0.12, 0.55};
    r.picture("coin_%d.png",
              [](Frame& f) { box(f, [&](cairo_t* cr) { coin(cr, 50, 50, 44, spin[f.arg(0)]); }); });
    // Despite the name this is the spinning seed, not a medal; the medals are registered further
    // down as trophy_medal. Its widths come from the same spin table, but seed raises the 0.12 of
    // frame 2 to its own floor of 0.15.
    r.picture("medal_%d.png",
              [](Frame& f) { box(f, [&](cairo_t* cr) { seed(cr, 50, 50, 40, spin[f.arg(0)]); }); });
    r.picture("main_coin.png",
              [](Frame& f) { box(f, [](cairo_t* cr) { coin(cr, 50, 50, 44, 1.0); }); });
    r.picture("tab_main_button_c.png",
              [](Frame& f) { box(f, [](cairo_t* cr) { coin(cr, 50, 50, 42, 1.0); }); });
    r.picture("main_diamond.png",
              [](Frame& f) { box(f, [](cairo_t* cr) { diamond(cr, 50, 52, 44); }); });
    r.picture("tab_main_button_d.png",
              [](Frame& f) { box(f, [](cairo_t* cr) { diamond(cr, 50, 52, 42); }); });
    // The names differ by one character: _s is the purple crystal and _s0 the green seed.
    r.picture("tab_main_button_s.png", [](Frame& f) {
        box(f, [](cairo_t* cr) { crystal(cr, 50, 50, 44, Color::rgb(170, 120, 255)); });
    });
    r.picture("tab_main_button_s0.png",
              [](Frame& f) { box(f, [](cairo_t* cr) { seed(cr, 50, 50, 40, 1.0); }); });
    r.picture("main_seed_1.png",
              [](Frame& f) { box(f, [](cairo_t* cr) { seed(cr, 50, 50, 40, 1.0); }); });
    r.picture("login_r_diamond.png", [](Frame& f) {
        box(f, [](cairo_t* cr) {
            art::glow(cr, 50, 50, 48, Color::rgb(120, 220, 255, 0.6));
            diamond(cr, 50, 52, 40);
        });
    });
    r.picture("main_setting.png", [](Frame& f) {
        box(f, [](cairo_t* cr) {
            // The gear's radius of 28 leaves 16 units of the button visible around it; both share
            // the centre (50, 48), so they have to be moved together.
            roundButton(cr, 50, 48, 44, Color::rgb(80, 92, 100));
            gear(cr, 50, 48, 28, Color::rgb(235, 240, 240));
        });
    });
    r.picture("main_trophy_%d.png", [](Frame& f) {
        // Number 1 is the version that calls for attention, with an orange button and a red badge;
        // any other number gives the plain grey one.
        bool alert = f.arg(0) == 1;
        box(f, [&](cairo_t* cr) {
            roundButton(cr, 50, 48, 44, alert ? Color::rgb(200, 140, 40) : Color::rgb(80, 92, 100));
            trophy(cr, 50, 50, 1.0, Color::rgb(255, 210, 60));
            if (alert) {
                badge(cr, 80, 18, 14, Color::rgb(230, 50, 60));
                art::TextStyle ts;
                ts.px = 20;
                // The mark uses the centre of the badge, (80, 18), and is drawn after it; move the
                // two together.
                art::text(cr, "!", 80, 18, ts);
            }
        });
    });
    r.picture("main_casino_%d.png", [](Frame& f) {
        bool tickets = f.arg(0) == 1;
        cairo_t* cr = f.cr;
        cairo_save(cr);
        // Both axes use the frame's height, unlike in box, so the button stays round in a frame
        // that is wider than high and the extra width is left free on the right.
        cairo_scale(cr, f.h / 100.0, f.h / 100.0);
        roundButton(cr, 50, 48, 44, Color::rgb(130, 60, 110));
        card(cr, 40, 50, 30, 42, -0.3, 1);
        card(cr, 58, 50, 30, 42, 0.25, 0);
        // Back to frame pixels before the badge is drawn, because its position is given in pixels.
        // cairo counts y from the top, hence f.h - 47: in a frame 100 high the badge is centred at
        // y = 53.
        cairo_restore(cr);
        // the ticket count is written at (63, 47) from the bottom-left
        if (tickets) badge(cr, 63, f.h - 47, 13, Color::rgb(230, 50, 60));
    });
    r.picture("main_event_c.png",
              [](Frame& f) { box(f, [](cairo_t* cr) { coin(cr, 50, 50, 42, 1.0); }); });
    r.picture("main_event_d.png",
              [](Frame& f) { box(f, [](cairo_t* cr) { diamond(cr, 50, 52, 42); }); });
    r.picture("main_event_i.png", [](Frame& f) { box(f, [](cairo_t* cr) { itemIcon(cr, 1); }); });
    // Three file names share the skill drawing, here and in the next two entries. The number goes
    // straight into the colour table of skillIcon and must be 0 to 6.
    r.picture("main_event_s_%d.png",
              [](Frame& f) { box(f, [&](cairo_t* cr) { skillIcon(cr, f.arg(0), true); }); });
    r.picture("main_skill_%d.png",
              [](Frame& f) { box(f, [&](cairo_t* cr) { skillIcon(cr, f.arg(0), true); }); });
    r.picture("tab_player_skill_%d.png",
              [](Frame& f) { box(f, [&](cairo_t* cr) { skillIcon(cr, f.arg(0), true); }); });
    r.picture("main_skill_0_ad.png", [](Frame& f) {
        // Drawn in frame pixels and not through box, so the margin of 2, the corner radius and the
        // rim keep their size whatever the shape of the frame.
        cairo_t* cr = f.cr;
        art::roundRect(cr, 2, 2, f.w - 4, f.h - 4, 8);
        art::fillStroke(cr, Color::rgb(230, 60, 70), 2.5, Color::rgb(255, 255, 255));
        // A play symbol: its upright side is 6 left of the middle, its tip 9 right of it, and it
        // keeps 8 pixels from the top and bottom. In a frame 40 high it runs from y = 8 to 32 with
        // the tip at 20, so the frame must be higher than 16.
        art::polygon(cr, {f.w / 2.0 - 6, 8, f.w / 2.0 + 9, f.h / 2.0, f.w / 2.0 - 6, f.h - 8.0});
        art::fillPath(cr, Color::rgb(255, 255, 255));
    });
    r.picture("item_window_ad.png", [](Frame& f) {
        cairo_t* cr = f.cr;
        // The same symbol as above, but with a corner radius of 7 and without the white rim
        // colour. The two are separate copies, so a change to one does not reach the other.
        art::roundRect(cr, 2, 2, f.w - 4, f.h - 4, 7);
        art::fillStroke(cr, Color::rgb(230, 60, 70), 2.5);
        art::polygon(cr, {f.w / 2.0 - 6, 8, f.w / 2.0 + 9, f.h / 2.0, f.w / 2.0 - 6, f.h - 8.0});
        art::fillPath(cr, Color::rgb(255, 255, 255));
    });
    r.picture("main_pig_%d.png", [](Frame& f) {
        // The piggy bank comes as two pictures: number 1 holds just the glow, coin and sparkles,
        // and any other number the pig. Both use the same 100 box, so they line up when laid over
        // each other.
        bool glowLayer = f.arg(0) == 1;
        cairo_t* cr = f.cr;
        cairo_save(cr);
        cairo_scale(cr, f.w / 100.0, f.h / 100.0);
        if (glowLayer) {  // a coin dropping in, and sparkles
            art::glow(cr, 50, 40, 44, Color::rgb(255, 235, 120, 0.7));
            coin(cr, 50, 16, 12, 1.0);
            // Sparkles at (20, 30), (50, 44) and (80, 30), the middle one lowered by k % 2.
            for (int k = 0; k < 3; ++k) {
                art::star(cr, 20 + k * 30, 30 + (k % 2) * 14, 7, 2.5, 4, 0);
                art::fillPath(cr, Color::rgb(255, 255, 230));
            }
        } else {
            art::ellipse(cr, 48, 60, 38, 30);
            art::celFill(cr, Color::rgb(255, 160, 185), 3, kInk, 0.2);
            // The snout at x = 14 makes the pig face left. It is painted over the body's left end,
            // and the nostrils, ear, eye and coin slot follow on top.
            art::ellipse(cr, 14, 60, 9, 10);
            art::fillStroke(cr, Color::rgb(255, 140, 170), 2.5);
            art::ellipse(cr, 11, 58, 2, 3);
            art::fillPath(cr, kInk);
            art::ellipse(cr, 16, 58, 2, 3);
            art::fillPath(cr, kInk);
            art::polygon(cr, {30, 36, 36, 22, 44, 34});
            art::fillStroke(cr, Color::rgb(255, 150, 175), 2.5);
            art::ellipse(cr, 28, 52, 3, 3);
            art::fillPath(cr, kInk);
            art::roundRect(cr, 42, 32, 16, 5, 2);
            art::fillPath(cr, kInk);
            // x is the left edge of a leg. The legs start at y = 80, inside the body, whose lowest
            // point is at 90, and being painted last they overlap it.
            for (double x : {30.0, 64.0}) {
                art::roundRect(cr, x, 80, 10, 12, 3);
                art::fillStroke(cr, Color::rgb(240, 140, 165), 2.5);
            }
        }
        cairo_restore(cr);
    });
    r.picture("main_pig_x_%d.png", [](Frame& f) {
        // 1 shows a clock and any other number a set of waves, in the same white disc. The red bar
        // that strikes the symbol out is drawn after the branch, so it lies on top in both
        // versions.
        bool clock = f.arg(0) == 1;
        box(f, [&](cairo_t* cr) {
            art::ellipse(cr, 50, 50, 40, 40);
            art::fillStroke(cr, Color::rgb(255, 255, 255), 4);
            if (clock) {
                outlinedLine(cr, {50, 50, 50, 24}, 4, kInk);
                outlinedLine(cr, {50, 50, 68, 58}, 4, kInk);
            } else {
                // Three waves of radius 12, 24 and 36 around (50, 70). The angles -2.4 and -0.74
                // lie 0.83 radians to either side of straight up, so the fan is symmetrical.
                for (int k = 0; k < 3; ++k) {
                    cairo_new_path(cr);
                    cairo_arc(cr, 50, 70, 12 + k * 12, -2.4, -0.74);
                    stroke(cr, 5, kInk);
                }
            }
            outlinedLine(cr, {22, 22, 78, 78}, 6, Color::rgb(230, 50, 60));
        });
    });
    r.picture("main_login_%d.png", [](Frame& f) {
        bool glowLayer = f.arg(0) == 1;
        box(f, [&](cairo_t* cr) {
            if (glowLayer) {
                art::glow(cr, 50, 50, 48, Color::rgb(255, 240, 140, 0.8));
                art::star(cr, 78, 20, 10, 3.5, 4, 0);
                art::fillPath(cr, Color::rgb(255, 255, 230));
                // Leaves the inner lambda only. box carries on after it and still restores the
                // cairo state, so this early exit does not leave the scale behind.
                return;
            }
            art::roundRect(cr, 18, 22, 64, 64, 8);
            art::fillStroke(cr, Color::rgb(250, 250, 245), 3);
            // The red head strip has the same left edge, width and corners as the sheet and is
            // painted over its top 18 units. The two rings and the diamond then go on top.
            art::roundRect(cr, 18, 22, 64, 18, 8);
            art::fillStroke(cr, Color::rgb(230, 70, 80), 3);
            for (double x : {34.0, 66.0})
                outlinedLine(cr, {x, 14, x, 30}, 4, Color::rgb(200, 200, 200));
            diamond(cr, 50, 62, 16);
        });
    });
    r.picture("main_ad_2x_0.png", [](Frame& f) {
        box(f, [](cairo_t* cr) {
            // Twelve points between radius 48 and 36 make a jagged seal that nearly fills the box.
            // The text is centred on it and gets an outline of 3 to stay legible.
            art::star(cr, 50, 50, 48, 36, 12, 0);
            art::fillStroke(cr, Color::rgb(255, 80, 80), 3);
            art::TextStyle ts;
            ts.px = 34;
            ts.outline = 3;
            art::text(cr, "x2", 50, 50, ts);
        });
    });
    r.picture("tab_player_icon.png", [](Frame& f) {
        box(f, [](cairo_t* cr) {
            outlinedLine(cr, {24, 78, 76, 24}, 10, Color::rgb(225, 230, 240));
            outlinedLine(cr, {22, 58, 44, 80}, 8, Color::rgb(240, 190, 60));
        });
    });
    r.picture("tab_member_icon.png", [](Frame& f) {
        box(f, [](cairo_t* cr) {
            // Three figures at x = 26, 50 and 74, the middle one 8 units higher. The bodies are 28
            // wide at a spacing of 24, so each later one overlaps its left neighbour by 4. The hue
            // argument k * 110 + 20 gives 20, 130 and 240, three clearly different clothes.
            for (int k = 0; k < 3; ++k) {
                double x = 26 + k * 24, y = k == 1 ? 40 : 48;
                art::ellipse(cr, x, y, 14, 14);
                art::celFill(cr, Color::rgb(255, 220, 190), 3, kInk, 0.1);
                art::roundRect(cr, x - 14, y + 14, 28, 24, 8);
                art::celFill(cr, Color::hsv(k * 110 + 20, 0.6, 0.85), 3, kInk, 0.2);
            }
        });
    });
    // The number is a passive skill type, 0 to 8, and not the drawing number used inside
    // passiveIcon.
    r.picture("tab_member_skill_%d.png",
              [](Frame& f) { box(f, [&](cairo_t* cr) { passiveIcon(cr, f.arg(0)); }); });
    // The number is an armor effect type, and the table in typeIcon covers 0 to 5.
    r.picture("heroes_type_%d.png",
              [](Frame& f) { box(f, [&](cairo_t* cr) { typeIcon(cr, f.arg(0)); }); });
    // Shared by the two help buttons below, which differ in colour alone. It captures nothing
    // itself; c is a reference, which is enough because box draws before the call ends.
    auto help = [](Frame& f, const Color& c) {
        box(f, [&](cairo_t* cr) {
            roundButton(cr, 50, 48, 44, c);
            art::TextStyle ts;
            ts.px = 56;
            ts.outline = 3;
            art::text(cr, "?", 50, 48, ts);
        });
    };
    // help is captured by value, here and in the next entry. It is a local variable of
    // registerIcons, so a reference to it would dangle if the picture were drawn after this
    // function had returned.
    r.picture("hero_help.png", [help](Frame& f) { help(f, Color::rgb(70, 130, 135)); });
    r.picture("relic_help.png", [help](Frame& f) { help(f, Color::rgb(130, 90, 190)); });
    r.picture("heroes_list_check.png", [](Frame& f) {
        box(f, [](cairo_t* cr) {
            art::ellipse(cr, 50, 50, 44, 44);
            art::fillStroke(cr, Color::rgb(80, 164, 128), 5, Color::rgb(255, 255, 255));
            // A tick in one stroke of three points: down to (44, 68) and up to (74, 34).
            outlinedLine(cr, {28, 52, 44, 68, 74, 34}, 8, Color::rgb(255, 255, 255));
        });
    });
    r.picture("heroes_list_plus.png", [](Frame& f) {
        box(f, [](cairo_t* cr) {
            art::star(cr, 50, 52, 48, 34, 8, 0.4);
            art::celFill(cr, Color::rgb(250, 190, 50), 3, kInk, 0.2);
        });
    });
    // The chest icons here and in the next two entries differ by body and trim colour, with the
    // lid closed. The halo follows the trim, so the third one glows pale blue and not gold.
    r.picture("avatar_gacha_icon.png", [](Frame& f) {
        box(f, [](cairo_t* cr) {
            chest(cr, Color::rgb(150, 80, 200), Color::rgb(250, 205, 70), false);
        });
    });
    r.picture("gacha_icon.png", [](Frame& f) {
        box(f, [](cairo_t* cr) {
            chest(cr, Color::rgb(60, 120, 210), Color::rgb(250, 205, 70), false);
        });
    });
    r.picture("gacha_icon_1.png", [](Frame& f) {
        box(f, [](cairo_t* cr) {
            chest(cr, Color::rgb(110, 60, 150), Color::rgb(150, 240, 255), false);
        });
    });
    r.picture("avatar_star.png", [](Frame& f) {
        box(f, [](cairo_t* cr) {
            art::star(cr, 50, 54, 46, 20, 5);
            art::celFill(cr, Color::rgb(255, 210, 50), 6, kInk, 0.2);
        });
    });
    // The number is the medal's level, 0 to 4, with 0 the dark, unfilled one.
    r.picture("trophy_medal_%d.png",
              [](Frame& f) { box(f, [&](cairo_t* cr) { medal(cr, f.arg(0)); }); });
    r.picture("setting_%d.png",
              [](Frame& f) { box(f, [&](cairo_t* cr) { settingIcon(cr, f.arg(0)); }); });
    r.picture("setting_x.png", [](Frame& f) {
        box(f, [](cairo_t* cr) {
            outlinedLine(cr, {24, 24, 76, 76}, 10, Color::rgb(230, 50, 60));
            outlinedLine(cr, {76, 24, 24, 76}, 10, Color::rgb(230, 50, 60));
        });
    });
    // The number is written with two digits in the file name, so relic 7 is relic_icon_07.png. It
    // must be 0 to 22.
    r.picture("relic_icon_%02d.png",
              [](Frame& f) { box(f, [&](cairo_t* cr) { relicIcon(cr, f.arg(0)); }); });
    r.picture("item_icon_%d.png",
              [](Frame& f) { box(f, [&](cairo_t* cr) { itemIcon(cr, f.arg(0)); }); });
    r.picture("risutora_img_%d.png", [](Frame& f) {
        // Three layers drawn in frame pixels around the frame's centre, without scaling, so they
        // fit together when shown at the same place and size. The altar's steps are 140 wide,
        // which the frame must have room for.
        int k = f.arg(0);
        cairo_t* cr = f.cr;
        double cx = f.w / 2.0, cy = f.h / 2.0;
        if (k == 0) {  // the altar of rebirth
            art::glow(cr, cx, cy, 90, Color::rgb(120, 255, 210, 0.35));
            art::roundRect(cr, cx - 70, cy + 30, 140, 30, 8);
            art::celFill(cr, Color::rgb(150, 150, 170), 3, kInk, 0.25);
            art::roundRect(cr, cx - 50, cy + 10, 100, 24, 6);
            art::celFill(cr, Color::rgb(175, 175, 195), 3, kInk, 0.25);
            for (double x : {cx - 60, cx + 60}) {
                art::roundRect(cr, x - 8, cy - 50, 16, 82, 4);
                art::celFill(cr, Color::rgb(190, 190, 205), 3, kInk, 0.2);
            }
        } else if (k == 1) {  // the crystal seed waiting on it
            // The seed's lower tip is at cy - 12 + 30 = cy + 18, and the crystal's base below at
            // cy - 14 + 0.8 * 38, about cy + 16. Both fall within the altar's upper step, cy + 10
            // to cy + 34, so they appear to stand on it. Moving the step means moving both.
            seed(cr, cx, cy - 12, 30, 1.0);
        } else {  // the crystal it becomes
            art::glow(cr, cx, cy - 14, 60, Color::rgb(200, 150, 255, 0.8));
            crystal(cr, cx, cy - 14, 38, Color::rgb(170, 120, 255));
        }
    });
    r.picture("op/loading.png", [](Frame& f) {
        box(f, [](cairo_t* cr) {
            // Ten dots at steps of 36 degrees, clockwise from the right. Their alpha rises from
            // 0.25 for the first to 0.25 + 0.075 * 9 = 0.925 for the last, which gives the tail of
            // a spinner; a further dot would push it to 1.0.
            for (int k = 0; k < 10; ++k) {
                double a = k * M_PI / 5;
                art::ellipse(cr, 50 + 36 * std::cos(a), 50 + 36 * std::sin(a), 7, 7);
                art::fillPath(cr, Color::rgb(255, 255, 255, 0.25 + 0.075 * k));
            }
        });
    });
    r.picture("op/tutorial_img_00.png", [](Frame& f) { box(f, [](cairo_t* cr) { hand(cr); }); });
    r.picture("op/tutorial_img_01.png", [](Frame& f) {
        box(f, [](cairo_t* cr) {
            art::glow(cr, 50, 50, 48, Color::rgb(255, 240, 120, 0.5));
            // A block arrow pointing down: a shaft from x = 34 to 66, a head 76 wide starting at y
            // = 52 and the tip at (50, 94). The path is kept after the gradient fill so that the
            // ink follows the same edge.
            art::polygon(cr, {34, 8, 66, 8, 66, 52, 88, 52, 50, 94, 12, 52, 34, 52});
            art::linear(cr, 0, 8, 0, 94, Color::rgb(255, 240, 120), Color::rgb(250, 150, 40));
            cairo_fill_preserve(cr);
            stroke(cr, 4, kInk);
        });
    });
}

}  // namespace gen
