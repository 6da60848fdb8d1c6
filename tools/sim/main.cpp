// orvel-sim: plays the game's model fast-forward and writes what happened as CSV and PNG.
// Run with --help for the options.

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "model/DataManager.h"
#include "tools/sim/Plot.h"
#include "tools/sim/Policy.h"
#include "tools/sim/Simulator.h"

namespace {

// What parseArgs gathers for main. An empty csv, png or timing means that output was not asked for
// and is skipped.
struct Args {
    sim::Options options;
    std::string policy = "greedy";
    std::string csv;
    std::string png;
    std::string timing;
    uint32_t seed = 1;
    bool quiet = false;
};

// The policy names come from sim::policyNames(), joined with commas, so the help lists what that
// function reports. The caller picks the stream: stdout for --help, stderr after a bad command
// line.
void usage(FILE* out) {
    std::string policies;
    for (const std::string& p : sim::policyNames())
        policies += (policies.empty() ? "" : ", ") + p;
    // The whole text is a printf format whose one %s takes the policy list, so a literal percent
    // sign added here must be doubled.
    std::fprintf(out,
                 "usage: orvel-sim [options]\n"
                 "  --hours N             game time to play, offline gaps included (default 1)\n"
                 "  --taps R              taps per second on the field (default 5)\n"
                 "  --policy NAME         spending policy: %s (default greedy)\n"
                 "  --hero-step S         hero tab step: x1, x10, x100 or max (default x1)\n"
                 "  --mercenary-step S    mercenary tab step (default x1)\n"
                 "  --prestige-at AREA    prestige on reaching AREA (shown number, from 51)\n"
                 "  --prestige-factor F   prestige when the lifetime crystals would grow F-fold\n"
                 "  --offline D every E   leave the game for D after every E of play (8h, 30m)\n"
                 "  --sample D            game time between two CSV rows (default 1m)\n"
                 "  --csv FILE            write the samples as CSV\n"
                 "  --png FILE            write the plot as PNG\n"
                 "  --seed N              random seed (default 1)\n"
                 "  --bulk                fight in bulk only (no tap-by-tap fights)\n"
                 "  --start-area AREA     start the record in AREA (as shown)\n"
                 "  --keep-pace           scale runs: every hit × a power of ten so that an\n"
                 "                        ordinary monster falls in about 1.5 s in any area\n"
                 "  --timing FILE         wall time per game hour against the area, as CSV\n"
                 "  --quiet               no progress line\n",
                 policies.c_str());
}

// "8h", "30m", "90s", "1.5d"; a bare number is in `unit` seconds.
bool parseDuration(const std::string& s, double unit, double& out) {
    // strtod leaves `end` at the first character it did not use, and the rest must match a suffix
    // exactly. "1.5d" gives 1.5 and "d", hence 129600 seconds.
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // `end` still at the start means no number was found, as in "" or "h". `out` is written only
    // on success.
    if (end == s.c_str() || v < 0) return false;
    std::string suffix(end);
    double factor = unit;
    if (suffix == "s")
        factor = 1;
    else if (suffix == "m")
        factor = 60;
    else if (suffix == "h")
        factor = 3600;
    else if (suffix == "d")
        factor = 86400;
    else if (!suffix.empty())
        return false;
    // With `unit` 3600 a bare "2" becomes 7200 seconds, with 60 it becomes 120, while "30m" is
    // 1800 under either.
    out = v * factor;
    return true;
}

// The position in `names` is the step index that Options::heroStep and mercenaryStep expect, so
// the order of the names must stay. Matching is exact and case-sensitive.
bool parseStep(const std::string& s, int& out) {
    const char* names[] = {"x1", "x10", "x100", "max"};
    for (int i = 0; i < 4; ++i) {
        if (s == names[i]) {
            out = i;
            return true;
        }
    }
    return false;
}

// Walks the arguments once, left to right; a repeated option overwrites the earlier value. On the
// first bad one it returns false with `a` partly filled, and main then prints the usage and exits
// with 2.
bool parseArgs(int argc, char** argv, Args& a) {
    std::vector<std::string> v(argv + 1, argv + argc);
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string& k = v[i];
        // Fetches the value of the current option and moves `i` past it, so the loop does not read
        // the value as an option. It fails when the option is the last argument. `k` stays valid
        // because `v` is never resized.
        auto next = [&](std::string& out) {
            if (i + 1 >= v.size()) return false;
            out = v[++i];
            return true;
        };
        std::string x;
        if (k == "--help" || k == "-h") {
            usage(stdout);
            // Leaves from inside the parser, before main has created the temporary folder, so
            // nothing is left to remove.
            std::exit(0);
        } else if (k == "--hours") {
            if (!next(x) || !parseDuration(x, 3600, a.options.seconds)) return false;
        } else if (k == "--taps") {
            if (!next(x)) return false;
            a.options.tapsPerSecond = std::strtod(x.c_str(), nullptr);
            if (a.options.tapsPerSecond < 0 || a.options.tapsPerSecond > 60) return false;
        } else if (k == "--policy") {
            if (!next(a.policy)) return false;
        } else if (k == "--hero-step") {
            if (!next(x) || !parseStep(x, a.options.heroStep)) return false;
        } else if (k == "--mercenary-step") {
            if (!next(x) || !parseStep(x, a.options.mercenaryStep)) return false;
        } else if (k == "--prestige-at") {
            if (!next(x)) return false;
            // The game shows area + 1; the record counts from 0.
            a.options.prestigeAtArea = std::atoi(x.c_str()) - 1;
            // Shown area 51 is stored as 50, the lowest accepted. Text that is no number reads as
            // 0, becomes -1 and is refused here too.
            if (a.options.prestigeAtArea < 50) return false;
        } else if (k == "--prestige-factor") {
            if (!next(x)) return false;
            a.options.prestigeFactor = std::strtod(x.c_str(), nullptr);
            // A factor of 1 would mean no growth at all. Text that is no number reads as 0 and is
            // refused as well.
            if (a.options.prestigeFactor <= 1) return false;
        } else if (k == "--offline") {
            std::string every;
            if (!next(x) || !parseDuration(x, 3600, a.options.offlineSeconds)) return false;
            // The word "every" is optional: "--offline 8h every 30m" and "--offline 8h 30m" both
            // give gaps of 28800 seconds after 1800 seconds of play.
            if (i + 1 < v.size() && v[i + 1] == "every") ++i;
            if (!next(every) || !parseDuration(every, 3600, a.options.offlineEvery)) return false;
            // In Options a zero here stands for no gaps, which would contradict having asked for
            // them.
            if (a.options.offlineEvery <= 0) return false;
        } else if (k == "--sample") {
            if (!next(x) || !parseDuration(x, 60, a.options.sampleSeconds)) return false;
            if (a.options.sampleSeconds <= 0) return false;
        } else if (k == "--csv") {
            if (!next(a.csv)) return false;
        } else if (k == "--png") {
            if (!next(a.png)) return false;
        } else if (k == "--seed") {
            if (!next(x)) return false;
            a.seed = static_cast<uint32_t>(std::strtoul(x.c_str(), nullptr, 10));
        } else if (k == "--timing") {
            if (!next(a.timing)) return false;
        } else if (k == "--start-area") {
            if (!next(x)) return false;
            // Shown number to record number: 1 becomes 0, which in Options leaves the record where
            // it stands, and 0 becomes -1 and is refused.
            a.options.startArea = std::atoi(x.c_str()) - 1;
            if (a.options.startArea < 0) return false;
        } else if (k == "--keep-pace") {
            a.options.keepPace = true;
        } else if (k == "--bulk") {
            a.options.discreteTaps = false;
        } else if (k == "--quiet") {
            a.quiet = true;
        } else {
            // The one failure in this function with a message of its own; for a bad or absent
            // value the user sees just the usage text.
            std::fprintf(stderr, "orvel-sim: unknown option %s\n", k.c_str());
            return false;
        }
    }
    return true;
}

// A fresh record in a folder of its own, removed at the end.
class Sandbox {
public:
    Sandbox() {
        // mkdtemp replaces the XXXXXX in place, so it needs this writable string and not a
        // constant. If it fails, dir_ stays empty, which main checks before going on.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvel-sim-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    }
    ~Sandbox() {
        // The error_code overload reports a failed removal in `ec` instead of throwing a
        // filesystem error out of a destructor. The result is ignored.
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

// Change of base: 1024 has log2 10, times 0.30103 gives about 3.01. Amounts of zero or less give
// 0, which keeps log2Of's minus infinity out of the CSV and the plot.
double log10Of(const BigInt& x) {
    return x > 0 ? sim::log2Of(x) * std::log10(2.0) : 0;
}

// The columns must stay in the order in which writeRow fills them, with one level column per
// mercenary in the middle.
void writeHeader(std::ofstream& out) {
    out << "hours,area,stage,coins,tap_damage,dps,hero_lv";
    for (int m = 0; m < DataManager::kMercenaryNum; ++m)
        out << ",mercenary_" << m << "_lv";
    out << ",crystals,prestiges,kills,taps,log10_coins,log10_dps\n";
}

// Area and stage count from 0 in the sample and are written from 1, as the game shows them. Coins
// and damage go out in full, and the log10 columns stay usable where an amount is beyond a
// double's range.
void writeRow(std::ofstream& out, const sim::Sample& s) {
    char hours[32];
    std::snprintf(hours, sizeof hours, "%.4f", s.seconds / 3600);
    out << hours << ',' << s.area + 1 << ',' << s.stage + 1 << ',' << Utils::toText(s.coins) << ','
        << Utils::toText(s.tapDamage) << ',' << Utils::toText(s.dps) << ',' << s.heroLv;
    for (int lv : s.mercenaryLvs)
        out << ',' << lv;
    // Holds the last two columns at once; the comma between them is part of the format.
    char logs[64];
    std::snprintf(logs, sizeof logs, "%.3f,%.3f", log10Of(s.coins), log10Of(s.dps));
    out << ',' << s.crystals << ',' << s.prestiges << ',' << s.kills << ',' << s.taps << ',' << logs
        << '\n';
}

}  // namespace

// Returns 2 for a bad command line or policy name, 1 when the folder or an output cannot be made,
// and 0 after a full run.
int main(int argc, char** argv) {
    Args args;
    if (!parseArgs(argc, argv, args)) {
        usage(stderr);
        return 2;
    }
    std::unique_ptr<sim::Policy> policy = sim::makePolicy(args.policy);
    if (policy == nullptr) {
        std::fprintf(stderr, "orvel-sim: unknown policy %s\n", args.policy.c_str());
        usage(stderr);
        return 2;
    }

    // Declared ahead of the streams and the simulator, so it is destroyed after them and the
    // folder outlives them on every return below.
    Sandbox sandbox;
    if (sandbox.dir().empty()) {
        std::fprintf(stderr, "orvel-sim: cannot make a temporary folder\n");
        return 1;
    }
    eng::setLogLevel(eng::LogLevel::Warn);
    eng::files().setWritablePath(sandbox.dir());
    eng::settings().reload();
    // A fixed start value, so runs do not depend on the day they are made. The same clock object
    // goes to the engine and to the simulator, so both share one time.
    auto clock = std::make_shared<eng::ManualClock>(1'700'000'000);
    eng::setClock(clock);
    eng::random().seed(args.seed);

    // The folder, the clock and the seed are set before the record is first asked for here; keep
    // that order, or it could be touched under the wrong path or time.
    DataManager* data = DataManager::getInstance();
    // The simulator needs a record past its tutorial, so the state is stepped until it lies beyond
    // the last tutorial state.
    while (data->getTutorialState() <= DataManager::kTutorialLastState)
        data->incTutorialState();
    data->getTutorialEndFlg();

    std::ofstream csv;
    if (!args.csv.empty()) {
        // Opened before the run, so a path that cannot be written is reported at once and not
        // after a long simulation.
        csv.open(args.csv);
        if (!csv) {
            std::fprintf(stderr, "orvel-sim: cannot write %s\n", args.csv.c_str());
            return 1;
        }
        writeHeader(csv);
    }

    // Every sample is kept until the run ends, since the plot is drawn from all of them together.
    std::vector<sim::PlotPoint> points;
    sim::Simulator simulator(*data, clock, args.options, std::move(policy));
    const auto wallStart = std::chrono::steady_clock::now();
    auto wall = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    };
    // Starting at -1 lets a terminal show its first progress line at once, since w + 1 is already
    // above 0.25. Without a terminal the 5 second limit is first met at about w = 4.
    double lastPrint = -1;
    std::ofstream timing;
    if (!args.timing.empty()) {
        timing.open(args.timing);
        if (!timing) {
            std::fprintf(stderr, "orvel-sim: cannot write %s\n", args.timing.c_str());
            return 1;
        }
        timing << "game_hour,area,hp_digits,coin_digits,wall_seconds,kills\n";
    }
    // Wall time and kills as they stood at the previous timing row, so that each row gives
    // differences and not running totals.
    double hourWall = 0;
    long long hourKills = 0;
    int hour = 1;
    // True when stderr is a terminal: one line is then rewritten in place. Otherwise, unless
    // quiet, separate lines are printed less often.
    const bool progress = !args.quiet && isatty(STDERR_FILENO) != 0;

    simulator.run(
        [&](const sim::Sample& s) {
            if (csv.is_open()) writeRow(csv, s);
            points.push_back({s.seconds / 3600, static_cast<double>(s.area + 1), log10Of(s.coins),
                              log10Of(s.dps), log10Of(s.tapDamage)});
        },
        [&](double seconds) {
            const double w = wall();
            // Writes at most one row per call, at the first progress call on or after the full
            // hour, so with calls about every simulated minute a row can come slightly late.
            if (timing.is_open() && seconds >= hour * 3600.0) {
                const long long kills = simulator.totals().kills;
                const int digits = static_cast<int>(
                    Utils::toText(data->getEnemyHp(data->getArea(), false)).size());
                const int coinDigits = static_cast<int>(Utils::toText(data->getEnemyCoin()).size());
                char row[160];
                std::snprintf(row, sizeof row, "%d,%d,%d,%d,%.4f,%lld\n", hour, data->getArea() + 1,
                              digits, coinDigits, w - hourWall, kills - hourKills);
                timing << row;
                hourWall = w;
                hourKills = kills;
                ++hour;
            }
            // This test comes after the timing block, so --quiet silences the progress line but
            // still fills the timing file.
            if (args.quiet || w - lastPrint < (progress ? 0.25 : 5.0)) return;
            lastPrint = w;
            // On a terminal the carriage return goes back over the old line, and the two trailing
            // spaces cover leftovers when the new text is a little shorter.
            std::fprintf(stderr, "%sgame %.2f h of %.2f h  area %d  %.0f× real time%s",
                         progress ? "\r" : "", seconds / 3600, args.options.seconds / 3600,
                         data->getArea() + 1, w > 0 ? seconds / w : 0.0, progress ? "  " : "\n");
            std::fflush(stderr);
        });
    // Taken before the plot is drawn, so the speed in the summary covers the run alone.
    const double w = wall();
    if (progress) std::fprintf(stderr, "\n");

    const sim::Totals& t = simulator.totals();
    std::vector<double> prestigeHours;
    for (double s : t.prestigeTimes)
        prestigeHours.push_back(s / 3600);
    if (!args.png.empty()) {
        char title[160];
        std::snprintf(title, sizeof title, "orvel-sim: %s, %.3g taps/s, %.4g h, %d prestiges",
                      args.policy.c_str(), args.options.tapsPerSecond, args.options.seconds / 3600,
                      t.prestiges);
        if (!sim::writePlot(args.png, title, points, prestigeHours)) return 1;
    }

    const sim::Sample end = simulator.sample();
    // The summary goes to stdout while progress and errors use stderr, so redirecting stdout
    // captures the summary alone.
    std::printf("game time      %.2f h in %.2f s of wall time (%.0f× real time)\n",
                simulator.now() / 3600, w, w > 0 ? simulator.now() / w : 0.0);
    std::printf("area           %d now, %d at most\n", end.area + 1, t.maxArea + 1);
    std::printf("hero level     %d\n", end.heroLv);
    std::printf("kills          %lld (%lld bosses, %lld boss escapes)\n", t.kills, t.bossKills,
                t.escapes);
    std::printf("taps           %lld\n", t.taps);
    std::printf("purchases      %lld\n", t.purchases);
    std::printf("coins          %s now (%zu digits), %s earned\n",
                Utils::formatNumberK(end.coins).c_str(), Utils::toText(end.coins).size(),
                Utils::formatNumberK(t.coinsEarned).c_str());
    std::printf("tap damage     %s\n", Utils::formatNumberK(end.tapDamage).c_str());
    std::printf("mercenary DPS  %s\n", Utils::formatNumberK(end.dps).c_str());
    std::printf("prestiges      %d, crystals %d, relics %zu\n", t.prestiges, end.crystals,
                data->getOpenRelic().size());
    return 0;
}
