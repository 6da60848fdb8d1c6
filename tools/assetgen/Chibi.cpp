/*
 * Paints one layered figure in a fixed 160 by 180 box from two inputs: a Look, which picks colours
 * and parts, and a Pose, which places hands and feet and sets lean, bob and expression. draw works
 * from back to front, so the order of its calls decides what covers what: wings, tail, cape, back
 * arm and legs come before the torso, then the front arm, then the head. Torso, cape and head turn
 * about a shared hip point, while hands and feet are given as box positions that the lean does not
 * move. The layer bits let the body, head and face be drawn in separate calls that still line up,
 * provided the same Pose is passed. The pose builders fill in only what differs from the Pose
 * defaults.
 */
#include "tools/assetgen/Chibi.h"

#include <cmath>

namespace chibi {

using art::Color;
using art::kInk;

namespace {

// Pivot for the lean. rotatePoint and applyLean must both use it, or the arms come away from the
// shoulders when the torso tilts.
constexpr double kHipX = 80, kHipY = 130;
constexpr double kHeadX = 80, kHeadY = 58, kHeadR = 30;

// Does to a single point what applyLean does to the whole canvas. It is for shoulders, whose limbs
// are drawn without the lean because their other end is a fixed hand position. For lean 10 the
// front shoulder (93, 96) has offsets 13 and -34 from the hip and lands at about (98.7, 98.8).
void rotatePoint(double lean, double& x, double& y) {
    // The offsets are taken before x is overwritten, since the formula for y still needs the old
    // x.
    double a = lean * M_PI / 180, dx = x - kHipX, dy = y - kHipY;
    x = kHipX + dx * std::cos(a) - dy * std::sin(a);
    y = kHipY + dx * std::sin(a) + dy * std::cos(a);
}

// Cairo applies the most recently added transform to a point first, so the calls read backwards:
// move the hip to the origin, rotate, move it back. With y pointing down, a positive angle turns
// clockwise and carries the upper body to the right. The change stays on the context, so callers
// wrap it in save and restore.
void applyLean(cairo_t* cr, double lean) {
    cairo_translate(cr, kHipX, kHipY);
    cairo_rotate(cr, lean * M_PI / 180);
    cairo_translate(cr, -kHipX, -kHipY);
}

// A limb: outlined thick stroke from a to b.
void limb(cairo_t* cr, double ax, double ay, double bx, double by, double width, const Color& c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
    // Outer width, colour, inner width: the difference of 5 leaves a 2.5 unit rim on each side of
    // the limb.
    art::rimStroke(cr, width + 5, c, width);
}

void wings(cairo_t* cr, const Look& L, const Pose& P) {
    // Side 0 is the farther wing. It goes first, slightly transparent, so that the nearer one
    // overlaps it.
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        cairo_translate(cr, side ? 74 : 66, 100);
        // Angles are in radians here, unlike lean. A wingFlap of 1 takes the far wing from -0.75
        // to -1.25 and the near one from -0.35 to -0.85, so the gap between them stays the same.
        cairo_rotate(cr, (side ? -0.35 : -0.75) - P.wingFlap * 0.5);
        art::ellipse(cr, -26, -6, 30, 14);
        art::ellipse(cr, -18, 10, 20, 9);
        art::celFill(cr, L.wingColor.alpha(side ? 1.0 : 0.85), 2.5, kInk, 0.12);
        cairo_restore(cr);
    }
}

// Painted before the torso, so only what sticks out behind the body remains visible. It uses the
// torso's lean to keep the neckline on the shoulders.
void cape(cairo_t* cr, const Look& L, const Pose& P) {
    cairo_save(cr);
    applyLean(cr, P.lean);
    // Extra trailing of the hem on top of the rotation. A lean of 10 gives -6, which shifts the
    // lower points 6 units further left, while the points at the shoulders have no sway term and
    // stay attached.
    double sway = -P.lean * 0.6;
    cairo_new_path(cr);
    cairo_move_to(cr, 66, 88);
    cairo_curve_to(cr, 80, 84, 92, 86, 96, 92);
    cairo_curve_to(cr, 92, 120, 80 + sway, 150, 70 + sway, 166);
    cairo_curve_to(cr, 58 + sway, 170, 44 + sway, 166, 36 + sway, 158);
    cairo_curve_to(cr, 48, 136, 56, 108, 66, 88);
    cairo_close_path(cr);
    art::celFill(cr, L.capeColor, 3, kInk, 0.3);
    cairo_restore(cr);
}

// Rooted at (68, 128), close to the hip pivot, so it can be drawn without the lean and still meet
// the body. The round tip is painted last to cover the end of the stroke.
void tail(cairo_t* cr, const Look& L) {
    cairo_new_path(cr);
    cairo_move_to(cr, 68, 128);
    cairo_curve_to(cr, 50, 130, 40, 120, 42, 104);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    art::rimStroke(cr, 13, L.tailColor, 8);
    art::ellipse(cr, 42, 102, 7, 7);
    art::fillStroke(cr, L.tailColor.lighter(0.3), 2.5);
}

// Runs from hip (hx, hy) to foot (fx, fy). The back leg is darkened to set it apart from the front
// one.
void leg(cairo_t* cr, const Look& L, double hx, double hy, double fx, double fy, bool front) {
    Color pants = front ? L.second : L.second.darker(0.15);
    // The trouser stroke stops 4 units above the foot point so that its round end is hidden by the
    // boot painted next.
    limb(cr, hx, hy, fx, fy - 4, 12, pants);
    // The boot reaches 9 units behind fx and 13 ahead, which makes the toe point right. For fy 176
    // it spans y 165 to 178.
    art::roundRect(cr, fx - 9, fy - 11, 22, 13, 6);
    art::celFill(cr, front ? L.boots : L.boots.darker(0.15), 3, kInk, 0.25);
}

// Stacks the clothing from the cloth outwards: body shape, plate shine, collar, belt, emblem,
// pauldrons. Everything shares one lean, so a new part added between the save and the restore
// tilts along with the rest.
void torso(cairo_t* cr, const Look& L, const Pose& P) {
    cairo_save(cr);
    applyLean(cr, P.lean);
    cairo_new_path(cr);
    // The robe flares down to about y 172 and hides the upper legs; the tunic ends near y 134,
    // just below the hip joints at 126. draw picks its leg handling from the same flag.
    if (L.robe) {
        cairo_move_to(cr, 64, 88);
        cairo_curve_to(cr, 70, 84, 92, 84, 97, 88);
        cairo_curve_to(cr, 102, 120, 110, 150, 112, 168);
        cairo_curve_to(cr, 92, 174, 68, 174, 48, 168);
        cairo_curve_to(cr, 52, 150, 58, 120, 64, 88);
    } else {
        cairo_move_to(cr, 63, 90);
        cairo_curve_to(cr, 62, 85, 98, 85, 97, 90);
        cairo_line_to(cr, 97, 130);
        cairo_curve_to(cr, 92, 135, 68, 135, 63, 130);
    }
    cairo_close_path(cr);
    art::celFill(cr, L.main, 3, kInk, 0.25);
    if (L.plate) {
        art::ellipse(cr, 86, 102, 7, 12);
        art::fillPath(cr, L.main.lighter(0.45).alpha(0.7));
    }
    // collar
    art::ellipse(cr, 80, 88, 13, 5);
    art::fillStroke(cr, L.trim, 2.5);
    // belt
    double by = L.robe ? 120 : 120;
    art::roundRect(cr, 63, by, 34, 8, 3);
    art::fillStroke(cr, L.trim.darker(0.25), 2.5);
    art::roundRect(cr, 78, by - 1, 9, 10, 2);
    art::fillStroke(cr, L.trim.lighter(0.3), 2);
    // Zero draws nothing. Any nonzero value other than 1, 2 or 3 ends up as the plain disc in the
    // last branch.
    if (L.emblem) {
        double ex = 81, ey = 104;
        cairo_new_path(cr);
        if (L.emblem == 1)
            art::star(cr, ex, ey, 7, 3, 5);
        else if (L.emblem == 2) {
            art::polygon(cr, {ex - 2, ey - 8, ex + 2, ey - 8, ex + 2, ey - 2, ex + 8, ey - 2,
                              ex + 8, ey + 2, ex + 2, ey + 2, ex + 2, ey + 8, ex - 2, ey + 8,
                              ex - 2, ey + 2, ex - 8, ey + 2, ex - 8, ey - 2, ex - 2, ey - 2});
        } else if (L.emblem == 3)
            art::polygon(cr, {ex, ey - 8, ex + 6, ey, ex, ey + 8, ex - 6, ey});
        else
            art::ellipse(cr, ex, ey, 6, 6);
        art::fillStroke(cr, L.trim.lighter(0.2), 2);
    }
    if (L.pauldrons) {
        art::ellipse(cr, 64, 92, 10, 8);
        art::celFill(cr, L.trim, 2.5, kInk, 0.3);
        art::ellipse(cr, 96, 92, 10, 8);
        art::celFill(cr, L.trim, 2.5, kInk, 0.3);
    }
    cairo_restore(cr);
}

// The part of the hair that lies behind the skull, so head calls it first. Styles without such a
// part leave through the default case before the fill, since there is no path to paint.
void hairBack(cairo_t* cr, const Look& L) {
    cairo_new_path(cr);
    switch (L.hairStyle) {
        case Hair::Long:
            cairo_move_to(cr, 52, 50);
            cairo_curve_to(cr, 40, 80, 44, 110, 56, 122);
            cairo_curve_to(cr, 70, 118, 74, 100, 76, 84);
            cairo_close_path(cr);
            break;
        case Hair::Ponytail:
            cairo_move_to(cr, 52, 44);
            cairo_curve_to(cr, 30, 46, 26, 78, 36, 100);
            cairo_curve_to(cr, 44, 90, 50, 70, 58, 58);
            cairo_close_path(cr);
            break;
        case Hair::Twin:
            art::ellipse(cr, 46, 74, 10, 24);
            art::ellipse(cr, 112, 74, 9, 22);
            break;
        case Hair::Bob:
            art::ellipse(cr, 76, 62, 36, 30);
            break;
        default:
            return;
    }
    art::celFill(cr, L.hair, 3, kInk, 0.25);
}

void hairFront(cairo_t* cr, const Look& L) {
    // Bald skips the fringe here and falls into the default case of hairBack, but L.hair still
    // colours the brows and beard.
    if (L.hairStyle == Hair::Bald) return;
    // spikes would poke through a helmet or a hood
    bool covered = L.hat == Hat::Knight || L.hat == Hat::Horned || L.hat == Hat::Kabuto ||
                   L.hat == Hat::Hood || L.hat == Hat::Wizard || L.hat == Hat::Feather ||
                   L.hat == Hat::Beret || L.hat == Hat::Bandana;
    cairo_new_path(cr);
    // A spiky style under a covering hat gets the smooth fringe used by the other styles. Hats
    // missing from the list above, such as Crown or Halo, keep the spikes, so a new hat that
    // encloses the head has to be added there.
    if (L.hairStyle == Hair::Spiky && !covered) {
        art::polygon(cr, {46, 56,  42, 36,  54, 40,  52, 22,  66, 30, 72, 14, 82, 28, 94, 16, 96,
                          32, 110, 28, 104, 42, 112, 48, 100, 46, 92, 38, 76, 42, 62, 46, 56, 62});
    } else {
        cairo_move_to(cr, 48, 62);
        cairo_curve_to(cr, 40, 26, 96, 14, 110, 40);
        cairo_curve_to(cr, 112, 48, 108, 52, 104, 50);
        cairo_curve_to(cr, 100, 42, 92, 38, 84, 44);
        cairo_curve_to(cr, 80, 40, 70, 40, 66, 46);
        cairo_curve_to(cr, 60, 48, 56, 56, 56, 66);
        cairo_close_path(cr);
    }
    art::celFill(cr, L.hair, 3, kInk, 0.2);
}

// Each case paints its own shapes and returns, because hats differ in how many fills they need.
// Coordinates are for the upright head; the caller has already applied the tilt. Some hats use
// only one of the two hat colours: Crown and Halo take just the trim.
void hat(cairo_t* cr, const Look& L) {
    const Color& c = L.hatColor;
    const Color& t = L.hatTrim;
    cairo_new_path(cr);
    switch (L.hat) {
        case Hat::None:
            return;
        case Hat::Bandana:
            cairo_move_to(cr, 48, 46);
            cairo_curve_to(cr, 60, 30, 100, 28, 110, 44);
            cairo_line_to(cr, 108, 52);
            cairo_curve_to(cr, 90, 40, 66, 42, 50, 54);
            cairo_close_path(cr);
            art::fillStroke(cr, c, 3);
            art::polygon(cr, {50, 50, 34, 44, 38, 58});
            art::fillStroke(cr, c.darker(0.15), 2.5);
            return;
        case Hat::Knight:
        case Hat::Horned:
        // The three helmets share a shell and brow band and differ only in the crest added
        // afterwards.
        case Hat::Kabuto: {
            cairo_move_to(cr, 46, 60);
            cairo_curve_to(cr, 42, 18, 118, 14, 114, 58);
            cairo_line_to(cr, 104, 54);
            cairo_curve_to(cr, 96, 46, 66, 44, 56, 58);
            cairo_close_path(cr);
            art::celFill(cr, c, 3, kInk, 0.3);
            art::roundRect(cr, 46, 48, 68, 8, 3);
            art::fillStroke(cr, t, 2.5);
            if (L.hat == Hat::Horned) {
                for (int s = 0; s < 2; ++s) {
                    double bx = s ? 104 : 56;
                    // Mirrors the horn about its base. With bx 56 and dir -1 the tip lies at x 40;
                    // with bx 104 and dir 1 it lies at x 120.
                    double dir = s ? 1 : -1;
                    cairo_new_path(cr);
                    cairo_move_to(cr, bx, 30);
                    cairo_curve_to(cr, bx + dir * 14, 24, bx + dir * 20, 12, bx + dir * 16, 2);
                    cairo_curve_to(cr, bx + dir * 10, 14, bx + dir * 4, 20, bx - dir * 2, 24);
                    cairo_close_path(cr);
                    art::fillStroke(cr, Color::rgb(240, 232, 210), 2.5);
                }
            } else if (L.hat == Hat::Kabuto) {
                art::polygon(cr, {80, 30, 60, 4, 74, 26, 80, 10, 86, 26, 100, 4});
                art::fillStroke(cr, t, 2.5);
            } else {
                art::polygon(cr, {78, 18, 84, 18, 82, 2, 92, -2, 88, 14});
                // The plume borrows the cape colour, even when L.cape is false.
                art::fillStroke(cr, L.capeColor, 2);
            }
            return;
        }
        case Hat::Wizard:
            cairo_move_to(cr, 40, 48);
            cairo_curve_to(cr, 60, 40, 104, 40, 120, 48);
            cairo_curve_to(cr, 110, 54, 50, 56, 40, 48);
            cairo_close_path(cr);
            art::fillStroke(cr, c, 3);
            // The brim is already painted, so a fresh path is begun for the cone, which then
            // covers the brim's middle. The band goes on last to hide the join.
            cairo_new_path(cr);
            cairo_move_to(cr, 56, 46);
            cairo_curve_to(cr, 62, 20, 74, 6, 60, -4);
            cairo_curve_to(cr, 88, 4, 100, 26, 104, 46);
            cairo_close_path(cr);
            art::celFill(cr, c, 3, kInk, 0.25);
            art::roundRect(cr, 57, 38, 46, 7, 3);
            art::fillStroke(cr, t, 2);
            return;
        case Hat::Crown:
            art::polygon(
                cr, {56, 36, 56, 18, 66, 28, 74, 12, 82, 26, 92, 12, 98, 28, 106, 18, 106, 38});
            art::celFill(cr, t, 3, kInk, 0.25);
            art::ellipse(cr, 82, 30, 3.5, 3.5);
            art::fillPath(cr, Color::rgb(230, 40, 70));
            return;
        case Hat::Hood:
            cairo_move_to(cr, 44, 70);
            cairo_curve_to(cr, 36, 16, 118, 10, 116, 56);
            cairo_curve_to(cr, 116, 62, 112, 64, 108, 60);
            cairo_curve_to(cr, 100, 40, 64, 36, 56, 72);
            cairo_close_path(cr);
            art::celFill(cr, c, 3, kInk, 0.3);
            return;
        case Hat::Feather:
            cairo_move_to(cr, 46, 46);
            cairo_curve_to(cr, 52, 22, 108, 20, 112, 42);
            cairo_curve_to(cr, 90, 36, 66, 38, 46, 46);
            cairo_close_path(cr);
            art::celFill(cr, c, 3, kInk, 0.2);
            cairo_new_path(cr);
            cairo_move_to(cr, 62, 30);
            cairo_curve_to(cr, 44, 10, 30, 12, 24, 4);
            cairo_curve_to(cr, 40, 24, 50, 30, 60, 36);
            cairo_close_path(cr);
            art::fillStroke(cr, t, 2.5);
            return;
        case Hat::Circlet:
            cairo_move_to(cr, 50, 44);
            cairo_curve_to(cr, 64, 36, 98, 34, 110, 42);
            art::rimStroke(cr, 7, t, 4);
            art::polygon(cr, {92, 30, 97, 38, 92, 46, 87, 38});
            art::fillStroke(cr, c, 2);
            return;
        case Hat::RabbitEars:
        case Hat::CatEars: {
            bool rabbit = L.hat == Hat::RabbitEars;
            for (int s = 0; s < 2; ++s) {
                double bx = s ? 96 : 64;
                cairo_new_path(cr);
                if (rabbit) {
                    cairo_save(cr);
                    // Moves the origin to the ear's base so that the rotation swings the ear about
                    // its root. The outer and inner ellipses then share the same tilt.
                    cairo_translate(cr, bx, 30);
                    cairo_rotate(cr, s ? 0.25 : -0.2);
                    art::ellipse(cr, 0, -24, 9, 26);
                    art::celFill(cr, c, 3, kInk, 0.2);
                    art::ellipse(cr, 0, -22, 4, 18);
                    art::fillPath(cr, t);
                    cairo_restore(cr);
                } else {
                    // The s * 6 term makes the pair lean apart: the left tip is at x 60, left of
                    // its base centre 64, and the right tip is at x 98, right of 96.
                    art::polygon(cr, {bx - 12, 36, bx - 4 + s * 6, 10, bx + 12, 32});
                    art::fillStroke(cr, c, 3);
                    art::polygon(cr, {bx - 6, 32, bx - 2 + s * 5, 18, bx + 6, 30});
                    art::fillPath(cr, t);
                }
            }
            return;
        }
        case Hat::Beret:
            art::ellipse(cr, 84, 36, 32, 13);
            art::celFill(cr, c, 3, kInk, 0.2);
            art::ellipse(cr, 84, 23, 4, 4);
            art::fillStroke(cr, t, 2);
            return;
        case Hat::Halo:
            art::ellipse(cr, 82, 18, 22, 6);
            art::rimStroke(cr, 8, t, 5);
            return;
        case Hat::Leaf:
            cairo_move_to(cr, 80, 30);
            cairo_curve_to(cr, 84, 10, 104, 4, 112, 8);
            cairo_curve_to(cr, 106, 24, 92, 30, 80, 30);
            cairo_close_path(cr);
            art::celFill(cr, c, 3, kInk, 0.2);
            return;
    }
}

// Draws features in upright head coordinates, so it relies on head having set the tilt. Expression
// selects eyes, brows and mouth independently; values without a branch of their own get open eyes,
// no brows and a slight smile.
void face(cairo_t* cr, const Look& L, const Pose& P) {
    double ex1 = 89, ey1 = 63, ex2 = 104, ey2 = 62;
    Color iris = L.eyes;
    // A positive tilt lowers the right end of the brow and a negative one raises it. At (89, 54)
    // with tilt 2.5 the line runs from (83, 51.5) to (95, 56.5).
    auto brow = [&](double x, double y, double tilt) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 6, y - tilt);
        cairo_line_to(cr, x + 6, y + tilt);
        art::setColor(cr, L.hair.darker(0.35));
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    };
    int e = P.expression;
    if (e == 1) {  // happy closed eyes
        for (int k = 0; k < 2; ++k) {
            double x = k ? ex2 : ex1, y = k ? ey2 : ey1, r = k ? 4.5 : 5.5;
            cairo_new_path(cr);
            // Angles between pi and 2 pi lie above the centre because y points down, so the closed
            // eye is an upward arch. The centre is lowered by 2 to make up for that.
            cairo_arc(cr, x, y + 2, r, M_PI * 1.1, M_PI * 1.9);
            art::setColor(cr, kInk);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    } else {
        // Surprise enlarges both eyes by 15 percent, taking the left radius from 5.5 to about 6.3.
        // The right eye is smaller throughout, which suggests the head is turned to the right.
        double s = e == 4 ? 1.15 : 1.0;
        art::eye(cr, ex1, ey1, 5.5 * s, iris, e == 4 ? 0.05 : 0.3, false);
        art::eye(cr, ex2, ey2, 4.6 * s, iris, e == 4 ? 0.05 : 0.3, false);
        // Glow sits in the open-eye branch, so the smiling expression shows none.
        if (L.glowEyes) {
            art::glow(cr, ex1, ey1, 9, iris.alpha(0.6));
            art::glow(cr, ex2, ey2, 8, iris.alpha(0.6));
        }
    }
    if (e == 2 || e == 5) {
        brow(ex1, ey1 - 9, 2.5);
        brow(ex2, ey2 - 9, 2.0);
    } else if (e == 3) {
        brow(ex1, ey1 - 10, -2.0);
        brow(ex2, ey2 - 10, -2.5);
    }
    // blush
    art::ellipse(cr, 86, 73, 5, 2.5);
    art::fillPath(cr, Color::rgb(255, 120, 130, 0.35));
    art::ellipse(cr, 106, 72, 4, 2.2);
    art::fillPath(cr, Color::rgb(255, 120, 130, 0.35));
    // mouth
    cairo_new_path(cr);
    double mx = 99, my = 77;
    if (e == 1) {
        cairo_move_to(cr, mx - 6, my - 2);
        cairo_curve_to(cr, mx - 4, my + 6, mx + 4, my + 6, mx + 6, my - 2);
        cairo_close_path(cr);
        art::fillStroke(cr, Color::rgb(200, 60, 70), 2);
    } else if (e == 4 || e == 5) {
        art::ellipse(cr, mx, my + 1, e == 5 ? 5 : 3.5, e == 5 ? 5 : 4);
        art::fillStroke(cr, Color::rgb(150, 40, 50), 2);
    } else {
        // Both control points are offset by this amount, and such a curve bends three quarters as
        // far: 2.5 gives a smile about 1.9 deep. Negative values lift the middle into a frown.
        double curve = e == 3 ? -3 : e == 2 ? -1.5 : 2.5;
        cairo_move_to(cr, mx - 4, my);
        cairo_curve_to(cr, mx - 2, my + curve, mx + 2, my + curve, mx + 4, my);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    // The beard comes after the mouth. Its upper edge passes near y 81 at the mouth, so the small
    // line mouths at y 77 stay clear, while the lower part of the shouting mouth, which reaches y
    // 83, is covered.
    if (L.beard) {
        cairo_new_path(cr);
        cairo_move_to(cr, 70, 70);
        cairo_curve_to(cr, 74, 96, 104, 98, 110, 72);
        cairo_curve_to(cr, 104, 82, 92, 84, 86, 80);
        cairo_curve_to(cr, 80, 82, 74, 78, 70, 70);
        cairo_close_path(cr);
        art::celFill(cr, L.hair, 2.5, kInk, 0.15);
    }
}

// Both layers use the same tilt, so a face drawn in a separate call lands correctly on a head
// drawn earlier. The face comes last, over fringe and hat.
void head(cairo_t* cr, const Look& L, const Pose& P, unsigned layers) {
    cairo_save(cr);
    // The head takes 60 percent of the lean but still turns about the hip. At lean 10 it rotates 6
    // degrees, which moves its centre from x 80 to about 87.5 and keeps it more upright than the
    // torso.
    applyLean(cr, P.lean * 0.6);
    if (layers & kHead) {
        hairBack(cr, L);
        // ear
        art::ellipse(cr, 58, 64, 6, 8);
        art::fillStroke(cr, L.skin.darker(0.05), 2.5);
        art::ellipse(cr, kHeadX, kHeadY, kHeadR + 1, kHeadR - 1);
        art::celFill(cr, L.skin, 3, kInk, 0.12);
        hairFront(cr, L);
        hat(cr, L);
    }
    if (layers & kFace) face(cr, L, P);
    cairo_restore(cr);
}

}  // namespace

// The hand position is used as given by draw, with no rotation, so bob is the only correction. It
// must match the translation at the top of draw, or a held item drifts from the hand. For walk(1)
// the result is (106, 109).
void frontHand(const Pose& P, double& x, double& y) {
    x = P.frontHandX;
    y = P.frontHandY - P.bob;
}

void draw(cairo_t* cr, const Look& L, const Pose& P, unsigned layers) {
    cairo_save(cr);
    // Bob lifts the whole figure, feet included, because everything below is drawn inside this
    // translation.
    cairo_translate(cr, 0, -P.bob);
    double bob = P.bob;
    if (layers & kBody) {
        if (L.wings) wings(cr, L, P);
        if (L.tail) tail(cr, L);
        if (L.cape) cape(cr, L, P);
        double sx = 67, sy = 96;
        // The torso will be drawn tilted, but this arm is not, so its shoulder is moved by hand to
        // where the tilted torso puts it. The hand end stays at the pose's position.
        rotatePoint(P.lean, sx, sy);
        limb(cr, sx, sy, P.backHandX, P.backHandY, 10, L.main.darker(0.2));
        art::ellipse(cr, P.backHandX, P.backHandY, 6, 6);
        art::fillStroke(cr, L.glove.darker(0.1), 2.5);
        if (!P.hover) {
            leg(cr, L, 73, 126, P.backFootX, 176 - P.backFootLift + bob * 0.0, false);
            // Under a robe the front leg is left out here and only its boot is added after the
            // torso. When hovering with a robe, neither legs nor boots are drawn.
            if (!L.robe) leg(cr, L, 87, 126, P.frontFootX, 176 - P.frontFootLift, true);
        } else if (!L.robe) {
            // tucked legs under a floating figure
            cairo_new_path(cr);
            cairo_move_to(cr, 64, 126);
            cairo_curve_to(cr, 60, 150, 80, 156, 100, 146);
            cairo_curve_to(cr, 100, 136, 98, 130, 96, 126);
            cairo_close_path(cr);
            art::celFill(cr, L.second, 3, kInk, 0.25);
        }
        torso(cr, L, P);
        if (P.hover || L.robe) {
            if (L.robe && !P.hover) {
                // Placed after the torso so the boot shows in front of the hem. Its left edge and
                // top repeat those in leg, since 176 - 11 is 165, so changes to the boot there
                // need repeating here.
                art::roundRect(cr, P.frontFootX - 9, 165 - P.frontFootLift, 22, 12, 6);
                art::celFill(cr, L.boots, 3, kInk, 0.25);
            }
        }
        double fx = 93, fy = 96;
        rotatePoint(P.lean, fx, fy);
        // Drawn after the torso so the front arm crosses over the chest, and in the undarkened
        // colour to read as nearer than the back arm.
        limb(cr, fx, fy, P.frontHandX, P.frontHandY, 10, L.main);
        art::ellipse(cr, P.frontHandX, P.frontHandY, 6.5, 6.5);
        art::fillStroke(cr, L.glove, 2.5);
    }
    // Either bit is enough to enter head, which then tests them one by one.
    if (layers & (kHead | kFace)) head(cr, L, P, layers);
    cairo_restore(cr);
}

Pose stand() {
    Pose p;
    p.frontFootX = 92;
    p.backFootX = 68;
    p.frontHandX = 110;
    p.frontHandY = 116;
    p.backHandX = 56;
    p.backHandY = 118;
    return p;
}

// Frame 0 is the wide stride, with the feet 38 units apart. Any other value gives the passing
// step, with the feet 4 apart and the body raised by 3. The front hand has the same coordinates in
// both, so it moves only with the bob.
Pose walk(int frame) {
    Pose p;
    if (frame == 0) {
        p.frontFootX = 100;
        p.backFootX = 62;
        p.backFootLift = 4;
        p.backHandX = 54;
        p.backHandY = 112;
    } else {
        p.frontFootX = 82;
        p.backFootX = 78;
        p.frontFootLift = 6;
        p.bob = 3;
        p.backHandX = 62;
        p.backHandY = 120;
    }
    p.lean = 4;
    p.frontHandX = 106;
    p.frontHandY = 112;
    return p;
}

// Leans back by 8 degrees with angry brows. The lean shifts the front shoulder to about x 88,
// while the hand is held at x 112.
Pose attackWindUp() {
    Pose p;
    p.lean = -8;
    p.frontFootX = 100;
    p.backFootX = 58;
    p.frontFootLift = 2;
    p.frontHandX = 112;
    p.frontHandY = 93;
    p.backHandX = 50;
    p.backHandY = 108;
    p.expression = 2;
    return p;
}

// Follows on from attackWindUp: the lean swings from -8 to 10 and the front foot steps from x 100
// to 108. The front hand keeps x 112 and drops from y 93 to 98, so most of the motion comes from
// the body.
Pose attackStrike() {
    Pose p;
    p.lean = 10;
    p.frontFootX = 108;
    p.backFootX = 56;
    p.backFootLift = 2;
    p.frontHandX = 112;
    p.frontHandY = 98;
    p.backHandX = 58;
    p.backHandY = 104;
    p.expression = 5;
    return p;
}

}  // namespace chibi
