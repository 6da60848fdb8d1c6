#include "tools/assetgen/Preview.h"

#include <cstdio>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Output.h"

namespace gen {

namespace {

using Pics = std::map<std::string, const art::Picture*>;

const art::Picture* find(const Pics& p, const std::string& name) {
    auto it = p.find(name);
    return it == p.end() ? nullptr : it->second;
}

std::string fmt(const char* pattern, int a, int b = 0) {
    return assetman::formatName(pattern, {std::to_string(a), std::to_string(b)});
}

// Draws a picture with its top-left corner at (x, y).
void blit(cairo_t* cr, const art::Picture* p, double x, double y, double alpha = 1.0) {
    if (!p) return;
    cairo_set_source_surface(cr, p->surface, x, y);
    cairo_paint_with_alpha(cr, alpha);
}

// The game's composite: the weapon centred on a canvas the size of the body, 5 units
// higher when raised.
void composite(cairo_t* cr, const art::Picture* body, const art::Picture* weapon, double x,
               double y, bool raised) {
    if (!body) return;
    blit(cr, body, x, y);
    if (weapon)
        blit(cr, weapon, x + (body->w - weapon->w) / 2.0,
             y + (body->h - weapon->h) / 2.0 - (raised ? 5 : 0));
}

void heroSheet(const Pics& pics, const std::string& dir) {
    const int armors[] = {0, 3, 5, 7, 9, 12, 13, 18, 19, 20, 24, 26};
    const int cellW = 170, cellH = 200;
    art::Picture page(cellW * 6, 60 + cellH * 4);
    cairo_t* cr = cairo_create(page.surface);
    art::setColor(cr, art::Color::rgb(70, 96, 84));
    cairo_paint(cr);
    art::TextStyle ts;
    ts.px = 18;
    art::text(cr,
              "Hero composed as in battle: body + weapon (stand / walk / attack raised / strike)",
              10, 18, ts, 1);
    // Row 0: one hero through all poses.
    int a = 3, w = 14;
    composite(cr, find(pics, fmt("p_form_%02d_s_0.png", a)),
              find(pics, fmt("p_weapon_%02d_s_0.png", w)), 0, 40, false);
    composite(cr, find(pics, fmt("p_form_%02d_r_0.png", a)),
              find(pics, fmt("p_weapon_%02d_r_0.png", w)), cellW, 40, false);
    composite(cr, find(pics, fmt("p_form_%02d_r_1.png", a)),
              find(pics, fmt("p_weapon_%02d_r_0.png", w)), cellW * 2, 40, false);
    composite(cr, find(pics, fmt("p_form_%02d_a_0.png", a)),
              find(pics, fmt("p_weapon_%02d_a_0.png", w)), cellW * 3, 40, true);
    composite(cr, find(pics, fmt("p_form_%02d_a_1.png", a)),
              find(pics, fmt("p_weapon_%02d_a_0.png", w)), cellW * 4, 40, false);
    blit(cr, find(pics, "p_aura_e.png"), cellW * 5 + 20, 40);
    blit(cr, find(pics, fmt("p_aura_%02d_0.png", 7)), cellW * 5 + 36, 56);
    // Rows 1-3: twelve armors, each with another weapon, standing and striking.
    for (int i = 0; i < 12; ++i) {
        int col = i % 6, row = 1 + i / 6;
        int weapon = (i * 7) % 36;
        bool strike = i % 2;
        double x = col * cellW, y = 40 + row * cellH;
        if (strike)
            composite(cr, find(pics, fmt("p_form_%02d_a_1.png", armors[i])),
                      find(pics, fmt("p_weapon_%02d_a_0.png", weapon)), x, y, false);
        else
            composite(cr, find(pics, fmt("p_form_%02d_s_0.png", armors[i])),
                      find(pics, fmt("p_weapon_%02d_s_0.png", weapon)), x, y, false);
    }
    for (int i = 0; i < 6; ++i) {
        double x = i * cellW, y = 40 + 3 * cellH;
        composite(cr, find(pics, fmt("p_form_%02d_r_0.png", 20 + i)),
                  find(pics, fmt("p_weapon_%02d_r_0.png", 30 + i)), x, y, false);
    }
    cairo_destroy(cr);
    writePng(page, dir + "/preview_hero.png");
}

// One world as the battle screen lays it out, in design units (y up, 768 wide); the
// picture shows design y 380 to 1024.
void worldSheet(const Pics& pics, const std::string& dir, int world) {
    const int W = 768, top = 1024, bottom = 380;
    art::Picture page(W, top - bottom);
    cairo_t* cr = cairo_create(page.surface);
    auto Y = [&](double designY) { return top - designY; };
    const art::Picture* sky = find(pics, fmt("main_bg/main_bg_a_%02d.png", world));
    if (sky)
        for (int x = 0; x < W; x += sky->w)
            blit(cr, sky, x, Y(1024));
    auto strip = [&](const char* pattern, double anchorY, double designY) {
        const art::Picture* p = find(pics, fmt(pattern, world));
        if (!p) return;
        double topY = Y(designY) - (1 - anchorY) * p->h;  // anchorY: 1 top, 0 bottom, .5 middle
        for (int k = 0; k * (p->w - 1) < W + p->w; ++k)
            blit(cr, p, k * (p->w - 1) - 37, topY);
    };
    strip("main_bg_b_%02d.png", 1.0, 1039);
    strip("main_bg_c_%02d.png", 0.0, 544);
    strip("main_bg_d_%02d.png", 1.0, 1039);
    // characters
    const art::Picture* boss = find(pics, fmt("monster_b_%03d.png", 2 * world + (world % 2)));
    bool showBoss = world % 3 == 0;
    if (showBoss && boss) blit(cr, boss, 334, Y(472) - boss->h);
    const art::Picture* mob = find(pics, fmt("monster_m_%03d.png", (world * 11) % 105));
    if (!showBoss && mob) blit(cr, mob, 454, Y(612) - mob->h);
    const int mercY[] = {130, 180, 120, 100, 320, 310};
    const int mercX[] = {10, 20, -160, -80, -150, -80};
    for (int m = 5; m >= 0; --m) {
        const art::Picture* p = find(pics, fmt("h_%02d_%d_r_0.png", m, world % 5));
        if (!p) continue;
        bool centred = m == 2 || m == 4 || m == 5;
        double x = 384 + mercX[m] - p->w / 2.0;
        double y = centred ? Y(512 + mercY[m]) - p->h / 2.0 : Y(512 + mercY[m]) - p->h;
        blit(cr, p, x, y);
    }
    const art::Picture* body = find(pics, fmt("p_form_%02d_s_0.png", world));
    if (body)
        composite(cr, body, find(pics, fmt("p_weapon_%02d_s_0.png", world)), 352 - body->w / 2.0,
                  Y(607) - body->h, false);
    const art::Picture* aura = find(pics, fmt("p_aura_%02d_0.png", world % 12));
    if (aura) blit(cr, aura, 352 - aura->w / 2.0, Y(787) - aura->h / 2.0);
    strip("main_bg_e_%02d.png", 0.5, 607);
    // ground shade of the battle layer, then the header strip
    art::setColor(cr, art::Color::rgb(26, 26, 26));
    cairo_rectangle(cr, 0, Y(540), W, 540 - bottom);
    cairo_fill(cr);
    const art::Picture* header = find(pics, "main_bg/bg_header.png");
    if (header)
        for (int x = 0; x < W; x += header->w)
            blit(cr, header, x, 0);
    const art::Picture* area = find(pics, fmt("main_area_%02d.png", world));
    if (area) blit(cr, area, 768 - 60 - area->w / 2.0, Y(1024 - 125) - area->h / 2.0);
    const art::Picture* st = find(pics, showBoss ? "main_mo_st_bg_2.png" : "main_mo_st_bg_1.png");
    if (st) blit(cr, st, 768 - 190 - st->w / 2.0, Y(1024 - 105) - st->h / 2.0);
    const art::Picture* status = find(pics, "main_status.png");
    if (status) blit(cr, status, 384 - status->w / 2.0, Y(382) - status->h / 2.0);
    cairo_destroy(cr);
    writePng(page, dir + fmt("/preview_world_%02d.png", world));
}

}  // namespace

void writePreviews(const Pics& pictures, const std::string& dir) {
    heroSheet(pictures, dir);
    for (int w = 0; w < 20; ++w)
        worldSheet(pictures, dir, w);
}

}  // namespace gen
