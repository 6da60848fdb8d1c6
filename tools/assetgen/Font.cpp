// The bitmap font of the large digits and short words ("fonts/sf-intellivised.fnt", BMFont
// text format) and its page picture. Glyphs are white with a dark rim so the game can tint
// them (gold coins, red critical hits).

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/assetgen/Registry.h"

namespace gen {

namespace {

constexpr double kPx = 44;
// Visible rim width outside the letter shape. layoutFont derives the padding from it, so a thicker
// rim also takes more room on the page.
constexpr double kRim = 4;
constexpr int kPage = 512;
const char* const kFace = "DejaVu Sans Condensed";

// One character's record. w == 0 marks a character without ink, such as the space: it keeps its
// advance and its line in the text file but is not drawn.
struct Glyph {
    int id;
    int x = 0, y = 0, w = 0, h = 0;  // place on the page
    int xoff = 0, yoff = 0, advance = 0;
};

struct Layout {
    std::vector<Glyph> glyphs;
    int lineHeight = 0, base = 0;
    bool fits = true;
};

// Builds the layout of a single ASCII character. The caller owns the result and must release it
// with g_object_unref.
PangoLayout* glyphLayout(cairo_t* cr, int ch) {
    PangoLayout* l = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, kFace);
    pango_font_description_set_weight(fd, PANGO_WEIGHT_BOLD);
    // An absolute size is in device units and ignores the screen resolution, so the glyphs come
    // out equally large on any machine's settings.
    pango_font_description_set_absolute_size(fd, kPx * PANGO_SCALE);
    pango_layout_set_font_description(l, fd);
    pango_font_description_free(fd);
    char s[2] = {static_cast<char>(ch), 0};
    pango_layout_set_text(l, s, 1);
    return l;
}

// Metrics and page places of printable ASCII, packed row by row.
Layout layoutFont(cairo_t* cr) {
    Layout L;
    // The padding is 5: the rim of 4 and one pixel more for its soft edge.
    const int pad = static_cast<int>(kRim) + 1, gap = 2;
    int x = gap, y = gap, rowH = 0;
    for (int ch = 32; ch <= 126; ++ch) {
        PangoLayout* l = glyphLayout(cr, ch);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(l, &ink, &logical);
        // The space comes first in the loop and stands for the whole font, as its logical box has
        // the full line height although it has no ink.
        if (ch == 32) {
            L.lineHeight = logical.height;
            L.base = pango_layout_get_baseline(l) / PANGO_SCALE;
        }
        Glyph g;
        g.id = ch;
        g.advance = logical.width + 2;
        if (ch != 32 && ink.width > 0) {
            g.w = ink.width + 2 * pad;
            g.h = ink.height + 2 * pad;
            g.xoff = ink.x - pad;
            g.yoff = ink.y - pad;
            // Starts a new row when the glyph and its gap would cross the right edge. At x = 480 a
            // glyph 30 wide still fits exactly (480 + 30 + 2 = 512), one of 31 wraps.
            if (x + g.w + gap > kPage) {
                x = gap;
                y += rowH + gap;
                rowH = 0;
            }
            g.x = x;
            g.y = y;
            x += g.w + gap;
            rowH = std::max(rowH, g.h);
        }
        L.glyphs.push_back(g);
        g_object_unref(l);
    }
    // Packing carries on past the bottom edge; this flag is the only sign that some places lie
    // outside the page.
    L.fits = y + rowH + gap <= kPage;
    return L;
}

void drawPage(Frame& f) {
    Layout L = layoutFont(f.cr);
    if (!L.fits)
        std::fprintf(stderr, "assetgen: the font's glyphs do not fit its %d px page\n", kPage);
    for (const auto& g : L.glyphs) {
        if (g.w == 0) continue;
        PangoLayout* l = glyphLayout(f.cr, g.id);
        cairo_save(f.cr);
        cairo_new_path(f.cr);
        // Places the layout's origin so that the ink starts one padding inside the cell. With g.x
        // = 100 and ink.x = 3, xoff is -2, the origin lands at 102 and the ink at 105.
        cairo_move_to(f.cr, g.x - g.xoff, g.y - g.yoff);
        pango_cairo_layout_path(f.cr, l);
        art::setColor(f.cr, art::Color::rgb(24, 20, 30));
        // A stroke is centred on the outline, so half of it falls inside the letter. The fill must
        // come after it to cover that half, which leaves kRim outside.
        cairo_set_line_width(f.cr, kRim * 2);
        cairo_set_line_join(f.cr, CAIRO_LINE_JOIN_ROUND);
        // Keeps the path for the fill below.
        cairo_stroke_preserve(f.cr);
        art::linear(f.cr, 0, g.y, 0, g.y + g.h, art::Color::rgb(255, 255, 255),
                    art::Color::rgb(214, 214, 220));
        cairo_fill(f.cr);
        cairo_restore(f.cr);
        g_object_unref(l);
    }
}

// Measures the glyphs again on a throwaway 1 x 1 surface, which exists only to give Pango a
// context. Using the same layoutFont as drawPage is what keeps these coordinates in step with the
// picture.
std::string fntText(const assetman::Item&) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    Layout L = layoutFont(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    std::string out;
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "info face=\"sf-intellivised\" size=%d bold=1 italic=0 charset=\"\" unicode=1 "
                  "stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline=%d\n",
                  static_cast<int>(kPx), static_cast<int>(kRim));
    out += buf;
    std::snprintf(buf, sizeof buf,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
                  L.lineHeight, L.base, kPage, kPage);
    out += buf;
    // Has to match the file name under which registerFont registers the page.
    out += "page id=0 file=\"sf-intellivised.png\"\n";
    std::snprintf(buf, sizeof buf, "chars count=%zu\n", L.glyphs.size());
    out += buf;
    for (const auto& g : L.glyphs) {
        std::snprintf(buf, sizeof buf,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d "
                      "page=0 chnl=15\n",
                      g.id, g.x, g.y, g.w, g.h, g.xoff, g.yoff, g.advance);
        out += buf;
    }
    out += "kernings count=0\n";
    return out;
}

}  // namespace

void registerFont(Registry& r) {
    r.picture("fonts/sf-intellivised.png", drawPage);
    r.text("fonts/sf-intellivised.fnt", fntText);
}

}  // namespace gen
