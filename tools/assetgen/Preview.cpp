/*
 * Lays pictures that are already drawn onto larger pages and saves each page as a PNG, so the art
 * can be seen in combination. The entry point hands one name-to-picture map to a function per
 * sheet; each function makes its own page and cairo context, paints from back to front, drops the
 * context and writes the file. The sheets share no state beyond that map, whose pictures are only
 * read. A name missing from the map comes back as null, and the drawing helpers skip null, so an
 * incomplete set of art still gives every page, with gaps.
 */
#include "tools/assetgen/Preview.h"

#include <cstdio>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Output.h"

namespace gen {

namespace {

using Pics = std::map<std::string, const art::Picture*>;

// A null pointer stored under a name looks the same to callers as a name that is missing.
const art::Picture* find(const Pics& p, const std::string& name) {
    auto it = p.find(name);
    return it == p.end() ? nullptr : it->second;
}

// Both values are always handed over as text, so a pattern with one placeholder comes with a spare
// "0" that it has no slot for.
std::string fmt(const char* pattern, int a, int b = 0) {
    return assetman::formatName(pattern, {std::to_string(a), std::to_string(b)});
}

// Draws a picture with its top-left corner at (x, y).
void blit(cairo_t* cr, const art::Picture* p, double x, double y, double alpha = 1.0) {
    // Lets callers pass the result of find() straight in without a check of their own.
    if (!p) return;
    // The paint call covers the whole clip area, but a surface source is transparent outside its
    // own bounds, so only the picture's rectangle at (x, y) changes.
    cairo_set_source_surface(cr, p->surface, x, y);
    cairo_paint_with_alpha(cr, alpha);
}

// The game's composite: the weapon centred on a canvas the size of the body, 5 units
// higher when raised.
void composite(cairo_t* cr, const art::Picture* body, const art::Picture* weapon, double x,
               double y, bool raised) {
    // The weapon's place is worked out from the body's size, so without a body nothing is drawn,
    // not even the weapon.
    if (!body) return;
    blit(cr, body, x, y);
    // A weapon larger than the body gives negative offsets and hangs over evenly on both sides:
    // body 160 wide and weapon 200 wide puts it 20 to the left. y grows downwards here, so raising
    // subtracts.
    if (weapon)
        blit(cr, weapon, x + (body->w - weapon->w) / 2.0,
             y + (body->h - weapon->h) / 2.0 - (raised ? 5 : 0));
}

void heroSheet(const Pics& pics, const std::string& dir) {
    // The loop below reads exactly twelve entries, so its bound and this list have to change
    // together.
    const int armors[] = {0, 3, 5, 7, 9, 12, 13, 18, 19, 20, 24, 26};
    const int cellW = 170, cellH = 200;
    // Six columns of 170 and four rows of 200 plus 60 give a page of 1020 x 860. Rows start at y
    // 40, which leaves room for the caption above and 20 below.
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
    // Both walking frames of the body use the same weapon frame, so only the body changes between
    // these two cells.
    composite(cr, find(pics, fmt("p_form_%02d_r_1.png", a)),
              find(pics, fmt("p_weapon_%02d_r_0.png", w)), cellW * 2, 40, false);
    // The only cell with the raised offset. The strike beside it uses the same weapon frame
    // without the lift, so the two show the 5 unit difference.
    composite(cr, find(pics, fmt("p_form_%02d_a_0.png", a)),
              find(pics, fmt("p_weapon_%02d_a_0.png", w)), cellW * 3, 40, true);
    composite(cr, find(pics, fmt("p_form_%02d_a_1.png", a)),
              find(pics, fmt("p_weapon_%02d_a_0.png", w)), cellW * 4, 40, false);
    // The last cell of the row holds two pictures on top of each other, the second 16 further
    // right and 16 lower.
    blit(cr, find(pics, "p_aura_e.png"), cellW * 5 + 20, 40);
    blit(cr, find(pics, fmt("p_aura_%02d_0.png", 7)), cellW * 5 + 36, 56);
    // Rows 1-3: twelve armors, each with another weapon, standing and striking.
    for (int i = 0; i < 12; ++i) {
        // Six to a row, starting below the pose row: i = 7 lands in column 1 of row 2.
        int col = i % 6, row = 1 + i / 6;
        // 7 and 36 have no common factor, so the twelve weapons all differ: 0, 7, 14 and so on up
        // to 35, then 6, and 5 for i = 11.
        int weapon = (i * 7) % 36;
        // Rows have an even number of cells, so columns 0, 2 and 4 stand and columns 1, 3 and 5
        // strike in both rows.
        bool strike = i % 2;
        double x = col * cellW, y = 40 + row * cellH;
        if (strike)
            composite(cr, find(pics, fmt("p_form_%02d_a_1.png", armors[i])),
                      find(pics, fmt("p_weapon_%02d_a_0.png", weapon)), x, y, false);
        else
            composite(cr, find(pics, fmt("p_form_%02d_s_0.png", armors[i])),
                      find(pics, fmt("p_weapon_%02d_s_0.png", weapon)), x, y, false);
    }
    // The bottom row pairs bodies 20 to 25 with weapons 30 to 35 in their first walking frame.
    for (int i = 0; i < 6; ++i) {
        double x = i * cellW, y = 40 + 3 * cellH;
        composite(cr, find(pics, fmt("p_form_%02d_r_0.png", 20 + i)),
                  find(pics, fmt("p_weapon_%02d_r_0.png", 30 + i)), x, y, false);
    }
    // The context holds its own reference to the surface, so destroying it ends the drawing but
    // leaves the page's surface ready to be written.
    cairo_destroy(cr);
    writePng(page, dir + "/preview_hero.png");
}

// One world as the battle screen lays it out, in design units (y up, 768 wide); the
// picture shows design y 380 to 1024.
void worldSheet(const Pics& pics, const std::string& dir, int world) {
    // The page is 1024 - 380 = 644 pixels high.
    const int W = 768, top = 1024, bottom = 380;
    art::Picture page(W, top - bottom);
    cairo_t* cr = cairo_create(page.surface);
    // Turns design y, which grows upwards, into picture y: 1024 becomes 0, 540 becomes 484 and 380
    // becomes 644.
    auto Y = [&](double designY) { return top - designY; };
    const art::Picture* sky = find(pics, fmt("main_bg/main_bg_a_%02d.png", world));
    // Tiles are set edge to edge from the left. The step is the picture's width, which must be
    // above 0 for the loop to end.
    if (sky)
        for (int x = 0; x < W; x += sky->w)
            blit(cr, sky, x, Y(1024));
    // Repeats one scenery layer across the page. anchorY says which point of the picture's height
    // sits at designY.
    auto strip = [&](const char* pattern, double anchorY, double designY) {
        const art::Picture* p = find(pics, fmt(pattern, world));
        if (!p) return;
        double topY = Y(designY) - (1 - anchorY) * p->h;  // anchorY: 1 top, 0 bottom, .5 middle
        // Neighbours overlap by one pixel so that no seam shows. The row begins 37 pixels left of
        // the page, and the bound goes one picture past W to make up for that shift. The step is
        // p->w - 1, so the picture has to be at least 2 wide.
        for (int k = 0; k * (p->w - 1) < W + p->w; ++k)
            blit(cr, p, k * (p->w - 1) - 37, topY);
    };
    // These three layers go down before the characters. With anchor 1 and design y 1039 the top
    // edge is at -15, just above the page; with anchor 0 and 544 the bottom edge is at 480.
    strip("main_bg_b_%02d.png", 1.0, 1039);
    strip("main_bg_c_%02d.png", 0.0, 544);
    strip("main_bg_d_%02d.png", 1.0, 1039);
    // characters
    const art::Picture* boss = find(pics, fmt("monster_b_%03d.png", 2 * world + (world % 2)));
    // Worlds 0, 3, 6 and so on show a boss, the others a common monster. World 3 takes boss 2 * 3
    // + 1 = 7.
    bool showBoss = world % 3 == 0;
    // The bottom edge is at picture y 552, while the ground shade painted later begins at 484 and
    // covers the lowest 68 pixels.
    if (showBoss && boss) blit(cr, boss, 334, Y(472) - boss->h);
    // Steps of 11 spread the worlds over the monster numbers and wrap at 105, so world 10 shows
    // number 5.
    const art::Picture* mob = find(pics, fmt("monster_m_%03d.png", (world * 11) % 105));
    if (!showBoss && mob) blit(cr, mob, 454, Y(612) - mob->h);
    // Offsets from the screen centre (384, 512) in design units, indexed by m like the x offsets
    // below.
    const int mercY[] = {130, 180, 120, 100, 320, 310};
    const int mercX[] = {10, 20, -160, -80, -150, -80};
    // Counting down puts the lower numbers on top where the pictures overlap.
    for (int m = 5; m >= 0; --m) {
        const art::Picture* p = find(pics, fmt("h_%02d_%d_r_0.png", m, world % 5));
        if (!p) continue;
        // Pictures 2, 4 and 5 are placed by their middle, the others by their bottom edge. For m =
        // 4 the middle is at picture y 192; for m = 0 the bottom edge is at 382.
        bool centred = m == 2 || m == 4 || m == 5;
        double x = 384 + mercX[m] - p->w / 2.0;
        double y = centred ? Y(512 + mercY[m]) - p->h / 2.0 : Y(512 + mercY[m]) - p->h;
        blit(cr, p, x, y);
    }
    // The world number also picks the armor and the weapon, so the twenty world pages show twenty
    // different pairs.
    const art::Picture* body = find(pics, fmt("p_form_%02d_s_0.png", world));
    if (body)
        composite(cr, body, find(pics, fmt("p_weapon_%02d_s_0.png", world)), 352 - body->w / 2.0,
                  Y(607) - body->h, false);
    const art::Picture* aura = find(pics, fmt("p_aura_%02d_0.png", world % 12));
    if (aura) blit(cr, aura, 352 - aura->w / 2.0, Y(787) - aura->h / 2.0);
    // Comes after the characters, so this layer lies in front of them, with its middle at picture
    // y 417.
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
    // The choice follows showBoss, so this plate agrees with the monster drawn above.
    const art::Picture* st = find(pics, showBoss ? "main_mo_st_bg_2.png" : "main_mo_st_bg_1.png");
    if (st) blit(cr, st, 768 - 190 - st->w / 2.0, Y(1024 - 105) - st->h / 2.0);
    const art::Picture* status = find(pics, "main_status.png");
    // The centre is at y 642 on a page 644 high, so only the upper half of the panel and two more
    // rows can show.
    if (status) blit(cr, status, 384 - status->w / 2.0, Y(382) - status->h / 2.0);
    cairo_destroy(cr);
    writePng(page, dir + fmt("/preview_world_%02d.png", world));
}

// ---- the interface as the screens lay it out ----------------------------------------------

// A copy of a picture with every pixel multiplied by a colour (the game's tint); one
// transparent pixel for a picture the manifest does not list.
art::Picture tinted(const art::Picture* p, int r, int g, int b) {
    // Returning a real picture even here lets callers pass its address to at() without a null
    // check.
    if (!p) return art::Picture(1, 1);
    art::Picture out(p->w, p->h);
    cairo_t* cr = cairo_create(out.surface);
    cairo_set_source_surface(cr, p->surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Pending drawing must reach the pixel memory before it is read directly below.
    cairo_surface_flush(out.surface);
    uint8_t* d = cairo_image_surface_get_data(out.surface);
    int stride = cairo_image_surface_get_stride(out.surface);
    for (int y = 0; y < out.h; ++y) {
        // Rows are addressed by the stride, since cairo may pad them beyond four bytes per pixel.
        uint32_t* row = reinterpret_cast<uint32_t*>(d + static_cast<size_t>(y) * stride);
        for (int x = 0; x < out.w; ++x) {
            uint32_t v = row[x];
            // Each pixel is read as 0xAARRGGBB with the colours already multiplied by alpha.
            // Factors from 0 to 255 can only lower a colour, so it stays within its alpha, which
            // is left as it was. A value of 200 with factor 125 becomes 98.
            uint32_t a = v >> 24, rr = ((v >> 16) & 255) * r / 255, gg = ((v >> 8) & 255) * g / 255,
                     bb = (v & 255) * b / 255;
            row[x] = (a << 24) | (rr << 16) | (gg << 8) | bb;
        }
    }
    // Tells cairo that the pixels changed behind its back, so later drawing from this surface does
    // not use stale data.
    cairo_surface_mark_dirty(out.surface);
    return out;
}

// The nine-slice drawing of the engine: corners kept, edges and centre stretched.
void nine(cairo_t* cr, const art::Picture* p, int cx0, int cy0, int cw, int ch, double x, double y,
          double w, double h) {
    if (!p) return;
    // Cut lines in the picture: cx0 = 90 and cw = 90 give 0, 90, 180 and the full width.
    double sx[4] = {0, double(cx0), double(cx0 + cw), double(p->w)};
    double sy[4] = {0, double(cy0), double(cy0 + ch), double(p->h)};
    // The same cuts on the page. The outer bands keep their source size, measured inwards from
    // both edges, and the middle band takes what is left.
    double dx[4] = {x, x + cx0, x + w - (p->w - cx0 - cw), x + w};
    double dy[4] = {y, y + cy0, y + h - (p->h - cy0 - ch), y + h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            double sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
            double dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
            // An empty band has nothing to draw and would divide by zero below; a target too small
            // for both corners gives a negative middle, which is left out as well.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            cairo_save(cr);
            cairo_rectangle(cr, dx[i], dy[j], dw, dh);
            // Without the clip each of the nine paints would spread the whole stretched picture
            // over its neighbours.
            cairo_clip(cr);
            cairo_translate(cr, dx[i], dy[j]);
            cairo_scale(cr, dw / sw, dh / sh);
            // Set after the translate and scale, so the offset is in source pixels and brings this
            // patch's own corner to the patch's place on the page.
            cairo_set_source_surface(cr, p->surface, -sx[i], -sy[j]);
            // The filter belongs to the pattern that the line above created, so it has to be set
            // after it, and again for each patch.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
            cairo_paint(cr);
            cairo_restore(cr);
        }
}

// Centred on (x, y) in picture coordinates.
void at(cairo_t* cr, const art::Picture* p, double x, double y, double scale = 1.0) {
    if (!p) return;
    cairo_save(cr);
    // Moving first and scaling second keeps (x, y) fixed as the centre at any scale.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, p->surface, -p->w / 2.0, -p->h / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Plain caption in the CJK family, which the Chinese texts of these sheets need. The alignment
// goes to art::text unchanged; callers pass 0 where x is the centre of a button.
void label(cairo_t* cr, const std::string& t, double x, double y, double px, int align = 1,
           art::Color c = art::Color::rgb(255, 255, 255)) {
    art::TextStyle ts;
    ts.family = art::kCjk;
    ts.px = px;
    ts.bold = false;
    ts.fill = c;
    art::text(cr, t, x, y, ts, align);
}

// The battle screen with the hero tab open, in design units (768 x 1024, y down here).
void uiSheet(const Pics& pics, const std::string& dir) {
    const int W = 768, H = 1024;
    art::Picture page(W, H);
    cairo_t* cr = cairo_create(page.surface);
    auto Y = [&](double designY) { return H - designY; };
    const double cx = 384, cy = 512;
    // scenery: world 0 as in its preview, header and footer
    const art::Picture* sky = find(pics, "main_bg/main_bg_a_00.png");
    if (sky)
        for (int x = 0; x < W; x += sky->w)
            blit(cr, sky, x, 0);
    for (const char* strip : {"main_bg_b_00.png", "main_bg_c_00.png", "main_bg_d_00.png"}) {
        const art::Picture* p = find(pics, strip);
        if (!p) continue;
        // The character at index 8 is the layer letter after "main_bg_". Layer c rests its bottom
        // edge at y 480, the other two start at -15.
        double top = strip[8] == 'c' ? Y(544) - p->h : Y(1039);
        // One pixel of overlap as in the world sheet, but with no shift to the left, so W is a
        // sufficient bound.
        for (int k = 0; k * (p->w - 1) < W; ++k)
            blit(cr, p, k * (p->w - 1), top);
    }
    art::setColor(cr, art::Color::rgb(26, 26, 26));
    cairo_rectangle(cr, 0, Y(540), W, 540);
    cairo_fill(cr);
    const art::Picture* ground = find(pics, "main_bg/main_bg_footer.png");
    if (ground)
        for (int x = 0; x < W; x += ground->w)
            blit(cr, ground, x, Y(cy - 384 + 256));
    // Fills the bottom 256 rows of the page, from y 768 to 1024.
    nine(cr, find(pics, "bg_footer.png"), 10, 200, 10, 10, 0, Y(256), W, 256);
    const art::Picture* header = find(pics, "main_bg/bg_header.png");
    if (header)
        for (int x = 0; x < W; x += header->w)
            blit(cr, header, x, 0);
    at(cr, find(pics, "main_coin.png"), 25, 32, 0.75);
    art::TextStyle big;
    big.px = 26;
    big.outline = 3;
    art::text(cr, "12.34AA", 45, 27, big, 1);
    at(cr, find(pics, "main_setting.png"), W - 40, 35);
    at(cr, find(pics, "main_trophy_1.png"), W - 110, 35);
    at(cr, find(pics, "main_casino_1.png"), W - 185, 35);
    // the status panel and the skill bar
    at(cr, find(pics, "main_status.png"), cx, Y(cy - 130));
    // Slot centres are at x 146, 241, 336, 431 and 526. The first three get a ring and an icon,
    // the last two the other background only.
    for (int i = 1; i <= 5; ++i) {
        double x = cx - 238 + 95 * (i - 1), y = Y(cy - 270);
        at(cr, find(pics, i <= 3 ? "main_skill_bg.png" : "main_skill_x.png"), x, y);
        if (i <= 3) {
            art::Picture ring = tinted(find(pics, "main_skill_bar.png"), 125, 160, 145);
            at(cr, &ring, x, y);
            at(cr, find(pics, fmt("main_skill_%d.png", i)), x, y);
        }
    }
    // footer buttons
    const char* tabs[4] = {"footer_p_%d.png", "footer_h_%d.png", "footer_a_%d.png",
                           "footer_c_%d.png"};
    for (int i = 0; i < 4; ++i) {
        double x = cx - 210 + 140 * i, y = Y(cy - 418);
        // The comparison gives 1 for the first tab and 0 for the rest, which picks the selected
        // picture for that tab alone.
        at(cr, find(pics, fmt("footer_bg_%d.png", i == 0)), x, y);
        at(cr, find(pics, fmt(tabs[i], i == 0)), x, y);
    }
    // the hero tab
    at(cr, find(pics, "window/tab_bg.png"), cx, Y(cy - 200));
    at(cr, find(pics, "tab_header_bg.png"), cx, Y(cy + 15));
    const char* heads[3] = {"故事", "x10", "換裝"};
    for (int i = 0; i < 3; ++i) {
        double x = cx - 190 + 190 * i, y = Y(cy + 20);
        at(cr, find(pics, "tab_header_button.png"), x, y);
        label(cr, heads[i], x, y + 2, 20, 0);
    }
    label(cr, "1.2K", cx + 230, Y(cy + 70), 18, 2);
    at(cr, find(pics, "tab_player_icon.png"), cx + 230 - 50, Y(cy + 70));
    double ox = cx - 290, top = Y(cy - 190) - 175;  // scroll view's top-left (580 x 350)
    // Maps the scroll content's own y, growing upwards from 0 to 800, to the page: 752 becomes 575
    // and 622 becomes 705.
    auto rowY = [&](double innerY) { return top + (800 - innerY); };  // the view shows the top
    cairo_save(cr);
    // The view covers y 527 to 877. Everything up to the matching restore is cut to it, as a
    // scroll view would do.
    cairo_rectangle(cr, ox, top, 580, 350);
    cairo_clip(cr);
    at(cr, find(pics, "tab_chara_bg.png"), ox + 290, rowY(752));
    const art::Picture* body = find(pics, "p_form_03_s_0.png");
    if (body) {
        cairo_save(cr);
        // A second, smaller clip inside the view makes the portrait: it starts 22 pixels right of
        // and 49 below the corner where the hero is drawn, so only part of him shows.
        cairo_rectangle(cr, ox + 7, rowY(752) - 41, 102, 82);
        cairo_clip(cr);
        composite(cr, body, find(pics, "p_weapon_14_s_0.png"), ox + 5 + 60 - 80, rowY(752) - 90,
                  false);
        cairo_restore(cr);
    }
    // Drawn after the portrait so that this layer lies over the hero.
    at(cr, find(pics, "tab_chara_bg_1.png"), ox + 290, rowY(752));
    at(cr, find(pics, "tab_player_bonus.png"), ox + 290, rowY(752));
    double rx = ox + 5, ry = rowY(752) + 48;  // the row's bottom-left corner
    label(cr, "裝扮加成:", rx + 123, ry - 63, 14);
    const char* caps[3] = {"點擊傷害:", "爆擊傷害:", "金幣加成:"};
    const char* vals[3] = {"+120%", "+45%", "+30%"};
    for (int k = 0; k < 3; ++k) {
        label(cr, caps[k], rx + 130, ry - (44 - 14 * k), 14, 1, art::Color::rgb(51, 51, 51));
        label(cr, vals[k], rx + 255, ry - (44 - 14 * k), 14);
    }
    label(cr, "Lv.152", rx + 385, ry - 33, 16, 2);
    label(cr, "見習勇者", rx + 108, ry - 33, 16, 1, art::Color::rgb(144, 169, 158));
    // The three tinted copies are made once and outlive the calls below, which take their
    // addresses.
    art::Picture teal = tinted(find(pics, "tab_main_button.png"), 95, 157, 165);
    art::Picture pink = tinted(find(pics, "tab_main_button.png"), 255, 132, 132);
    art::Picture grey = tinted(find(pics, "tab_main_button.png"), 146, 146, 146);
    auto button = [&](const art::Picture* b, double y, const char* cost, const char* cap,
                      const char* line) {
        double bx = ox + 485;
        at(cr, b, bx, y);
        at(cr, find(pics, "tab_main_button_number.png"), bx, y);
        at(cr, find(pics, "tab_main_button_c.png"), bx - 90 + 25, y + 50 - 76);
        label(cr, cost, bx - 90 + 160, y + 50 - 76, 20, 2);
        label(cr, cap, bx, y + 50 - 42, 18, 0);
        label(cr, line, bx, y + 50 - 22, 16, 0);
    };
    button(&teal, rowY(752), "8.5K", "升級", "+1.2K DMG");
    at(cr, find(pics, "tab_player_skill_title_1.png"), ox + 290, rowY(687));
    const char* names[3] = {"轉生", "影分身", "致命一擊"};
    for (int k = 0; k < 3; ++k) {
        // Content y is 622, 492 and 392. The last gives page y 935, below the view's end at 877,
        // so the clip cuts off that row's centre.
        double y = rowY(k == 0 ? 622 : 592 - 100 * k);
        if (k == 1) at(cr, find(pics, "tab_player_skill_title.png"), ox + 290, rowY(557));
        at(cr, find(pics, "tab_chara_bg.png"), ox + 290, y);
        // The first row takes icon 6, the other two take icons 1 and 2.
        at(cr, find(pics, fmt("tab_player_skill_%d.png", k == 0 ? 6 : k)), ox + 5 + 67, y, 0.8);
        label(cr, names[k], ox + 5 + 123, y + 48 - 82, 16, 1, art::Color::rgb(144, 169, 158));
        label(cr, k == 0 ? "重新開始，獲得水晶" : "點擊傷害 +180%", ox + 5 + 123, y + 48 - 42, 16);
        if (k == 0)
            button(&pink, y, "---", "執行轉生", "");
        else if (k == 1)
            button(&teal, y, "25.0K", "升級", "30秒");
        else
            button(&grey, y, "1.5M", "Lv.100 解鎖", "解鎖");
    }
    cairo_restore(cr);
    cairo_destroy(cr);
    writePng(page, dir + "/preview_ui.png");
}

// A window of the game: backdrop, frame, close button, text and the yes and no buttons.
void windowSheet(const Pics& pics, const std::string& dir) {
    const int W = 768, H = 1024;
    art::Picture page(W, H);
    cairo_t* cr = cairo_create(page.surface);
    const art::Picture* tile = find(pics, "window/window_bg2.png");
    if (tile)
        for (int y = 0; y < H; y += tile->h)
            for (int x = 0; x < W; x += tile->w)
                blit(cr, tile, x, y);
    // Unlike the battle sheets, y grows downwards here and is used without conversion.
    double cx = 384, cy = 512;
    // a 550 x 550 window (the double-coin offer) and a small 500 x 300 one below it
    nine(cr, find(pics, "window_waku.png"), 90, 110, 90, 70, cx - 275, cy - 420, 550, 550);
    at(cr, find(pics, "window_x.png"), cx + 275 - 35, cy - 420 + 35);
    // cy - 145 = 367 is the middle of the large window, whose top is at 92 and height 550; its
    // contents are placed from there.
    label(cr, "金幣兩倍！", cx - 230, cy - 145 - 215 + 8, 40, 1, art::Color::rgb(254, 215, 0));
    at(cr, find(pics, "ad_window_balloon.png"), cx - 80, cy - 145 - 70);
    label(cr, "看影片就能讓金幣加倍喵！", cx - 80 - 10, cy - 145 - 70 - 8, 18, 0);
    at(cr, find(pics, "ad_window_4h2x.png"), cx + 150, cy - 145 - 75);
    label(cr, "觀看影片，2小時內金幣2倍", cx, cy - 145 + 90, 30, 0);
    art::Picture yes = tinted(find(pics, "window_button_00.png"), 80, 164, 128);
    art::Picture no = tinted(find(pics, "window_button_00.png"), 255, 132, 132);
    at(cr, &no, cx - 130, cy - 145 + 190);
    label(cr, "下次吧", cx - 130, cy - 145 + 188, 30, 0, art::Color::rgb(255, 132, 132));
    at(cr, &yes, cx + 130, cy - 145 + 190);
    // The word sits 20 left of the button's centre to make room for the icon, which is 40 right of
    // it.
    label(cr, "觀看", cx + 110, cy - 145 + 188, 30, 0, art::Color::rgb(80, 164, 128));
    at(cr, find(pics, "item_window_ad.png"), cx + 130 + 70 - 100 + 100 - 30, cy - 145 + 190);
    nine(cr, find(pics, "window_waku.png"), 90, 110, 90, 70, cx - 250, cy + 170, 500, 300);
    label(cr, "獲得禮物", cx, cy + 170 + 60, 36, 0);
    label(cr, "獲得了 10 顆鑽石", cx, cy + 170 + 180, 30, 0);
    // Only 40 high: if the top band of 30 and the bottom band together need more, nine() leaves
    // out the middle row and the two overlap.
    nine(cr, find(pics, "avatar_bonus_bg.png"), 30, 30, 30, 30, cx - 243, cy + 400, 486, 40);
    cairo_destroy(cr);
    writePng(page, dir + "/preview_window.png");
}

// The letters of both cut-ins laid over each other, as the game places them.
void cutinSheet(const Pics& pics, const std::string& dir) {
    art::Picture page(700, 300);
    cairo_t* cr = cairo_create(page.surface);
    art::setColor(cr, art::Color::rgb(60, 70, 80));
    cairo_paint(cr);
    // Each letter's picture is as large as the whole line and has its letter in its own slot, so
    // drawing all of them at one point spells the text. The counts 10 and 11 match the non-space
    // glyphs in the word tables.
    for (int i = 0; i < 10; ++i)
        blit(cr, find(pics, fmt("txt_cutin_b_%d.png", i)), 10, 10);
    for (int i = 0; i < 11; ++i)
        blit(cr, find(pics, fmt("txt_cutin_n_%d.png", i)), 10, 160);
    cairo_destroy(cr);
    writePng(page, dir + "/preview_cutin.png");
}

}  // namespace

void writePreviews(const Pics& pictures, const std::string& dir) {
    heroSheet(pictures, dir);
    uiSheet(pictures, dir);
    windowSheet(pictures, dir);
    cutinSheet(pictures, dir);
    // Writes preview_world_00.png to preview_world_19.png, after the four single sheets.
    for (int w = 0; w < 20; ++w)
        worldSheet(pictures, dir, w);
}

}  // namespace gen
