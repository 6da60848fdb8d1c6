// The twenty worlds: a sky per world (a loose picture the game repeats sideways) and the
// four scrolling strips b (far, hanging from the top), c (the ground the fight stands on),
// d (things hanging into view from above) and e (foreground at the fighters' feet), plus
// the world's area panel. A strip is laid edge to edge with one unit of overlap, so every
// strip is drawn periodic with period width - 1; a sky repeats with period width.

#include <cmath>
#include <functional>
#include <vector>

#include "tools/assetgen/Registry.h"

namespace gen {

using art::Color;
using art::kInk;

namespace {

// Shape of the far scenery in strip b. Peaks, Volcanoes and Spires are built from triangles, Sea
// from low waves, and the others from two rolling ridges. Ruins, Towers, Pagodas, Islands and
// Domes also get landmarks on top.
enum Far { Hills, Peaks, Dunes, Ruins, Volcanoes, Towers, Islands, Sea, Spires, Pagodas, Domes };
// What stands along the far edge of the ground and, much smaller, in the window of the area panel.
// prop() has no default case, so a value added here draws nothing until it has a case there.
enum Prop {
    Tree,
    Pine,
    Cactus,
    SnowPine,
    LavaRock,
    DeadTree,
    Palm,
    Crystal,
    Column,
    AutumnTree,
    Lamp,
    CloudTree,
    Cherry,
    BigShroom,
    IceSpire,
    Spike,
    Tomb,
    Seaweed,
    Lollipop,
    Obelisk,
    Gear,
    Bones,
    Rod,
    Clock
};
// What hangs in strip d. Several values share one drawing in hang() and differ in colour or a
// small extra, for instance Icicles and LavaDrips.
enum Hang {
    Leaves,
    Vines,
    Haze,
    Icicles,
    Smoke,
    Moss,
    Fronds,
    Stalactites,
    Banners,
    RedLeaves,
    Chains,
    Clouds,
    Blossoms,
    Spores,
    LavaDrips,
    Webs,
    Kelp,
    Garland,
    Tendrils
};
// What grows or lies on strip e. As with the other kinds, related values share a case in fore(),
// and the theme's colours make the difference.
enum Fore {
    Grass,
    Ferns,
    Sand,
    Snow,
    Embers,
    Reeds,
    Shells,
    Shards,
    Rubble,
    FallenLeaves,
    Cobble,
    Puffs,
    Petals,
    Caps,
    IceShards,
    Fire,
    Graves,
    Coral,
    Candy,
    DarkSpikes
};

// The look of one world, shared by its sky, its four strips and its area panel so that they match.
// theme() fills it by position, so the fields must keep this order; two swapped colours would
// still compile and simply paint wrongly.
struct Theme {
    Color skyTop, skyBottom;
    // Picks the branch in sky(). The value 7 is also in use there and gives storm clouds with a
    // bolt.
    int skyDeco;  // 0 clouds, 1 stars, 2 sun, 3 embers, 4 bubbles, 5 snow, 6 aurora
    // far is the body of the distant scenery and farLight its upper or sunlit tone. Peaks lighten
    // farLight further for their caps, and the area panel paints its skyline with far.
    Color far, farLight;
    Far farShape;
    // groundLight and ground run from the top to the bottom of strip c. groundDark tints patches
    // and the shade at its front, and is also the lower colour of strip e, which ties the two
    // strips together.
    Color ground, groundDark, groundLight;
    Prop prop;
    // propDark is a second colour rather than always a darker one: it is the trunk of a tree, the
    // snow on a SnowPine, the hot crack in a LavaRock and the light of a Lamp. Check the case in
    // prop() before changing it.
    Color propMain, propDark;
    Hang hang;
    Color hangColor;
    Fore fore;
    // fore1 colours the top of the band in strip e and the blades of grass; fore2 is the accent
    // for flowers, flames, shards and stones.
    Color fore1, fore2;
};

// Short form for opaque colours, which keeps the tables below readable.
Color C(int r, int g, int b) {
    return Color::rgb(r, g, b);
}

// The twenty realms along the Road of Realms, in background order.
Theme theme(int n) {
    switch (n) {
        case 0:  // Verdant Breeze Plains
            return {C(110, 185, 250),
                    C(205, 235, 255),
                    0,
                    C(120, 185, 120),
                    C(160, 210, 150),
                    Hills,
                    C(110, 190, 80),
                    C(70, 140, 60),
                    C(150, 215, 110),
                    Tree,
                    C(80, 170, 70),
                    C(110, 80, 50),
                    Leaves,
                    C(70, 160, 70),
                    Grass,
                    C(90, 180, 70),
                    C(250, 230, 90)};
        // Peaks here, together with the number 1, turn on the pale caps in stripB(), where
        // farLight is lightened by 0.6 for them.
        case 1:  // Whispering Forest
            return {C(80, 150, 170),
                    C(180, 225, 220),
                    0,
                    C(50, 100, 80),
                    C(80, 130, 100),
                    Peaks,
                    C(60, 130, 70),
                    C(35, 85, 50),
                    C(90, 160, 90),
                    Pine,
                    C(40, 110, 60),
                    C(90, 60, 40),
                    Vines,
                    C(40, 110, 55),
                    Ferns,
                    C(50, 140, 60),
                    C(140, 200, 90)};
        // Sky kind 2 keeps the clouds of kind 0 and adds a sun glow. Dunes use the default ridges
        // with fewer waves, so the swells are longer than those of Hills.
        case 2:  // Amber Dunes
            return {C(245, 175, 90),
                    C(255, 235, 170),
                    2,
                    C(210, 140, 80),
                    C(235, 175, 110),
                    Dunes,
                    C(235, 200, 130),
                    C(200, 150, 90),
                    C(250, 225, 160),
                    Cactus,
                    C(80, 160, 80),
                    C(50, 110, 60),
                    Haze,
                    C(255, 240, 200),
                    Sand,
                    C(225, 185, 120),
                    C(240, 240, 230)};
        case 3:  // Mist Marsh
            return {C(130, 160, 150),
                    C(205, 215, 200),
                    0,
                    C(80, 100, 90),
                    C(130, 150, 135),
                    Hills,
                    C(90, 115, 75),
                    C(60, 78, 52),
                    C(125, 145, 95),
                    DeadTree,
                    C(80, 70, 60),
                    C(60, 50, 45),
                    Moss,
                    C(90, 120, 60),
                    Reeds,
                    C(80, 110, 60),
                    C(160, 190, 90)};
        // The middle crystal and its glow take propMain, here pale blue, and the two outer ones
        // propDark, here violet. Spires ask stripB() for nine narrow peaks instead of five broad
        // ones.
        case 4:  // Crystal Caverns
            return {C(40, 20, 70),  C(110, 60, 150),  1,
                    C(80, 50, 130), C(150, 100, 210), Spires,
                    C(90, 70, 130), C(55, 40, 85),    C(130, 100, 170),
                    Crystal,        C(140, 220, 255), C(200, 120, 255),
                    Stalactites,    C(80, 60, 120),   Shards,
                    C(80, 60, 120), C(150, 230, 255)};
        // The bright propDark is the crack running up each rock, and fore2 is both flame and glow
        // in strip e. fore1 stays dark so that the flames stand out from the band they rise from.
        case 5:  // Crimson Volcano
            return {C(90, 30, 40), C(230, 100, 50), 3,
                    C(70, 40, 45), C(120, 60, 50),  Volcanoes,
                    C(80, 60, 60), C(45, 35, 40),   C(110, 80, 70),
                    LavaRock,      C(70, 55, 55),   C(255, 120, 30),
                    Smoke,         C(70, 60, 65),   Embers,
                    C(60, 45, 45), C(255, 140, 40)};
        // propDark is near white because SnowPine lays it on its branches; the trunk has a fixed
        // brown of its own for that reason.
        case 6:  // Frostfang Snowfield
            return {C(150, 190, 230), C(230, 240, 250), 5,
                    C(170, 190, 220), C(240, 245, 255), Peaks,
                    C(235, 242, 250), C(180, 200, 225), C(255, 255, 255),
                    SnowPine,         C(60, 120, 100),  C(240, 248, 255),
                    Icicles,          C(200, 235, 255), Snow,
                    C(240, 246, 255), C(180, 210, 240)};
        // For Sea, farLight is the colour at the wave tops and far the depth below them. The
        // islands in the water have fixed greens and do not follow the theme.
        case 7:  // Sunken Bell Coast
            return {C(80, 190, 245),
                    C(200, 240, 255),
                    2,
                    C(40, 140, 200),
                    C(120, 200, 230),
                    Sea,
                    C(250, 225, 160),
                    C(220, 185, 120),
                    C(255, 240, 190),
                    Palm,
                    C(60, 170, 80),
                    C(150, 100, 60),
                    Fronds,
                    C(60, 170, 80),
                    Shells,
                    C(245, 215, 150),
                    C(255, 150, 150)};
        // CloudTree is drawn exactly as Tree is, so what sets this world apart is the near-white
        // ground, Clouds above and Puffs below.
        case 8:  // Floating Isles
            return {C(100, 180, 255), C(235, 245, 255), 0,
                    C(120, 160, 120), C(190, 220, 190), Islands,
                    C(245, 250, 255), C(200, 215, 240), C(255, 255, 255),
                    CloudTree,        C(120, 200, 110), C(130, 100, 80),
                    Clouds,           C(255, 255, 255), Puffs,
                    C(250, 252, 255), C(210, 225, 250)};
        case 9:  // Rusted Fortress
            return {C(150, 130, 120),
                    C(220, 190, 160),
                    0,
                    C(100, 85, 80),
                    C(140, 120, 110),
                    Towers,
                    C(130, 115, 100),
                    C(90, 78, 70),
                    C(160, 145, 125),
                    Gear,
                    C(190, 110, 60),
                    C(110, 100, 95),
                    Chains,
                    C(120, 110, 100),
                    Rubble,
                    C(120, 100, 85),
                    C(170, 100, 60)};
        // Ruins and Towers share one skyline silhouette. Towers add a lit window, which this world
        // leaves dark.
        case 10:  // Starfall Ruins
            return {C(30, 30, 80),    C(100, 90, 160),  1,
                    C(60, 55, 95),    C(100, 95, 140),  Ruins,
                    C(110, 105, 130), C(75, 70, 95),    C(145, 140, 165),
                    Column,           C(190, 185, 205), C(130, 125, 150),
                    Banners,          C(90, 80, 170),   Rubble,
                    C(120, 115, 140), C(200, 190, 255)};
        case 11:  // Toadstool Vale
            return {C(60, 90, 120),  C(140, 190, 180), 1,
                    C(90, 70, 130),  C(130, 110, 170), Domes,
                    C(70, 110, 100), C(45, 75, 70),    C(100, 145, 130),
                    BigShroom,       C(220, 90, 160),  C(240, 225, 200),
                    Spores,          C(170, 255, 210), Caps,
                    C(60, 100, 90),  C(240, 120, 180)};
        // sky() gives this world and number 17 a moon by their numbers, on top of the stars of
        // kind 1. Moving either to another number would lose it.
        case 12:  // Lantern Labyrinth
            return {C(40, 20, 50), C(120, 50, 70),  1,
                    C(60, 30, 45), C(95, 50, 65),   Pagodas,
                    C(80, 60, 60), C(55, 40, 42),   C(110, 85, 80),
                    Lamp,          C(60, 40, 40),   C(255, 110, 60),
                    Chains,        C(150, 110, 70), Cobble,
                    C(85, 70, 70), C(130, 100, 95)};
        // Sky kind 7 draws its clouds in a fixed dark tone instead of white. propDark is the glow
        // at the tip of the rod, while the spark itself has its own pale yellow.
        case 13:  // Thunder Plateau
            return {C(60, 60, 100),
                    C(150, 140, 180),
                    7,
                    C(80, 75, 110),
                    C(120, 115, 150),
                    Peaks,
                    C(120, 110, 95),
                    C(80, 72, 62),
                    C(150, 140, 120),
                    Rod,
                    C(110, 100, 90),
                    C(255, 230, 80),
                    Haze,
                    C(210, 210, 255),
                    Grass,
                    C(110, 120, 80),
                    C(250, 230, 90)};
        // Sky kind 4 gives rings rising through the water and three slanted shafts of light from
        // the surface. Domes on the skyline and Kelp from above use the same shapes as other
        // worlds in cold colours.
        case 14:  // Abyssal Trench
            return {C(5, 30, 70),   C(30, 100, 150), 4,
                    C(15, 50, 80),  C(40, 90, 120),  Domes,
                    C(60, 80, 100), C(35, 50, 70),   C(90, 110, 130),
                    Seaweed,        C(40, 140, 110), C(20, 100, 80),
                    Kelp,           C(40, 130, 100), Coral,
                    C(70, 90, 110), C(255, 100, 130)};
        case 15:  // Bone Wastes
            return {C(170, 150, 130),
                    C(230, 210, 180),
                    0,
                    C(140, 120, 100),
                    C(180, 160, 135),
                    Dunes,
                    C(190, 170, 140),
                    C(150, 130, 105),
                    C(215, 195, 165),
                    Bones,
                    C(240, 232, 215),
                    C(180, 170, 150),
                    Webs,
                    C(230, 225, 215),
                    Graves,
                    C(170, 150, 125),
                    C(235, 228, 210)};
        // Made of shapes other worlds use too: Islands, Column, Clouds and Puffs. For Column
        // propDark is the plinth, which is why it is golden here.
        case 16:  // Sky Temple
            return {C(120, 190, 255), C(255, 245, 220), 2,
                    C(220, 225, 240), C(250, 250, 255), Islands,
                    C(240, 240, 250), C(200, 205, 225), C(255, 255, 255),
                    Column,           C(250, 245, 230), C(230, 200, 120),
                    Clouds,           C(255, 255, 255), Puffs,
                    C(250, 248, 240), C(250, 215, 110)};
        // A Lamp takes its light from propDark, so these burn violet, while its post is plain ink.
        // Towers add windows in a fixed yellow.
        case 17:  // City of Shadows
            return {C(20, 15, 40), C(70, 50, 100),   1,
                    C(30, 25, 50), C(55, 45, 80),    Towers,
                    C(50, 45, 65), C(32, 28, 44),    C(75, 68, 95),
                    Lamp,          C(45, 40, 60),    C(200, 150, 255),
                    Webs,          C(150, 140, 180), Cobble,
                    C(55, 50, 72), C(90, 85, 115)};
        // Clock uses propMain for the rim of the dial and propDark for the crystal beneath and the
        // glow behind, so the two should contrast.
        case 18:  // Rift of Time
            return {C(30, 20, 70),  C(60, 140, 160),  6,
                    C(60, 40, 110), C(90, 140, 170),  Spires,
                    C(70, 60, 110), C(45, 38, 80),    C(100, 95, 150),
                    Clock,          C(230, 200, 120), C(120, 240, 255),
                    Tendrils,       C(90, 200, 210),  IceShards,
                    C(80, 70, 120), C(140, 240, 255)};
        // Serves number 19 and also any number outside the table, so an unexpected value still
        // gives a complete picture instead of an empty theme.
        default:  // the Withered King's castle
            return {C(15, 5, 30),  C(70, 30, 100), 6,
                    C(40, 20, 60), C(80, 50, 110), Towers,
                    C(50, 30, 70), C(30, 15, 45),  C(80, 55, 110),
                    Obelisk,       C(70, 40, 100), C(200, 90, 255),
                    Tendrils,      C(90, 40, 120), DarkSpikes,
                    C(45, 25, 65), C(190, 90, 255)};
    }
}

// Draws fn at offsets -P, 0, P so the picture repeats exactly every P pixels.
void periodic(double P, const std::function<void(double)>& fn) {
    // With P = 639 on a strip 640 wide, a tree at 630 that reaches to 668 is cut at the right
    // edge. The copy at 630 - 639 = -9 reaches to 29 and supplies the missing part at the left
    // edge.
    for (int k = -1; k <= 1; ++k)
        fn(k * P);
}

// A periodic ridge line: y(x) = base - sum of amplitudes of integer-frequency waves.
struct Ridge {
    double base;
    std::vector<double> amp, phase;
    std::vector<int> freq;
    double P;
    double y(double x) const {
        // y grows downwards on the canvas, so subtracting a wave lifts the line. x may be negative
        // or beyond P, which fillRidge() uses to draw past the edges.
        double v = base;
        for (size_t i = 0; i < amp.size(); ++i)
            v -= amp[i] * std::sin(2 * M_PI * freq[i] * x / P + phase[i]);
        return v;
    }
};

// Three waves with falling amplitudes make an uneven but smooth line. Three values are taken from
// rng for the phases, so calling this earlier or later changes whatever the same generator decides
// afterwards.
Ridge ridge(art::Rng& rng, double P, double base, double height, int f0) {
    Ridge r{base, {}, {}, {}, P};
    for (int i = 0; i < 3; ++i) {
        // The last frequency gets one extra wave so that it is no plain multiple of the first: f0
        // = 2 gives 2, 4 and 7, and f0 = 3 gives 3, 6 and 10. The line therefore does not repeat
        // within the period.
        r.freq.push_back(f0 * (i + 1) + (i == 2 ? 1 : 0));
        // The divisors are 1.5, 2.5 and 3.5, so a height of 34 gives waves of about 22.7, 13.6 and
        // 9.7. Their sum, about 46, is the furthest the line can stray from base, more than height
        // itself.
        r.amp.push_back(height / (i + 1.5));
        r.phase.push_back(rng.range(0, 2 * M_PI));
    }
    return r;
}

void fillRidge(cairo_t* cr, const Ridge& r, double w, double bottom, const Color& top,
               const Color& low, bool outline) {
    cairo_new_path(cr);
    // The outline runs 2 units outside the canvas at the left, right and bottom. The stroke is 2.5
    // wide and reaches 1.25 inwards, so its side and bottom edges stay out of sight and no
    // vertical line marks the seam.
    cairo_move_to(cr, -2, bottom + 2);
    for (double x = -2; x <= w + 2; x += 1)  // whole pixels keep the line periodic
        cairo_line_to(cr, x, r.y(x));
    cairo_line_to(cr, w + 2, bottom + 2);
    cairo_close_path(cr);
    // The gradient is tied to the base and not to the crest, so the colour at a given height is
    // the same across the whole strip. It must be set before either fill, as both use the current
    // source.
    art::linear(cr, 0, r.base - 40, 0, bottom, top, low);
    if (outline) {
        art::fillSourceStroke(cr, 2.5, kInk.alpha(0.55));
    } else {
        cairo_fill(cr);
    }
}

// Peaks: triangles with their tips on a periodic list.
void peaks(cairo_t* cr, art::Rng& rng, double P, double base, double hMin, double hMax, int n,
           const Color& c, const Color& snow, bool caps, double bottom) {
    // Positions, heights and widths are settled before periodic() runs, so the three copies are
    // alike. Drawing random values inside the callback would give each copy other mountains and
    // break the seam.
    std::vector<double> xs, hs, ws;
    for (int i = 0; i < n; ++i) {
        // Each peak gets its own share of the period and moves within the middle 80 percent of it,
        // which avoids both clumps and an even comb. As i rises so does x, so the overlap order is
        // the same at both edges.
        xs.push_back(P * (i + rng.range(0.1, 0.9)) / n);
        hs.push_back(rng.range(hMin, hMax));
        // A width of 0.9 to 1.5 shares means that most neighbours overlap at the foot. With P =
        // 500 and n = 5 a share is 100, so a peak is 90 to 150 wide.
        ws.push_back(rng.range(0.9, 1.5) * P / n);
    }
    periodic(P, [&](double off) {
        for (int i = 0; i < n; ++i) {
            double x = xs[i] + off, h = hs[i], hw = ws[i] / 2;
            art::polygon(cr, {x - hw, bottom, x, base - h, x + hw, bottom});
            art::linear(cr, 0, base - h, 0, bottom, c.lighter(0.12), c.darker(0.15));
            art::fillSourceStroke(cr, 2, kInk.alpha(0.5));
            if (caps) {
                double t = 0.28;
                // The cap meets the tip and has a lower edge of uneven points, at 0.8, 0.85, 1.0
                // and 1.1 times the cap's height, for a ragged snow line. It is filled after the
                // outline and without a stroke of its own.
                art::polygon(cr,
                             {x - hw * t, base - h + h * t * 1.0, x, base - h, x + hw * t,
                              base - h + h * t, x + hw * t * 0.4, base - h + h * t * 0.8, x,
                              base - h + h * t * 1.1, x - hw * t * 0.5, base - h + h * t * 0.85});
                art::fillPath(cr, snow);
            }
        }
    });
}

// ---- props standing on the ground strip (x, foot y, size) ------------------------------

void prop(cairo_t* cr, Prop kind, const Theme& t, double x, double y, double s, art::Rng& rng) {
    auto trunk = [&](double w, double h, const Color& c) {
        // The trunk goes 2 units below the foot line, so its outline does not leave a gap above
        // uneven ground. x, y and the context are captured, which means the other kinds can call
        // it with sizes alone.
        art::roundRect(cr, x - w / 2, y - h, w, h + 2, w / 3);
        art::celFill(cr, c, 2.5, kInk, 0.25);
    };
    switch (kind) {
        case Tree:
        case AutumnTree:
        case Cherry:
        case CloudTree:
            trunk(12 * s, 40 * s, t.propDark);
            // Three crowns at -16, 0 and 16, the middle one 14 higher and lighter than its
            // neighbours. They come after the trunk so that they cover its upper end.
            for (int i = 0; i < 3; ++i) {
                art::ellipse(cr, x + (i - 1) * 16 * s, y - 50 * s - (i == 1 ? 14 * s : 0), 22 * s,
                             20 * s);
                art::celFill(cr, i == 1 ? t.propMain : t.propMain.darker(0.1), 2.5, kInk, 0.2);
            }
            if (kind == Cherry)
                for (int i = 0; i < 5; ++i) {
                    // Five small blossoms scattered over the crown, between 40 and 75 above the
                    // foot. They use up random values, so the generator has to start from the same
                    // seed in each periodic copy.
                    art::ellipse(cr, x + rng.range(-30, 30) * s, y - rng.range(40, 75) * s, 3 * s,
                                 3 * s);
                    art::fillPath(cr, Color::rgb(255, 240, 245));
                }
            break;
        case Pine:
        case SnowPine:
            trunk(9 * s, 20 * s, kind == Pine ? t.propDark : Color::rgb(100, 70, 50));
            for (int i = 0; i < 3; ++i) {
                // The tiers start 16, 38 and 60 above the foot with half widths of 30, 23 and 16.
                // Each is 34 high but only 22 above the last, so they overlap by 12, and drawing
                // upwards lets the higher tier cover the tip below.
                double ty = y - 16 * s - i * 22 * s, hw = (30 - i * 7) * s;
                art::polygon(cr, {x - hw, ty, x, ty - 34 * s, x + hw, ty});
                art::celFill(cr, t.propMain, 2.5, kInk, 0.2);
                if (kind == SnowPine) {
                    // The snow begins at half the tier's height, 17 of 34, where the triangle is
                    // half as wide. That is why hw * 0.5 makes its edges follow the sides of the
                    // branch exactly.
                    art::polygon(
                        cr, {x - hw * 0.5, ty - 17 * s, x, ty - 34 * s, x + hw * 0.5, ty - 17 * s});
                    art::fillPath(cr, t.propDark);
                }
            }
            break;
        case Cactus:
            art::roundRect(cr, x - 8 * s, y - 70 * s, 16 * s, 72 * s, 8 * s);
            art::celFill(cr, t.propMain, 2.5, kInk, 0.2);
            art::roundRect(cr, x - 24 * s, y - 52 * s, 10 * s, 24 * s, 5 * s);
            art::celFill(cr, t.propMain, 2.5, kInk, 0.2);
            art::roundRect(cr, x + 12 * s, y - 60 * s, 10 * s, 28 * s, 5 * s);
            art::celFill(cr, t.propMain, 2.5, kInk, 0.2);
            break;
        case LavaRock:
        case Spike:
            // A rock with two tips, 50 and 64 high, and a notch at 30 between them. The crack
            // drawn next begins near the foot and climbs towards the higher tip.
            art::polygon(cr, {x - 22 * s, y, x - 10 * s, y - 50 * s, x + 2 * s, y - 30 * s,
                              x + 10 * s, y - 64 * s, x + 22 * s, y});
            art::celFill(cr, t.propMain, 2.5, kInk, 0.25);
            cairo_new_path(cr);
            cairo_move_to(cr, x - 6 * s, y - 4 * s);
            cairo_line_to(cr, x + 2 * s, y - 26 * s);
            cairo_line_to(cr, x + 8 * s, y - 40 * s);
            art::setColor(cr, t.propDark);
            cairo_set_line_width(cr, 3 * s);
            cairo_stroke(cr);
            break;
        case DeadTree:
            cairo_new_path(cr);
            // Trunk, two boughs and a twig are one path with several starting points. They are
            // rimmed by a single call, so the ink is not drawn across the places where the
            // branches join.
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 2 * s, y - 50 * s);
            cairo_line_to(cr, x - 18 * s, y - 76 * s);
            cairo_move_to(cr, x + 2 * s, y - 50 * s);
            cairo_line_to(cr, x + 20 * s, y - 72 * s);
            cairo_move_to(cr, x + 10 * s, y - 61 * s);
            cairo_line_to(cr, x + 26 * s, y - 60 * s);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            art::rimStroke(cr, 10 * s, t.propMain, 6 * s);
            break;
        case Palm:
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 4 * s, y - 30 * s, x - 4 * s, y - 60 * s, x + 8 * s, y - 84 * s);
            art::rimStroke(cr, 12 * s, t.propDark, 8 * s);
            for (int i = 0; i < 5; ++i) {
                // The five fronds point from 1.05 pi to 1.93 pi in steps of 0.22 pi. With y down,
                // 1.5 pi is straight up, so this is a fan from just above the left horizon to just
                // above the right.
                double a = M_PI * (1.05 + i * 0.22);
                cairo_save(cr);
                cairo_translate(cr, x + 8 * s, y - 84 * s);
                // A frond is drawn pointing up, at -pi / 2, so pi / 2 is added to turn it to the
                // angle a. It reaches from 46 out to 2 behind the pivot, which covers the end of
                // the trunk.
                cairo_rotate(cr, a + M_PI / 2);
                art::ellipse(cr, 0, -22 * s, 8 * s, 24 * s);
                art::celFill(cr, t.propMain, 2, kInk, 0.2);
                cairo_restore(cr);
            }
            break;
        case Crystal:
        case IceSpire:
            for (int i = 0; i < 3; ++i) {
                // The middle crystal is 70 high and the others 44. The shoulders sit at 0.8 of the
                // height, which makes the tip of each one keep its proportion.
                double cx = x + (i - 1) * 14 * s, h = (i == 1 ? 70 : 44) * s;
                art::polygon(cr, {cx - 9 * s, y, cx - 8 * s, y - h * 0.8, cx, y - h, cx + 8 * s,
                                  y - h * 0.8, cx + 9 * s, y});
                art::celFill(cr, i == 1 ? t.propMain : t.propDark, 2.5, kInk, 0.2);
            }
            // The glow comes last and lies over the crystals, tinting them as if they shone from
            // within.
            art::glow(cr, x, y - 40 * s, 36 * s, t.propMain.alpha(0.35));
            break;
        case Column:
            art::roundRect(cr, x - 14 * s, y - 8 * s, 28 * s, 8 * s, 2);
            art::celFill(cr, t.propDark, 2.5);
            // The shaft ends in a broken edge whose points lie between 62 and 76 above the foot.
            // The plinth is 8 high, which is where the shaft begins.
            art::polygon(cr,
                         {x - 10 * s, y - 8 * s, x - 10 * s, y - 70 * s, x - 2 * s, y - 62 * s,
                          x + 4 * s, y - 76 * s, x + 10 * s, y - 66 * s, x + 10 * s, y - 8 * s});
            art::celFill(cr, t.propMain, 2.5, kInk, 0.2);
            break;
        case Lamp:
            cairo_new_path(cr);
            // The post ends at 70 and the lantern covers 68 to 84, so the join is hidden. Post,
            // glow and lantern are drawn in this order to keep the lantern crisp in front of its
            // own light.
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - 70 * s);
            art::setColor(cr, kInk);
            cairo_set_line_width(cr, 5 * s);
            cairo_stroke(cr);
            art::glow(cr, x, y - 74 * s, 30 * s, t.propDark.alpha(0.6));
            art::roundRect(cr, x - 7 * s, y - 84 * s, 14 * s, 16 * s, 3);
            art::fillStroke(cr, t.propDark, 2.5);
            break;
        case BigShroom:
            // The stem is 46 high and the cap starts at 44, so they overlap by 2 and the cap hides
            // the stem's top.
            trunk(14 * s, 46 * s, t.propDark);
            cairo_new_path(cr);
            cairo_move_to(cr, x - 34 * s, y - 44 * s);
            // Both control points are 44 above the rim, and such a curve rises to three quarters
            // of that. The cap is therefore 33 high and tops out at 77, not at 88.
            cairo_curve_to(cr, x - 34 * s, y - 88 * s, x + 34 * s, y - 88 * s, x + 34 * s,
                           y - 44 * s);
            cairo_close_path(cr);
            art::celFill(cr, t.propMain, 2.5, kInk, 0.25);
            for (int i = 0; i < 3; ++i) {
                art::ellipse(cr, x + (i - 1) * 16 * s, y - 62 * s - (i == 1) * 8 * s, 4 * s, 3 * s);
                art::fillPath(cr, Color::rgb(255, 250, 240));
            }
            break;
        case Tomb:
            art::roundRect(cr, x - 14 * s, y - 44 * s, 28 * s, 46 * s, 12 * s);
            art::celFill(cr, t.propMain, 2.5, kInk, 0.25);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - 36 * s);
            cairo_line_to(cr, x, y - 18 * s);
            cairo_move_to(cr, x - 6 * s, y - 30 * s);
            cairo_line_to(cr, x + 6 * s, y - 30 * s);
            art::setColor(cr, t.propDark);
            cairo_set_line_width(cr, 3 * s);
            cairo_stroke(cr);
            break;
        case Seaweed:
            for (int i = 0; i < 3; ++i) {
                // The blades end 60, 70 and 80 above the foot. Both ends are spread around x, but
                // the control points are shared in part, so the blades sway together.
                cairo_new_path(cr);
                cairo_move_to(cr, x + (i - 1) * 8 * s, y);
                cairo_curve_to(cr, x + (i - 1) * 8 * s - 12 * s, y - 30 * s, x + 12 * s, y - 50 * s,
                               x + (i - 1) * 6 * s, y - (60 + i * 10) * s);
                art::rimStroke(cr, 9 * s, i == 1 ? t.propMain : t.propDark, 5 * s);
            }
            break;
        case Lollipop:
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - 56 * s);
            art::rimStroke(cr, 6 * s, Color::rgb(255, 255, 255), 3 * s);
            art::ellipse(cr, x, y - 66 * s, 18 * s, 18 * s);
            art::fillStroke(cr, t.propMain, 2.5);
            cairo_new_path(cr);
            // A spiral whose radius grows with the angle: at the last step, near 12 radians, it is
            // about 16.8, which stays inside the candy's radius of 18. The first cairo_line_to on
            // an empty path acts as a move, so no start point is needed.
            for (double a = 0; a < 12; a += 0.3) {
                double r = a * 1.4 * s;
                cairo_line_to(cr, x + r * std::cos(a), y - 66 * s + r * std::sin(a));
            }
            art::setColor(cr, t.propDark);
            cairo_set_line_width(cr, 3 * s);
            cairo_stroke(cr);
            break;
        case Obelisk:
            art::polygon(cr, {x - 10 * s, y, x - 7 * s, y - 70 * s, x, y - 82 * s, x + 7 * s,
                              y - 70 * s, x + 10 * s, y});
            art::celFill(cr, t.propMain, 2.5, kInk, 0.25);
            art::glow(cr, x, y - 50 * s, 14 * s, t.propDark.alpha(0.9));
            break;
        case Gear: {  // a rusted cog on a pipe
            art::roundRect(cr, x + 14 * s, y - 60 * s, 10 * s, 62 * s, 3);
            art::celFill(cr, t.propDark, 2.5, kInk, 0.25);
            cairo_new_path(cr);
            double cx = x - 6 * s, cy = y - 40 * s, r = 30 * s;
            for (int i = 0; i < 20; ++i) {
                // Twenty steps of 18 degrees make ten teeth: even steps at the full radius, odd
                // ones at 0.82 of it, so 30 against 24.6. The half step taken off at the start
                // centres a tooth on angle 0.
                double a0 = i * M_PI / 10 - M_PI / 20, a1 = a0 + M_PI / 10;
                double rr = i % 2 ? r * 0.82 : r;
                cairo_line_to(cr, cx + rr * std::cos(a0), cy + rr * std::sin(a0));
                // Two points per step give flat tooth tops. The next step starts at the same angle
                // with the other radius, and that draws the side of the tooth.
                cairo_line_to(cr, cx + rr * std::cos(a1), cy + rr * std::sin(a1));
            }
            cairo_close_path(cr);
            art::celFill(cr, t.propMain, 2.5, kInk, 0.3);
            art::ellipse(cr, cx, cy, r * 0.35, r * 0.35);
            art::fillStroke(cr, t.propDark, 2.5);
            break;
        }
        case Bones:  // a rib cage and a skull half in the sand
            for (int i = 0; i < 4; ++i) {
                cairo_new_path(cr);
                // The ribs are arcs from just above the left horizon to a little past the top,
                // centred on the foot line at -10, 1, 12 and 23. They seem to rise out of the
                // ground, curving the same way.
                cairo_arc(cr, x - 10 * s + i * 11 * s, y, 18 * s, M_PI * 1.05, M_PI * 1.6);
                art::rimStroke(cr, 8 * s, t.propMain, 4.5 * s);
            }
            art::ellipse(cr, x + 40 * s, y - 10 * s, 13 * s, 11 * s);
            art::celFill(cr, t.propMain, 2.5, kInk, 0.15);
            art::ellipse(cr, x + 36 * s, y - 11 * s, 3 * s, 3.5 * s);
            art::fillPath(cr, kInk);
            break;
        case Rod:  // a rock spire with a lightning rod, sparking
            // The spire's top slopes from 56 to 60, and the rod starts at 58, on that slope. The
            // bolt crosses the glow at the rod's tip and comes last, so that it stays bright.
            art::polygon(
                cr, {x - 16 * s, y, x - 8 * s, y - 56 * s, x + 8 * s, y - 60 * s, x + 16 * s, y});
            art::celFill(cr, t.propMain, 2.5, kInk, 0.25);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - 58 * s);
            cairo_line_to(cr, x, y - 90 * s);
            art::setColor(cr, kInk);
            cairo_set_line_width(cr, 4 * s);
            cairo_stroke(cr);
            art::glow(cr, x, y - 92 * s, 16 * s, t.propDark.alpha(0.9));
            art::polygon(cr, {x + 2 * s, y - 104 * s, x - 6 * s, y - 92 * s, x, y - 92 * s,
                              x - 4 * s, y - 80 * s, x + 6 * s, y - 94 * s, x + 1 * s, y - 94 * s});
            art::fillPath(cr, Color::rgb(255, 255, 200));
            break;
        case Clock:  // a broken clock face floating over a crystal
            art::polygon(cr, {x - 8 * s, y, x, y - 30 * s, x + 8 * s, y});
            art::celFill(cr, t.propDark, 2.5, kInk, 0.2);
            // The glow lies behind the dial, which is built from a disc of 24 and a pale one of
            // 18, leaving a rim of 6. Both hands share one path and start at the same centre, 62
            // above the foot.
            art::glow(cr, x, y - 62 * s, 34 * s, t.propDark.alpha(0.4));
            art::ellipse(cr, x, y - 62 * s, 24 * s, 24 * s);
            art::celFill(cr, t.propMain, 3, kInk, 0.2);
            art::ellipse(cr, x, y - 62 * s, 18 * s, 18 * s);
            art::fillPath(cr, Color::rgb(250, 245, 230));
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - 62 * s);
            cairo_line_to(cr, x, y - 76 * s);
            cairo_move_to(cr, x, y - 62 * s);
            cairo_line_to(cr, x + 10 * s, y - 58 * s);
            art::setColor(cr, kInk);
            cairo_set_line_width(cr, 2.5 * s);
            cairo_stroke(cr);
            break;
    }
}

// ---- things hanging from the top of strip d (x, length) --------------------------------

void hang(cairo_t* cr, Hang kind, const Theme& t, double x, double len, double s, art::Rng& rng) {
    Color c = t.hangColor;
    switch (kind) {
        case Leaves:
        case RedLeaves:
        case Blossoms:
        case Fronds:
        case Moss:
            cairo_new_path(cr);
            cairo_move_to(cr, x, -4);
            cairo_curve_to(cr, x + 10, len * 0.4, x - 10, len * 0.7, x + 4, len);
            // Moss hangs on a darker shade of itself, the other four on a brown twig.
            art::rimStroke(cr, 6, kind == Moss ? c.darker(0.3) : Color::rgb(110, 80, 50), 3);
            for (int i = 0; i < 4; ++i) {
                // The leaf clusters sit at 0.45, 0.62, 0.79 and 0.96 of the length, so the upper
                // part stays bare twig. Each takes one random sideways shift, four values from rng
                // per call.
                double py = len * (0.45 + i * 0.17);
                art::ellipse(cr, x + rng.range(-14, 14) * s, py, 16 * s, 11 * s);
                art::celFill(cr, i % 2 ? c : c.darker(0.12), 2.5, kInk, 0.2);
            }
            break;
        case Vines:
        case Kelp:
        case Tendrils:
            cairo_new_path(cr);
            cairo_move_to(cr, x, -4);
            cairo_curve_to(cr, x + 16, len * 0.3, x - 16, len * 0.7, x + 6, len);
            art::rimStroke(cr, 8, c, 4.5);
            for (int i = 0; i < 3; ++i) {
                // Small leaves on alternating sides, at 0.3, 0.55 and 0.8 of the length.
                art::ellipse(cr, x + (i % 2 ? 8 : -8), len * (0.3 + i * 0.25), 7, 4);
                art::fillStroke(cr, c.lighter(0.15), 2);
            }
            break;
        case Icicles:
        case Stalactites:
        case LavaDrips: {
            double w = 14 * s;
            // The base lies above the edge and the tip exactly at len. LavaDrips add a drop 8
            // below the tip, which reaches 13 past len.
            art::polygon(cr, {x - w, -4, x, len, x + w, -4});
            art::celFill(cr, c, 2.5, kInk, 0.2);
            if (kind == LavaDrips) {
                art::ellipse(cr, x, len + 8, 3, 5);
                art::fillPath(cr, Color::rgb(255, 120, 30));
                art::glow(cr, x, len, 12, Color::rgb(255, 120, 30, 0.6));
            }
            break;
        }
        case Haze:
        case Smoke:
        case Clouds:
            for (int i = 0; i < 4; ++i) {
                // Puffs at -33, -11, 11 and 33 times s are 48 wide, so they merge into one bank.
                // Raising each by up to 16 makes the lower edge uneven; where Haze overlaps, its
                // low opacity adds up to a denser patch.
                art::ellipse(cr, x + (i - 1.5) * 22 * s, len - rng.range(0, 16), 24 * s, 16 * s);
                art::fillPath(cr, c.alpha(kind == Haze ? 0.35 : 0.9));
            }
            break;
        case Banners:
            cairo_new_path(cr);
            cairo_move_to(cr, x - 40 * s, -2);
            // The cord sags to three quarters of the way between its ends and the control points,
            // from -2 to 14.5. The cloth starts at 10, close to the lowest part of the cord.
            cairo_curve_to(cr, x - 20 * s, 20, x + 20 * s, 20, x + 40 * s, -2);
            art::setColor(cr, kInk);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            // The middle of the lower edge is pulled up by 12 * s, which cuts the swallowtail. The
            // star is placed at 0.4 of the cloth's length, so it moves down on longer banners.
            art::polygon(cr, {x - 14 * s, 10, x + 14 * s, 10, x + 14 * s, len, x, len - 12 * s,
                              x - 14 * s, len});
            art::celFill(cr, c, 2.5, kInk, 0.2);
            art::star(cr, x, 10 + (len - 10) * 0.4, 6 * s, 2.5 * s, 5);
            art::fillPath(cr, Color::rgb(250, 210, 80));
            break;
        case Chains:
            // Links are 14 high and 12 apart, so they overlap by 2 and look joined.
            for (double y = 0; y < len; y += 12) {
                art::ellipse(cr, x, y, 4, 7);
                art::setColor(cr, c);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
            art::glow(cr, x, len + 10, 20, Color::rgb(255, 220, 120, 0.6));
            // The lantern hangs below len and ends at len + 20. stripD() keeps 24 free under the
            // longest length, so it still fits on the strip.
            art::roundRect(cr, x - 8, len, 16, 20, 4);
            art::fillStroke(cr, Color::rgb(255, 220, 120), 2.5);
            break;
        case Spores:
            cairo_new_path(cr);
            cairo_move_to(cr, x, -4);
            cairo_line_to(cr, x, len);
            art::setColor(cr, kInk.alpha(0.6));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            art::glow(cr, x, len, 14, c.alpha(0.9));
            art::ellipse(cr, x, len, 5, 5);
            art::fillPath(cr, c.lighter(0.5));
            break;
        case Webs:
            for (int k = 0; k < 5; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, x, -2);
                // Five threads fan out from one point to -36, -18, 0, 18 and 36 times s at the
                // lower end.
                cairo_line_to(cr, x + (k - 2) * 18 * s, len);
                art::setColor(cr, c.alpha(0.7));
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
            for (int r = 1; r <= 3; ++r) {
                cairo_new_path(cr);
                // From 0.2 pi to 0.8 pi the arc passes through straight down, since y points down.
                // The three rings have radii of about 0.31, 0.63 and 0.94 of len, so the web ends
                // just short of its threads.
                cairo_arc(cr, x, -2, len * r / 3.2, M_PI * 0.2, M_PI * 0.8);
                art::setColor(cr, c.alpha(0.6));
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
            break;
        case Garland:
            cairo_new_path(cr);
            cairo_move_to(cr, x - 50 * s, -2);
            cairo_curve_to(cr, x - 20 * s, len, x + 20 * s, len, x + 50 * s, -2);
            art::setColor(cr, kInk);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            for (int i = 0; i < 5; ++i) {
                double u = (i + 0.5) / 5.0, px = x - 50 * s + 100 * s * u;
                // A curve with both control points at len hangs to 3u(1 - u) * len. The beads take
                // nine tenths of that plus 4, which keeps them near the cord: with len = 200 the
                // middle bead is at 139 and the cord at about 150.
                double py = 3 * u * (1 - u) * len * 0.9 + 4;
                art::ellipse(cr, px, py, 7, 7);
                art::fillStroke(cr, i % 2 ? Color::rgb(130, 220, 230) : c, 2);
            }
            break;
    }
}

// ---- foreground bits on strip e (x, ground y) ------------------------------------------

void fore(cairo_t* cr, Fore kind, const Theme& t, double x, double y, double s, art::Rng& rng) {
    switch (kind) {
        case Grass:
        case Ferns:
        case Reeds:
        case Petals:
            for (int i = 0; i < 5; ++i) {
                // Blades stand 6 apart from -12 to 12, and their tips lean out by up to 6 more, so
                // the clump opens like a fan. Reeds may grow to 52, the others to 34.
                double bx = x + (i - 2) * 6 * s, h = rng.range(20, kind == Reeds ? 52 : 34) * s;
                art::polygon(cr, {bx - 4 * s, y, bx + (i - 2) * 3 * s, y - h, bx + 4 * s, y});
                art::celFill(cr, i % 2 ? t.fore1 : t.fore1.darker(0.15), 2, kInk, 0.1);
            }
            if (kind == Grass || kind == Petals) {
                art::ellipse(cr, x + 8 * s, y - 22 * s, 5 * s, 5 * s);
                art::fillStroke(cr, t.fore2, 2);
            }
            if (kind == Reeds) {
                // The reed's head spans 42 to 56 above the ground, so it tops even the tallest
                // blade.
                art::roundRect(cr, x - 3 * s, y - 56 * s, 6 * s, 14 * s, 3 * s);
                art::fillStroke(cr, Color::rgb(120, 80, 50), 2);
            }
            break;
        case Sand:
        case Snow:
        case Puffs:
            // The ellipse is centred on the ground line, so the mound rises 12 * s above it and
            // the lower half spreads over the band in front.
            art::ellipse(cr, x, y, 26 * s, 12 * s);
            art::celFill(cr, t.fore1.lighter(0.08), 2.5, kInk, 0.12);
            art::ellipse(cr, x + 16 * s, y - 2, 6 * s, 5 * s);
            art::fillStroke(cr, t.fore2, 2);
            break;
        case Embers:
        case Fire:
            art::glow(cr, x, y - 14 * s, 22 * s, t.fore2.alpha(0.6));
            // A flame with two tips, 20 and 30 high, with the dip between them at 12. The glow
            // lies behind it.
            art::polygon(cr, {x - 10 * s, y, x - 6 * s, y - 20 * s, x, y - 12 * s, x + 4 * s,
                              y - 30 * s, x + 10 * s, y});
            art::celFill(cr, t.fore2, 2, kInk, 0.15);
            break;
        case Shells:
            art::ellipse(cr, x, y - 5 * s, 9 * s, 7 * s);
            art::celFill(cr, t.fore2, 2, kInk, 0.2);
            art::ellipse(cr, x + 24 * s, y - 3 * s, 14 * s, 6 * s);
            art::celFill(cr, t.fore1, 2, kInk, 0.15);
            break;
        case Shards:
        case IceShards:
        case DarkSpikes:
            for (int i = 0; i < 3; ++i) {
                double bx = x + (i - 1) * 10 * s, h = (i == 1 ? 34 : 20) * s;
                art::polygon(cr, {bx - 6 * s, y, bx, y - h, bx + 6 * s, y});
                art::celFill(cr, t.fore2, 2, kInk, 0.2);
            }
            break;
        case Rubble:
        case Cobble:
        case Graves:
            for (int i = 0; i < 3; ++i) {
                // Stones 16 wide at a spacing of 16 stand side by side, 10, 14 and 18 high.
                // Subtracting the height from y keeps their bases on one line.
                art::roundRect(cr, x + (i - 1) * 16 * s - 8 * s, y - (10 + i * 4) * s, 16 * s,
                               (10 + i * 4) * s, 4 * s);
                art::celFill(cr, i % 2 ? t.fore2 : t.fore2.darker(0.15), 2, kInk, 0.2);
            }
            break;
        case FallenLeaves:
            for (int i = 0; i < 4; ++i) {
                art::ellipse(cr, x + (i - 1.5) * 12 * s, y - 4 * s - (i % 2) * 4 * s, 7 * s, 4 * s);
                art::fillStroke(cr, i % 2 ? t.fore2 : Color::rgb(230, 170, 50), 2);
            }
            break;
        case Caps:
            for (int i = 0; i < 2; ++i) {
                // A taller mushroom of 22 and a shorter one of 14 beside it. The cap is centred on
                // the top of the stem and drawn afterwards, so it hides the stem's end.
                double bx = x + i * 16 * s, h = (i ? 14 : 22) * s;
                art::roundRect(cr, bx - 3 * s, y - h, 6 * s, h, 3 * s);
                art::fillStroke(cr, Color::rgb(240, 230, 210), 2);
                art::ellipse(cr, bx, y - h, 11 * s, 7 * s);
                art::celFill(cr, t.fore2, 2, kInk, 0.2);
            }
            break;
        case Coral:
            for (int i = 0; i < 4; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, x, y);
                // Four branches from one foot, ending at -15, -5, 5 and 15 and alternating between
                // 24 and 34 high.
                cairo_line_to(cr, x + (i - 1.5) * 10 * s, y - (24 + (i % 2) * 10) * s);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                art::rimStroke(cr, 9 * s, t.fore2, 5 * s);
            }
            break;
        case Candy:
            art::roundRect(cr, x - 14 * s, y - 14 * s, 28 * s, 14 * s, 7 * s);
            art::celFill(cr, t.fore2, 2.5, kInk, 0.2);
            // The twisted ends of the wrapper are mirrored triangles with their points on the
            // sides of the sweet, at half its height.
            art::polygon(cr, {x - 14 * s, y - 7 * s, x - 22 * s, y - 14 * s, x - 22 * s, y});
            art::fillStroke(cr, t.fore2.darker(0.1), 2);
            art::polygon(cr, {x + 14 * s, y - 7 * s, x + 22 * s, y - 14 * s, x + 22 * s, y});
            art::fillStroke(cr, t.fore2.darker(0.1), 2);
            break;
    }
}

// ---- the pictures ----------------------------------------------------------------------

void sky(Frame& f, int n) {
    Theme t = theme(n);
    cairo_t* cr = f.cr;
    double P = f.w;
    art::linear3(cr, 0, 0, 0, f.h, t.skyTop, t.skyTop.mix(t.skyBottom, 0.55), t.skyBottom);
    cairo_paint(cr);
    // The seed joins a name and the world number, so a rerun gives the same sky while the worlds
    // differ. Changing the name or the order of the draws rearranges the picture.
    art::Rng rng(art::hashName("sky") + n);
    periodic(P, [&](double off) {
        // Each of the three passes works on its own copy of the untouched generator. All three
        // therefore place things alike, and what is cut at one edge continues at the other.
        art::Rng r2(rng);
        if (t.skyDeco == 7) {  // storm clouds and a bolt
            for (int i = 0; i < 6; ++i) {
                double x = r2.range(0, P) + off, y = r2.range(80, 230), s = r2.range(0.9, 1.5);
                // A cloud is four overlapping puffs, the inner two raised by 8 * s. The position,
                // height and size are drawn once per cloud, before the puffs.
                for (int k = 0; k < 4; ++k) {
                    art::ellipse(cr, x + (k - 1.5) * 18 * s, y - (k == 1 || k == 2 ? 8 * s : 0),
                                 20 * s, 13 * s);
                    art::fillPath(cr, Color::rgb(70, 70, 100, 0.9));
                }
            }
            // The bolt has a fixed place at 0.6 of the width, so it comes after the clouds and
            // stays in front of them wherever they fall.
            double bx = P * 0.6 + off;
            art::polygon(
                cr, {bx, 120, bx - 14, 170, bx - 2, 170, bx - 12, 230, bx + 10, 160, bx - 2, 160});
            art::fillPath(cr, Color::rgb(255, 250, 190));
        } else if (t.skyDeco == 0 || t.skyDeco == 2) {
            // The sun goes in first and clouds may drift across it. It too is shifted by off, as
            // its glow would otherwise end at the seam.
            if (t.skyDeco == 2) art::glow(cr, 180 + off, 150, 90, Color::rgb(255, 250, 210, 0.9));
            for (int i = 0; i < 5; ++i) {
                double x = r2.range(0, P) + off, y = r2.range(60, 250), s = r2.range(0.7, 1.3);
                for (int k = 0; k < 4; ++k) {
                    art::ellipse(cr, x + (k - 1.5) * 16 * s, y - (k == 1 || k == 2 ? 8 * s : 0),
                                 18 * s, 12 * s);
                    art::fillPath(cr, Color::rgb(255, 255, 255, 0.85));
                }
            }
        } else if (t.skyDeco == 4) {
            for (int i = 0; i < 20; ++i) {
                double x = r2.range(0, P) + off, y = r2.range(0, 500);
                art::ellipse(cr, x, y, r2.range(2, 6), 0);
                art::ellipse(cr, x, y, 4, 4);
                art::setColor(cr, Color::rgb(220, 245, 255, 0.7));
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
            for (int i = 0; i < 3; ++i) {
                double x = r2.range(0, P) + off;
                // Shafts of light slant to the right on their way down and widen from 40 to 60. At
                // an opacity of 0.08 they merely lighten the water.
                art::polygon(cr, {x - 10, 0, x + 30, 0, x + 80, 512, x + 20, 512});
                art::fillPath(cr, Color::rgb(255, 255, 255, 0.08));
            }
        } else {
            // Stars and aurora skies get 40 points; embers, snow and anything else that reaches
            // this branch get 26. The colour is then picked by the same number.
            int count = t.skyDeco == 1 || t.skyDeco == 6 ? 40 : 26;
            for (int i = 0; i < count; ++i) {
                double x = r2.range(0, P) + off, y = r2.range(0, 420), r = r2.range(1, 2.6);
                Color c = t.skyDeco == 3   ? Color::rgb(255, 170, 60, 0.9)
                          : t.skyDeco == 5 ? Color::rgb(255, 255, 255, 0.9)
                                           : Color::rgb(255, 255, 230, 0.95);
                art::ellipse(cr, x, y, r, r);
                art::fillPath(cr, c);
            }
            // The moon is added by world number, so other starry skies such as that of the caverns
            // stay without one. The glow is drawn before the disc.
            if (t.skyDeco == 1 && (n == 12 || n == 17)) {
                art::glow(cr, 170 + off, 140, 50, Color::rgb(255, 250, 220, 0.6));
                art::ellipse(cr, 170 + off, 140, 22, 22);
                art::fillPath(cr, Color::rgb(255, 250, 225));
            }
            if (t.skyDeco == 6)
                for (int i = 0; i < 2; ++i) {
                    art::glow(cr, r2.range(0, P) + off, r2.range(100, 260), 80,
                              Color::rgb(200, 80, 255, 0.35));
                }
        }
    });
}

// b: far scenery hanging from the top; its top part is sky-clear.
void stripB(Frame& f, int n) {
    Theme t = theme(n);
    cairo_t* cr = f.cr;
    // The period is one less than the width, so the last column repeats the first. Laid with one
    // unit of overlap, the strips then meet on equal pixels. W is still used for filling, to leave
    // no empty column.
    double P = f.w - 1, W = f.w, H = f.h;
    art::Rng rng(art::hashName("b") + n * 7);
    // The skyline sits at 62 percent of the height; peaks rise 70 to 150 above it and landmarks
    // stand 40 below it.
    double base = H * 0.62;
    switch (t.farShape) {
        case Peaks:
        case Volcanoes:
        case Spires: {
            bool caps = n == 3 || n == 1 || n == 14;
            // The triangles run down to H + 2, so the outline of their lower edge falls outside
            // the picture.
            peaks(cr, rng, P, base, 70, 150, t.farShape == Spires ? 9 : 5, t.far,
                  t.farLight.lighter(0.6), caps, H + 2);
            if (t.farShape == Volcanoes) {
                art::Rng r2(rng);
                periodic(P, [&](double off) {
                    double x = P * 0.3 + off;
                    art::glow(cr, x, base - 140, 40, Color::rgb(255, 120, 40, 0.7));
                });
            }
            break;
        }
        case Sea: {
            // Low waves without an ink line: f0 = 4 gives 4, 8 and 13 waves per period, and a
            // height of 6 limits the swell to about 8 either way.
            Ridge r = ridge(rng, P, base + 30, 6, 4);
            fillRidge(cr, r, W, H, t.farLight, t.far, false);
            periodic(P, [&](double off) {
                art::ellipse(cr, P * 0.35 + off, base + 24, 60, 26);
                art::fillStroke(cr, Color::rgb(90, 160, 90), 2);
                art::ellipse(cr, P * 0.8 + off, base + 28, 34, 14);
                art::fillStroke(cr, Color::rgb(100, 170, 100), 2);
            });
            break;
        }
        default: {
            // Dunes take f0 = 2 for 2, 4 and 7 waves, the other shapes 3 for 3, 6 and 10.
            Ridge r = ridge(rng, P, base, 34, t.farShape == Dunes ? 2 : 3);
            fillRidge(cr, r, W, H, t.farLight, t.far, true);
            // A second, darker ridge 50 lower stands for the nearer land. It draws its phases from
            // the same generator after the first, so the two lines do not run in parallel, and it
            // must be painted second to overlap.
            Ridge r2 = ridge(rng, P, base + 50, 24, 2);
            fillRidge(cr, r2, W, H, t.far.lighter(0.05), t.far.darker(0.2), true);
            break;
        }
    }
    // landmarks on the skyline
    art::Rng lr(art::hashName("landmark") + n);
    periodic(P, [&](double off) {
        for (int i = 0; i < 2; ++i) {
            // Two landmarks, at 0.2 and 0.7 of the period, half a period apart. They are therefore
            // evenly spaced across the seam as well.
            double x = P * (0.2 + 0.5 * i) + off, y = base + 40;
            Color c = t.far.darker(0.25);
            switch (t.farShape) {
                case Ruins:
                case Towers:
                    // One outline holds a wall with battlements and a pointed tower at its right.
                    // It reaches 60 below y so that it is rooted in the ridge and shows no
                    // floating base.
                    art::polygon(
                        cr, {x - 30, y + 60, x - 30, y - 40, x - 20, y - 40, x - 20, y - 60, x - 10,
                             y - 60, x - 10, y - 40, x + 10, y - 40, x + 10, y - 80, x + 18, y - 96,
                             x + 26, y - 80, x + 26, y - 40, x + 34, y - 40, x + 34, y + 60});
                    art::fillStroke(cr, c, 2);
                    if (t.farShape == Towers) {
                        art::roundRect(cr, x + 15, y - 70, 6, 9, 2);
                        art::fillPath(cr, Color::rgb(255, 220, 120));
                    }
                    break;
                case Pagodas:
                    for (int k = 0; k < 3; ++k) {
                        // Each roof is 26 above the last and 6 narrower on either side, which
                        // gives half widths of 34, 28 and 22.
                        double ty = y - k * 26;
                        art::polygon(cr, {x - 34 + k * 6, ty, x - 20 + k * 6, ty - 16,
                                          x + 20 - k * 6, ty - 16, x + 34 - k * 6, ty});
                        art::fillStroke(cr, c, 2);
                    }
                    break;
                case Islands:
                    // A rock, flat on top and tapering downwards. The ellipse laid on its upper
                    // edge in farLight is the green on the island.
                    art::polygon(cr,
                                 {x - 40, y - 30, x + 40, y - 30, x + 10, y + 10, x - 14, y + 4});
                    art::fillStroke(cr, c, 2);
                    art::ellipse(cr, x, y - 40, 30, 14);
                    art::fillStroke(cr, t.farLight, 2);
                    break;
                case Domes:
                    art::ellipse(cr, x, y - 10, 36, 40);
                    art::fillStroke(cr, c, 2);
                    break;
                default:
                    break;
            }
        }
    });
}

// c: the ground plane with props on its far edge.
void stripC(Frame& f, int n) {
    Theme t = theme(n);
    cairo_t* cr = f.cr;
    double P = f.w - 1, W = f.w, H = f.h;
    art::Rng rng(art::hashName("c") + n * 13);
    // The ground line lies 72 below the top, with swings of up to about 11 from a height of 8. The
    // space above it stays clear for the props.
    double horizon = 72;
    Ridge r = ridge(rng, P, horizon, 8, 2);
    fillRidge(cr, r, W, H, t.groundLight, t.ground, true);
    // receding bands and patches give the floor some depth
    art::Rng pr(rng);
    std::vector<double> px, py, pw;
    for (int i = 0; i < 14; ++i) {
        px.push_back(pr.range(0, P));
        py.push_back(pr.range(horizon + 30, H - 10));
        pw.push_back(pr.range(20, 60));
    }
    periodic(P, [&](double off) {
        for (size_t i = 0; i < px.size(); ++i) {
            // k is the nearness, 0 at the horizon and 1 at the lower edge. Patches grow with it
            // from 0.6 to 1.6 times their width and from 5 to 11 in half height, which gives the
            // perspective.
            double k = (py[i] - horizon) / (H - horizon);
            art::ellipse(cr, px[i] + off, py[i], pw[i] * (0.6 + k), 5 + 6 * k);
            art::fillPath(cr, (i % 2 ? t.groundDark : t.groundLight).alpha(0.45));
        }
    });
    // The shade starts fully transparent at 55 percent of the height, so it has no visible upper
    // edge. One extra unit at the bottom covers rounding of the two fractions.
    art::linear(cr, 0, H * 0.55, 0, H, t.groundDark.alpha(0), t.groundDark.alpha(0.55));
    cairo_rectangle(cr, 0, H * 0.55, W, H * 0.45 + 1);
    cairo_fill(cr);
    // props along the far edge, two depths
    std::vector<double> xs, ss;
    int count = 5;
    for (int i = 0; i < count; ++i) {
        // One prop per fifth of the width, kept to the middle 70 percent of its share so that two
        // neighbours do not stand on one spot.
        xs.push_back(P * (i + rng.range(0.15, 0.85)) / count);
        ss.push_back(rng.range(0.75, 1.15));
    }
    periodic(P, [&](double off) {
        // Seeded anew in each pass, because prop() may draw random values and the copies have to
        // match.
        art::Rng r3(art::hashName("props") + n);
        for (int i = 0; i < count; ++i) {
            double x = xs[i] + off;
            // The height is read at the unshifted position, which gives the same value for the
            // three copies. Feet go 10 or 18 below the ridge line, in turn, so they stand on the
            // ground and form two rows.
            prop(cr, t.prop, t, x, r.y(xs[i]) + 10 + (i % 2) * 8, ss[i], r3);
        }
    });
}

// d: hanging things; the top 140 rows sit behind the header, so they reach further down.
void stripD(Frame& f, int n) {
    Theme t = theme(n);
    cairo_t* cr = f.cr;
    double P = f.w - 1;
    art::Rng rng(art::hashName("d") + n * 17);
    int count = 4;
    std::vector<double> xs, ls, ss;
    for (int i = 0; i < count; ++i) {
        xs.push_back(P * (i + rng.range(0.1, 0.9)) / count);
        // The shortest length is 150, just past the 140 rows behind the header, so everything
        // comes into view. The longest ends 24 above the lower edge; the strip has to be taller
        // than 174 for this range to make sense.
        ls.push_back(rng.range(150, f.h - 24));
        ss.push_back(rng.range(0.8, 1.2));
    }
    periodic(P, [&](double off) {
        // hang() takes random values for leaves and for haze, so the generator restarts in each
        // pass to keep the copies equal.
        art::Rng r2(art::hashName("hang") + n);
        for (int i = 0; i < count; ++i) {
            double x = xs[i] + off;
            hang(cr, t.hang, t, x, ls[i], ss[i], r2);
        }
    });
}

// e: the band at the fighters' feet, solid at the bottom so no sky shows under it.
void stripE(Frame& f, int n) {
    Theme t = theme(n);
    cairo_t* cr = f.cr;
    double P = f.w - 1, W = f.w, H = f.h;
    art::Rng rng(art::hashName("e") + n * 19);
    // The band begins 30 above the lower edge and varies by little more than 5. fillRidge() closes
    // it below the canvas, which makes the lower part solid.
    Ridge r = ridge(rng, P, H - 30, 4, 3);
    fillRidge(cr, r, W, H, t.fore1, t.groundDark, true);
    int count = 7;
    std::vector<double> xs, ss;
    for (int i = 0; i < count; ++i) {
        xs.push_back(P * (i + rng.range(0.1, 0.9)) / count);
        ss.push_back(rng.range(0.8, 1.25));
    }
    periodic(P, [&](double off) {
        art::Rng r2(art::hashName("fore") + n);
        for (int i = 0; i < count; ++i) {
            double x = xs[i] + off;
            // The clumps stand 4 below the ridge line, so their feet sink into the band and show
            // no gap on a slope. As in stripC() the height comes from the unshifted position.
            fore(cr, t.fore, t, x, r.y(xs[i]) + 4, ss[i], r2);
        }
    });
}

// The area panel of a world: a shield with a window onto the world, a plate on top for
// the area number and a base below for the boss buttons.
void areaPanel(Frame& f, int n) {
    Theme t = theme(n);
    cairo_t* cr = f.cr;
    double w = f.w, h = f.h;
    cairo_new_path(cr);
    // Straight sides down to h - 40, then two mirrored curves that meet in a blunt point at (w /
    // 2, h - 3).
    cairo_move_to(cr, 6, 10);
    cairo_line_to(cr, w - 6, 10);
    cairo_line_to(cr, w - 6, h - 40);
    cairo_curve_to(cr, w - 10, h - 18, w / 2 + 20, h - 6, w / 2, h - 3);
    cairo_curve_to(cr, w / 2 - 20, h - 6, 10, h - 18, 6, h - 40);
    cairo_close_path(cr);
    art::celFill(cr, Color::rgb(60, 70, 80), 3, kInk, 0.2);
    // world window
    cairo_save(cr);
    art::ellipse(cr, w / 2, h * 0.44, w * 0.3, w * 0.3);
    // Preserving the path lets the fill below reuse the circle for the sky. Everything up to the
    // restore is cut to the window, so the shapes may run across the full width.
    cairo_clip_preserve(cr);
    art::linear(cr, 0, h * 0.44 - w * 0.3, 0, h * 0.44 + w * 0.3, t.skyTop, t.skyBottom);
    cairo_fill(cr);
    art::Rng rng(art::hashName("area") + n);
    // The period of 200 merely sets how wide the waves are here; with f0 = 1 they number 1, 2 and
    // 4 over that length.
    Ridge r = ridge(rng, 200, h * 0.44, 5, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (double x = 0; x <= w; x += 2)
        cairo_line_to(cr, x, r.y(x) - 4);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    art::fillPath(cr, t.far);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (double x = 0; x <= w; x += 2)
        cairo_line_to(cr, x, h * 0.44 + 10 + 3 * std::sin(x / 9.0));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    art::fillPath(cr, t.ground);
    art::Rng r3(art::hashName("pp") + n);
    // The same prop as on the ground strip at 0.36 of its size, so a tree of 84 becomes about 30
    // high. Its foot is 2 below the mean ground line, slightly to the right of the middle.
    prop(cr, t.prop, t, w / 2 + 6, h * 0.44 + 12, 0.36, r3);
    // Ends the clip before the rim is drawn; otherwise the outer half of the rim would be cut
    // away. The circle has to be traced again, because the fill used up the first path.
    cairo_restore(cr);
    art::ellipse(cr, w / 2, h * 0.44, w * 0.3, w * 0.3);
    art::rimStroke(cr, 5, Color::rgb(230, 195, 100), 2.5);
    // number plate (the game writes the area number 100 units up, in white digits)
    art::roundRect(cr, 12, h - 100 - 14, w - 24, 28, 10);
    art::fillStroke(cr, Color::rgb(30, 34, 40, 0.92), 2.5, Color::rgb(230, 195, 100));
    // a light base for the black stage counter ("3 / 10", 18 to 50 units up); the boss
    // stage's buttons cover it
    art::roundRect(cr, 12, h - 50, w - 24, 36, 10);
    art::fillStroke(cr, Color::rgb(240, 234, 218), 2.5, Color::rgb(230, 195, 100));
}

}  // namespace

// The six painters of a world get the same number through f.arg(0) and look up the theme on their
// own. They can therefore be drawn in any order, one at a time, and still match.
void registerWorld(Registry& r) {
    r.picture("main_bg/main_bg_a_%02d.png", [](Frame& f) { sky(f, f.arg(0)); });
    r.picture("main_bg_b_%02d.png", [](Frame& f) { stripB(f, f.arg(0)); });
    r.picture("main_bg_c_%02d.png", [](Frame& f) { stripC(f, f.arg(0)); });
    r.picture("main_bg_d_%02d.png", [](Frame& f) { stripD(f, f.arg(0)); });
    r.picture("main_bg_e_%02d.png", [](Frame& f) { stripE(f, f.arg(0)); });
    r.picture("main_area_%02d.png", [](Frame& f) { areaPanel(f, f.arg(0)); });
}

}  // namespace gen
