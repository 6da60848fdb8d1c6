// The story cast (bodies, the faces laid over them, emotion marks) and the page kit of the
// story player, plus the two visitors of the battle screen: the goddess of fortune and the
// lucky cat of the double-coin offer.
//
// A story body is drawn from its top centre facing left; a face is the same figure's head
// alone, in the same place, so it covers the body's head exactly.

#include <cmath>
#include <string>

#include "tools/assetgen/Chibi.h"
#include "tools/assetgen/HeroLook.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Ui.h"

namespace gen {

using art::Color;
using art::kInk;
using chibi::Hair;
using chibi::Hat;

namespace {

// Draws the story's characters and interface pieces in vector form, each into the frame it is
// given. registerStory maps manifest patterns to drawers, and the pattern's arguments choose the
// character, expression or mark. castPicture sets up one mirrored, scaled space for bodies and
// faces alike, then either draws the guide or combines a look from castLook with a pose. The
// goddess of the advert pictures takes her look from the same table, so a change there reaches
// both. Names without an entry of their own fall back to a default and raise no error.
chibi::Look castLook(const std::string& who) {
    chibi::Look L;
    auto rgb = [](int r, int g, int b) { return Color::rgb(r, g, b); };
    // These three share the looks used for the hero and mercenaries, so a change to those shows in
    // the story too.
    if (who == "hero") return heroLook(0);
    if (who == "knight") return mercenaryLook(0);
    if (who == "mage") return mercenaryLook(2);
    if (who == "goddess") {
        L.main = rgb(255, 252, 245);
        L.robe = true;
        L.hairStyle = Hair::Long;
        L.hair = rgb(255, 215, 110);
        L.hat = Hat::Halo;
        L.hatTrim = rgb(255, 225, 90);
        L.wings = true;
        L.wingColor = rgb(255, 255, 255);
        L.trim = rgb(255, 200, 80);
        L.eyes = rgb(230, 120, 180);
        L.emblem = 4;
    } else if (who == "elder") {
        L.main = rgb(140, 100, 70);
        L.robe = true;
        L.hairStyle = Hair::Bald;
        L.beard = true;
        L.hair = rgb(235, 235, 235);
        L.skin = rgb(240, 210, 180);
        L.trim = rgb(120, 200, 210);
        L.hat = Hat::Circlet;
        L.hatTrim = rgb(120, 200, 210);
        L.hatColor = rgb(170, 120, 255);
        L.emblem = 3;
    } else if (who == "host") {
        L.main = rgb(60, 40, 80);
        L.robe = true;
        L.hat = Hat::RabbitEars;
        L.hatColor = rgb(60, 40, 80);
        L.hatTrim = rgb(255, 150, 180);
        L.hairStyle = Hair::Long;
        L.hair = rgb(250, 210, 120);
        L.eyes = rgb(220, 60, 120);
        L.trim = rgb(250, 200, 70);
        L.emblem = 1;
    } else if (who == "villain") {
        L.main = rgb(60, 40, 80);
        L.robe = true;
        L.skin = rgb(180, 170, 175);
        L.hairStyle = Hair::Long;
        L.hair = rgb(90, 80, 90);
        L.hat = Hat::Crown;
        L.hatTrim = rgb(130, 110, 60);
        L.cape = true;
        L.capeColor = rgb(40, 25, 50);
        L.eyes = rgb(190, 90, 255);
        L.glowEyes = true;
        L.trim = rgb(150, 90, 200);
    }
    // A name with no branch above leaves here as a plain default Look.
    return L;
}

// Turns the letter in a face's file name into the figure's expression number. An unknown or empty
// letter gives 0, the expression bodies are drawn with.
int expressionOf(const std::string& e) {
    if (e == "s") return 1;
    if (e == "a") return 2;
    if (e == "w") return 3;
    if (e == "o") return 4;
    return 0;
}

// Pixels per figure unit for the cast. Bodies and faces must share it, or the faces would no
// longer cover the heads.
constexpr double kCastScale = 2.6;

// The guide: a small lantern spirit instead of a figure.
void guide(cairo_t* cr, bool body, int expression) {
    if (body) {
        // The glow comes first so that everything else sits on top of it.
        art::glow(cr, 80, 76, 70, Color::rgb(255, 220, 120, 0.55));
        cairo_new_path(cr);
        cairo_move_to(cr, 80, 14);
        cairo_line_to(cr, 80, 26);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        art::roundRect(cr, 62, 24, 36, 8, 3);
        art::fillStroke(cr, ui::kGold, 2.5);
        art::roundRect(cr, 60, 108, 40, 10, 4);
        art::fillStroke(cr, ui::kGold, 2.5);
        cairo_new_path(cr);
        cairo_move_to(cr, 80, 118);
        cairo_curve_to(cr, 70, 136, 90, 144, 78, 160);
        art::setColor(cr, Color::rgb(255, 230, 150, 0.8));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    // The lantern spans 32 to 108 in height and so touches the lower edge of the top cap and the
    // upper edge of the bottom one.
    art::ellipse(cr, 80, 70, 34, 38);
    art::celFill(cr, Color::rgb(255, 236, 170), 3, kInk, 0.12);
    chibi::Look L;
    L.hair = Color::rgb(200, 140, 40);
    L.eyes = Color::rgb(220, 120, 30);
    chibi::Pose p;
    p.expression = expression;
    // the face of the figure sits around (95, 70); move it onto the lantern
    cairo_save(cr);
    cairo_translate(cr, -14, 0);
    chibi::draw(cr, L, p, chibi::kFace);
    cairo_restore(cr);
}

// Shared by bodies and face overlays. The same transform and pose serve both, and only the set of
// drawn parts differs, which is what keeps them aligned.
void castPicture(Frame& f, const std::string& who, bool body, int expression) {
    cairo_t* cr = f.cr;
    cairo_save(cr);
    // facing left: the right-hand speaker looks toward the middle
    cairo_translate(cr, f.w, 0);
    cairo_scale(cr, -1, 1);
    // Puts the figure's axis, x = 80, in the middle of the picture. With a width of 400 it lands
    // at 200, while the face around x = 95 lands at 161, left of centre because of the flip.
    cairo_translate(cr, f.w / 2.0 - 80 * kCastScale, 8 * kCastScale);
    cairo_scale(cr, kCastScale, kCastScale);
    if (who == "guide") {
        guide(cr, body, expression);
    } else {
        chibi::Look L = castLook(who);
        chibi::Pose p = chibi::stand();
        p.expression = expression;
        // The villain has no neutral face: 0 becomes 2 for body and overlay alike, so they still
        // match.
        if (who == "villain") p.expression = expression == 0 ? 2 : expression;
        chibi::draw(cr, L, p, body ? chibi::kAll : (chibi::kHead | chibi::kFace));
        // Drawn inside the mirrored space, so the weapon flips with him. A face picture must not
        // contain it, since it is laid over a body that already has it.
        if (body && who == "hero") drawHeroWeapon(cr, 0, 0);
    }
    cairo_restore(cr);
}

// Draws one mark around a point near the top of the picture, in plain pixels that do not scale
// with its size. A kind that matches no branch gets the musical note.
void emotion(Frame& f, const std::string& kind) {
    cairo_t* cr = f.cr;
    double cx = f.w / 2.0 + 20, cy = 30;
    if (kind == "heart") {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy + 22);
        // Two mirrored curves: up from the tip to the dip between the lobes, then back down to the
        // tip.
        cairo_curve_to(cr, cx - 32, cy, cx - 16, cy - 26, cx, cy - 8);
        cairo_curve_to(cr, cx + 16, cy - 26, cx + 32, cy, cx, cy + 22);
        art::celFill(cr, Color::rgb(255, 90, 130), 3, kInk, 0.2);
    } else if (kind == "sweat") {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - 24);
        cairo_curve_to(cr, cx + 8, cy - 8, cx + 16, cy + 2, cx + 14, cy + 12);
        cairo_curve_to(cr, cx + 10, cy + 24, cx - 10, cy + 24, cx - 14, cy + 12);
        cairo_curve_to(cr, cx - 16, cy + 2, cx - 8, cy - 8, cx, cy - 24);
        art::celFill(cr, Color::rgb(140, 210, 255), 3, kInk, 0.15);
    } else if (kind == "anger") {
        for (int k = 0; k < 4; ++k) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            // One curved corner is drawn four times, a quarter turn apart and offset by 45
            // degrees. Saving and restoring in each pass keeps the turns from adding up.
            cairo_rotate(cr, k * M_PI / 2 + M_PI / 4);
            cairo_new_path(cr);
            cairo_move_to(cr, 5, -16);
            cairo_curve_to(cr, 6, -6, 6, -6, 16, -5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            art::rimStroke(cr, 9, Color::rgb(240, 50, 60), 5);
            cairo_restore(cr);
        }
    } else if (kind == "shock") {
        for (int k = 0; k < 3; ++k) {
            // Three rays fan out from a point below the mark, one straight up and one 0.5 radians
            // to each side. Up is minus a quarter turn because y grows downward.
            double a = -M_PI / 2 + (k - 1) * 0.5;
            cairo_new_path(cr);
            cairo_move_to(cr, cx + 14 * std::cos(a), cy + 24 + 14 * std::sin(a));
            cairo_line_to(cr, cx + 40 * std::cos(a), cy + 24 + 40 * std::sin(a));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            art::rimStroke(cr, 9, Color::rgb(255, 230, 80), 5);
        }
    } else if (kind == "question" || kind == "idea") {
        bool q = kind == "question";
        if (!q) {
            art::glow(cr, cx, cy, 34, Color::rgb(255, 240, 140, 0.8));
            art::ellipse(cr, cx, cy - 2, 18, 18);
            art::celFill(cr, Color::rgb(255, 235, 110), 3, kInk, 0.15);
            art::roundRect(cr, cx - 8, cy + 14, 16, 10, 3);
            art::fillStroke(cr, Color::rgb(180, 180, 190), 2.5);
        } else {
            art::TextStyle ts;
            ts.px = 54;
            ts.fill = Color::rgb(90, 170, 255);
            ts.outline = 4;
            art::text(cr, "?", cx, cy + 4, ts);
        }
    } else {  // note
        art::ellipse(cr, cx - 8, cy + 16, 10, 8);
        art::fillStroke(cr, Color::rgb(120, 220, 140), 3);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 1, cy + 16);
        cairo_line_to(cr, cx + 1, cy - 20);
        cairo_line_to(cr, cx + 18, cy - 12);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
}

// The goddess of fortune in flight (two wing beats) or as a portrait.
void goddess(cairo_t* cr, double s, double x, double y, int frame) {
    chibi::Look L = castLook("goddess");
    chibi::Pose p = chibi::stand();
    p.hover = true;
    p.expression = 1;
    p.wingFlap = frame;
    // The hand is placed where the wand below begins, at (112, 96); move the two together.
    p.frontHandX = 112;
    p.frontHandY = 96;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    chibi::draw(cr, L, p);
    // a star wand
    cairo_new_path(cr);
    cairo_move_to(cr, 112, 96);
    cairo_line_to(cr, 126, 70);
    art::rimStroke(cr, 5, ui::kGold, 2.5);
    art::star(cr, 128, 66, 10, 4.5, 5);
    art::fillStroke(cr, Color::rgb(255, 235, 110), 2);
    cairo_restore(cr);
}

// Works in units of 1/130 of the picture's height, so the width does not affect the size. Parts
// are painted back to front: body, head, ears, markings, collar, paw.
void luckyCat(Frame& f) {
    cairo_t* cr = f.cr;
    double s = f.h / 130.0;
    cairo_save(cr);
    cairo_scale(cr, s, s);
    // body and head of a beckoning cat sitting in the corner
    art::ellipse(cr, 70, 100, 46, 32);
    art::celFill(cr, Color::rgb(255, 255, 250), 3, kInk, 0.15);
    art::ellipse(cr, 70, 58, 40, 34);
    art::celFill(cr, Color::rgb(255, 255, 250), 3, kInk, 0.12);
    art::polygon(cr, {38, 40, 40, 14, 60, 30});
    art::fillStroke(cr, Color::rgb(255, 255, 250), 3);
    art::polygon(cr, {102, 40, 100, 14, 80, 30});
    art::fillStroke(cr, Color::rgb(255, 255, 250), 3);
    art::polygon(cr, {43, 34, 44, 22, 54, 30});
    art::fillPath(cr, Color::rgb(255, 160, 170));
    art::ellipse(cr, 92, 48, 12, 9);
    art::fillPath(cr, Color::rgb(240, 150, 60, 0.8));
    for (int k = 0; k < 2; ++k) {
        // Clears the path first, as an arc would otherwise be joined by a line to the previous
        // point. The angles cover the upper part of the circle, which gives closed, smiling eyes.
        cairo_new_path(cr);
        cairo_arc(cr, 56 + k * 26, 58, 6, M_PI * 1.1, M_PI * 1.9);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    art::ellipse(cr, 69, 68, 3, 2);
    art::fillPath(cr, Color::rgb(230, 90, 100));
    art::roundRect(cr, 48, 86, 44, 8, 4);
    art::fillStroke(cr, Color::rgb(230, 50, 60), 2.5);
    art::ellipse(cr, 70, 96, 7, 7);
    art::fillStroke(cr, ui::kGold, 2);
    // the raised paw
    art::roundRect(cr, 108, 50, 22, 40, 11);
    art::celFill(cr, Color::rgb(255, 255, 250), 3, kInk, 0.1);
    cairo_restore(cr);
    // The scale has been undone by now, so position and size are multiplied by s by hand. At a
    // height of 260, s is 2 and the coin sits at (76, 216).
    drawCoinIcon(cr, 38 * s, 108 * s, 18 * s);
}

}  // namespace

// Connects the file name patterns to the drawers above; small interface pieces are drawn right
// here. Text arguments count from 0 in pattern order, so a face has its character first and its
// expression second.
void registerStory(Registry& r) {
    r.picture("story_chara_%s.png", [](Frame& f) { castPicture(f, f.sarg(0), true, 0); });
    r.picture("story_face_%s_%s.png",
              [](Frame& f) { castPicture(f, f.sarg(0), false, expressionOf(f.sarg(1))); });
    r.picture("story_emo_%s.png", [](Frame& f) { emotion(f, f.sarg(0)); });
    r.picture("story_name.png", [](Frame& f) {
        cairo_t* cr = f.cr;
        cairo_new_path(cr);
        // Starts left of the picture so that the left edge and its outline are cut off and the
        // plate seems to come in from the side. The right end forms a point: for a width of 200
        // the corners are at 176 and the tip at 197.
        cairo_move_to(cr, -10, 3);
        cairo_line_to(cr, f.w - 24, 3);
        cairo_line_to(cr, f.w - 3, f.h / 2.0);
        cairo_line_to(cr, f.w - 24, f.h - 3);
        cairo_line_to(cr, -10, f.h - 3);
        cairo_close_path(cr);
        art::linear(cr, 0, 0, 0, f.h, Color::rgb(70, 60, 100), Color::rgb(40, 34, 60));
        art::fillSourceStroke(cr, 3, ui::kGold);
    });
    r.picture("story_header_balloon.png", [](Frame& f) {
        cairo_t* cr = f.cr;
        art::roundRect(cr, 4, 4, f.w - 8, f.h - 26, 30);
        art::fillStroke(cr, Color::rgb(44, 50, 70, 0.95), 3, Color::rgb(235, 235, 250));
        // The pointer starts 2 pixels above the bubble's lower edge, so the two shapes overlap
        // without a gap.
        art::polygon(
            cr, {f.w / 2.0 - 14, f.h - 24.0, f.w / 2.0, f.h - 4.0, f.w / 2.0 + 14, f.h - 24.0});
        art::fillStroke(cr, Color::rgb(44, 50, 70, 0.95), 3, Color::rgb(235, 235, 250));
        // Covers the outlines where bubble and pointer meet, so they read as one shape. It has to
        // come after both of them.
        art::roundRect(cr, f.w / 2.0 - 18, f.h - 30, 36, 8, 2);
        art::fillPath(cr, Color::rgb(44, 50, 70));
    });
    r.picture("story_tap.png", [](Frame& f) {
        cairo_t* cr = f.cr;
        cairo_save(cr);
        // Drawn on a grid of 100 by 100 that is stretched to the picture, each axis on its own.
        // The hand comes after the finger and hides its lower end.
        cairo_scale(cr, f.w / 100.0, f.h / 100.0);
        art::roundRect(cr, 40, 8, 18, 50, 9);
        art::celFill(cr, Color::rgb(255, 255, 255), 3, kInk, 0.12);
        art::roundRect(cr, 28, 42, 50, 46, 16);
        art::celFill(cr, Color::rgb(255, 255, 255), 3, kInk, 0.12);
        cairo_restore(cr);
    });
    // she flies in from the right, so she faces left
    r.picture("main_ad_random_%d.png", [](Frame& f) {
        art::glow(f.cr, f.w / 2.0, f.h / 2.0, f.w / 2.0, Color::rgb(255, 240, 170, 0.45));
        cairo_translate(f.cr, f.w, 0);
        cairo_scale(f.cr, -1, 1);
        // Fits 190 figure units into the height and shifts her so that x = 80 falls on the centre,
        // which the flip leaves in place. The argument selects the wing beat.
        goddess(f.cr, f.h / 190.0, f.w / 2.0 - 80 * f.h / 190.0, 4, f.arg(0));
    });
    r.picture("ad_window_goddess.png", [](Frame& f) {
        art::glow(f.cr, f.w / 2.0, f.h / 2.0, f.w * 0.6, Color::rgb(255, 240, 170, 0.5));
        cairo_translate(f.cr, f.w, 0);
        cairo_scale(f.cr, -1, 1);
        // The same figure slightly larger, at 186 units to the height, with the wings fixed at
        // beat 0.
        goddess(f.cr, f.h / 186.0, f.w / 2.0 - 80 * f.h / 186.0, 2, 0);
    });
    r.picture("main_ad_2x_cat.png", luckyCat);
}

}  // namespace gen
