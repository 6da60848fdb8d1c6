// The generated resources hold everything the asset manifest lists: every sheet with
// every frame (at its size, inside its texture, not overlapping another), nine-slice frames
// large enough for their insets, loose pictures, the bitmap font, the particle files and
// the sounds. Also: the manifest's own reading, and the generator's refusal of a pattern it
// cannot make and its removal of the files it made before and no longer makes.

#include "tools/assetgen/Manifest.h"

#include <gtest/gtest.h>
#include <plist/plist.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "orvel/BuildConfig.h"
#include "tests/common/AssetManifest.h"
#include "tests/common/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Opened as binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which the callers catch by their size or content checks.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A std::string, not a plain literal, so that tests can build paths with kResources + "/" + name.
const std::string kResources = ORVEL_BUILD_RESOURCES;

// The source manifest, read once by the test kit; a manifest that does not read fails the
// test that asks for it.
const testkit::AssetManifest& manifest() {
    const testkit::AssetManifest& m = testkit::assetManifest();
    // EXPECT and not ASSERT: an ASSERT returns without a value, which a function with a result
    // cannot do. The caller therefore goes on with the manifest even after the failure is
    // recorded.
    EXPECT_TRUE(m.error.empty()) << m.error;
    return m;
}

// Width and height from a PNG's header; {0, 0} when the file is not a PNG.
std::array<int, 2> pngSize(const fs::path& p) {
    // The signature holds "PNG" in bytes 1 to 3, and the two sizes are four bytes each at 16 and
    // 20, hence the minimum of 24 bytes.
    std::string d = readFile(p);
    if (d.size() < 24 || d.compare(1, 3, "PNG") != 0) return {0, 0};
    // Reads four bytes with the highest first: 00 00 04 00 gives 1024. The casts to unsigned char
    // keep a byte of 0x80 or more from turning negative and spoiling the other bits.
    auto be = [&](size_t o) {
        return (static_cast<unsigned char>(d[o]) << 24) |
               (static_cast<unsigned char>(d[o + 1]) << 16) |
               (static_cast<unsigned char>(d[o + 2]) << 8) | static_cast<unsigned char>(d[o + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

// Covers x up to but not including x + w, and the same in y, so two rectangles that only touch do
// not overlap.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// "{{x,y},{w,h}}" or "{w,h}".
bool parseRect(const std::string& s, Rect& r) {
    // "{{3,4},{10,20}}" gives x 3, y 4, w 10 and h 20. True needs all four numbers; the ones read
    // before a mismatch are already stored in r.
    return std::sscanf(s.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4;
}
bool parsePair(const std::string& s, int& a, int& b) {
    return std::sscanf(s.c_str(), "{%d,%d}", &a, &b) == 2;
}

// A missing node or one of another type gives an empty string, so the result of a dictionary
// lookup can be passed straight in.
std::string str(plist_t node) {
    if (!node || plist_get_node_type(node) != PLIST_STRING) return {};
    char* v = nullptr;
    // The library hands out its own allocated copy of the text, which has to be freed here once it
    // is in s.
    plist_get_string_val(node, &v);
    std::string s = v ? v : "";
    free(v);
    return s;
}

// The caller owns the returned tree and must release it with plist_free. root starts as null, so a
// file that does not parse is seen as a null result.
plist_t loadPlist(const fs::path& p) {
    std::string xml = readFile(p);
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    return root;
}

// frame is the area stored in the texture, srcW and srcH the size of the picture before trimming.
// offset stays as text because it may hold halves, which the integer parsePair cannot read.
struct SheetFrame {
    Rect frame;
    int srcW = 0, srcH = 0;
    std::string offset;
    // Starts as true so that a frame whose rotation was never read fails the check for unrotated
    // frames.
    bool rotated = true;
};

// frames is keyed by frame name. loaded stays false when the plist cannot be read or lacks its
// frames or metadata, and the other fields then keep their zero or empty values.
struct Sheet {
    bool loaded = false;
    int w = 0, h = 0;
    int format = 0;
    std::string texture;
    std::map<std::string, SheetFrame> frames;
};

// stem is the path below the resources without an extension, such as "images/main". Failure is
// reported through loaded, not by a test failure here, so the test that uses the sheet can name
// it.
Sheet loadSheet(const std::string& stem) {
    Sheet s;
    plist_t root = loadPlist(kResources + "/" + stem + ".plist");
    if (!root) return s;
    plist_t frames = plist_dict_get_item(root, "frames");
    plist_t meta = plist_dict_get_item(root, "metadata");
    if (frames && meta) {
        s.loaded = true;
        uint64_t fmt = 0;
        if (plist_t f = plist_dict_get_item(meta, "format")) plist_get_uint_val(f, &fmt);
        s.format = static_cast<int>(fmt);
        parsePair(str(plist_dict_get_item(meta, "size")), s.w, s.h);
        s.texture = str(plist_dict_get_item(meta, "textureFileName"));
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(frames, &it);
        char* key = nullptr;
        plist_t val = nullptr;
        // The iterator has no end test of its own: the end shows as a null key after a call.
        while (true) {
            plist_dict_next_item(frames, it, &key, &val);
            if (!key) break;
            SheetFrame f;
            parseRect(str(plist_dict_get_item(val, "frame")), f.frame);
            parsePair(str(plist_dict_get_item(val, "sourceSize")), f.srcW, f.srcH);
            f.offset = str(plist_dict_get_item(val, "offset"));
            // A frame without the "rotated" entry counts as rotated, so leaving the entry out does
            // not pass unnoticed.
            uint8_t rot = 1;
            if (plist_t r = plist_dict_get_item(val, "rotated")) plist_get_bool_val(r, &rot);
            f.rotated = rot != 0;
            s.frames[key] = f;
            // Each key is an allocated copy owned by this loop. The map has made its own string
            // from it by now, and clearing the pointer keeps a freed key from being taken for a
            // new one.
            free(key);
            key = nullptr;
        }
        free(it);
    }
    // Safe to release only because s holds copies of the strings and numbers and no pointer into
    // the tree.
    plist_free(root);
    return s;
}

const std::map<std::string, Sheet>& sheets() {
    // Filled on the first call and then shared by the tests, so each sheet's plist is parsed once
    // however many items name it. A sheet that failed to load still has its entry, with loaded
    // false, so at(stem) finds it.
    static std::map<std::string, Sheet> all = [] {
        std::map<std::string, Sheet> m;
        for (const auto& it : manifest().items)
            if (!it.sheet.empty() && !m.count(it.sheet)) m[it.sheet] = loadSheet(it.sheet);
        return m;
    }();
    return all;
}

// Straight RGBA pixels of a PNG.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Rows follow each other without padding, four bytes to a pixel: with w 10, pixel (3, 2)
    // begins at (2 * 10 + 3) * 4 = 92. There is no range check, so callers must keep x and y
    // inside the picture.
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

// A picture that cannot be read comes back with w 0 and no pixels, which callers must check before
// using at().
Pixels readPng(const fs::path& p) {
    Pixels px;
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, p.c_str())) return px;
    // Has to be set before PNG_IMAGE_SIZE, which works out the buffer size from the format.
    img.format = PNG_FORMAT_RGBA;
    px.w = static_cast<int>(img.width);
    px.h = static_cast<int>(img.height);
    px.rgba.resize(PNG_IMAGE_SIZE(img));
    // The zero row stride asks for tightly packed rows, as at() expects. A failure part way resets
    // px, so its size never promises pixels that were not decoded.
    if (!png_image_finish_read(&img, nullptr, px.rgba.data(), 0, nullptr)) px = Pixels{};
    png_image_free(&img);
    return px;
}

}  // namespace

TEST(AssetManifest, ReadsPatternsRangesAndWords) {
    std::string error;
    auto e = assetman::parse(
        "# comment\n"
        "frame h_%02d_%d_r_0.png 0-1:3,5 images/avatar3 104x112 -\n"
        "frame casino_left_%s.png n_0,l_2 images/main2 <=20x30 -\n"
        "frame window_waku.png - images/main2 270x290 90,110,90,70@500x300\n",
        error);
    ASSERT_TRUE(e) << error;
    // Three entries from four lines, as the comment line makes none.
    ASSERT_EQ(e->size(), 3u);
    std::vector<std::string> names;
    for (const auto& entry : *e)
        for (const auto& it : assetman::expand(entry))
            names.push_back(it.name);
    // The last placeholder changes fastest: 0-1 and 3,5 give 00_3, 00_5, 01_3, 01_5. A word list
    // keeps its written order, and a pattern of "-" gives the one literal name.
    EXPECT_EQ(names, (std::vector<std::string>{"h_00_3_r_0.png", "h_00_5_r_0.png", "h_01_3_r_0.png",
                                               "h_01_5_r_0.png", "casino_left_n_0.png",
                                               "casino_left_l_2.png", "window_waku.png"}));
    EXPECT_TRUE((*e)[1].sizeIsMax);
    // Checked before the slice is dereferenced. In 90,110,90,70@500x300 the second number is y and
    // the last is minH.
    ASSERT_TRUE((*e)[2].slice);
    EXPECT_EQ((*e)[2].slice->y, 110);
    EXPECT_EQ((*e)[2].slice->minH, 300);
}

TEST(AssetManifest, RejectsMalformedLinesNamingTheLine) {
    const char* bad[] = {
        "frame a_%d.png - images/main 10x10 -",       // placeholder without values
        "frame a.png 0-3 images/main 10x10 -",        // values without placeholder
        "frame a_%d.png 0-3 - 10x10 -",               // frame without a sheet
        "image a.png - images/main 10x10 -",          // file with a sheet
        "frame a.png - images/main 10by10 -",         // bad size
        "frame a.png - images/main 10x10 1,2,3@4x4",  // bad slice
        "sprite a.png - images/main 10x10 -",         // unknown kind
        "frame a.png - images/main 10x10",            // missing column
    };
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(assetman::parse(std::string("\n") + line + "\n", error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << line << ": " << error;
    }
}

TEST(AssetManifest, ListsTheLoadingScreensSheetsAndNoNameTwice) {
    const char* stems[] = {"images/avatar0",       "images/avatar1",     "images/avatar2",
                           "images/avatar3",       "images/avatar4",     "images/main",
                           "images/main2",         "images/image_zh-tw", "images/mob0",
                           "images/mob1",          "images/bg_world_00", "images/bg_world_19",
                           "images/bg_rgba8888_0", "images/story",       "images/image_en",
                           "images/image_ja",      "images/casino"};
    std::map<std::string, int> frames;
    for (const auto& it : manifest().items)
        if (it.entry->kind == "frame") ++frames[it.sheet];
    // A stem the manifest never mentions is created here with a count of 0, and so fails as well.
    for (const char* s : stems)
        EXPECT_GT(frames[s], 0) << s << " has no frames";
    // The language sheets list the same names, once each.
    std::set<std::string> seen;
    for (const auto& it : manifest().items) {
        // The language is added to the name, so a name may stand once in each language sheet but
        // not twice in the same one, nor twice among the others.
        const std::string lang = assetman::sheetLanguage(it.sheet);
        EXPECT_TRUE(seen.insert(lang.empty() ? it.name : it.name + "@" + lang).second)
            << it.name << " listed twice";
    }
}

TEST(GeneratedAssets, EverySheetHoldsItsFramesInsideItsTexture) {
    // Holds pointers to the manifest's own items, so the manifest must outlive this map.
    std::map<std::string, std::vector<const assetman::Item*>> bySheet;
    for (const auto& it : manifest().items)
        if (it.entry->kind == "frame") bySheet[it.sheet].push_back(&it);
    for (const auto& [stem, items] : bySheet) {
        SCOPED_TRACE(stem);
        const Sheet& s = sheets().at(stem);
        ASSERT_TRUE(s.loaded) << "cannot read " << stem << ".plist";
        EXPECT_EQ(s.format, 2);
        // The plist names its texture relative to its own folder: the stem "images/main" must give
        // "main.png".
        std::string base = stem.substr(stem.find_last_of('/') + 1);
        EXPECT_EQ(s.texture, base + ".png");
        // Compares the size the plist claims with the one in the picture itself. An unreadable PNG
        // gives 0 by 0.
        auto size = pngSize(kResources + "/" + stem + ".png");
        EXPECT_EQ(size[0], s.w);
        EXPECT_EQ(size[1], s.h);
        for (const auto* it : items) {
            auto f = s.frames.find(it->name);
            ASSERT_NE(f, s.frames.end()) << it->name << " is missing";
            const Rect& r = f->second.frame;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= s.w && r.y + r.h <= s.h) << it->name;
            // A trimmed frame stores part of its picture: the offset must put that part on
            // whole pixels inside the picture's own size.
            const int srcW = f->second.srcW, srcH = f->second.srcH;
            float offX = 0, offY = 0;
            ASSERT_EQ(std::sscanf(f->second.offset.c_str(), "{%f,%f}", &offX, &offY), 2)
                << it->name;
            // The offset is measured between the centres of the stored part and the full picture.
            // With srcW 100, a stored width of 61 and an offset of 0.5, left is 19.5 + 0.5 = 20;
            // an offset of 0 would leave it at 19.5, between two pixels.
            const float left = (srcW - r.w) / 2.0f + offX;
            const float bottom = (srcH - r.h) / 2.0f + offY;
            EXPECT_TRUE(left == std::floor(left) && bottom == std::floor(bottom)) << it->name;
            EXPECT_TRUE(left >= 0 && bottom >= 0 && left + r.w <= srcW && bottom + r.h <= srcH)
                << it->name;
            EXPECT_FALSE(f->second.rotated) << it->name;
            // A size written as "<=20x30" is an upper bound, so any non-empty picture within it
            // passes. Other sizes must match exactly, and it is the size before trimming that
            // counts.
            if (it->entry->sizeIsMax) {
                EXPECT_TRUE(srcW > 0 && srcH > 0 && srcW <= it->entry->w && srcH <= it->entry->h)
                    << it->name;
            } else {
                EXPECT_EQ(srcW, it->entry->w) << it->name;
                EXPECT_EQ(srcH, it->entry->h) << it->name;
            }
        }
        // frames never share pixels
        std::vector<std::pair<std::string, Rect>> rects;
        // Takes the frames from the plist, not from the manifest, so a frame the manifest does not
        // list is checked too.
        for (const auto& [name, f] : s.frames)
            rects.emplace_back(name, f.frame);
        // The order by x lets the inner loop below stop early: once a frame starts at or beyond
        // the right edge of frame i, the later ones do too. Without the sort that stop would skip
        // real overlaps.
        std::sort(rects.begin(), rects.end(),
                  [](auto& a, auto& b) { return a.second.x < b.second.x; });
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1;
                 j < rects.size() && rects[j].second.x < rects[i].second.x + rects[i].second.w;
                 ++j) {
                const Rect &a = rects[i].second, &b = rects[j].second;
                // The loop condition has already settled that the two meet in x, so only y is
                // left. Frames where one ends on the row the other begins do not overlap.
                bool overlap = a.y < b.y + b.h && b.y < a.y + a.h;
                EXPECT_FALSE(overlap) << rects[i].first << " overlaps " << rects[j].first;
            }
    }
}

TEST(GeneratedAssets, NoFrameNameIsInTwoSheets) {
    // Only one language sheet is loaded at a time, so each counts with the others once.
    for (const char* language : {"images/image_zh-tw", "images/image_en", "images/image_ja"}) {
        std::map<std::string, std::string> owner;
        for (const auto& [stem, s] : sheets()) {
            // Each pass takes the sheets shared by all languages plus the one language sheet, so
            // equal names in two language sheets are no clash.
            if (assetman::isLanguageSheet(stem) && stem != language) continue;
            for (const auto& [name, f] : s.frames) {
                // emplace leaves an existing entry alone, so on a clash it->second still names the
                // sheet that had the frame first.
                auto [it, fresh] = owner.emplace(name, stem);
                EXPECT_TRUE(fresh) << name << " is in " << it->second << " and " << stem;
            }
        }
    }
}

TEST(GeneratedAssets, NineSliceFramesKeepTheirCapsWhenStretched) {
    // Counted so that the test cannot pass by finding no slices to check.
    int checked = 0;
    for (const auto& it : manifest().items) {
        if (!it.entry->slice) continue;
        SCOPED_TRACE(it.name);
        const auto& sl = *it.entry->slice;
        const SheetFrame& f = sheets().at(it.sheet).frames.at(it.name);
        // a cap on every side of the centre rectangle
        EXPECT_GT(sl.x, 0);
        EXPECT_GT(sl.y, 0);
        // The right and bottom caps are what remains beyond the centre: a 270 wide frame with x 90
        // and w 90 has 270 - 180 = 90 left.
        EXPECT_GT(f.frame.w, sl.x + sl.w);
        EXPECT_GT(f.frame.h, sl.y + sl.h);
        // the smallest size the game stretches it to still holds both caps
        EXPECT_LE(f.frame.w - sl.w, sl.minW);
        // Frame size less centre size is the two caps together: a frame 290 high with a centre of
        // 70 needs 220, which fits a minimum of 300.
        EXPECT_LE(f.frame.h - sl.h, sl.minH);
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

TEST(GeneratedAssets, WorldStripsTileWithoutSeams) {
    // The scenery lays copies w - 1 apart, so a strip's last column repeats its first.
    int checked = 0;
    for (const auto& it : manifest().items) {
        if (it.name.rfind("main_bg_", 0) != 0) continue;
        const std::string& stem = it.sheet;
        // Static and keyed by sheet, so a texture that holds several strips is decoded once.
        static std::map<std::string, Pixels> cache;
        if (!cache.count(stem)) cache[stem] = readPng(kResources + "/" + stem + ".png");
        const Pixels& px = cache[stem];
        // Must stop here when the picture was not read, because at() would index an empty buffer.
        ASSERT_GT(px.w, 0) << stem;
        const Rect& r = sheets().at(stem).frames.at(it.name).frame;
        int worst = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            // a and b are the pixels at the two ends of one row of the strip inside the sheet's
            // texture.
            const uint8_t *a = px.at(r.x, y), *b = px.at(r.x + r.w - 1, y);
            // compare what is seen: colour weighted by coverage
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(a[c] * a[3] - b[c] * b[3]) / 255);
            // Coverage needs its own comparison: opaque black against clear gives a weighted
            // colour of 0 on both sides, and only the alpha shows the difference of 255.
            worst = std::max(worst, std::abs(a[3] - b[3]));
        }
        // Small rounding differences are allowed: opaque values of 200 and 190 differ by 10 and
        // fail, 200 and 192 pass.
        EXPECT_LE(worst, 8) << it.name << " first and last columns differ by " << worst;
        ++checked;
    }
    // An exact count, so adding or removing a strip in the manifest means changing this number as
    // well.
    EXPECT_EQ(checked, 80);
}

TEST(GeneratedAssets, LoosePicturesExistAtTheirSize) {
    for (const auto& it : manifest().items) {
        if (it.entry->kind != "image") continue;
        fs::path p = kResources + "/" + it.name;
        ASSERT_TRUE(fs::exists(p)) << it.name;
        // pngSize reads only PNG headers, so a JPEG is checked by its first two bytes and a
        // minimum length, not by its width and height.
        if (p.extension() == ".jpg") {
            std::string d = readFile(p);
            EXPECT_TRUE(d.size() > 1000 && static_cast<unsigned char>(d[0]) == 0xFF &&
                        static_cast<unsigned char>(d[1]) == 0xD8)
                << it.name << " is not a JPEG";
            continue;
        }
        auto size = pngSize(p);
        EXPECT_EQ(size[0], it.entry->w) << it.name;
        EXPECT_EQ(size[1], it.entry->h) << it.name;
    }
}

TEST(GeneratedAssets, SoundsAreMp3Files) {
    int count = 0;
    for (const auto& it : manifest().items) {
        const std::string& k = it.entry->kind;
        if (k != "sound" && k != "voice" && k != "music") continue;
        std::string d = readFile(kResources + "/" + it.name);
        // Asserted first because the checks below read d[0] and d[1] directly.
        ASSERT_GT(d.size(), 300u) << it.name;
        // an ID3 tag or an MPEG audio frame sync
        bool mp3 =
            d.compare(0, 3, "ID3") == 0 || (static_cast<unsigned char>(d[0]) == 0xFF &&
                                            (static_cast<unsigned char>(d[1]) & 0xE0) == 0xE0);
        // The sync is eleven set bits, the whole first byte and the top three of the second: FF FB
        // passes, since 0xFB & 0xE0 is 0xE0.
        EXPECT_TRUE(mp3) << it.name;
        if (k == "music") {
            EXPECT_GT(d.size(), 50000u) << it.name << " is too short to be a track";
        }
        ++count;
    }
    EXPECT_GE(count, 27);  // at least the loading screen's preload list
}

TEST(GeneratedAssets, ParticleFilesNameTheirTextureAndEmitter) {
    for (const auto& it : manifest().items) {
        if (it.entry->kind != "particle") continue;
        SCOPED_TRACE(it.name);
        fs::path p = kResources + "/" + it.name;
        plist_t root = loadPlist(p);
        // Ends the test before the lookups below, which need a tree.
        ASSERT_TRUE(root) << "cannot read " << it.name;
        for (const char* key : {"maxParticles", "duration", "emitterType", "angle", "speed",
                                "particleLifespan", "startColorRed", "finishColorAlpha",
                                "startParticleSize", "finishParticleSizeVariance", "gravityy",
                                "blendFuncSource", "blendFuncDestination", "textureFileName"})
            EXPECT_TRUE(plist_dict_get_item(root, key)) << key;
        std::string tex = str(plist_dict_get_item(root, "textureFileName"));
        // The texture name is taken relative to the folder of the particle file, not to the
        // resources folder.
        EXPECT_TRUE(fs::exists(p.parent_path() / tex)) << tex;
        plist_free(root);
    }
}

TEST(GeneratedAssets, BitmapFontHasItsPageAndTheGlyphsOfNumbers) {
    for (const auto& it : manifest().items) {
        if (it.entry->kind != "font") continue;
        fs::path p = kResources + "/" + it.name;
        std::istringstream in(readFile(p));
        std::string line, page;
        int scaleW = 0, scaleH = 0;
        std::map<int, Rect> chars;
        while (std::getline(in, line)) {
            if (line.rfind("common ", 0) == 0) {
                // Reading starts at "scaleW=" so the fields before it on the line do not matter,
                // but scaleH has to follow directly.
                std::sscanf(line.c_str() + line.find("scaleW="), "scaleW=%d scaleH=%d", &scaleW,
                            &scaleH);
            } else if (line.rfind("page ", 0) == 0) {
                // The 6 skips the length of file=" and the name runs to the next quote:
                // file="num.png" gives num.png.
                auto q = line.find("file=\"");
                page = line.substr(q + 6, line.find('"', q + 6) - q - 6);
            } else if (line.rfind("char ", 0) == 0) {
                // The space in the "char " prefix keeps a line that begins with "chars" from being
                // read as a glyph.
                int id = 0;
                Rect r;
                // A blank in the format matches any run of blanks, so lines padded into columns
                // are read too.
                std::sscanf(line.c_str(), "char id=%d x=%d y=%d width=%d height=%d", &id, &r.x,
                            &r.y, &r.w, &r.h);
                chars[id] = r;
            }
        }
        auto size = pngSize(p.parent_path() / page);
        ASSERT_GT(size[0], 0) << "page " << page << " of " << it.name;
        EXPECT_EQ(size[0], scaleW);
        EXPECT_EQ(size[1], scaleH);
        // everything Utils::formatNumberK and the casino write in large digits
        std::string needed = "0123456789.,+-/x Highor";  // also "High", "Low", "or" of the casino
        for (char c = 'A'; c <= 'Z'; ++c)
            needed += c;  // the suffixes K, M, B, T, AA..ZZZ
        // Letters that occur twice in the string are simply checked twice. The space is left out
        // because it has nothing to draw and may have no area.
        for (char c : needed) {
            if (c == ' ') continue;
            // Glyphs are keyed by character code, so a char serves as the key. The assertion comes
            // before chars[c], which would otherwise create an empty glyph.
            ASSERT_TRUE(chars.count(c)) << "no glyph for '" << c << "'";
            const Rect& r = chars[c];
            EXPECT_TRUE(r.w > 0 && r.x + r.w <= scaleW && r.y + r.h <= scaleH) << c;
        }
    }
}

TEST(GeneratedAssets, StorySheetHoldsTheFramesTheStoriesUse) {
    // This list comes from the source tree, not from the built resources, so it checks the sheet
    // independently of the manifest.
    std::ifstream in(std::string(ORVEL_TEST_SOURCE_DIR) + "/resources/story/frames.txt");
    ASSERT_TRUE(in) << "resources/story/frames.txt";
    const Sheet& story = sheets().at("images/story");
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        EXPECT_TRUE(story.frames.count(line)) << line;
        ++n;
    }
    // A list with nothing but comments and blank lines must not count as a pass.
    EXPECT_GT(n, 0);
}

TEST(AssetGenerator, RefusesAnUnknownPatternAndNamesIt) {
    testkit::TempDir temp("assetgen_test");
    ASSERT_TRUE(temp.ok());
    const fs::path dir = temp.path();
    {
        // The inner block closes the stream, so the whole manifest is on disk before the generator
        // reads it.
        std::ofstream m(dir / "manifest.txt");
        // The first line is a pattern the generator knows, so the refusal can only come from the
        // second, and the check on the output folder shows that the known one was not written
        // either.
        m << "frame coin_%d.png 0-3 images/main 44x44 -\n"
             "frame monster_x_%03d.png 0-3 images/mob0 10x10 -\n";
    }
    // The paths are quoted in case they contain spaces, and the error output goes to a file so the
    // message can be read back.
    std::string cmd = std::string("\"") + ORVEL_ASSETGEN + "\" --manifest \"" +
                      (dir / "manifest.txt").string() + "\" --out \"" + (dir / "out").string() +
                      "\" 2>\"" + (dir / "err.txt").string() + "\"";
    int rc = std::system(cmd.c_str());
    std::string err = readFile(dir / "err.txt");
    EXPECT_NE(rc, 0);
    EXPECT_NE(err.find("unknown pattern 'monster_x_%03d.png'"), std::string::npos) << err;
    EXPECT_NE(err.find(":2:"), std::string::npos) << "the message names the line: " << err;
    EXPECT_FALSE(fs::exists(dir / "out")) << "nothing is written when a pattern is unknown";
}

// A second run removes what the first wrote and the manifest no longer lists (resources
// and contact sheets), touches no file it did not write, even when its list is edited to
// name one, and a run that fails to write removes nothing.
TEST(AssetGenerator, RemovesOnlyTheFilesItWroteAndNoLongerMakes) {
    testkit::TempDir temp("assetgen_sweep");
    ASSERT_TRUE(temp.ok());
    const fs::path dir = temp.path();
    const fs::path out = dir / "out", contact = dir / "contact";
    const std::string kept = "frame coin_%d.png 0-1 images/main 44x44 -\n";
    const std::string gone =
        "frame monster_g_%02d.png 1-2 images/mob1 120x120 -\n"
        "image op/loading.png - - 96x96 -\n";
    // Replaces the manifest and runs the generator on the same two folders, returning its exit
    // status. The temporary stream closes at the end of its statement, before the command starts.
    // Each run overwrites log.txt, so the log shows the latest run only.
    auto run = [&](const std::string& lines) {
        std::ofstream(dir / "manifest.txt") << lines;
        std::string cmd = std::string("\"") + ORVEL_ASSETGEN + "\" --manifest \"" +
                          (dir / "manifest.txt").string() + "\" --out \"" + out.string() +
                          "\" --contact \"" + contact.string() + "\" --jobs 2 >\"" +
                          (dir / "log.txt").string() + "\" 2>&1";
        return std::system(cmd.c_str());
    };
    // Also creates the parent folders, which the test uses below to put a folder where a picture
    // belongs.
    auto touch = [](const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "not the generator's";
    };
    ASSERT_EQ(run(kept + gone), 0) << readFile(dir / "log.txt");
    for (const char* f : {"images/main.png", "images/mob1.png", "images/mob1.plist",
                          "op/loading.png", ".assetgen-outputs"})
        ASSERT_TRUE(fs::exists(out / f)) << f;
    // The contact folder keeps a list of its own, apart from the one in the output folder.
    for (const char* f : {"images_mob1_0.png", "files_0.png", ".assetgen-outputs"})
        ASSERT_TRUE(fs::exists(contact / f)) << f;
    touch(out / "images/mine.png");  // beside the generator's files
    touch(dir / "outside.txt");
    // The two added lines name the same file outside the output folder, once by climbing out with
    // ".." and once by its full path, so both forms are tried.
    std::ofstream(out / ".assetgen-outputs", std::ios::app)
        << "../outside.txt\n"
        << (dir / "outside.txt").string() << "\n";

    // The write of images/main.png fails (a folder stands there): nothing is removed.
    fs::remove(out / "images/main.png");
    // The picture had to be removed first, as a folder cannot be created where a file of that name
    // stands.
    touch(out / "images/main.png/blocker");
    // This manifest no longer lists mob1 and op/loading.png, so without the failure they would be
    // removed in this run.
    EXPECT_NE(run(kept), 0);
    EXPECT_TRUE(fs::exists(out / "images/mob1.png"));
    EXPECT_TRUE(fs::exists(out / "op/loading.png"));

    // remove_all because the folder still holds the blocker; the path must be free for the picture
    // to be written again.
    fs::remove_all(out / "images/main.png");
    // The files of the first run must still be known as the generator's after the failed run, or
    // this run would leave them behind.
    ASSERT_EQ(run(kept), 0) << readFile(dir / "log.txt");
    for (const char* f : {"images/mob1.png", "images/mob1.plist", "op/loading.png"})
        EXPECT_FALSE(fs::exists(out / f)) << f << " is left from the first run";
    for (const char* f : {"images_mob1_0.png", "files_0.png"})
        EXPECT_FALSE(fs::exists(contact / f)) << f << " is left from the first run";
    EXPECT_TRUE(fs::exists(contact / "images_main_0.png"));
    EXPECT_NE(readFile(dir / "log.txt").find("assetgen: removed "), std::string::npos)
        << readFile(dir / "log.txt");
    EXPECT_TRUE(fs::exists(out / "images/main.png"));
    EXPECT_TRUE(fs::exists(out / "images/main.plist"));
    EXPECT_TRUE(fs::exists(out / "images/mine.png")) << "a file the generator did not write";
    EXPECT_TRUE(fs::exists(dir / "outside.txt")) << "a listed name outside the folder";
    const std::string list = readFile(out / ".assetgen-outputs");
    // The list has to shrink with the files: names removed from disk are gone from it, and those
    // still made stay, ready for the next run to compare.
    EXPECT_EQ(list.find("mob1"), std::string::npos) << list;
    EXPECT_NE(list.find("images/main.png"), std::string::npos) << list;
}
