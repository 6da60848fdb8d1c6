/*
 * Turns the command line into an Options value and writes the help text. parseOptions walks the
 * arguments once: a flag with a value takes the next argument through a shared helper, and the
 * first bad one ends the parse with a message in *error. A flag given twice keeps its last value.
 * Rules between flags, such as a script needing a headless run, are left to main.
 */
#include "app/desktop/Options.h"

#include <algorithm>
#include <charconv>

#include "support/text/TranslateManager.h"

namespace {

// Joins the locale codes with bars for both the help text and the error message. The bar goes in
// front of every code but the first, so aa and bb give aa|bb.
std::string carriedList() {
    std::string out;
    for (const auto& code : TranslateManager::carriedLocales())
        out += (out.empty() ? "" : "|") + code;
    return out;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as a flag. Whatever comes next is
        // taken, even text that starts with dashes. On nullptr the message is already set and the
        // caller only has to return.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                *error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // Parsing goes on after this, so a bad flag later on the line still ends in an error
        // instead of the help text.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (v == nullptr) return std::nullopt;
            long n = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // ec catches empty text and numbers too large for a long, and the end check refuses
            // leftovers, as in 12x. A minus sign parses, so negative numbers need their own test;
            // 0 is allowed.
            if (ec != std::errc{} || end != v->data() + v->size() || n < 0) {
                *error = "--frames needs a non-negative number, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--script") {
            const std::string* v = value("--script");
            if (v == nullptr) return std::nullopt;
            o.script = *v;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (v == nullptr) return std::nullopt;
            unsigned n = 0;
            // With an unsigned target from_chars does not accept a minus sign, so no test for
            // negative numbers is needed.
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            if (ec != std::errc{} || end != v->data() + v->size()) {
                *error = "--seed needs a non-negative number, not '" + *v + "'";
                return std::nullopt;
            }
            // The field is optional, so a seed of 0 still counts as given.
            o.seed = n;
        } else if (a == "--size") {
            const std::string* v = value("--size");
            if (v == nullptr) return std::nullopt;
            int w = 0, h = 0;
            size_t x = v->find('x');
            bool ok = x != std::string::npos;
            if (ok) {
                auto r1 = std::from_chars(v->data(), v->data() + x, w);
                auto r2 = std::from_chars(v->data() + x + 1, v->data() + v->size(), h);
                // The width must end exactly at the first x and the height at the end of the text:
                // 768x1024 gives 768 and 1024, while 768x1024x2 is refused. Each side must lie
                // between 1 and 8192.
                ok = r1.ec == std::errc{} && r1.ptr == v->data() + x && r2.ec == std::errc{} &&
                     r2.ptr == v->data() + v->size() && w > 0 && h > 0 && w <= 8192 && h <= 8192;
            }
            if (!ok) {
                *error = "--size needs WIDTHxHEIGHT in pixels, not '" + *v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
            // width and height hold defaults from the start, so runWindow needs this to tell a
            // given size from none.
            o.sizeGiven = true;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (v == nullptr) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--test-scene") {  // not in --help: for platform tests
            // The name is not checked here; startTestScene reports an unknown one.
            const std::string* v = value("--test-scene");
            if (v == nullptr) return std::nullopt;
            o.testScene = *v;
        } else if (a == "--locale") {
            const std::string* v = value("--locale");
            if (v == nullptr) return std::nullopt;
            const auto& codes = TranslateManager::carriedLocales();
            // Only an exact match with a carried code passes; main hands the code to setLocale
            // without another check.
            if (std::find(codes.begin(), codes.end(), *v) == codes.end()) {
                *error = "--locale needs one of " + carriedList() + ", not '" + *v + "'";
                return std::nullopt;
            }
            o.locale = *v;
        } else if (a == "--time-server") {
            const std::string* v = value("--time-server");
            if (v == nullptr) return std::nullopt;
            // The last colon splits host from port, so a host may hold colons itself: [::1]:8080
            // has port 8080. connectTimeServer splits the same way and takes the brackets off. A
            // colon at the very start means there is no host.
            size_t colon = v->rfind(':');
            int port = 0;
            bool ok = colon != std::string::npos && colon > 0;
            if (ok) {
                // connectTimeServer gives this part to std::stoi, which throws when it finds no
                // number, so the port must be proved a number here.
                auto r = std::from_chars(v->data() + colon + 1, v->data() + v->size(), port);
                ok = r.ec == std::errc{} && r.ptr == v->data() + v->size() && port > 0 &&
                     port <= 65535;
            }
            if (!ok) {
                *error = "--time-server needs HOST:PORT, not '" + *v + "'";
                return std::nullopt;
            }
            o.timeServer = *v;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (v == nullptr) return std::nullopt;
            // An empty dataDir stands for the default folder in main, so an empty value would
            // quietly pick that one.
            if (v->empty()) {
                *error = "--data-dir needs a folder, not an empty text";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--export-save" || a == "--import-save") {
            // a stays bound to the flag after value moves i on, so it can still name the flag in
            // the message and choose the field below.
            const std::string* v = value(a.c_str());
            if (v == nullptr) return std::nullopt;
            // main takes an empty path to mean the flag was not given, so it would start the game
            // instead of moving the save.
            if (v->empty()) {
                *error = a + " needs a file, not an empty text";
                return std::nullopt;
            }
            (a == "--export-save" ? o.exportSave : o.importSave) = *v;
        } else {
            *error = "unknown flag '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

std::string usageText() {
    // The default shown is the locale in force at the call. main prints the help before it applies
    // --locale, so that flag does not change it.
    std::string locale = "  --locale CODE     text locale: " + carriedList() + " (default " +
                         TranslateManager::getLocale() + ")\n";
    return "usage: orvel [flags]\n"
           "\n"
           "  --headless        run without a window or sound (frames at 1/60 s)\n"
           "  --frames N        stop after N frames\n"
           "  --script FILE     headless: replay timed taps, drags, keys and screenshots\n"
           "                    from FILE (one per line: SECONDS tap X Y [COUNT EVERY] |\n"
           "                    drag X1 Y1 X2 Y2 FOR | key back | background | foreground |\n"
           "                    screenshot FILE.png | quit)\n"
           "  --seed N          fixed random draws (reproducible runs)\n"
           "  --size WxH        frame size in pixels (default 768x1024; window 576x768)\n"
           "  --screenshot FILE write the last frame as a PNG when the run ends\n"
           "  --data-dir DIR    where the save and the settings live\n"
           "                    (default $XDG_DATA_HOME/orvel, else ~/.local/share/orvel)\n"
           "  --time-server HOST:PORT  ask this time server (HTTPS unless HOST is loopback)\n"
           "                    instead of the one the game runs on 127.0.0.1\n"
           "  --export-save FILE  write the whole save as text to FILE and quit\n"
           "  --import-save FILE  replace the save by the text in FILE (the current save is\n"
           "                    backed up first) and quit\n" +
           locale + "  --help            this text\n";
}
