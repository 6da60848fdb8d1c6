/*
 * Draws the shapes, colours and text of generated pictures with Cairo and Pango. The shape helpers
 * add an outline to the context's current path and paint nothing; the fill and stroke helpers then
 * paint that path and use it up, so a shape must be built right before it is painted. Gradients
 * are set as the context's source for a later fill. Randomness comes from a seeded generator
 * passed in by the caller, so the same seed repeats the same shapes. A Picture owns the image
 * surface that holds the pixels.
 */
#include "tools/assetgen/Art.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace art {

// makeLayout appends these three in this order after the style's own family, so a glyph missing
// from one font is looked for in the next.
const char* const kSans = "DejaVu Sans";
const char* const kCjk = "WenQuanYi Micro Hei";
const char* const kJa = "IPAGothic";

// The hue is in degrees and wraps, so -60 becomes 300; s and v are expected in 0 to 1 and are not
// clamped. For h 30, s 1, v 1: c is 1, x is 0.5 and m is 0, which gives (1, 0.5, 0), an orange.
Color Color::hsv(double h, double s, double v, double a) {
    h = std::fmod(h, 360.0);
    if (h < 0) h += 360.0;
    double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    if (h < 60)
        r = c, g = x;
    else if (h < 120)
        r = x, g = c;
    else if (h < 180)
        g = c, b = x;
    else if (h < 240)
        g = x, b = c;
    else if (h < 300)
        r = x, b = c;
    else
        r = c, b = x;
    return {r + m, g + m, b + m, a};
}

// The state moves on by a fixed step and only the returned value is mixed, so a seed fixes the
// whole sequence. The unsigned arithmetic wraps on purpose; the result is bits 16 to 47 of the
// mixed value.
uint32_t Rng::next() {
    // splitmix64
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

uint64_t hashName(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    // Bytes are taken as unsigned so that UTF-8 names hash alike whether plain char is signed or
    // not. The order of the bytes counts, and an empty name gives the starting value.
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

void setColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corners overlap: a 10 by 40 box asked
    // for 8 gets 5. Cairo draws the straight sides itself, joining each arc to the one before.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would put the context into an error state that stops all later drawing, so
    // an empty ellipse adds nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The scale is undone but the path stays, as Cairo does not save paths. A later stroke thus
    // has an even width and is not stretched with the ellipse.
    cairo_restore(cr);
}

void polygon(cairo_t* cr, const std::vector<double>& xy) {
    cairo_new_sub_path(cr);
    // xy holds x and y in turn; an odd last value is ignored. The first line_to has no current
    // point and so acts as a move.
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
        cairo_line_to(cr, xy[i], xy[i + 1]);
    cairo_close_path(cr);
}

// Corners alternate between r1 and r2, starting with r1 at angle rot: n = 5 gives ten corners 36
// degrees apart. As y grows downwards, a rot of -pi/2 points the first tip up.
void star(cairo_t* cr, double cx, double cy, double r1, double r2, int n, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        double a = rot + i * M_PI / n;
        double r = (i % 2 == 0) ? r1 : r2;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void smoothClosed(cairo_t* cr, const std::vector<double>& xy) {
    size_t n = xy.size() / 2;
    if (n < 3) return;
    auto P = [&](long i) {
        // Wraps the index in both directions. In C++ -1 % 4 is -1, so n is added before the second
        // remainder, which gives 3.
        i = ((i % static_cast<long>(n)) + static_cast<long>(n)) % static_cast<long>(n);
        return std::pair<double, double>(xy[2 * i], xy[2 * i + 1]);
    };
    cairo_new_sub_path(cr);
    auto p0 = P(0);
    cairo_move_to(cr, p0.first, p0.second);
    for (long i = 0; i < static_cast<long>(n); ++i) {
        auto a = P(i - 1), b = P(i), c = P(i + 1), d = P(i + 2);
        // Turns a Catmull-Rom spline into Bezier pieces. The curve passes through each point, and
        // the control points on either side of a point lie along the line between its neighbours,
        // so the pieces meet without a corner.
        double c1x = b.first + (c.first - a.first) / 6, c1y = b.second + (c.second - a.second) / 6;
        double c2x = c.first - (d.first - b.first) / 6, c2y = c.second - (d.second - b.second) / 6;
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, c.first, c.second);
    }
    cairo_close_path(cr);
}

void blob(cairo_t* cr, double cx, double cy, double rx, double ry, double wobble, int n, Rng& rng) {
    std::vector<double> pts;
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        // One factor serves both x and y, so a point moves only along its ray from the centre.
        // Each call takes n draws, so changing n also shifts what the same rng yields afterwards.
        double k = 1 + rng.range(-wobble, wobble);
        pts.push_back(cx + rx * k * std::cos(a));
        pts.push_back(cy + ry * k * std::sin(a));
    }
    smoothClosed(cr, pts);
}

void fillPath(cairo_t* cr, const Color& fill) {
    setColor(cr, fill);
    cairo_fill(cr);
}

// Fills with whatever source the caller has set, such as a gradient, and then strokes over the
// edge.
void fillSourceStroke(cairo_t* cr, double outline, const Color& ink) {
    cairo_fill_preserve(cr);
    setColor(cr, ink);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
}

// The wide rim goes down first and the narrower line covers its middle: widths 10 and 6 leave 2 of
// rim on each side.
void rimStroke(cairo_t* cr, double rimWidth, const Color& c, double width, const Color& rim) {
    setColor(cr, rim);
    cairo_set_line_width(cr, rimWidth);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fillStroke(cairo_t* cr, const Color& fill, double outline, const Color& ink) {
    setColor(cr, fill);
    if (outline > 0) {
        cairo_fill_preserve(cr);
        setColor(cr, ink);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void celFill(cairo_t* cr, const Color& base, double outline, const Color& ink, double shade) {
    // The clip below uses up the path, so a copy is kept for the outline.
    cairo_path_t* path = cairo_copy_path(cr);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    double w = x2 - x1, h = y2 - y1, cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    setColor(cr, base);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    if (shade > 0) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x1 - 4, y1 - 4, w + 8, h + 8);
        // Under the even-odd rule, what lies in the box but outside this ellipse gets the shade.
        // The ellipse sits up and to the left, so the shadow falls at the lower right. Where it
        // sticks out of the box it would be painted too, but the clip hides that.
        ellipse(cr, cx - w * 0.14, cy - h * 0.16, w * 0.62, h * 0.62);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, base.darker(shade));
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        ellipse(cr, x1 + w * 0.32, y1 + h * 0.24, w * 0.16, h * 0.09);
        setColor(cr, base.lighter(0.55).alpha(0.75 * base.a));
        cairo_fill(cr);
    }
    // Ends the clip before the outline is drawn; otherwise the outer half of the stroke would be
    // cut off.
    cairo_restore(cr);
    cairo_new_path(cr);
    if (outline > 0) {
        cairo_append_path(cr, path);
        setColor(cr, ink);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_path_destroy(path);
}

void linear(cairo_t* cr, double x0, double y0, double x1, double y1, const Color& c0,
            const Color& c1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, c0.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, c1.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so ours can be dropped at once.
    cairo_pattern_destroy(p);
}

void linear3(cairo_t* cr, double x0, double y0, double x1, double y1, const Color& c0,
             const Color& c1, const Color& c2) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, c0.a);
    cairo_pattern_add_color_stop_rgba(p, 0.5, c1.r, c1.g, c1.b, c1.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c2.r, c2.g, c2.b, c2.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // Weaker than a straight fade, which would still be at 0.55 here, so the glow gathers around
    // its centre.
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Painted from back to front: white, iris, pupil, glint. The pupil shifts 1.2 times as far as the
// iris, so with r 10 and look 0.3 they move 3.6 and 3. The brow slopes down to the right for
// either eye.
void eye(cairo_t* cr, double cx, double cy, double r, const Color& iris, double look, bool angry) {
    ellipse(cr, cx, cy, r, r * 1.1);
    fillStroke(cr, Color::rgb(255, 255, 255), std::max(1.5, r * 0.22));
    ellipse(cr, cx + r * look, cy + r * 0.1, r * 0.58, r * 0.66);
    fillPath(cr, iris);
    ellipse(cr, cx + r * look * 1.2, cy + r * 0.12, r * 0.3, r * 0.36);
    fillPath(cr, kInk);
    ellipse(cr, cx + r * look - r * 0.22, cy - r * 0.22, r * 0.2, r * 0.2);
    fillPath(cr, Color::rgb(255, 255, 255));
    if (angry) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 1.2, cy - r * 1.3);
        cairo_line_to(cr, cx + r * 1.1, cy - r * 0.55);
        setColor(cr, kInk);
        cairo_set_line_width(cr, std::max(2.0, r * 0.4));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

namespace {

// The caller owns the layout and must unref it. The size is absolute, in pixels, so the font
// resolution does not alter it.
PangoLayout* makeLayout(cairo_t* cr, const std::string& s, const TextStyle& st) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_new();
    std::string fam = std::string(st.family) + "," + kSans + "," + kCjk + "," + kJa;
    pango_font_description_set_family(fd, fam.c_str());
    pango_font_description_set_weight(fd, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(fd, st.px * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, s.c_str(), -1);
    return layout;
}

}  // namespace

void textSize(cairo_t* cr, const std::string& s, const TextStyle& st, double& w, double& h) {
    PangoLayout* layout = makeLayout(cr, s, st);
    int iw = 0, ih = 0;
    pango_layout_get_pixel_size(layout, &iw, &ih);
    w = iw;
    h = ih;
    g_object_unref(layout);
}

double text(cairo_t* cr, const std::string& s, double x, double y, const TextStyle& st, int align) {
    PangoLayout* layout = makeLayout(cr, s, st);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // x is the centre for align 0, the left edge for 1 and the right edge otherwise: a text 40
    // wide at x = 100 starts at 80, 100 or 60.
    double left = align == 0 ? x - logical.width / 2.0 : align == 1 ? x : x - logical.width;
    // Centre vertically on the ink so glyphs of any font sit on the point.
    double top = y - (ink.y + ink.height / 2.0);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, left, top);
    pango_cairo_layout_path(cr, layout);
    if (st.outline > 0) {
        setColor(cr, st.outlineColor);
        // A stroke is centred on the glyph edge and the fill then covers its inner half, so twice
        // the width leaves the asked outline showing outside.
        cairo_set_line_width(cr, st.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    if (st.gradient)
        linear(cr, 0, top + ink.y, 0, top + ink.y + ink.height, st.fill, st.fill2);
    else
        setColor(cr, st.fill);
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
    // The logical width, without the outline, as textSize measures it.
    return logical.width;
}

Picture::Picture(int width, int height) : w(width), h(height) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}
Picture::Picture(Picture&& o) noexcept : surface(o.surface), w(o.w), h(o.h) {
    // Clearing the source keeps its destructor from freeing the surface that has just moved here.
    o.surface = nullptr;
}
Picture& Picture::operator=(Picture&& o) noexcept {
    // Without this test, moving a picture onto itself would destroy the surface it is about to
    // keep.
    if (this != &o) {
        if (surface) cairo_surface_destroy(surface);
        surface = o.surface;
        w = o.w;
        h = o.h;
        o.surface = nullptr;
    }
    return *this;
}
Picture::~Picture() {
    if (surface) cairo_surface_destroy(surface);
}

}  // namespace art
