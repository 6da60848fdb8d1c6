// assetgen: draws every picture, sheet, font, particle file and sound that the manifest
// lists into the build's resource directory.
//
//   assetgen --manifest tools/assetgen/manifest.txt --out build/dev/resources
//            [--contact build/dev/assetgen-contact] [--jobs N]
//
// A pattern that no drawer makes stops the run before anything is written.

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Output.h"
#include "tools/assetgen/Preview.h"
#include "tools/assetgen/Registry.h"

namespace {

// An empty contact means no contact sheets or previews are made, and jobs at zero or below makes
// main choose the thread count itself.
struct Options {
    std::string manifest, out, contact;
    int jobs = 0;
};

// Returns false for an unknown flag, for a flag with no argument after it, or when the manifest or
// output directory stays empty; main answers with the usage text and exit code 2. A flag given
// twice keeps its last value.
bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances the loop's own i past the argument it takes, so the next round starts at the
        // following flag.
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) return false;
            dst = argv[++i];
            return true;
        };
        std::string j;
        if (a == "--manifest") {
            if (!value(o.manifest)) return false;
        } else if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--contact") {
            if (!value(o.contact)) return false;
        } else if (a == "--jobs") {
            if (!value(j)) return false;
            // atoi gives 0 for text that is not a number, which ends up in main's automatic choice
            // of threads.
            o.jobs = std::atoi(j.c_str());
        } else {
            return false;
        }
    }
    return !o.manifest.empty() && !o.out.empty();
}

// Runs fn(i) for i in [0, n) on `jobs` threads.
template <class Fn>
void parallelFor(size_t n, int jobs, Fn fn) {
    // The workers share this counter, and fetch_add hands each index to exactly one of them. Work
    // is dealt out one item at a time, so a slow item holds up one thread while the others carry
    // on.
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    // No more threads than items, but at least one: 8 jobs for 3 items start 3 threads. With n at
    // 0 the single thread draws index 0, sees it is not below n and ends.
    int t = std::max(1, std::min<int>(jobs, static_cast<int>(n)));
    for (int k = 0; k < t; ++k)
        pool.emplace_back([&] {
            for (size_t i; (i = next.fetch_add(1)) < n;)
                fn(i);
        });
    // The workers hold references to fn and next, which live in this call, so it must not return
    // before they have all ended. Joining also makes what fn wrote visible to the caller. An
    // exception that leaves fn ends the whole program.
    for (auto& th : pool)
        th.join();
}

std::string sheetFile(const std::string& stem) {
    return stem;  // "images/main" -> images/main.png / images/main.plist
}

}  // namespace

namespace gen {

// Dereferences the drawer without a check, so the pattern must be registered; main makes sure of
// that first. The random generator is seeded from the item's name, so its sequence does not depend
// on which thread draws the picture or in what order.
art::Picture drawPicture(const Registry& reg, const assetman::Item& item, int w, int h) {
    art::Picture pic(w, h);
    cairo_t* cr = cairo_create(pic.surface);
    Frame f{cr, w, h, item, art::Rng(art::hashName(item.name))};
    reg.findPicture(item.entry->pattern)->draw(f);
    // A cairo context keeps its first error and ignores later drawing, so one look at the end
    // covers the whole drawer. The error is only printed here, and the picture is returned as far
    // as it got.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        std::fprintf(stderr, "assetgen: drawing %s: %s\n", item.name.c_str(),
                     cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    // Cairo may hold back drawing; the flush finishes it before other code reads the surface's
    // pixels directly.
    cairo_surface_flush(pic.surface);
    return pic;
}

}  // namespace gen

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    Options opt;
    if (!parseArgs(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: assetgen --manifest FILE --out DIR [--contact DIR] [--jobs N]\n");
        return 2;
    }
    if (opt.jobs <= 0) {
        // as many threads as this process may run on (a build limited to two cores gets two)
        cpu_set_t set;
        CPU_ZERO(&set);
        // Pid 0 asks about the calling thread. If the call fails, the hardware count is used, and
        // since that may be 0 when unknown, it is raised to at least 1.
        opt.jobs = sched_getaffinity(0, sizeof set, &set) == 0
                       ? CPU_COUNT(&set)
                       : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }

    std::ifstream in(opt.manifest);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read the manifest %s\n", opt.manifest.c_str());
        return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    auto entries = assetman::parse(ss.str(), error);
    if (!entries) {
        std::fprintf(stderr, "assetgen: %s: %s\n", opt.manifest.c_str(), error.c_str());
        return 1;
    }

    // Filled completely here, before the first thread starts; from then on the workers only look
    // things up in it.
    gen::Registry reg;
    gen::registerMonsters(reg);
    gen::registerHero(reg);
    gen::registerMercenaries(reg);
    gen::registerWorld(reg);
    gen::registerPanels(reg);
    gen::registerIcons(reg);
    gen::registerTexts(reg);
    gen::registerCasino(reg);
    gen::registerStory(reg);
    gen::registerEffects(reg);
    gen::registerParticles(reg);
    gen::registerFont(reg);
    gen::registerSounds(reg);

    // Every pattern must have its maker before anything is drawn.
    int unknown = 0;
    // Goes through the whole manifest instead of stopping at the first miss, so one run reports
    // them all. A kind that matches no branch leaves known false and is reported too. The later
    // stages rely on this check when they dereference what the find calls return.
    for (const auto& e : *entries) {
        bool known = false;
        if (e.kind == "frame" || e.kind == "image")
            known = reg.findPicture(e.pattern);
        else if (e.kind == "sound" || e.kind == "voice" || e.kind == "music")
            known = reg.findSound(e.pattern);
        else if (e.kind == "particle" || e.kind == "font")
            known = reg.findText(e.pattern);
        if (!known) {
            std::fprintf(stderr,
                         "assetgen: %s:%d: unknown pattern '%s' (kind %s): nothing makes it\n",
                         opt.manifest.c_str(), e.line, e.pattern.c_str(), e.kind.c_str());
            ++unknown;
        }
    }
    if (unknown) {
        std::fprintf(stderr, "assetgen: %d unknown pattern(s); nothing was written\n", unknown);
        return 1;
    }

    // Expand, and refuse a name listed twice (two frames of one name would shadow each
    // other in the frame cache). The language sheets hold the same names, one sheet per
    // locale, and the game loads only one of them.
    std::vector<assetman::Item> pictures, sounds, texts;
    std::set<std::string> seen;
    for (const auto& e : *entries)
        for (auto& it : assetman::expand(e)) {
            // The same name may appear once per language: "a.png" in the zh-tw sheet gets the key
            // "a.png@zh-tw", which clashes neither with another locale's nor with a plain "a.png".
            const std::string key = assetman::isLanguageSheet(e.target)
                                        ? it.name + "@" + assetman::sheetLanguage(e.target)
                                        : it.name;
            if (!seen.insert(key).second) {
                std::fprintf(stderr, "assetgen: %s:%d: '%s' is listed twice\n",
                             opt.manifest.c_str(), e.line, it.name.c_str());
                return 1;
            }
            // The item is moved away here, so its name must be used before this point. The last
            // branch can only get sound, voice or music, because other kinds were refused above.
            if (e.kind == "frame" || e.kind == "image")
                pictures.push_back(std::move(it));
            else if (e.kind == "particle" || e.kind == "font")
                texts.push_back(std::move(it));
            else
                sounds.push_back(std::move(it));
        }

    // Atomic because workers raise it from several threads. It decides the exit code and what the
    // sweeps at the end are told.
    std::atomic<int> failures{0};
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", what.c_str());
        ++failures;
    };

    // Pictures.
    std::vector<art::Picture> drawn(pictures.size());
    // Each worker writes only its own drawn[i], so no lock is needed. The vector has its full size
    // beforehand and must not grow later, since sheet frames and previews keep pointers to its
    // elements.
    parallelFor(pictures.size(), opt.jobs, [&](size_t i) {
        const auto& it = pictures[i];
        int w = it.entry->w, h = it.entry->h;
        const auto* d = reg.findPicture(it.entry->pattern);
        // For an entry whose size is a maximum, the drawer may replace the manifest's width and
        // height before the surface is created.
        if (it.entry->sizeIsMax && d->size) d->size(it, w, h);
        drawn[i] = gen::drawPicture(reg, it, w, h);
    });
    auto tDraw = Clock::now();

    // Sheets and loose pictures.
    std::map<std::string, std::vector<gen::Placed>> sheets;
    std::vector<size_t> loose;
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].entry->kind == "frame")
            sheets[pictures[i].sheet].push_back(
                {pictures[i].name, 0, 0, drawn[i].w, drawn[i].h, &drawn[i]});
        else
            loose.push_back(i);
    }
    // Characters, monsters and story pictures are drawn only as sprites, so their sheets
    // store each frame without its transparent border (most of a pose's box is empty).
    static const std::set<std::string> kTrimmed = {
        "images/avatar0", "images/avatar1", "images/avatar2", "images/avatar3",
        "images/avatar4", "images/mob0",    "images/mob1",    "images/story"};
    // So are the sprites of the other sheets that are mostly empty: the bosses in the world
    // sheets, the hit and tap effects, the cut-ins' letters (one letter in a banner-wide
    // box) and the casino's host and dealer.
    static const std::array<std::string_view, 8> kTrimmedNames = {
        "monster_",  "ef_",        "main_ef_tap_",  "battle_ef_",
        "smoke.png", "txt_cutin_", "casino_right_", "casino_left_"};
    // Matches only at the start of a name, which is why "main_ef_tap_" needs its own entry beside
    // "ef_".
    auto trimmedName = [](const std::string& name) {
        return std::ranges::any_of(kTrimmedNames,
                                   [&](std::string_view p) { return name.starts_with(p); });
    };
    std::vector<std::string> sheetNames;
    // The map is walked in key order, so sheet order is the same from run to run, and layouts[j]
    // later belongs to sheetNames[j]. Trimming has to happen before packSheet lays the frames out.
    for (auto& s : sheets) {
        sheetNames.push_back(s.first);
        for (auto& f : s.second)
            if (kTrimmed.count(s.first) || trimmedName(f.name)) gen::trimFrame(f);
    }
    std::vector<gen::SheetLayout> layouts(sheetNames.size());
    size_t looseJobs = loose.size();
    // One index range covers four kinds of work in a row: sheets, loose pictures, texts, sounds.
    // Each block subtracts the size of the group before it. With 3 sheets, 2 loose pictures and 4
    // texts, job 6 becomes 3, then 1, and writes texts[1].
    parallelFor(
        sheetNames.size() + looseJobs + texts.size() + sounds.size(), opt.jobs, [&](size_t j) {
            if (j < sheetNames.size()) {
                const std::string& stem = sheetNames[j];
                gen::SheetLayout& lay = layouts[j];
                // Each stem is already a key, so this lookup adds nothing to the map while other
                // threads use it. A sheet that does not fit counts as a failure and gets neither
                // file, while the other sheets go on.
                if (!gen::packSheet(sheets[stem], 2, lay)) {
                    std::fprintf(stderr,
                                 "assetgen: the frames of %s do not fit a 4096 x 4096 texture\n",
                                 stem.c_str());
                    ++failures;
                    return;
                }
                std::string base = opt.out + "/" + sheetFile(stem);
                // The plist gets the texture's bare file name: "images/main" gives "main.png".
                // Without a slash, npos + 1 wraps to 0 and the whole stem is kept.
                std::string tex = stem.substr(stem.find_last_of('/') + 1) + ".png";
                if (!gen::writePng(gen::composeSheet(lay), base + ".png")) fail(base + ".png");
                if (!gen::writeFile(base + ".plist", gen::sheetPlist(lay, tex)))
                    fail(base + ".plist");
                return;
            }
            j -= sheetNames.size();
            if (j < looseJobs) {
                size_t i = loose[j];
                std::string path = opt.out + "/" + pictures[i].name;
                // The length test comes first so that size() - 4 cannot wrap below zero. Names
                // without a lower-case ".jpg" ending are written as PNG.
                bool ok = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0
                              ? gen::writeJpeg(drawn[i], path, 88)
                              : gen::writePng(drawn[i], path);
                if (!ok) fail(path);
                return;
            }
            j -= looseJobs;
            if (j < texts.size()) {
                const auto& it = texts[j];
                std::string body = (*reg.findText(it.entry->pattern))(it);
                if (!gen::writeFile(opt.out + "/" + it.name, body)) fail(it.name);
                return;
            }
            j -= texts.size();
            // What is left of j now indexes the sounds, the last group.
            const auto& it = sounds[j];
            gen::Pcm pcm = (*reg.findSound(it.entry->pattern))(it);
            int kbps = it.entry->kind == "music" ? 64 : 48;
            if (!gen::writeMp3(pcm, opt.out + "/" + it.name, kbps)) fail(it.name);
        });
    auto tWrite = Clock::now();
    // Sheets whose layout has no width are left out. Decoded size counts four bytes a pixel, so
    // 2048 x 2048 prints as 16.0 MB; the 4.0 keeps the product in floating point.
    for (size_t j = 0; j < sheetNames.size(); ++j)
        if (layouts[j].width > 0)
            std::printf("assetgen: sheet %s %d x %d, %.1f MB decoded, frames fill %.1f%%\n",
                        sheetNames[j].c_str(), layouts[j].width, layouts[j].height,
                        layouts[j].width * 4.0 * layouts[j].height / (1024 * 1024),
                        100 * gen::sheetFill(layouts[j]));

    // Contact sheets: what a person looks at to judge the art.
    if (!opt.contact.empty()) {
        // Language sheets repeat the same names, so without the filter the last locale listed
        // would win each name.
        std::map<std::string, const art::Picture*> byName;
        for (size_t i = 0; i < pictures.size(); ++i)  // previews show the edition's words
            if (assetman::sheetLanguage(pictures[i].sheet).empty() ||
                assetman::sheetLanguage(pictures[i].sheet) == "zh-tw")
                byName[pictures[i].name] = &drawn[i];
        struct Page {
            std::string file, title;
            std::vector<std::pair<std::string, const art::Picture*>> frames;
        };
        std::vector<Page> pages;
        const size_t perPage = 48;
        auto addPages = [&](const std::string& key,
                            std::vector<std::pair<std::string, const art::Picture*>> fr) {
            std::sort(fr.begin(), fr.end());
            // Rounds up: 100 pictures give 147 / 48 = 3 pages of 48, 48 and 4. An empty list gives
            // 0 pages, so no file appears for it.
            size_t n = (fr.size() + perPage - 1) / perPage;
            for (size_t p = 0; p < n; ++p) {
                Page pg;
                // Slashes become underscores so the pages lie directly in the contact directory:
                // "images/main" starts with images_main_0.png.
                std::string safe = key;
                for (char& c : safe)
                    if (c == '/') c = '_';
                pg.file = opt.contact + "/" + safe + "_" + std::to_string(p) + ".png";
                pg.title = key + "  (" + std::to_string(p + 1) + "/" + std::to_string(n) + ", " +
                           std::to_string(fr.size()) + " pictures)";
                for (size_t k = p * perPage; k < std::min(fr.size(), (p + 1) * perPage); ++k)
                    pg.frames.push_back(fr[k]);
                pages.push_back(std::move(pg));
            }
        };
        for (const auto& s : sheets) {
            std::vector<std::pair<std::string, const art::Picture*>> fr;
            for (const auto& f : s.second)
                fr.emplace_back(f.name, f.pic);
            addPages(s.first, fr);
        }
        std::vector<std::pair<std::string, const art::Picture*>> files;
        for (size_t i : loose)
            files.emplace_back(pictures[i].name, &drawn[i]);
        addPages("files", files);
        // The one extra index runs the previews beside the pages. The page list is complete by now
        // and is only read.
        parallelFor(pages.size() + 1, opt.jobs, [&](size_t p) {
            if (p == pages.size()) {
                gen::writePreviews(byName, opt.contact);
                return;
            }
            if (!gen::writePng(gen::contactSheet(pages[p].title, pages[p].frames), pages[p].file))
                fail(pages[p].file);
        });
    }
    // What an earlier run wrote and this one no longer makes goes, so a stale file never
    // stands in for a missing one.
    int swept = gen::sweepOutputs(opt.out, failures == 0);
    if (!opt.contact.empty()) swept += gen::sweepOutputs(opt.contact, failures == 0);
    if (swept) std::printf("assetgen: removed %d file(s) an earlier run wrote\n", swept);
    auto tEnd = Clock::now();
    auto ms = [](auto a, auto b) {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count());
    };
    // The draw time counts from program start, so it includes reading and checking the manifest.
    std::printf(
        "assetgen: %zu pictures in %zu sheets, %zu files, %zu sounds, %zu other files; "
        "draw %ld ms, write %ld ms, contact %ld ms, %d threads\n",
        pictures.size(), sheets.size(), loose.size(), sounds.size(), texts.size(), ms(t0, tDraw),
        ms(tDraw, tWrite), ms(tWrite, tEnd), opt.jobs);
    return failures ? 1 : 0;
}
