// The card hall: cards, plates and buttons of the high-or-low game, the hostess on the
// right with her win and lose faces and effects, the dealer cat on the left with his
// balloon, the help pictures and the hall itself.

#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/Chibi.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Ui.h"

namespace gen {

using art::Color;
using art::kInk;
using chibi::Hair;
using chibi::Hat;

namespace {

// Draws the pictures of a card hall with cairo and ties them to file names through registerCasino,
// the one function outside the unnamed namespace. The drawing functions paint into a Frame; where
// a name carries a number or a face code, a lambda reads it with arg or sarg and passes it on.
// Suit numbers 0 to 3 mean spade, heart, club and diamond throughout, and suit draws them for the
// cards, the help pictures and the table. Both figures go through chibi::draw with a look and a
// pose. Painting runs back to front, so the order of calls decides what covers what.
const Color kRed = Color::rgb(255, 0, 93);

// Draws one pip centred on (cx, cy), with r as the distance from the centre to its top or bottom
// tip. Colour and shape are chosen separately: 1 and 3 are red, while a number outside 0 to 3
// falls to the diamond shape but in ink, so callers should stay within 0 to 3.
void suit(cairo_t* cr, int s, double cx, double cy, double r) {
    cairo_new_path(cr);
    Color c = (s == 1 || s == 3) ? kRed : kInk;
    switch (s) {
        case 0:  // spade
            cairo_move_to(cr, cx, cy - r);
            cairo_curve_to(cr, cx + r * 1.2, cy - r * 0.1, cx + r * 0.6, cy + r * 0.75, cx,
                           cy + r * 0.25);
            cairo_curve_to(cr, cx - r * 0.6, cy + r * 0.75, cx - r * 1.2, cy - r * 0.1, cx, cy - r);
            art::fillPath(cr, c);
            // The stem's tip starts at the centre, inside the body, whose lower notch lies at cy +
            // 0.25r, so the two separate fills join without a gap.
            art::polygon(cr, {cx, cy, cx + r * 0.3, cy + r, cx - r * 0.3, cy + r});
            art::fillPath(cr, c);
            break;
        case 1:  // heart
            cairo_move_to(cr, cx, cy + r);
            cairo_curve_to(cr, cx - r * 1.4, cy, cx - r * 0.7, cy - r * 1.2, cx, cy - r * 0.4);
            cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.2, cx + r * 1.4, cy, cx, cy + r);
            art::fillPath(cr, c);
            break;
        case 2:  // club
            art::ellipse(cr, cx, cy - r * 0.5, r * 0.45, r * 0.45);
            art::ellipse(cr, cx - r * 0.5, cy + r * 0.05, r * 0.45, r * 0.45);
            art::ellipse(cr, cx + r * 0.5, cy + r * 0.05, r * 0.45, r * 0.45);
            art::fillPath(cr, c);
            art::polygon(cr, {cx, cy, cx + r * 0.3, cy + r, cx - r * 0.3, cy + r});
            art::fillPath(cr, c);
            break;
        default:  // diamond
            art::polygon(cr, {cx, cy - r, cx + r * 0.7, cy, cx, cy + r, cx - r * 0.7, cy});
            art::fillPath(cr, c);
            break;
    }
}

// Builds the face from the frame inward: sheet, thin inner line, then pips. The pips are placed by
// distance from opposite edges, so they stay symmetric at any card size, but their radii of 14 and
// 18 are fixed.
void cardFace(Frame& f, int s) {
    cairo_t* cr = f.cr;
    art::roundRect(cr, 4, 4, f.w - 8, f.h - 8, 18);
    art::fillStroke(cr, Color::rgb(255, 253, 246), 4);
    art::roundRect(cr, 12, 12, f.w - 24, f.h - 24, 12);
    // The same red or ink test as in suit, repeated here so that the frame line matches the pips;
    // a change to the suit numbering has to reach both places.
    art::setColor(cr, ((s == 1 || s == 3) ? kRed : kInk).alpha(0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // pips in the corners and at top and bottom; the value goes in the middle
    suit(cr, s, 34, 36, 14);
    suit(cr, s, f.w - 34, f.h - 36, 14);
    suit(cr, s, f.w / 2.0, 40, 18);
    suit(cr, s, f.w / 2.0, f.h - 40, 18);
}

void cardBack(Frame& f) {
    cairo_t* cr = f.cr;
    art::roundRect(cr, 4, 4, f.w - 8, f.h - 8, 18);
    art::linear(cr, 0, 0, 0, f.h, Color::rgb(140, 40, 110), Color::rgb(80, 20, 70));
    art::fillSourceStroke(cr, 4);
    // The clip set below can only be lifted by restoring a saved state, so the save has to come
    // before it.
    cairo_save(cr);
    art::roundRect(cr, 16, 16, f.w - 32, f.h - 32, 10);
    // Keeps the path for the gold border while also making it the clip. The border is stroked
    // through that clip, so only the inner half of its 3 units shows.
    cairo_clip_preserve(cr);
    art::setColor(cr, ui::kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Each k adds two crossing 45 degree lines, since both run f.h sideways over a height of f.h.
    // They start at x = -240 because the falling line has moved right by f.h at the bottom edge:
    // on a card 200 high the first one ends at -40, still left of the card, so the lower left
    // corner gets its lattice too.
    for (int k = -10; k < 20; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, k * 24, 0);
        cairo_line_to(cr, k * 24 + f.h, f.h);
        cairo_move_to(cr, k * 24 + f.h, 0);
        cairo_line_to(cr, k * 24, f.h);
        art::setColor(cr, ui::kGold.alpha(0.35));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    art::ellipse(cr, f.w / 2.0, f.h / 2.0, 36, 36);
    art::fillStroke(cr, Color::rgb(90, 20, 70), 3, ui::kGold);
    art::TextStyle ts;
    ts.px = 46;
    ts.fill = ui::kGold;
    ts.outline = 2;
    art::text(cr, "?", f.w / 2.0, f.h / 2.0, ts);
}

// The hostess: a rabbit-eared girl in a card-hall dress.
chibi::Look hostLook() {
    chibi::Look L;
    L.main = Color::rgb(60, 40, 80);
    L.second = Color::rgb(40, 30, 50);
    L.trim = Color::rgb(250, 200, 70);
    L.robe = true;
    L.hat = Hat::RabbitEars;
    L.hatColor = Color::rgb(60, 40, 80);
    L.hatTrim = Color::rgb(255, 150, 180);
    L.hairStyle = Hair::Long;
    L.hair = Color::rgb(250, 210, 120);
    L.eyes = Color::rgb(220, 60, 120);
    L.emblem = 1;
    return L;
}

// Skin, hat and tail use the same near-white, so that ears and tail read as one coat with the
// body; change the three together.
chibi::Look dealerLook() {
    chibi::Look L;
    L.skin = Color::rgb(250, 250, 250);
    L.main = Color::rgb(30, 30, 40);
    L.second = Color::rgb(30, 30, 40);
    L.trim = Color::rgb(220, 40, 60);
    L.hat = Hat::CatEars;
    L.hatColor = Color::rgb(250, 250, 250);
    L.hatTrim = Color::rgb(255, 180, 190);
    L.hairStyle = Hair::Bald;
    L.eyes = Color::rgb(70, 180, 90);
    L.tail = true;
    L.tailColor = Color::rgb(250, 250, 250);
    return L;
}

// The first character of face picks the mood and the third is read as a digit for the variant; the
// second is ignored, and a face of two characters or fewer counts as variant 0. For example "w_2"
// gives expression 5 with raised arms. A first letter other than w or l leaves the standing pose
// as it is.
void host(Frame& f, const std::string& face) {
    cairo_t* cr = f.cr;
    chibi::Look L = hostLook();
    chibi::Pose p = chibi::stand();
    int n = face.size() > 2 ? face[2] - '0' : 0;
    if (face[0] == 'w') {
        // Indexed directly by the variant, so a w face must carry a digit from 0 to 4; a further
        // win face needs a further entry here.
        static const int ex[5] = {1, 1, 5, 4, 1};
        p.expression = ex[n];
        if (n == 2 || n == 4) {  // arms up
            p.frontHandX = 114;
            p.frontHandY = 70;
            p.backHandX = 46;
            p.backHandY = 70;
        }
    } else if (face[0] == 'l') {
        // All l faces share this one expression and hand position; the digit plays no part for
        // them.
        p.expression = 3;
        p.frontHandX = 96;
        p.frontHandY = 72;
    }
    cairo_save(cr);
    double s = 1.85;
    // she stands on the right and looks toward the table
    cairo_translate(cr, f.w, 0);
    // Flips x, so the figure's right side lands on the left. Together with the next two calls a
    // figure point px ends at f.w / 2 + (80 - px) * s: 80 falls on the picture's middle, and a
    // hand at 114 falls 62.9 left of it.
    cairo_scale(cr, -1, 1);
    cairo_translate(cr, f.w / 2.0 - 80 * s, 8);
    cairo_scale(cr, s, s);
    chibi::draw(cr, L, p);
    cairo_restore(cr);
    if (face[0] == 'w' && n == 4) {  // heart eyes
        // The figure's transform is already undone, so the hearts use picture coordinates: f.w / 2
        // - 20 and y 118 match figure point (90.8, 59.5). They do not follow a change of s or of
        // the 8 unit top offset and have to be moved by hand. The drop for the l faces below is
        // tied to the figure in the same way.
        for (double x : {f.w / 2.0 - 20, f.w / 2.0 - 46}) {
            cairo_new_path(cr);
            double y = 118;
            cairo_move_to(cr, x, y + 8);
            cairo_curve_to(cr, x - 12, y, x - 6, y - 10, x, y - 4);
            cairo_curve_to(cr, x + 6, y - 10, x + 12, y, x, y + 8);
            art::fillPath(cr, kRed);
        }
    }
    if (face[0] == 'l') {
        art::ellipse(cr, f.w / 2.0 - 14, 136, 4, 7);
        art::fillStroke(cr, Color::rgb(120, 200, 255), 1.5);
    }
}

// Reads face as host does, with n for the good moods; every other first letter takes the second
// set of expressions. Variants above 1 share the last expression of their set, so no digit can run
// past a table.
void dealer(Frame& f, const std::string& face) {
    cairo_t* cr = f.cr;
    chibi::Look L = dealerLook();
    chibi::Pose p = chibi::stand();
    int n = face.size() > 2 ? face[2] - '0' : 0;
    if (face[0] == 'n')
        p.expression = n == 0 ? 0 : n == 1 ? 1 : 5;
    else
        p.expression = n == 0 ? 3 : n == 1 ? 3 : 4;
    cairo_save(cr);
    double s = 1.15;
    // the lower part of the picture; its upper part belongs to the balloon
    cairo_translate(cr, f.w / 2.0 - 80 * s, f.h - 180 * s);
    cairo_scale(cr, s, s);
    chibi::draw(cr, L, p);
    // bow tie
    art::polygon(cr, {80, 90, 68, 84, 68, 96});
    art::fillStroke(cr, Color::rgb(220, 40, 60), 2);
    art::polygon(cr, {80, 90, 92, 84, 92, 96});
    art::fillStroke(cr, Color::rgb(220, 40, 60), 2);
    cairo_restore(cr);
    // The drop is what tells l variant 1 from l variant 0, as both use expression 3.
    if (face[0] == 'l' && n == 1) {
        art::ellipse(cr, f.w / 2.0 + 20, f.h - 100, 4, 8);
        art::fillStroke(cr, Color::rgb(120, 200, 255), 1.5);
    }
}

// Numbers 0 to 3 are the gloomy pictures and 4 upward the cheerful ones, which the default branch
// counts again from 0 as w. So e = 6 gives w = 2, the stars, and e = 10 gives w = 6, the rainbow.
void hostEffect(Frame& f, int e) {
    cairo_t* cr = f.cr;
    // Adding e gives each effect its own random sequence, the same on every run. Adding, removing
    // or reordering draws from rng within an effect changes everything drawn after that point in
    // it, but leaves the other effects alone.
    art::Rng rng(art::hashName("casino effect") + e);
    double cx = f.w / 2.0, cy = f.h / 2.0;
    switch (e) {
        case 0:  // a rain cloud
            for (int k = 0; k < 4; ++k) {
                // Neighbouring puffs are 30 apart but 34 in radius, so they overlap into one
                // cloud, with every second one 12 higher.
                art::ellipse(cr, cx - 45 + k * 30, 60 - (k % 2) * 12, 34, 24);
                art::fillStroke(cr, Color::rgb(110, 115, 135), 2.5);
            }
            for (int k = 0; k < 9; ++k) {
                double x = rng.range(cx - 80, cx + 80), y = rng.range(100, 260);
                cairo_new_path(cr);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x - 5, y + 18);
                art::setColor(cr, Color::rgb(120, 180, 255, 0.9));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
            break;
        case 1:  // gloom lines
            for (int k = 0; k < 10; ++k) {
                double x = 40 + k * 24;
                cairo_new_path(cr);
                cairo_move_to(cr, x, 20);
                cairo_line_to(cr, x, 20 + rng.range(60, 140));
                art::setColor(cr, Color::rgb(80, 70, 140, 0.7));
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
            break;
        case 2:  // a broken heart
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy + 60);
            cairo_curve_to(cr, cx - 90, cy, cx - 50, cy - 80, cx, cy - 30);
            cairo_curve_to(cr, cx + 50, cy - 80, cx + 90, cy, cx, cy + 60);
            art::fillStroke(cr, Color::rgb(200, 60, 90), 4);
            // The crack is a dark shape painted over the finished heart, not a cut through it, so
            // it has to follow the heart's fill.
            art::polygon(cr, {cx, cy - 30, cx - 12, cy, cx + 10, cy + 14, cx - 6, cy + 60, cx + 4,
                              cy + 60, cx + 22, cy + 14, cx, cy});
            art::fillPath(cr, Color::rgb(40, 30, 50));
            break;
        case 3:  // falling tears and a dark swirl
            for (int k = 0; k < 6; ++k) {
                art::ellipse(cr, rng.range(40, 260), rng.range(40, 260), 8, 12);
                art::fillStroke(cr, Color::rgb(130, 200, 255), 2);
            }
            cairo_new_path(cr);
            // A spiral whose radius grows by 7 per radian, reaching about 97 after a little over
            // two turns. With the path just cleared, cairo treats the first line_to as a move_to,
            // so no stray line leads in.
            for (double a = 0; a < 14; a += 0.2)
                cairo_line_to(cr, cx + a * 7 * std::cos(a), cy + a * 7 * std::sin(a));
            art::setColor(cr, Color::rgb(90, 80, 140, 0.6));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        default: {  // wins: sparkles, hearts, stars, confetti, coins, notes, rainbow, fireworks
            int w = e - 4;
            // The rainbow is one large figure and leaves the outer switch before the scatter loop
            // below.
            if (w == 6) {
                for (int k = 0; k < 6; ++k) {
                    cairo_new_path(cr);
                    // The radii shrink by 12, the same as the line width, so the six bands from
                    // 150 down to 90 touch without gaps. With y pointing down, the sweep from pi
                    // to 2 pi is the upper half.
                    cairo_arc(cr, cx, cy + 100, 150 - k * 12, M_PI, 2 * M_PI);
                    art::setColor(cr, Color::hsv(k * 50, 0.7, 1.0, 0.8));
                    cairo_set_line_width(cr, 12);
                    cairo_stroke(cr);
                }
                break;
            }
            // Scatters 14 items. Place, size and colour are drawn from rng before the kind is
            // looked at, even for kinds that ignore c, so those kinds all use the same number of
            // draws per item; only the confetti takes one more, for its angle.
            for (int k = 0; k < 14; ++k) {
                double x = rng.range(20, f.w - 20), y = rng.range(20, f.h - 20),
                       s = rng.range(8, 18);
                Color c = Color::hsv(rng.range(0, 360), 0.6, 1.0);
                switch (w) {
                    case 0:
                        art::star(cr, x, y, s, s * 0.3, 4, 0);
                        art::fillPath(cr, Color::rgb(255, 255, 220));
                        break;
                    case 1:
                        cairo_new_path(cr);
                        cairo_move_to(cr, x, y + s);
                        cairo_curve_to(cr, x - s * 1.4, y, x - s * 0.7, y - s * 1.2, x,
                                       y - s * 0.4);
                        cairo_curve_to(cr, x + s * 0.7, y - s * 1.2, x + s * 1.4, y, x, y + s);
                        art::fillStroke(cr, Color::rgb(255, 90, 140), 2);
                        break;
                    case 2:
                        art::star(cr, x, y, s, s * 0.45, 5);
                        art::fillStroke(cr, Color::rgb(255, 220, 60), 2);
                        break;
                    case 3:
                        cairo_save(cr);
                        // Moving the origin to the piece first makes the rotation turn it about
                        // its own centre; the restore keeps that turn from building up over the
                        // following pieces.
                        cairo_translate(cr, x, y);
                        cairo_rotate(cr, rng.range(0, 3));
                        cairo_rectangle(cr, -s / 2, -s / 4, s, s / 2);
                        art::fillPath(cr, c);
                        cairo_restore(cr);
                        break;
                    case 4:
                        drawCoinIcon(cr, x, y, s);
                        break;
                    case 5:
                        art::ellipse(cr, x, y, s * 0.5, s * 0.4);
                        art::fillPath(cr, Color::rgb(255, 255, 255));
                        cairo_new_path(cr);
                        cairo_move_to(cr, x + s * 0.45, y);
                        cairo_line_to(cr, x + s * 0.45, y - s * 1.5);
                        art::setColor(cr, Color::rgb(255, 255, 255));
                        cairo_set_line_width(cr, 3);
                        cairo_stroke(cr);
                        break;
                    // Any w without a case of its own lands here as a firework: eight rays 45
                    // degrees apart, running from 0.3s to s so that the centre stays open.
                    default:
                        for (int r = 0; r < 8; ++r) {
                            double a = r * M_PI / 4;
                            cairo_new_path(cr);
                            cairo_move_to(cr, x + s * 0.3 * std::cos(a), y + s * 0.3 * std::sin(a));
                            cairo_line_to(cr, x + s * std::cos(a), y + s * std::sin(a));
                            art::setColor(cr, c);
                            cairo_set_line_width(cr, 3);
                            cairo_stroke(cr);
                        }
                        break;
                }
            }
        }
    }
}

// Mixes frame sizes with fixed positions: the 12 folds of 64 and the 4 lamps spaced 192 apart both
// span 768, and the table's gradient ends at 1024. A frame of another size needs these numbers
// changed too.
void hall(Frame& f) {
    cairo_t* cr = f.cr;
    art::linear(cr, 0, 0, 0, f.h, Color::rgb(70, 10, 40), Color::rgb(30, 5, 20));
    cairo_paint(cr);
    // curtain folds
    for (int k = 0; k < 12; ++k) {
        // A translucent layer over the painted background, dark at the fold's left and faintly
        // light at its right. The jump from light back to dark where the next fold begins is what
        // reads as the crease.
        art::linear(cr, k * 64, 0, k * 64 + 64, 0, Color::rgb(0, 0, 0, 0.25),
                    Color::rgb(255, 255, 255, 0.05));
        cairo_rectangle(cr, k * 64, 0, 64, 620);
        cairo_fill(cr);
    }
    // lamps
    for (int k = 0; k < 4; ++k) {
        double x = 96 + k * 192;
        art::glow(cr, x, 150, 110, Color::rgb(255, 200, 120, 0.35));
        art::ellipse(cr, x, 150, 16, 16);
        art::fillStroke(cr, Color::rgb(255, 240, 190), 3, ui::kGoldDark);
    }
    // the gold rail and the green table
    cairo_rectangle(cr, 0, 600, f.w, 14);
    art::fillStroke(cr, ui::kGold, 3);
    // The table's top edge is at 880 - 300 = 580, above the rail at 600, so it must be drawn after
    // the rail to cover its middle part.
    art::ellipse(cr, f.w / 2.0, 880, 470, 300);
    art::linear(cr, 0, 600, 0, 1024, Color::rgb(30, 130, 80), Color::rgb(10, 70, 40));
    art::fillSourceStroke(cr, 26, Color::rgb(120, 70, 30));
    art::ellipse(cr, f.w / 2.0, 880, 400, 240);
    art::setColor(cr, Color::rgb(240, 220, 150, 0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k)
        suit(cr, k, 230 + k * 100, 720, 20);
}

// Only the panel follows the frame's size; the contents sit at fixed positions. The two buttons,
// for instance, are centred at 120 and 320, so they balance around x = 220.
void helpPicture(Frame& f, int k) {
    cairo_t* cr = f.cr;
    ui::panel(cr, 3, 3, f.w - 6, f.h - 6, 16, Color::rgb(20, 80, 55), ui::kGold, 3);
    // Draws a 68 by 96 card centred on (x, y). The suit number s matters only for a card that is
    // face up.
    auto miniCard = [&](double x, double y, bool up, int s) {
        art::roundRect(cr, x - 34, y - 48, 68, 96, 8);
        if (up) {
            art::fillStroke(cr, Color::rgb(255, 253, 246), 3);
            suit(cr, s, x, y, 18);
        } else {
            art::fillStroke(cr, Color::rgb(120, 35, 95), 3, kInk);
            art::TextStyle ts;
            ts.px = 30;
            ts.fill = ui::kGold;
            art::text(cr, "?", x, y, ts);
        }
    };
    switch (k) {
        case 0:  // two cards: the shown one and the hidden one (the game lays cards on it)
            art::polygon(cr, {200, 100, 240, 110, 200, 120});
            art::fillPath(cr, Color::rgb(255, 255, 255));
            break;
        case 1:  // the two buttons
            for (int s = 0; s < 2; ++s) {
                double x = s ? 320 : 120;
                art::roundRect(cr, x - 70, 40, 140, 140, 20);
                art::fillStroke(cr, Color::rgb(40, 30, 50), 3);
                // The left button (s = 0) has its tip at y 60 above a base at 100 and points up;
                // the right one has its base at 120 and its tip at 160 and points down.
                art::polygon(cr, s ? std::vector<double>{x - 30, 120, x + 30, 120, x, 160}
                                   : std::vector<double>{x - 30, 100, x + 30, 100, x, 60});
                art::fillPath(cr, s ? Color::rgb(45, 221, 198) : Color::rgb(255, 49, 124));
            }
            break;
        case 2:  // the bet window
            art::roundRect(cr, 60, 24, 320, 172, 14);
            art::fillStroke(cr, ui::kPanel, 3, ui::kSage);
            for (int s = 0; s < 3; ++s) {
                art::roundRect(cr, 90 + s * 90, 60, 70, 44, 10);
                art::fillStroke(cr, ui::kGreen, 2.5);
            }
            break;
        case 3:  // a winning streak
            for (int s = 0; s < 4; ++s) {
                miniCard(80 + s * 95, 110, true, s);
                // Centred 20 right of and 40 above the card's middle, so the disc lies over the
                // card's upper right corner. It is drawn after its own card for that reason.
                art::ellipse(cr, 100 + s * 95, 70, 14, 14);
                art::fillStroke(cr, ui::kGreen, 2.5, Color::rgb(255, 255, 255));
            }
            break;
        default:  // cashing out
            for (int s = 0; s < 7; ++s)
                drawCoinIcon(cr, 120 + s * 32, 110 + (s % 2) * 20, 22);
            break;
    }
}

}  // namespace

// The placeholder in a name decides how its value is read: arg(0) for the numbers, sarg(0) for the
// face codes. Functions that need no value are passed directly.
void registerCasino(Registry& r) {
    r.picture("casino_card_%d.png", [](Frame& f) { cardFace(f, f.arg(0)); });
    r.picture("casino_card_x.png", cardBack);
    r.picture("casino_help_0_%d.png", [](Frame& f) {
        // Argument 0 gives the face of a heart and any other number the back, which makes the
        // shown and hidden pair for the first help picture.
        if (f.arg(0) == 0)
            cardFace(f, 1);
        else
            cardBack(f);
    });
    // The award box's caption overlaps the picture's top edge and the digits sit right of
    // its centre, 30 in from its right edge: the plate is wide and keeps its top clear.
    r.picture("casino_number.png", [](Frame& f) {
        const double top = 14;
        ui::panel(f.cr, 3, top, f.w - 6, f.h - top - 3, 16, Color::rgb(20, 14, 24), ui::kGold, 3);
        // Both heights subtract top, so the lower edges stay put when top changes: the plate ends
        // at f.h - 3 and the dark inset at f.h - 12.
        art::roundRect(f.cr, 14, top + 10, f.w - 28, f.h - top - 22, 10);
        art::fillPath(f.cr, Color::rgb(0, 0, 0, 0.45));
    });
    r.picture("casino_betbutton.png",
              [](Frame& f) { ui::tintButton(f.cr, 3, 3, f.w - 6, f.h - 6, 18); });
    r.picture("casino_ticket.png", [](Frame& f) {
        cairo_t* cr = f.cr;
        art::roundRect(cr, 4, 6, f.w - 8, f.h - 12, 8);
        art::celFill(cr, Color::rgb(255, 210, 70), 3, kInk, 0.2);
        for (double y : {f.h / 2.0}) {
            art::ellipse(cr, 4, y, 9, 9);
            art::fillPath(cr, Color::rgb(0, 0, 0, 0));
        }
        art::star(cr, 34, f.h / 2.0, 16, 7, 5);
        art::fillStroke(cr, Color::rgb(230, 60, 70), 2);
        cairo_new_path(cr);
        double dash[] = {4, 4};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_move_to(cr, 62, 12);
        cairo_line_to(cr, 62, f.h - 12);
        art::setColor(cr, Color::rgb(180, 120, 30));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The dash pattern is part of the context's state and would carry over to later strokes,
        // so it is switched back to solid lines.
        cairo_set_dash(cr, nullptr, 0, 0);
    });
    r.picture("casino_result.png", [](Frame& f) {
        cairo_t* cr = f.cr;
        // The two ribbon tails come first, because the band drawn next starts at x = 30 and has to
        // cover their inner ends, which reach 40.
        art::polygon(cr, {0, 20, 40, 20, 30, 55, 40, 90, 0, 90, 14, 55});
        art::fillStroke(cr, Color::rgb(150, 20, 60), 3);
        art::polygon(cr, {f.w - 0.0, 20, f.w - 40.0, 20, f.w - 30.0, 55, f.w - 40.0, 90, f.w - 0.0,
                          90, f.w - 14.0, 55});
        art::fillStroke(cr, Color::rgb(150, 20, 60), 3);
        art::roundRect(cr, 30, 8, f.w - 60, f.h - 16, 10);
        art::linear(cr, 0, 8, 0, f.h - 8, Color::rgb(230, 60, 100), Color::rgb(170, 30, 70));
        art::fillSourceStroke(cr, 3);
        art::roundRect(cr, 38, 16, f.w - 76, f.h - 32, 6);
        art::setColor(cr, ui::kGold);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    });
    r.picture("casino_button.png", [](Frame& f) {
        // upright it points down (Low); mirrored vertically it points up (High)
        cairo_t* cr = f.cr;
        ui::panel(cr, 4, 4, f.w - 8, f.h - 8, 24, Color::rgb(40, 30, 52), ui::kGold, 3);
        // The arrow stays in the lowest 70 units instead of the middle, so flipping the button
        // moves it to the top as well as turning it.
        art::polygon(
            cr, {f.w / 2.0 - 46, f.h - 70.0, f.w / 2.0 + 46, f.h - 70.0, f.w / 2.0, f.h - 22.0});
        art::fillStroke(cr, Color::rgb(250, 250, 250), 3);
    });
    r.picture("casino_right_%s.png", [](Frame& f) { host(f, f.sarg(0)); });
    r.picture("casino_left_%s.png", [](Frame& f) { dealer(f, f.sarg(0)); });
    r.picture("casino_right_e_%02d.png", [](Frame& f) { hostEffect(f, f.arg(0)); });
    r.picture("casino_left_balloon.png", [](Frame& f) {
        // the balloon sits in the upper part of the dealer's picture; the text is centred
        // 10 right of and 92 above the picture's middle
        cairo_t* cr = f.cr;
        double cx = f.w / 2.0 + 10, cy = f.h / 2.0 - 92;
        art::roundRect(cr, cx - 96, cy - 46, 192, 92, 26);
        art::fillStroke(cr, Color::rgb(60, 36, 80, 0.96), 3, Color::rgb(250, 220, 250));
        art::polygon(cr, {cx - 30, cy + 44, cx - 44, cy + 74, cx - 8, cy + 44});
        art::fillStroke(cr, Color::rgb(60, 36, 80, 0.96), 3, Color::rgb(250, 220, 250));
        // Hides the outline between balloon and tail so they read as one shape. The body ends at
        // cy + 46 and the tail starts at cy + 44; this patch covers cy + 40 to cy + 48 and is
        // wider than the tail's root, so it must come last.
        art::roundRect(cr, cx - 40, cy + 40, 40, 8, 2);
        art::fillPath(cr, Color::rgb(60, 36, 80));
    });
    r.picture("casino_header_hl.png", [](Frame& f) {
        cairo_t* cr = f.cr;
        // Both ends have the same colour and differ only in alpha, so the band fades out to the
        // left without changing hue. The gold line below fades the same way.
        art::linear(cr, 0, 0, f.w, 0, Color::rgb(200, 40, 110, 0), Color::rgb(200, 40, 110, 0.9));
        cairo_rectangle(cr, 0, 8, f.w, f.h - 16);
        cairo_fill(cr);
        art::linear(cr, 0, 0, f.w, 0, Color::rgb(250, 200, 80, 0), Color::rgb(250, 200, 80, 1));
        cairo_rectangle(cr, 0, f.h - 10, f.w, 3);
        cairo_fill(cr);
    });
    r.picture("casino_help_%d.png", [](Frame& f) { helpPicture(f, f.arg(0)); });
    r.picture("casino/casino_bg.jpg", hall);
}

}  // namespace gen
