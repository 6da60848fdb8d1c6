#pragma once
// Drawing kit of the asset generator: colours, shapes with the game's outlined cel look,
// gradients, glows and text through pango. Every picture is drawn with these so the art
// shares one style: dark outlines, flat fills with one shade and one highlight.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    static Color rgb(int r, int g, int b, double a = 1.0) {
        return {r / 255.0, g / 255.0, b / 255.0, a};
    }
    static Color hsv(double h, double s, double v, double a = 1.0);

    Color darker(double f) const { return {r * (1 - f), g * (1 - f), b * (1 - f), a}; }
    Color lighter(double f) const { return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a}; }
    Color alpha(double na) const { return {r, g, b, na}; }
    Color mix(const Color& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};

// The outline colour of every character and most of the interface.
inline const Color kInk = Color::rgb(28, 22, 34);

// Deterministic random numbers: the same name always draws the same picture.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) { next(); }
    uint32_t next();
    double uni() { return next() / 4294967296.0; }
    double range(double a, double b) { return a + (b - a) * uni(); }
    int irange(int a, int b) {
        return a + static_cast<int>(next() % static_cast<uint32_t>(b - a + 1));
    }
    bool chance(double p) { return uni() < p; }

private:
    uint64_t s_;
};

uint64_t hashName(const std::string& s);

void setColor(cairo_t* cr, const Color& c);

// Paths (they only build the path).
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygon(cairo_t* cr, const std::vector<double>& xy);
void star(cairo_t* cr, double cx, double cy, double r1, double r2, int n, double rot = -1.5708);
// Smooth closed curve through points (Catmull-Rom).
void smoothClosed(cairo_t* cr, const std::vector<double>& xy);
// Wobbly blob of n points around an ellipse.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, double wobble, int n, Rng& rng);

// Fills the current path with a cel look (base, a shade toward the lower right, a soft
// highlight toward the upper left), then outlines it. The path is consumed.
void celFill(cairo_t* cr, const Color& base, double outline = 3.0, const Color& ink = kInk,
             double shade = 0.28);
// Plain fill + outline, path consumed.
void fillStroke(cairo_t* cr, const Color& fill, double outline = 3.0, const Color& ink = kInk);
void fillPath(cairo_t* cr, const Color& fill);
// Fills the current path with the source already set (a gradient, say), then outlines
// it. The path is consumed; line cap and join are left as they are.
void fillSourceStroke(cairo_t* cr, double outline, const Color& ink = kInk);
// Strokes the current path twice: first rimWidth wide in the rim colour, then width wide
// in c over it. The path is consumed; line cap and join are left as they are.
void rimStroke(cairo_t* cr, double rimWidth, const Color& c, double width, const Color& rim = kInk);

void linear(cairo_t* cr, double x0, double y0, double x1, double y1, const Color& c0,
            const Color& c1);
void linear3(cairo_t* cr, double x0, double y0, double x1, double y1, const Color& c0,
             const Color& c1, const Color& c2);
void glow(cairo_t* cr, double cx, double cy, double r, const Color& c);

// A cartoon eye looking slightly toward +x.
void eye(cairo_t* cr, double cx, double cy, double r, const Color& iris, double look = 0.25,
         bool angry = false);

// Text. Font families: kSans (Latin, bold), kCjk (Traditional Chinese), kJa (Japanese).
extern const char* const kSans;
extern const char* const kCjk;
extern const char* const kJa;

struct TextStyle {
    const char* family = kSans;
    double px = 20;
    bool bold = true;
    Color fill = Color::rgb(255, 255, 255);
    double outline = 0;  // width of the dark rim, 0 for none
    Color outlineColor = kInk;
    bool gradient = false;  // fill top-to-bottom from fill to fill2
    Color fill2 = Color::rgb(255, 255, 255);
};

// Draws text centred on (x, y) (align 0) or with its left (1) or right (2) edge at x;
// returns the logical width.
double text(cairo_t* cr, const std::string& s, double x, double y, const TextStyle& st,
            int align = 0);
// Logical size of a text in a style.
void textSize(cairo_t* cr, const std::string& s, const TextStyle& st, double& w, double& h);

// A surface with helpers to read it back.
struct Picture {
    cairo_surface_t* surface = nullptr;
    int w = 0, h = 0;

    Picture() = default;
    Picture(int width, int height);
    Picture(Picture&& o) noexcept;
    Picture& operator=(Picture&& o) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();
};

}  // namespace art
