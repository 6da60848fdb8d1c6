// Panels, frames, buttons and bars of the screens, and the loose backdrop pictures.
// Nine-slice frames keep their corners and ornaments inside the cap insets the screens
// give, and keep their stretched rows and columns uniform.

#include <cmath>

#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Ui.h"

namespace ui {

// The fill is outlined first with a stroke 2.5 px wider than the border, and the border is then
// drawn over it slightly further in. With borderW 3 the border covers the band from 0 to 3 px
// inside the edge, so the rest of the wider stroke shows as a rim outside it. The callers here
// leave a margin of 2 to 4 px round the rectangle for that rim.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, const Color& fill,
           const Color& border, double borderW) {
    art::roundRect(cr, x, y, w, h, r);
    art::linear(cr, 0, y, 0, y + h, fill.lighter(0.08), fill.darker(0.12));
    art::fillSourceStroke(cr, borderW + 2.5);
    // Moving in by 1.5 px and cutting the radius by the same amount keeps the two outlines
    // parallel round the corners. The max stops a radius under 1.5 from going negative.
    art::roundRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, std::max(0.0, r - 1.5));
    art::setColor(cr, border);
    cairo_set_line_width(cr, borderW);
    cairo_stroke(cr);
}

// A raised button built from white and greys, so it brings no hue of its own to a tint. The face
// ends 5 px above the bottom of the base, which leaves a grey lip there: with h = 60 the base
// covers y + 3 to y + 60 and the face y to y + 55.
void tintButton(cairo_t* cr, double x, double y, double w, double h, double r) {
    art::roundRect(cr, x, y + 3, w, h - 3, r);
    art::fillPath(cr, Color::rgb(150, 150, 150));
    art::roundRect(cr, x, y, w, h - 5, r);
    art::linear(cr, 0, y, 0, y + h - 5, Color::rgb(255, 255, 255), Color::rgb(222, 222, 222));
    art::fillSourceStroke(cr, 3);
    // The gloss is sized from the face and not from the whole button: with h = 60 it is 0.35 * 55
    // = 19.25 px high.
    art::roundRect(cr, x + 6, y + 4, w - 12, (h - 5) * 0.35, r * 0.6);
    art::fillPath(cr, Color::rgb(255, 255, 255, 0.55));
    // The rim goes round the full height, face and lip together, and comes last so that neither
    // fill covers it.
    art::roundRect(cr, x, y, w, h, r);
    art::setColor(cr, art::kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void stud(cairo_t* cr, double x, double y, double r) {
    art::ellipse(cr, x, y, r, r);
    art::celFill(cr, kGold, 2, art::kInk, 0.3);
}

}  // namespace ui

namespace gen {

using art::Color;
using art::kInk;
using namespace ui;

namespace {

// Layers go from back to front: body, title band, two inner frame lines, corner studs. The band
// and its gold line have fixed heights (they end at rows 92 and 95), so a taller frame grows under
// them.
void windowWaku(Frame& f) {
    cairo_t* cr = f.cr;
    double w = f.w, h = f.h;
    art::roundRect(cr, 3, 3, w - 6, h - 6, 22);
    art::linear(cr, 0, 0, 0, h, Color::rgb(52, 61, 70), Color::rgb(36, 42, 50));
    art::fillSourceStroke(cr, 5);
    // title band, ending above the stretched rows (110..180)
    cairo_save(cr);
    // The band is a plain rectangle, so the body's own outline is used as a clip to cut it to the
    // rounded upper corners. The numbers must stay equal to those of the body above.
    art::roundRect(cr, 3, 3, w - 6, h - 6, 22);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, 92);
    art::linear(cr, 0, 0, 0, 92, Color::rgb(34, 40, 47), Color::rgb(28, 33, 40));
    cairo_fill(cr);
    cairo_rectangle(cr, 12, 92, w - 24, 3);
    art::fillPath(cr, kGold.alpha(0.9));
    // Ends the clip, so the frame lines and studs are drawn without it.
    cairo_restore(cr);
    // This line is 4 px wide around an inset of 9, so it covers 7 to 11 px from the edge. The thin
    // darker one below covers 13.25 to 14.75 px, and the body shows in the gap between them.
    art::roundRect(cr, 9, 9, w - 18, h - 18, 17);
    art::setColor(cr, kSage);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    art::roundRect(cr, 14, 14, w - 28, h - 28, 13);
    art::setColor(cr, kSage.darker(0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The studs reach 24 + 5.5 = 29.5 px from the edges before their outline. Cap insets smaller
    // than that would stretch them.
    for (double x : {24.0, w - 24})
        for (double y : {24.0, h - 24})
            stud(cr, x, y, 5.5);
}

// The half width serves as centre and radius on both axes, so the picture has to be square. The
// darker disc sits 2 px lower than the face and is 1 px larger, which leaves a 3 px lip at the
// bottom.
void windowX(Frame& f) {
    cairo_t* cr = f.cr;
    double c = f.w / 2.0;
    art::ellipse(cr, c, c + 1, c - 3, c - 3);
    art::fillPath(cr, Color::rgb(120, 40, 50));
    art::ellipse(cr, c, c - 1, c - 4, c - 4);
    art::linear(cr, 0, 4, 0, f.h - 4, Color::rgb(255, 120, 120), Color::rgb(210, 60, 70));
    art::fillSourceStroke(cr, 3);
    cairo_new_path(cr);
    // Half the length of the cross, taken from the button's size: a 60 px button gives c = 30 and
    // d = 11.4. The extra -1 on y centres the cross on the raised face.
    double d = c * 0.38;
    cairo_move_to(cr, c - d, c - d - 1);
    cairo_line_to(cr, c + d, c + d - 1);
    // A second move_to starts a new subpath, so both arms are stroked together and neither arm's
    // rim cuts across the other.
    cairo_move_to(cr, c + d, c - d - 1);
    cairo_line_to(cr, c - d, c + d - 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    art::rimStroke(cr, 9, Color::rgb(255, 255, 255), 5);
}

// A pill, since the corner radius is half the inner height, with a dark disc centred on iconX. The
// disc scales with the height: at 50 px its radius is 18, so it spans rows 7 to 43.
void costPlate(Frame& f, double iconX) {
    cairo_t* cr = f.cr;
    panel(cr, 2, 2, f.w - 4, f.h - 4, (f.h - 4) / 2, kPanelDark, kSage, 2);
    art::ellipse(cr, iconX, f.h / 2.0, f.h * 0.36, f.h * 0.36);
    art::fillPath(cr, Color::rgb(0, 0, 0, 0.35));
}

void tabHeader(Frame& f) {
    // The lowest 45 rows stay clear: the tab's list starts under them.
    cairo_t* cr = f.cr;
    // Everything below is placed from this line and not from f.h. The panel edge ends at bottom -
    // 2: a 200 px picture has bottom = 155 and a panel from 4 to 153.
    const double bottom = f.h - 45;
    panel(cr, 4, 4, f.w - 8, bottom - 6, 18, kPanel, kSage, 3);
    art::roundRect(cr, 16, 22, f.w - 32, 66, 12);
    art::fillPath(cr, Color::rgb(0, 0, 0, 0.25));
    cairo_rectangle(cr, 18, bottom - 10, f.w - 36, 2);
    art::fillPath(cr, kGold.alpha(0.6));
    // the tab's close control (an invisible item lies on it at the upper right)
    double x = f.w - 38, y = 26;
    art::ellipse(cr, x, y, 14, 14);
    art::fillStroke(cr, kPanelLight, 2.5, kSage);
    // The points are x, y pairs and y grows downwards, so the corner at y + 5 makes the triangle
    // point down.
    art::polygon(cr, {x - 7, y - 3, x + 7, y - 3, x, y + 5});
    art::fillPath(cr, Color::rgb(255, 255, 255));
}

// The dark base ends at f.h - 2 and the face at f.h - 6, which leaves a 4 px lip under the face.
// The gradient ends where the face ends, so its full range is used.
void headerButton(Frame& f) {
    cairo_t* cr = f.cr;
    art::roundRect(cr, 2, 5, f.w - 4, f.h - 7, 12);
    art::fillPath(cr, Color::rgb(20, 45, 50));
    art::roundRect(cr, 2, 2, f.w - 4, f.h - 8, 12);
    art::linear(cr, 0, 2, 0, f.h - 6, Color::rgb(84, 150, 156), Color::rgb(52, 104, 110));
    art::fillSourceStroke(cr, 3);
    art::roundRect(cr, 8, 5, f.w - 16, 12, 6);
    art::fillPath(cr, Color::rgb(255, 255, 255, 0.25));
}

void row(Frame& f) {
    cairo_t* cr = f.cr;
    panel(cr, 2, 2, f.w - 4, f.h - 4, 12, Color::rgb(54, 64, 70), Color::rgb(92, 112, 106), 2);
    // A dark well from x = 7 to 109. rowInner rings exactly this rectangle, so the two have to
    // change together.
    art::roundRect(cr, 7, 7, 102, f.h - 14, 10);
    art::fillPath(cr, Color::rgb(30, 36, 42));
}

void rowInner(Frame& f) {
    cairo_t* cr = f.cr;
    // The same rectangle as the well in row(), so that the gold ring lands on its edge when this
    // picture lies over that one.
    art::roundRect(cr, 7, 7, 102, f.h - 14, 10);
    art::rimStroke(cr, 5, kGold.darker(0.1), 2.5);
    // a light tag under the dark "DPS:" caption of a mercenary row
    art::roundRect(cr, 114, 25, 48, 24, 6);
    // With its outline the tag covers about 113 to 163 across and 24 to 50 down. playerBonus has
    // to hide that area, so a larger tag here needs a larger one there.
    art::fillStroke(cr, Color::rgb(206, 216, 208), 1.5, Color::rgb(120, 140, 130));
}

void rowRare(Frame& f) {
    cairo_t* cr = f.cr;
    art::roundRect(cr, 3, 3, f.w - 6, f.h - 6, 12);
    // Only white is used here, at full and partial opacity, and the middle stays clear so that
    // what lies beneath remains visible.
    art::rimStroke(cr, 7, Color::rgb(255, 255, 255), 3, Color::rgb(255, 255, 255, 0.45));
    for (double x : {10.0, f.w - 10.0})
        for (double y : {10.0, f.h - 10.0}) {
            art::star(cr, x, y, 8, 3, 4, 0);
            art::fillPath(cr, Color::rgb(255, 255, 255));
        }
}

void playerBonus(Frame& f) {
    cairo_t* cr = f.cr;
    // a dark tag under the white "avatar bonus" caption, long enough for it in every
    // locale (the game keeps the caption to 172 px); it covers the row frame's light tag,
    // which is for the mercenaries' "DPS:"
    art::roundRect(cr, 112, 22, 190, 28, 7);
    // The tag spans 112 to 302 across and 22 to 50 down, just enough to cover the light tag of
    // rowInner with its outline.
    art::fillStroke(cr, kPanelLight, 1.5, Color::rgb(120, 140, 130));
    // a light column under the dark captions of the hero's bonus lines
    art::roundRect(cr, 122, 43, 128, 48, 8);
    // This column starts at row 43 while the dark tag ends at row 50, so the two overlap by 7
    // rows. Drawn second, the column lies on top there.
    art::fillStroke(cr, Color::rgb(208, 216, 208, 0.95), 1.5, Color::rgb(120, 140, 130));
}

void unitBg(Frame& f) {
    panel(f.cr, 2, 2, f.w - 4, f.h - 4, 14, kPanelDark, kGold, 2.5);
}

// The two states differ in the gradient alone. Shape and size are the same, so swapping one
// picture for the other moves nothing.
void unitButton(Frame& f, bool selected) {
    cairo_t* cr = f.cr;
    art::roundRect(cr, 3, 3, f.w - 6, f.h - 6, 10);
    if (selected)
        art::linear(cr, 0, 3, 0, f.h, Color::rgb(250, 210, 110), Color::rgb(205, 150, 50));
    else
        art::linear(cr, 0, 3, 0, f.h, Color::rgb(80, 94, 104), Color::rgb(56, 66, 74));
    art::fillSourceStroke(cr, 3);
}

// The corners end at 3 + r px from the picture's edge: 17 px for r = 14, 12 px for r = 9. Cap
// insets must be at least that large, or the curve is stretched along with the middle.
void nineSlicePanel(Frame& f, const Color& fill, const Color& border, double r) {
    panel(f.cr, 3, 3, f.w - 6, f.h - 6, r, fill, border, 3);
}

void slot(Frame& f, bool worn) {
    cairo_t* cr = f.cr;
    art::roundRect(cr, 3, 3, f.w - 6, f.h - 6, 12);
    art::linear(cr, 0, 3, 0, f.h, worn ? Color::rgb(96, 120, 110) : Color::rgb(66, 76, 84),
                worn ? Color::rgb(60, 80, 72) : Color::rgb(44, 50, 58));
    // The path has to survive the fill because the rim below strokes the same outline; a plain
    // cairo_fill would clear it.
    cairo_fill_preserve(cr);
    art::rimStroke(cr, 4, worn ? kGold : Color::rgb(110, 125, 130), 2);
}

void divider(Frame& f) {
    cairo_t* cr = f.cr;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, f.w, 0);
    // All three stops have the same colour and differ only in alpha, so the line fades out towards
    // both ends without changing hue.
    cairo_pattern_add_color_stop_rgba(p, 0, 0.49, 0.63, 0.57, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.49, 0.63, 0.57, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.49, 0.63, 0.57, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 2, f.w, 2);
    cairo_fill(cr);
    // cairo_set_source took its own reference to the pattern, so this drops just the one held
    // here. Without it the pattern would leak.
    cairo_pattern_destroy(p);
}

void rays(Frame& f) {
    cairo_t* cr = f.cr;
    double c = f.w / 2.0;
    // The rays are opaque near the centre and reach zero alpha at radius c, half the width, so
    // they fade out before the picture's edge. As c is used on both axes, the picture has to be
    // square.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 10, c, c, c);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    for (int i = 0; i < 16; ++i) {
        // Sixteen wedges, one every 22.5 degrees. Each reaches about 8.2 degrees to either side of
        // its axis, so it is some 16.4 degrees wide with a gap of about 6.1 degrees before the
        // next.
        double a = i * M_PI / 8, d = M_PI / 22;
        cairo_new_path(cr);
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + c * std::cos(a - d), c + c * std::sin(a - d));
        cairo_line_to(cr, c + c * std::cos(a + d), c + c * std::sin(a + d));
        cairo_close_path(cr);
        cairo_set_source(cr, p);
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
    // Drawn after the wedges, so the glow softens the point where they all meet.
    art::glow(cr, c, c, c * 0.45, Color::rgb(255, 255, 255, 0.8));
}

void getTxt(Frame& f) {
    cairo_t* cr = f.cr;
    panel(cr, 3, 3, f.w - 6, f.h - 6, 16, kPanelDark, kGold, 2.5);
    art::ellipse(cr, 50, f.h / 2.0, 30, 30);
    art::fillStroke(cr, kPanelLight, 2, kSage);
}

void plainButton(Frame& f) {
    tintButton(f.cr, 3, 3, f.w - 6, f.h - 6, 14);
}

// The yes / no / watch / next button: the screens tint it and write its word in the same
// colour, so only the rim takes the tint and the face stays dark behind the word.
void ringButton(Frame& f) {
    cairo_t* cr = f.cr;
    // Each inner layer lowers this radius by its own inset (2.5, then 8), so the rounded ends stay
    // parallel. The height must be above 24 px for the innermost radius to stay positive.
    double r = (f.h - 8) / 2.0;
    art::roundRect(cr, 3, 5, f.w - 6, f.h - 6, r);
    art::fillPath(cr, Color::rgb(0, 0, 0, 0.5));
    art::roundRect(cr, 3, 3, f.w - 6, f.h - 8, r);
    art::fillPath(cr, kInk);
    // This light layer spans 5.5 to f.h - 7.5 and the dark face over it 11 to f.h - 14. What
    // remains visible is a ring 5.5 px thick at the top and sides and 6.5 px at the bottom.
    art::roundRect(cr, 5.5, 5.5, f.w - 11, f.h - 13, r - 2.5);
    art::linear(cr, 0, 5, 0, f.h - 8, Color::rgb(255, 255, 255), Color::rgb(200, 200, 200));
    cairo_fill(cr);
    art::roundRect(cr, 11, 11, f.w - 22, f.h - 25, r - 8);
    art::linear(cr, 0, 11, 0, f.h - 14, Color::rgb(44, 50, 58), Color::rgb(26, 30, 36));
    cairo_fill(cr);
    art::roundRect(cr, 16, 13, f.w - 32, 8, 4);
    art::fillPath(cr, Color::rgb(255, 255, 255, 0.12));
}

void miniNumber(Frame& f) {
    cairo_t* cr = f.cr;
    art::roundRect(cr, 10, 6, f.w - 20, 26, 8);
    art::fillPath(cr, Color::rgb(0, 0, 0, 0.45));
}

void profileBg(Frame& f) {
    cairo_t* cr = f.cr;
    art::roundRect(cr, 3, 3, f.w - 6, f.h - 6, 14);
    art::linear(cr, 0, 0, 0, f.h, Color::rgb(110, 110, 110), Color::rgb(60, 60, 60));
    art::fillSourceStroke(cr, 3);
    cairo_rectangle(cr, 12, 8, f.w - 24, 3);
    art::fillPath(cr, Color::rgb(255, 255, 255, 0.6));
}

void listTab(Frame& f) {
    cairo_t* cr = f.cr;
    cairo_new_path(cr);
    // The outline runs from the lower left up and over to the lower right. Only the upper corners
    // are curved; the bottom stays square and is closed with a straight line.
    cairo_move_to(cr, 4, f.h - 2);
    cairo_line_to(cr, 4, 14);
    cairo_curve_to(cr, 4, 4, 10, 3, 18, 3);
    cairo_line_to(cr, f.w - 18, 3);
    cairo_curve_to(cr, f.w - 10, 3, f.w - 4, 4, f.w - 4, 14);
    cairo_line_to(cr, f.w - 4, f.h - 2);
    cairo_close_path(cr);
    art::linear(cr, 0, 0, 0, f.h, Color::rgb(255, 255, 255), Color::rgb(214, 214, 214));
    art::fillSourceStroke(cr, 3);
}

void whiteTag(Frame& f) {
    cairo_t* cr = f.cr;
    art::roundRect(cr, 2, 2, f.w - 4, f.h - 4, (f.h - 4) / 2);
    art::fillStroke(cr, Color::rgb(250, 250, 250), 2.5);
}

void whitePanel(Frame& f) {
    // the game tints it (grey, green, black); corners stay within the 10 px bottom cap
    cairo_t* cr = f.cr;
    // The inset of 2 plus the radius of 8 ends the curves at exactly 10 px. A larger value for
    // either would push them out of the cap.
    art::roundRect(cr, 2, 2, f.w - 4, f.h - 4, 8);
    art::fillPath(cr, Color::rgb(255, 255, 255));
    art::roundRect(cr, 2, 2, f.w - 4, f.h - 4, 8);
    art::setColor(cr, Color::rgb(190, 190, 190));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void cell(Frame& f) {
    cairo_t* cr = f.cr;
    art::roundRect(cr, 3, 3, f.w - 6, f.h - 6, 14);
    art::linear(cr, 0, 0, 0, f.h, Color::rgb(236, 240, 238), Color::rgb(190, 198, 196));
    art::fillSourceStroke(cr, 3);
    art::roundRect(cr, 8, 8, f.w - 16, f.h - 16, 10);
    art::setColor(cr, Color::rgb(255, 255, 255, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void cellLabel(Frame& f) {
    cairo_t* cr = f.cr;
    // Placed from the bottom left corner with a fixed size, so a different picture size moves the
    // label without scaling it. The rest of the picture stays clear.
    art::roundRect(cr, 4, f.h - 32, 64, 26, 8);
    art::fillStroke(cr, Color::rgb(30, 36, 42, 0.9), 2, kGold);
}

// Kind 0 is the plain day with a gem, kind 1 a dark veil with a tick, and any other value a
// glowing rim. All three use the same outer rectangle and radius, so they line up when laid over
// one another.
void loginDay(Frame& f, int kind) {
    cairo_t* cr = f.cr;
    if (kind == 0) {
        panel(cr, 3, 3, f.w - 6, f.h - 6, 10, kPanel, kSage, 2);
        cairo_rectangle(cr, 6, f.h - 26, f.w - 12, 2);
        art::fillPath(cr, kSage.alpha(0.6));
        art::polygon(cr, {f.w / 2.0, 12, f.w / 2.0 + 13, 24, f.w / 2.0, 44, f.w / 2.0 - 13, 24});
        art::celFill(cr, Color::rgb(120, 220, 255), 2.5, kInk, 0.25);
    } else if (kind == 1) {
        art::roundRect(cr, 3, 3, f.w - 6, f.h - 6, 10);
        art::fillPath(cr, Color::rgb(0, 0, 0, 0.45));
        art::ellipse(cr, f.w / 2.0, f.h / 2.0 - 6, 24, 24);
        art::fillStroke(cr, Color::rgb(80, 164, 128, 0.95), 3, Color::rgb(255, 255, 255));
        cairo_new_path(cr);
        // The tick runs from f.h / 2 - 15 to f.h / 2 + 3, whose middle is f.h / 2 - 6, the centre
        // of the disc. Move both together.
        cairo_move_to(cr, f.w / 2.0 - 11, f.h / 2.0 - 6);
        cairo_line_to(cr, f.w / 2.0 - 3, f.h / 2.0 + 3);
        cairo_line_to(cr, f.w / 2.0 + 12, f.h / 2.0 - 15);
        art::setColor(cr, Color::rgb(255, 255, 255));
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        art::roundRect(cr, 3, 3, f.w - 6, f.h - 6, 10);
        art::rimStroke(cr, 8, Color::rgb(255, 240, 160), 3, kGold.alpha(0.5));
    }
}

void trophyRow(Frame& f) {
    cairo_t* cr = f.cr;
    panel(cr, 2, 2, f.w - 4, f.h - 4, 12, Color::rgb(54, 64, 70), Color::rgb(92, 112, 106), 2);
    // The disc and the box are measured from the middle of the row, so they keep their distance
    // when the width changes. At 500 px wide the disc spans 36 to 104 and the box 320 to 475.
    art::ellipse(cr, f.w / 2.0 - 180, f.h / 2.0, 34, 34);
    art::fillPath(cr, Color::rgb(30, 36, 42));
    art::roundRect(cr, f.w / 2.0 + 70, 8, 155, f.h - 16, 10);
    art::fillPath(cr, Color::rgb(0, 0, 0, 0.22));
}

void point(Frame& f, bool lit) {
    cairo_t* cr = f.cr;
    art::star(cr, f.w / 2.0, f.h / 2.0 + 1, 10.5, 5, 5);
    art::celFill(cr, lit ? kGold : Color::rgb(70, 76, 84), 2, kInk, lit ? 0.25 : 0.1);
}

// Draws either the empty trough or the coloured filling; the trough ignores c0 and c1. The filling
// lies 2 px inside the trough's edge.
void bar(Frame& f, bool fill, const Color& c0, const Color& c1) {
    cairo_t* cr = f.cr;
    double r = f.h / 2.0 - 1;
    if (!fill) {
        art::roundRect(cr, 1, 1, f.w - 2, f.h - 2, r);
        art::fillStroke(cr, Color::rgb(20, 24, 30), 2, kInk);
        return;
    }
    // Here r - 2 is half the filling's height, so its ends are fully round: a 20 px bar has r = 9,
    // a filling 14 px high and a radius of 7.
    art::roundRect(cr, 3, 3, f.w - 6, f.h - 6, r - 2);
    art::linear(cr, 0, 3, 0, f.h - 3, c0, c1);
    cairo_fill(cr);
    art::roundRect(cr, 6, 4, f.w - 12, (f.h - 6) * 0.35, 2);
    art::fillPath(cr, Color::rgb(255, 255, 255, 0.35));
}

void balloon(Frame& f, const Color& fill, const Color& border, bool tailRight) {
    cairo_t* cr = f.cr;
    double w = f.w, h = f.h;
    cairo_new_path(cr);
    art::roundRect(cr, 4, 4, w - 8, h - 24, 18);
    // The tail's middle is a share of the width, while its base is always 28 px wide. At 200 px
    // with tailRight the base spans 130 to 158 and the tip lies under its right end, at 158.
    // Otherwise the tip lies under the left end.
    double tx = tailRight ? w * 0.72 : w * 0.3;
    // The body ends at h - 20 and the tail starts at h - 22, so they overlap by 2 px. Both belong
    // to one path and are filled and outlined in one go.
    cairo_move_to(cr, tx - 14, h - 22);
    cairo_line_to(cr, tx + (tailRight ? 14 : -14), h - 3);
    cairo_line_to(cr, tx + 14, h - 22);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    art::setColor(cr, fill);
    art::fillSourceStroke(cr, 3, border);
    art::roundRect(cr, 7, 7, w - 14, h - 30, 15);
    art::fillPath(cr, fill);
}

void getBg(Frame& f) {
    cairo_t* cr = f.cr;
    cairo_new_path(cr);
    // The path starts left of the picture, so the outline of its left end falls outside and the
    // bar seems to come in from the edge.
    cairo_move_to(cr, -10, 3);
    cairo_line_to(cr, f.w - f.h / 2.0, 3);
    // The arc turns from straight up to straight down and forms the round right end. Its radius
    // makes it meet the straight edges: at 60 px high the centre is at 30 and the radius 27, so it
    // runs from row 3 to row 57.
    cairo_arc(cr, f.w - f.h / 2.0, f.h / 2.0, f.h / 2.0 - 3, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, -10, f.h - 3);
    cairo_close_path(cr);
    art::setColor(cr, Color::rgb(32, 37, 44, 0.95));
    art::fillSourceStroke(cr, 3, kSage);
}

void adBar(Frame& f) {
    cairo_t* cr = f.cr;
    art::roundRect(cr, 2, 2, f.w - 4, f.h - 4, (f.h - 4) / 2);
    art::linear(cr, 0, 0, 0, f.h, Color::rgb(120, 70, 20), Color::rgb(80, 40, 10));
    art::fillSourceStroke(cr, 2.5, kGold);
    art::ellipse(cr, 17, f.h / 2.0, 12, 12);
    art::celFill(cr, Color::rgb(255, 210, 50), 2, kInk, 0.25);
    art::TextStyle ts;
    ts.px = 12;
    ts.fill = Color::rgb(120, 70, 10);
    // The text shares the coin's centre (17, half the height), so the two have to be moved
    // together.
    art::text(cr, "x2", 17, f.h / 2.0, ts);
}

void footerBg(Frame& f, bool selected) {
    cairo_t* cr = f.cr;
    art::roundRect(cr, 3, 3, f.w - 6, f.h - 6, 14);
    if (selected)
        art::linear(cr, 0, 0, 0, f.h, Color::rgb(108, 140, 128), Color::rgb(66, 92, 84));
    else
        art::linear(cr, 0, 0, 0, f.h, Color::rgb(64, 74, 82), Color::rgb(40, 46, 54));
    art::fillSourceStroke(cr, 3);
    art::roundRect(cr, 6, 6, f.w - 12, f.h - 12, 11);
    art::setColor(cr, selected ? kGold : Color::rgb(100, 116, 120));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void eventBg(Frame& f) {
    cairo_t* cr = f.cr;
    cairo_new_path(cr);
    // A pennant with its point at the right, half way down. The fill goes from opaque at the left
    // to 0.55 alpha at the right.
    cairo_move_to(cr, 2, 2);
    cairo_line_to(cr, f.w - 24, 2);
    cairo_line_to(cr, f.w - 2, f.h / 2.0);
    cairo_line_to(cr, f.w - 24, f.h - 2);
    cairo_line_to(cr, 2, f.h - 2);
    cairo_close_path(cr);
    art::linear(cr, 0, 0, f.w, 0, Color::rgb(255, 255, 255), Color::rgb(255, 255, 255, 0.55));
    art::fillSourceStroke(cr, 2, kInk.alpha(0.8));
    art::ellipse(cr, 20, f.h / 2.0, 13, 13);
    art::fillPath(cr, Color::rgb(0, 0, 0, 0.25));
}

// Kind 0 is the empty slot with a dashed ring and a padlock, kind 1 the filled slot with a gold
// ring, and kind 2 a bare ring. Positions come from half the width on both axes, so the picture
// has to be square.
void skillSlot(Frame& f, int kind) {
    cairo_t* cr = f.cr;
    double c = f.w / 2.0;
    if (kind == 2) {  // the ring the radial timer reveals
        cairo_new_path(cr);
        cairo_arc(cr, c, c, c - 3, 0, 2 * M_PI);
        // Without a new subpath cairo would join the two circles with a line. The inner one runs
        // the other way, so under the default winding rule it cuts a hole: a half width of 40
        // gives radii 37 and 29, a ring 8 px wide.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, c, c, c - 11, 2 * M_PI, 0);
        art::setColor(cr, Color::rgb(255, 255, 255, 0.95));
        cairo_fill(cr);
        return;
    }
    art::ellipse(cr, c, c, c - 3, c - 3);
    art::linear(cr, 0, 0, 0, f.h, kind ? Color::rgb(70, 84, 92) : Color::rgb(44, 50, 56),
                kind ? Color::rgb(40, 48, 56) : Color::rgb(30, 34, 40));
    art::fillSourceStroke(cr, 4);
    art::ellipse(cr, c, c, c - 8, c - 8);
    art::setColor(cr, kind ? kGold : Color::rgb(90, 100, 108));
    cairo_set_line_width(cr, 2);
    if (!kind) {
        double dash[] = {6, 5};
        cairo_set_dash(cr, dash, 2, 0);
    }
    cairo_stroke(cr);
    // The dash pattern stays in the cairo state, so it is cleared here; otherwise the padlock's
    // outlines would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    if (!kind) {  // a padlock on the empty slot
        art::roundRect(cr, c - 11, c - 2, 22, 17, 4);
        art::fillStroke(cr, Color::rgb(100, 108, 116), 2.5);
        cairo_new_path(cr);
        // cairo raises the end angle until it is past the start, so this runs from pi to 2 pi.
        // With y growing downwards that is the upper half of the circle, the shackle.
        cairo_arc(cr, c, c - 3, 7, M_PI, 0);
        art::rimStroke(cr, 5, Color::rgb(100, 108, 116), 2.5);
    }
}

void mainButton(Frame& f) {
    cairo_t* cr = f.cr;
    tintButton(cr, 3, 3, f.w - 6, f.h - 6, 16);
}

void mainButtonNumber(Frame& f) {
    cairo_t* cr = f.cr;
    art::roundRect(cr, 10, 8, f.w - 20, 30, 10);
    art::fillPath(cr, Color::rgb(0, 0, 0, 0.42));
}

void headerBg(Frame& f) {
    cairo_t* cr = f.cr;
    cairo_rectangle(cr, 0, 0, f.w, 127);
    art::linear(cr, 0, 0, 0, 127, Color::rgb(38, 44, 52), Color::rgb(28, 32, 38));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 120, f.w, 4);
    art::fillPath(cr, kGold.alpha(0.85));
    // A shadow that falls from the gold line's lower edge to the bottom of the picture and fades
    // to nothing there. It needs a picture taller than 124 px. Setting the source before the path
    // is fine, as cairo keeps them apart.
    art::linear(cr, 0, 124, 0, f.h, Color::rgb(0, 0, 0, 0.5), Color::rgb(0, 0, 0, 0));
    cairo_rectangle(cr, 0, 124, f.w, f.h - 124);
    cairo_fill(cr);
}

void footerBackdrop(Frame& f) {
    // 10,200,10,10: the top 200 rows stay. Their upper 110 are clear, so the skill bar
    // and the lower rows of the open tab show above the footer buttons.
    cairo_t* cr = f.cr;
    const double top = 110;
    // The gradient ends at row 200, where the fixed part ends. cairo carries a gradient's last
    // colour on past its end by default, so the rows that stretch have one even colour.
    art::linear(cr, 0, top, 0, 200, Color::rgb(46, 54, 60), Color::rgb(24, 28, 34));
    cairo_rectangle(cr, 0, top, f.w, f.h - top);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, top, f.w, 3);
    art::fillPath(cr, kSage);
    cairo_rectangle(cr, 0, top + 3, f.w, 2);
    art::fillPath(cr, kInk);
}

// Both variants share the panel and the place of the small face at the left; boss changes the
// border colour and swaps the round green face for a skull.
void statusPanel(Frame& f, bool boss) {
    cairo_t* cr = f.cr;
    panel(cr, 2, 2, f.w - 4, f.h - 4, 12, Color::rgb(30, 34, 42),
          boss ? Color::rgb(220, 70, 70) : kSage, 2.5);
    double x = 18, y = f.h / 2.0;
    if (boss) {
        art::ellipse(cr, x, y - 4, 11, 11);
        art::fillStroke(cr, Color::rgb(240, 236, 220), 2);
        art::ellipse(cr, x - 4, y - 5, 3, 3.5);
        art::fillPath(cr, kInk);
        art::ellipse(cr, x + 4, y - 5, 3, 3.5);
        art::fillPath(cr, kInk);
        art::roundRect(cr, x - 6, y + 4, 12, 7, 2);
        art::fillStroke(cr, Color::rgb(240, 236, 220), 1.5);
    } else {
        art::ellipse(cr, x, y, 10, 9);
        art::celFill(cr, Color::rgb(120, 200, 90), 2, kInk, 0.2);
        art::ellipse(cr, x - 3, y - 1, 2, 2);
        art::fillPath(cr, kInk);
        art::ellipse(cr, x + 3, y - 1, 2, 2);
        art::fillPath(cr, kInk);
    }
}

void mainStatus(Frame& f) {
    cairo_t* cr = f.cr;
    panel(cr, 3, 3, f.w - 6, f.h - 6, 16, Color::rgb(30, 35, 42), kSage, 2.5);
    cairo_rectangle(cr, 20, f.h - 40, f.w - 40, 1.5);
    art::fillPath(cr, kSage.alpha(0.5));
    // the hero and the party on the left of the figures
    art::ellipse(cr, 60, 50, 26, 26);
    art::fillStroke(cr, kPanelLight, 2, kGold);
    art::polygon(cr, {50, 62, 72, 36, 76, 40, 54, 66});
    art::fillStroke(cr, Color::rgb(210, 215, 225), 2);
    art::ellipse(cr, 60, 112, 26, 26);
    art::fillStroke(cr, kPanelLight, 2, kGold);
    for (int i = 0; i < 3; ++i) {
        // The comparison counts as 0 or 1, so just the middle head is raised: the centres are (50,
        // 110), (60, 106) and (70, 110).
        art::ellipse(cr, 50 + i * 10, 110 - (i == 1) * 4, 6, 6);
        art::fillStroke(cr, Color::rgb(250, 220, 190), 1.5);
    }
}

// ---- loose pictures --------------------------------------------------------------------

// See-through: windows and stories lay it over a dimmed battle, the loading screen over
// black.
void windowTile(Frame& f) {
    cairo_t* cr = f.cr;
    art::setColor(cr, Color::rgb(30, 35, 41, 0.35));
    cairo_paint(cr);
    // Four diamonds fit the width exactly, so one cut by the left edge continues at the right
    // edge. At 128 px s is 32, and the half diamond at x = 0 has its other half at x = 128.
    double s = f.w / 4.0;
    // Starting at -1 and going on to 4 draws the diamonds that are cut by the edges as well. The
    // rows reach down to y = f.w, which suits a picture no taller than it is wide.
    for (int ky = -1; ky <= 4; ++ky)
        for (int kx = -1; kx <= 4; ++kx) {
            // Odd rows move half a step sideways. For ky = -1 the remainder is -1, which still
            // counts as true, so that row is moved too.
            double x = kx * s + ((ky % 2) ? s / 2 : 0), y = ky * s;
            art::polygon(cr, {x, y - s * 0.42, x + s * 0.42, y, x, y + s * 0.42, x - s * 0.42, y});
            art::fillPath(cr, Color::rgb(38, 44, 51, 0.55));
            art::ellipse(cr, x, y, 1.6, 1.6);
            art::fillPath(cr, Color::rgb(62, 76, 80, 0.8));
        }
}

void tabBg(Frame& f) {
    cairo_t* cr = f.cr;
    panel(cr, 2, 2, f.w - 4, f.h - 4, 18, Color::rgb(40, 46, 54), kSage, 3);
    // The dark well has a fixed height and ends at row 372, whatever the picture's height.
    art::roundRect(cr, 8, 12, f.w - 16, 360, 12);
    art::fillPath(cr, Color::rgb(22, 26, 32, 0.85));
}

void maru(Frame& f) {
    // The radii stop 1 px short of the edge, which leaves room for the smoothed rim.
    art::ellipse(f.cr, f.w / 2.0, f.h / 2.0, f.w / 2.0 - 1, f.h / 2.0 - 1);
    art::fillPath(f.cr, Color::rgb(255, 255, 255));
}

void loadingBar(Frame& f, bool fill) {
    cairo_t* cr = f.cr;
    if (!fill) {
        art::roundRect(cr, 2, 2, f.w - 4, f.h - 4, (f.h - 4) / 2);
        art::fillStroke(cr, Color::rgb(20, 24, 30), 3, kSage);
        return;
    }
    // The filling lies 5 px inside the trough's edge. Both take half their own height as radius,
    // so their ends stay round and parallel.
    art::roundRect(cr, 7, 7, f.w - 14, f.h - 14, (f.h - 14) / 2);
    art::linear(cr, 0, 7, 0, f.h - 7, Color::rgb(255, 230, 120), Color::rgb(220, 150, 40));
    cairo_fill(cr);
    art::roundRect(cr, 12, 9, f.w - 24, 6, 3);
    art::fillPath(cr, Color::rgb(255, 255, 255, 0.5));
}

void headerTile(Frame& f) {
    // repeats sideways with the picture's own width
    cairo_t* cr = f.cr;
    art::linear(cr, 0, 0, 0, f.h, Color::rgb(40, 46, 54), Color::rgb(27, 31, 37));
    cairo_paint(cr);
    cairo_rectangle(cr, 0, f.h - 9, f.w, 4);
    art::fillPath(cr, kGold.alpha(0.9));
    cairo_rectangle(cr, 0, f.h - 5, f.w, 5);
    art::fillPath(cr, Color::rgb(18, 20, 24));
    for (int k = 0; k < 2; ++k) {
        // The dots sit at a quarter and three quarters of the width, so their spacing stays even
        // across the seam: at 100 px they are at 25 and 75, and the next copy's first is at 125.
        double x = f.w * (k + 0.5) / 2;
        art::ellipse(cr, x, f.h - 7, 3, 3);
        art::fillPath(cr, Color::rgb(255, 240, 180));
    }
    cairo_rectangle(cr, 0, 0, f.w, 2);
    art::fillPath(cr, Color::rgb(60, 70, 80));
}

void footerTile(Frame& f) {
    // stone blocks, repeating sideways every picture width
    cairo_t* cr = f.cr;
    art::setColor(cr, Color::rgb(34, 34, 40));
    cairo_paint(cr);
    double bw = f.w / 2.0, bh = 32;
    // Rows are added until the height is covered, so the last one may be cut off by the bottom
    // edge.
    for (int row = 0; row * bh < f.h; ++row)
        for (int k = -1; k <= 2; ++k) {
            // Odd rows move by half a block, a quarter of the picture. Blocks from k = -1 to 2
            // then cover both side edges in either kind of row.
            double x = k * bw + (row % 2 ? bw / 2 : 0), y = row * bh;
            art::roundRect(cr, x + 2, y + 2, bw - 4, bh - 4, 5);
            // In C++ -1 % 2 is -1, so 2 is added before the second remainder. Blocks -1 and 1 both
            // get 1, and in an odd row these are the two halves of the stone that crosses the
            // seam, so they need the same shade.
            int kk = ((k % 2) + 2) % 2;  // same shade one period apart
            // Picks one of four shades, 0 to 0.12 darker, from the row and block. Row 0 gives 0
            // and 0.04, row 1 gives 0.12 and 0.
            double shade = 0.04 * ((row * 3 + kk * 5) % 4);
            art::fillPath(cr, Color::rgb(52, 52, 60).darker(shade));
        }
}

}  // namespace

// Ties each picture name to its drawing function. Functions that need more than the frame are
// wrapped in a lambda that fixes the extra values, and names with %d choose their variant through
// f.arg(0).
void registerPanels(Registry& r) {
    r.picture("window_waku.png", windowWaku);
    r.picture("window_x.png", windowX);
    r.picture("window_button_00.png", ringButton);
    r.picture("window_cost_bg.png", [](Frame& f) { costPlate(f, 30); });
    r.picture("cost_bg.png", [](Frame& f) { costPlate(f, 20); });
    r.picture("tab_header_bg.png", tabHeader);
    r.picture("tab_header_button.png", headerButton);
    r.picture("tab_chara_bg.png", row);
    r.picture("tab_chara_bg_1.png", rowInner);
    r.picture("tab_chara_rare.png", rowRare);
    r.picture("tab_player_bonus.png", playerBonus);
    r.picture("tab_unit_bg.png", unitBg);
    r.picture("tab_unit_%d.png", [](Frame& f) { unitButton(f, f.arg(0) == 1); });
    r.picture("heroes_bg_0.png", [](Frame& f) { nineSlicePanel(f, kPanel, kSage, 12); });
    r.picture("heroes_bg_1.png",
              [](Frame& f) { nineSlicePanel(f, Color::rgb(60, 72, 80), kGold, 9); });
    r.picture("heroes_list_bg_%d.png", [](Frame& f) { slot(f, f.arg(0) == 1); });
    r.picture("heroes_line.png", divider);
    r.picture("heroes_get_bg.png", rays);
    r.picture("heroes_get_txt.png", getTxt);
    r.picture("main_button_long.png", plainButton);
    r.picture("main_button_mini.png", plainButton);
    r.picture("main_button_mini_number.png", miniNumber);
    r.picture("avatar_profile_bg.png", profileBg);
    r.picture("avatar_list_tab.png", listTab);
    r.picture("avatar_list_tab_bg.png", [](Frame& f) { nineSlicePanel(f, kPanelDark, kSage, 14); });
    r.picture("avatar_bonus_bg.png", whitePanel);
    r.picture("avatar_bonus.png", whiteTag);
    r.picture("avatar_list_waku.png", cell);
    r.picture("avatar_list_label.png", cellLabel);
    r.picture("login_day_%d.png", [](Frame& f) { loginDay(f, f.arg(0)); });
    r.picture("login_r_day.png", [](Frame& f) {
        panel(f.cr, 2, 2, f.w - 4, f.h - 4, (f.h - 4) / 2, kPanelDark, kGold, 2);
    });
    r.picture("trophy_bg.png", trophyRow);
    // Number 0 is the lit star here, unlike the other numbered pictures, where the highlighted or
    // filled variant has a higher number.
    r.picture("trophy_point_%d.png", [](Frame& f) { point(f, f.arg(0) == 0); });
    r.picture("trophy_reward.png", [](Frame& f) {
        panel(f.cr, 2, 2, f.w - 4, f.h - 4, (f.h - 4) / 2, kPanelDark, kGold, 2);
    });
    // Number 1 is the filling and any other number the trough; the same holds for the other bars
    // drawn with bar().
    r.picture("trophy_bar_%d.png", [](Frame& f) {
        bar(f, f.arg(0) == 1, Color::rgb(140, 230, 150), Color::rgb(60, 160, 90));
    });
    r.picture("risutora_help_bg.png",
              [](Frame& f) { panel(f.cr, 3, 3, f.w - 6, f.h - 6, 14, kPanelDark, kSage, 2.5); });
    r.picture("risutora_bg.png", [](Frame& f) {
        panel(f.cr, 3, 3, f.w - 6, f.h - 6, 12, kPanel, kGold, 2.5);
        art::roundRect(f.cr, 9, 9, f.w - 18, 26, 8);
        art::fillPath(f.cr, Color::rgb(236, 236, 228));
    });
    r.picture("ad_window_balloon.png", [](Frame& f) {
        balloon(f, Color::rgb(54, 96, 104), Color::rgb(240, 240, 240), true);
    });
    r.picture("main_get_bg.png", getBg);
    r.picture("main_ad_2x_bar.png", adBar);
    r.picture("footer_bg_%d.png", [](Frame& f) { footerBg(f, f.arg(0) == 1); });
    r.picture("main_event_bg.png", eventBg);
    r.picture("main_skill_x.png", [](Frame& f) { skillSlot(f, 0); });
    r.picture("main_skill_bg.png", [](Frame& f) { skillSlot(f, 1); });
    r.picture("main_skill_bar.png", [](Frame& f) { skillSlot(f, 2); });
    r.picture("tab_main_button.png", mainButton);
    r.picture("tab_main_button_number.png", mainButtonNumber);
    r.picture("main_header_bg.png", headerBg);
    r.picture("bg_footer.png", footerBackdrop);
    // Number 2 selects the boss panel; any other number gives the ordinary one.
    r.picture("main_mo_st_bg_%d.png", [](Frame& f) { statusPanel(f, f.arg(0) == 2); });
    r.picture("main_mo_st_bar_%d.png", [](Frame& f) {
        bar(f, f.arg(0) == 1, Color::rgb(255, 120, 110), Color::rgb(200, 40, 50));
    });
    r.picture("main_mo_time_bar_%d.png", [](Frame& f) {
        bar(f, f.arg(0) == 1, Color::rgb(255, 255, 255), Color::rgb(225, 225, 225));
    });
    r.picture("main_status.png", mainStatus);
    r.picture("window/window_bg2.png", windowTile);
    r.picture("window/tab_bg.png", tabBg);
    r.picture("window/maru.png", maru);
    r.picture("op/loading_bar_0.png", [](Frame& f) { loadingBar(f, false); });
    r.picture("op/loading_bar_1.png", [](Frame& f) { loadingBar(f, true); });
    r.picture("op/tutorial_img_02.png", [](Frame& f) {
        balloon(f, Color::rgb(44, 84, 92, 0.96), Color::rgb(250, 230, 140), true);
    });
    r.picture("main_bg/bg_header.png", headerTile);
    r.picture("main_bg/main_bg_footer.png", footerTile);
}

}  // namespace gen
