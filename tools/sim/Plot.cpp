/*
 * Renders a finished run as a PNG with cairo: three stacked panels over one shared time axis.
 * writePlot finds the time range, splits the canvas into boxes and calls panel once for each box;
 * panel fits its own vertical scale, then paints grid, prestige marks, curves, legend and frame in
 * that order, later layers covering earlier ones. Each Series carries an accessor, so the same
 * drawing code serves different PlotPoint fields. Colour, dash, line width and font are state of
 * the one cairo context and carry over from call to call, so each step sets what it depends on.
 */
#include "tools/sim/Plot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace sim {

namespace {

struct Box {
    double x, y, w, h;
};

struct Series {
    std::function<double(const PlotPoint&)> value;
    double r, g, b;
    const char* label;
};

// A round step for about `n` grid lines over `span`.
double niceStep(double span, int n) {
    // Keeps zero and negative spans away from log10.
    if (span <= 0) return 1;
    const double raw = span / n;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double k : {1.0, 2.0, 5.0, 10.0}) {
        // The smallest of 1, 2, 5 or 10 times the power of ten that covers the raw step: span 7
        // with n 5 gives raw 1.4, p 1 and a step of 2.
        if (raw <= k * p) return k * p;
    }
    return 10 * p;
}

// `align` is the share of the text's width that lies left of x: 0 starts at x, 0.5 centres on it,
// 1 ends there. y is the baseline.
void text(cairo_t* cr, double x, double y, const char* s, double size, double align = 0) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    cairo_move_to(cr, x - align * e.width, y);
    cairo_show_text(cr, s);
}

void panel(cairo_t* cr, const Box& box, const char* title, const std::vector<PlotPoint>& points,
           const std::vector<Series>& series, const std::vector<double>& prestiges, double maxHours,
           bool hourLabels) {
    double lo = 0;
    // Starting at 1 keeps hi above lo even without points or with all values at zero, so py never
    // divides by zero.
    double hi = 1;
    for (const PlotPoint& p : points) {
        for (const Series& s : series)
            hi = std::max(hi, s.value(p));
    }
    const double step = niceStep(hi - lo, 5);
    // Rounds the top up to a whole step, so the highest grid line is the box's upper edge: a
    // maximum of 7 gives step 2 and a top of 8.
    hi = std::ceil(hi / step) * step;
    // Needs maxHours above zero, which writePlot ensures.
    auto px = [&](double h) { return box.x + h / maxHours * box.w; };
    // Cairo's y grows downwards, hence the subtraction from the box's bottom edge.
    auto py = [&](double v) { return box.y + box.h - (v - lo) / (hi - lo) * box.h; };

    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_fill(cr);

    // Grid and labels.
    cairo_set_line_width(cr, 1);
    char buf[64];
    // The half step of slack keeps the top line when repeated addition ends slightly above hi.
    for (double v = lo; v <= hi + step / 2; v += step) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, box.x, py(v));
        cairo_line_to(cr, box.x + box.w, py(v));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        std::snprintf(buf, sizeof buf, "%g", v);
        text(cr, box.x - 6, py(v) + 4, buf, 12, 1);
    }
    const double hourStep = niceStep(maxHours, 10);
    for (double h = 0; h <= maxHours + hourStep / 2; h += hourStep) {
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
        cairo_move_to(cr, px(h), box.y);
        cairo_line_to(cr, px(h), box.y + box.h);
        cairo_stroke(cr);
        if (hourLabels) {
            cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
            std::snprintf(buf, sizeof buf, "%g", h);
            text(cr, px(h), box.y + box.h + 16, buf, 12, 0.5);
        }
    }

    // Prestiges.
    cairo_set_source_rgba(cr, 0.85, 0.2, 0.6, 0.55);
    const double dashes[] = {4, 3};
    cairo_set_dash(cr, dashes, 2, 0);
    for (double h : prestiges) {
        cairo_move_to(cr, px(h), box.y);
        cairo_line_to(cr, px(h), box.y + box.h);
        cairo_stroke(cr);
    }
    // A dash count of zero restores solid lines; otherwise the curves and the frame would be
    // dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);

    // Series.
    cairo_set_line_width(cr, 1.6);
    double legendX = box.x + 10;
    for (const Series& s : series) {
        cairo_set_source_rgb(cr, s.r, s.g, s.b);
        bool first = true;
        for (const PlotPoint& p : points) {
            const double v = s.value(p);
            if (first) {
                cairo_move_to(cr, px(p.hours), py(v));
                first = false;
            } else {
                cairo_line_to(cr, px(p.hours), py(v));
            }
        }
        // Stroking also clears the path, so the next series starts a new one.
        cairo_stroke(cr);
        cairo_rectangle(cr, legendX, box.y + 8, 14, 4);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        text(cr, legendX + 18, box.y + 14, s.label, 12);
        // Advances by an estimated 7 units per character, not by measured width: "coins" takes 30
        // + 35 = 65.
        legendX += 30 + 7.0 * static_cast<double>(std::char_traits<char>::length(s.label));
    }

    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_stroke(cr);
    // Confines the shift and quarter turn to the title, which reads upwards beside the box.
    cairo_save(cr);
    cairo_translate(cr, box.x - 48, box.y + box.h / 2);
    cairo_rotate(cr, -M_PI / 2);
    text(cr, 0, 0, title, 13, 0.5);
    cairo_restore(cr);
}

}  // namespace

bool writePlot(const std::string& path, const std::string& title,
               const std::vector<PlotPoint>& points, const std::vector<double>& prestigeHours,
               int width, int height) {
    // On failure cairo returns a surface in an error state, not null; drawing on it does nothing
    // and the write below reports the status.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.96, 0.96, 0.95);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    double maxHours = 0;
    for (const PlotPoint& p : points)
        maxHours = std::max(maxHours, p.hours);
    // Without points, or with all of them at hour zero, a one-hour axis avoids dividing by zero in
    // px.
    if (maxHours <= 0) maxHours = 1;

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text(cr, width / 2.0, 26, title.c_str(), 16, 0.5);

    const double left = 80;
    const double right = 20;
    const double top = 44;
    const double gap = 26;
    const double bottom = 50;
    // Margins and two gaps come off before the split: a height of 900 leaves 754, about 251 for
    // each panel.
    const double h = (height - top - bottom - 2 * gap) / 3;
    const double w = width - left - right;
    panel(cr, {left, top, w, h}, "area", points,
          {{[](const PlotPoint& p) { return p.area; }, 0.1, 0.35, 0.75, "area"}}, prestigeHours,
          maxHours, false);
    panel(cr, {left, top + h + gap, w, h}, "log10 coins", points,
          {{[](const PlotPoint& p) { return p.log10Coins; }, 0.85, 0.6, 0.0, "coins"}},
          prestigeHours, maxHours, false);
    panel(cr, {left, top + 2 * (h + gap), w, h}, "log10 damage", points,
          {{[](const PlotPoint& p) { return p.log10Dps; }, 0.8, 0.2, 0.2, "mercenary DPS"},
           {[](const PlotPoint& p) { return p.log10Tap; }, 0.2, 0.6, 0.3, "tap damage"}},
          prestigeHours, maxHours, true);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    text(cr, left + w / 2, height - 12, "game time (hours); dashed: prestige", 13, 0.5);

    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "orvel-sim: cannot write %s: %s\n", path.c_str(),
                     cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace sim
