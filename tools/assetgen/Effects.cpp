// Battle effects: the eight hit effects (frame by frame, each growing and fading), the tap
// flash, the mercenary spark, the death smoke, the glows the game tints, and the particle
// textures.

#include <cmath>

#include "tools/assetgen/Registry.h"

namespace gen {

using art::Color;
using art::kInk;

namespace {

// Effect colours follow the fairy table: effect e serves the fairies of these colours.
const int kEffectRgb[8][3] = {{255, 255, 255}, {120, 255, 90}, {90, 200, 255}, {120, 230, 255},
                              {255, 215, 60},  {255, 140, 60}, {255, 40, 90},  {200, 80, 230}};
// Animation length of each effect, indexed like kEffectRgb. hitEffect divides by it, so a frame
// number has to stay below this count: beyond it t passes 1 and fade turns negative.
const int kFrames[8] = {6, 8, 8, 8, 10, 8, 8, 8};

// Builds a crescent from an outer arc and a smaller inner arc run backwards, its centre shifted so
// that the thickness varies. The inner arc is 0.15 rad shorter at each end, so a1 - a0 must exceed
// 0.3; with less, cairo_arc_negative would go nearly a full turn round. The narrowest call here
// has a sweep of about 0.58.
void slashArc(cairo_t* cr, double cx, double cy, double r, double a0, double a1, double width,
              const Color& c, double alpha) {
    // Drops any leftover current point, which cairo_arc would otherwise join to the arc with a
    // straight line.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_arc_negative(cr, cx + width * 0.3, cy + width * 0.3, r - width, a1 - 0.15, a0 + 0.15);
    cairo_close_path(cr);
    art::setColor(cr, c.alpha(alpha));
    cairo_fill(cr);
}

void sparkles(cairo_t* cr, art::Rng& rng, double cx, double cy, double spread, int n, double size,
              const Color& c, double alpha) {
    for (int i = 0; i < n; ++i) {
        // Angle first, then distance: the order of the draws fixes the layout for a given seed.
        // The lower bound of 0.3 keeps the middle of the effect free of sparkles.
        double a = rng.range(0, 2 * M_PI), d = rng.range(0.3, 1.0) * spread;
        art::star(cr, cx + d * std::cos(a), cy + d * std::sin(a), size, size * 0.35, 4, 0);
        art::setColor(cr, c.alpha(alpha));
        cairo_fill(cr);
    }
}

// Draws one frame of effect e, which must be 0..7 because it indexes both tables. Shapes are
// functions of t alone, so frames can be rendered in any order.
void hitEffect(Frame& f, int e, int frame) {
    cairo_t* cr = f.cr;
    int n = kFrames[e];
    // Samples the middle of the frame's time slot: with 8 frames t runs from 0.0625 to 0.9375, so
    // the first frame already shows something and the last is not yet fully transparent.
    double t = (frame + 0.5) / n;  // 0..1 through the animation
    // Full strength up to t = 0.6, then a straight fall towards 0 at t = 1. The last of 8 frames
    // has t = 0.9375 and so fade = 0.156.
    double fade = t < 0.6 ? 1.0 : 1.0 - (t - 0.6) / 0.4;
    Color c = Color::rgb(kEffectRgb[e][0], kEffectRgb[e][1], kEffectRgb[e][2]);
    Color core = c.lighter(0.6);
    double cx = f.w / 2.0, cy = f.h / 2.0, R = f.w * 0.46;
    // The frame number is part of the seed, so sparkles jump to new places in each frame while a
    // rebuild gives the same picture.
    art::Rng rng(art::hashName("fx") + e * 31 + frame);
    switch (e) {
        case 0: {  // a white slash sweeping down
            // The start angle stays at -2.4 (upper left, as y grows downwards) and only the end
            // moves. In the last of the 6 frames sweep is 2.42, which ends the arc at the right
            // side, while the blade has thinned from about 17 to 8.
            double sweep = 0.4 + t * 2.2;
            art::glow(cr, cx, cy, R * (0.5 + t * 0.5), c.alpha(0.35 * fade));
            slashArc(cr, cx - 10, cy + 10, R * 0.9, -2.4, -2.4 + sweep, 18 * (1 - t * 0.6), core,
                     fade);
            sparkles(cr, rng, cx, cy, R * t, 4, 8, c, fade);
            break;
        }
        case 1: {  // a swirl of leaves
            art::glow(cr, cx, cy, R * (0.4 + t * 0.6), c.alpha(0.4 * fade));
            for (int i = 0; i < 6; ++i) {
                // Six leaves 60 degrees apart share one rotation of up to 3 rad and drift outwards
                // together, which gives the swirl.
                double a = i * M_PI / 3 + t * 3, d = R * (0.15 + t * 0.7);
                // Without the save and restore each leaf's translation and rotation would add to
                // those of the leaf before it.
                cairo_save(cr);
                cairo_translate(cr, cx + d * std::cos(a), cy + d * std::sin(a));
                cairo_rotate(cr, a + 1.2);
                art::ellipse(cr, 0, 0, 12, 6);
                art::setColor(cr, c.alpha(fade));
                art::fillSourceStroke(cr, 2, kInk.alpha(0.6 * fade));
                cairo_restore(cr);
            }
            break;
        }
        case 2: {  // a pillar of light rising from the ground (anchored at its bottom)
            // The pillar reaches full height at t = 0.56 and holds it; its width swells from 34 to
            // 64 at mid-animation and narrows again.
            double h = f.h * std::min(1.0, t * 1.8), w = 34 + 30 * std::sin(t * M_PI);
            // The gradient follows the current top of the pillar, so the transparent end rises
            // with it instead of being cut off.
            art::linear(cr, 0, f.h - h, 0, f.h, c.lighter(0.7).alpha(0.0), c.alpha(0.9 * fade));
            art::roundRect(cr, cx - w / 2, f.h - h, w, h, w / 2);
            cairo_fill(cr);
            // A white core two fifths as wide and slightly shorter, painted second so that it lies
            // over the coloured column.
            art::roundRect(cr, cx - w / 5, f.h - h * 0.95, w / 2.5, h * 0.95, w / 5);
            art::setColor(cr, Color::rgb(255, 255, 255, 0.85 * fade));
            cairo_fill(cr);
            art::ellipse(cr, cx, f.h - 14, w * (0.8 + t), 10);
            art::setColor(cr, c.alpha(0.7 * fade));
            cairo_fill(cr);
            sparkles(cr, rng, cx, f.h - h * 0.6, 50, 5, 7, core, fade);
            break;
        }
        case 3: {  // ice shards bursting out
            art::glow(cr, cx, cy, R * (0.3 + t * 0.5), c.alpha(0.5 * fade));
            for (int i = 0; i < 7; ++i) {
                // The base of each shard stays at 0.1 R and only the tip travels, so the shards
                // lengthen rather than fly away.
                double a = i * 2 * M_PI / 7 + 0.3, d0 = R * 0.1, d1 = R * (0.25 + t * 0.7);
                double x0 = cx + d0 * std::cos(a), y0 = cy + d0 * std::sin(a);
                double x1 = cx + d1 * std::cos(a), y1 = cy + d1 * std::sin(a);
                // The shard's direction turned by 90 degrees and scaled to 7, which makes the base
                // 14 wide at whatever angle the shard points.
                double px = -std::sin(a) * 7, py = std::cos(a) * 7;
                art::polygon(cr, {x0 + px, y0 + py, x1, y1, x0 - px, y0 - py});
                art::setColor(cr, core.alpha(fade));
                art::fillSourceStroke(cr, 2, c.darker(0.3).alpha(fade));
            }
            break;
        }
        case 4: {  // a golden star burst
            double r = R * (0.25 + t * 0.75);
            art::glow(cr, cx, cy, r * 1.1, c.alpha(0.6 * fade));
            art::star(cr, cx, cy, r, r * 0.45, 8, t * 0.8);
            art::setColor(cr, core.alpha(0.9 * fade));
            cairo_fill(cr);
            // The inner star turns the opposite way to the outer one, so the points slide past
            // each other from frame to frame.
            art::star(cr, cx, cy, r * 0.55, r * 0.25, 8, -t * 0.8);
            art::setColor(cr, Color::rgb(255, 255, 255, fade));
            cairo_fill(cr);
            sparkles(cr, rng, cx, cy, r * 1.1, 6, 8, c, fade);
            break;
        }
        case 5: {                                   // a fire blast
            art::Rng fixed(art::hashName("fire"));  // the same flames grow through the frames
            for (int i = 0; i < 10; ++i) {
                // Three draws per flame, in the order angle, distance, radius. Since the generator
                // restarts from the same seed in each frame, adding or moving a draw shifts the
                // flames that follow; t may scale the results but must not change how many are
                // drawn.
                double a = fixed.range(0, 2 * M_PI),
                       d = R * (0.1 + 0.6 * t) * fixed.range(0.4, 1.0);
                double r = R * (0.22 + 0.22 * t) * fixed.range(0.7, 1.2);
                // The last term lifts the flames by up to 10 as the blast ages, because y grows
                // downwards.
                double x = cx + d * std::cos(a), y = cy + d * std::sin(a) - 10 * t;
                art::ellipse(cr, x, y, r, r);
                art::setColor(cr, (i % 3 == 0 ? Color::rgb(255, 80, 30) : c).alpha(0.85 * fade));
                cairo_fill(cr);
                art::ellipse(cr, x - r * 0.2, y - r * 0.2, r * 0.5, r * 0.5);
                art::setColor(cr, core.alpha(0.9 * fade));
                cairo_fill(cr);
            }
            art::glow(cr, cx, cy, R * 0.5 * (1 - t * 0.5), Color::rgb(255, 255, 220, fade));
            break;
        }
        case 6: {  // a crimson cross slash
            // Both strokes grow from the centre outwards and reach full length at t = 0.5; after
            // that they only get thinner and fade.
            double k = std::min(1.0, t * 2);
            art::glow(cr, cx, cy, R * 0.7, c.alpha(0.4 * fade));
            for (int s = 0; s < 2; ++s) {
                double d = s ? 1 : -1;
                double x0 = cx - R * 0.8 * k, y0 = cy - d * R * 0.8 * k;
                double x1 = cx + R * 0.8 * k, y1 = cy + d * R * 0.8 * k;
                cairo_new_path(cr);
                cairo_move_to(cr, x0, y0);
                cairo_line_to(cr, x1, y1);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                art::rimStroke(cr, 14 * (1 - t * 0.5), Color::rgb(255, 255, 255, fade),
                               5 * (1 - t * 0.5), c.alpha(fade));
            }
            break;
        }
        // Serves effect 7, the last one the tables hold.
        default: {  // a dark vortex
            for (int ring = 0; ring < 3; ++ring) {
                double r = R * (0.2 + 0.25 * ring) * (0.6 + t * 0.6);
                cairo_new_path(cr);
                // Each ring is an open arc of 4.2 rad, about two thirds of a circle. The offset of
                // 1 rad per ring staggers the gaps, and t * 6 spins them all by nearly a full
                // turn.
                cairo_arc(cr, cx, cy, r, t * 6 + ring, t * 6 + ring + 4.2);
                art::setColor(cr, (ring % 2 ? c : core).alpha(fade));
                cairo_set_line_width(cr, 7 - ring * 1.5);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }
            art::glow(cr, cx, cy, R * 0.5, c.darker(0.3).alpha(0.7 * fade));
            sparkles(cr, rng, cx, cy, R, 5, 6, core, fade);
            break;
        }
    }
}

// Paints a round spot that is opaque in the centre, 0.7 at 35 % of the radius and transparent at
// half the frame width. A gradient extends its last stop outwards, so the corners stay transparent
// too.
void softDot(Frame& f, const Color& c) {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(f.w / 2.0, f.h / 2.0, 0, f.w / 2.0, f.h / 2.0, f.w / 2.0);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(f.cr, p);
    cairo_paint(f.cr);
    // The context holds its own reference to the pattern, so this only gives up the local one.
    cairo_pattern_destroy(p);
}

}  // namespace

void registerEffects(Registry& r) {
    // The two numbers in the file name arrive as arg(0), the effect, and arg(1), the frame.
    r.picture("ef_%02d_%d.png", [](Frame& f) { hitEffect(f, f.arg(0), f.arg(1)); });
    r.picture("main_ef_tap_0.png", [](Frame& f) {
        cairo_t* cr = f.cr;
        // One value serves as centre for both axes and as the unit of size, so the drawing is
        // centred only in a square frame.
        double c = f.w / 2.0;
        art::glow(cr, c, c, c, Color::rgb(255, 255, 230, 0.9));
        art::star(cr, c, c, c * 0.95, c * 0.3, 8, 0);
        art::fillPath(cr, Color::rgb(255, 255, 255, 0.85));
        // Starts the ring afresh, so that no line leads to it from an earlier path.
        cairo_new_path(cr);
        cairo_arc(cr, c, c, c * 0.55, 0, 2 * M_PI);
        art::setColor(cr, Color::rgb(255, 240, 150, 0.9));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
    r.picture("battle_ef_00.png", [](Frame& f) {
        cairo_t* cr = f.cr;
        double c = f.w / 2.0;
        art::glow(cr, c, c, c, Color::rgb(255, 220, 120, 0.9));
        art::star(cr, c, c, c * 0.9, c * 0.22, 6, 0.3);
        art::fillPath(cr, Color::rgb(255, 255, 240));
    });
    r.picture("smoke.png", [](Frame& f) {
        cairo_t* cr = f.cr;
        art::Rng rng(7);
        for (int i = 0; i < 7; ++i) {
            // Seven puffs in a ring, with the vertical distances squeezed to 0.8 for a flatter
            // cloud.
            double a = i * 2 * M_PI / 7, d = f.w * 0.22;
            art::ellipse(cr, f.w / 2.0 + d * std::cos(a), f.h / 2.0 + d * std::sin(a) * 0.8,
                         f.w * 0.2, f.w * 0.18);
            art::fillStroke(cr, Color::rgb(235, 232, 240, 0.95), 3, Color::rgb(150, 145, 160));
        }
        // Painted last and without an outline, so it covers the puffs' inner outlines and leaves
        // the rim of the cloud.
        art::ellipse(cr, f.w / 2.0, f.h / 2.0, f.w * 0.28, f.w * 0.25);
        art::fillPath(cr, Color::rgb(250, 250, 252));
    });
    r.picture("p_form_a_e.png", [](Frame& f) { softDot(f, Color::rgb(255, 255, 255)); });
    r.picture("p_aura_e.png", [](Frame& f) { softDot(f, Color::rgb(255, 255, 255)); });
    r.picture("avatar_player_a_e.png", [](Frame& f) { softDot(f, Color::rgb(255, 255, 255)); });
    r.picture("plist/particle_dot.png", [](Frame& f) { softDot(f, Color::rgb(255, 255, 255)); });
    r.picture("plist/particle_star.png", [](Frame& f) {
        cairo_t* cr = f.cr;
        double c = f.w / 2.0;
        art::glow(cr, c, c, c, Color::rgb(255, 255, 255, 0.6));
        art::star(cr, c, c, c * 0.95, c * 0.25, 4, 0);
        art::fillPath(cr, Color::rgb(255, 255, 255));
    });
}

}  // namespace gen
