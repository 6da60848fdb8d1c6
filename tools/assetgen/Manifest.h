#pragma once
// The asset manifest: every picture, sheet frame, font, particle file and sound the game
// names, one line per name or printf pattern. Read by tools/assetgen (which draws what it
// lists) and by the tests (which check that the build holds all of it). Header-only so
// both can use it without a library of their own.
//
// One entry per line, six columns separated by blanks; '#' starts a comment:
//
//   kind  name  values  target  size  slice
//
//   kind    frame (a frame of a sheet), image (a loose picture file), font (a BMFont
//           text file with its page picture), particle (an emitter plist), sound (a short
//           effect), voice (a voice cue), music (a looping track)
//   name    a file or frame name, or a pattern with %d, %0Nd or %s placeholders
//   values  '-' when the name has no placeholder; otherwise one value list per
//           placeholder, in order, separated by ':'. A list is comma-separated items:
//           an integer, an inclusive integer range a-b, or a word (for %s).
//           "0-12:0-4" fills h_%02d_%d_r_0.png with 13 x 5 names.
//   target  the sheet stem that holds a frame ("images/main", stored as images/main.plist
//           and images/main.png); '-' for everything that is not a frame. A stem with
//           placeholders takes the name's first values: "images/bg_world_%02d" puts
//           main_bg_b_%02d.png of 3 into images/bg_world_03
//   size    WxH: the exact size in pixels; <=WxH: at most that size (the generator picks,
//           for pictures whose size is part of their look); '-': no size
//   slice   '-' or the nine-slice centre rectangle x,y,w,h (pixels, from the frame's
//           top-left corner) followed by @WxH, the smallest size the game stretches it
//           to: "90,110,90,70@500x300"
//
// The sheet stem "images/image_" of the loading screen is stored per language
// ("images/image_zh-tw", "images/image_en", "images/image_ja"): the same frame names in
// each, the words in that language. A name may be listed once per language sheet.

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace assetman {

struct Slice {
    int x = 0, y = 0, w = 0, h = 0;  // centre rectangle
    int minW = 0, minH = 0;          // smallest stretched size used by the game
};

struct Entry {
    int line = 0;
    std::string kind;
    std::string pattern;
    std::vector<std::vector<std::string>> values;  // one list per placeholder
    std::string target;                            // sheet stem or "" for files
    int w = 0, h = 0;                              // 0 when the entry has no size
    bool sizeIsMax = false;
    std::optional<Slice> slice;
};

// One concrete name of an entry with the values that produced it.
struct Item {
    const Entry* entry = nullptr;
    std::string name;
    std::string sheet;  // the target stem filled with the name's values; "" for files
    std::vector<std::string> args;

    int arg(size_t i) const { return i < args.size() ? std::atoi(args[i].c_str()) : 0; }
    const std::string& sarg(size_t i) const {
        static const std::string empty;
        return i < args.size() ? args[i] : empty;
    }
};

// The stem of the loading screen's per-language sheet, and the locale a stem of it names
// ("" for every other target).
inline constexpr std::string_view kLanguageSheetStem = "images/image_";
inline bool isLanguageSheet(const std::string& target) {
    return target.size() > kLanguageSheetStem.size() && target.rfind(kLanguageSheetStem, 0) == 0;
}
inline std::string sheetLanguage(const std::string& target) {
    return isLanguageSheet(target) ? target.substr(kLanguageSheetStem.size()) : std::string();
}

inline bool isKnownKind(const std::string& k) {
    return k == "frame" || k == "image" || k == "font" || k == "particle" || k == "sound" ||
           k == "voice" || k == "music";
}

// Number of placeholders in a pattern ("%%" is a literal percent sign).
inline int placeholderCount(const std::string& p) {
    int n = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] != '%') continue;
        if (i + 1 < p.size() && p[i + 1] == '%') {
            ++i;
            continue;
        }
        ++n;
    }
    return n;
}

// Fills a pattern with its arguments: %d and %0Nd take integers, %s takes the word.
inline std::string formatName(const std::string& p, const std::vector<std::string>& args) {
    std::string out;
    size_t a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] != '%') {
            out += p[i];
            continue;
        }
        if (i + 1 < p.size() && p[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool zero = false;
        if (j < p.size() && p[j] == '0') {
            zero = true;
            ++j;
        }
        int width = 0;
        while (j < p.size() && p[j] >= '0' && p[j] <= '9')
            width = width * 10 + (p[j++] - '0');
        char conv = j < p.size() ? p[j] : 'd';
        std::string v = a < args.size() ? args[a] : std::string();
        ++a;
        if (conv == 'd') v = std::to_string(std::atoi(v.c_str()));
        while (static_cast<int>(v.size()) < width)
            v.insert(v.begin(), zero ? '0' : ' ');
        out += v;
        i = j;
    }
    return out;
}

namespace detail {

inline bool parseInt(const std::string& s, int& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    long x = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0') return false;
    v = static_cast<int>(x);
    return true;
}

inline std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

inline bool parseSize(const std::string& s, int& w, int& h) {
    auto parts = split(s, 'x');
    return parts.size() == 2 && parseInt(parts[0], w) && parseInt(parts[1], h) && w > 0 && h > 0;
}

// "3", "0-104" or a word.
inline bool expandItem(const std::string& item, std::vector<std::string>& out) {
    if (item.empty()) return false;
    int v = 0;
    if (parseInt(item, v)) {
        out.push_back(item);
        return true;
    }
    auto dash = item.find('-');
    int a = 0, b = 0;
    if (dash != std::string::npos && parseInt(item.substr(0, dash), a) &&
        parseInt(item.substr(dash + 1), b)) {
        if (b < a) return false;
        for (int i = a; i <= b; ++i)
            out.push_back(std::to_string(i));
        return true;
    }
    out.push_back(item);
    return true;
}

}  // namespace detail

// Parses the manifest text. On a malformed line returns nullopt and says why in `error`.
inline std::optional<std::vector<Entry>> parse(const std::string& text, std::string& error) {
    std::vector<Entry> entries;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = "manifest line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        auto hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream ls(raw);
        std::vector<std::string> cols;
        for (std::string c; ls >> c;)
            cols.push_back(c);
        if (cols.empty()) continue;
        if (cols.size() != 6)
            return fail("expected 6 columns (kind name values target size slice), got " +
                        std::to_string(cols.size()));
        Entry e;
        e.line = lineNo;
        e.kind = cols[0];
        e.pattern = cols[1];
        if (!isKnownKind(e.kind)) return fail("unknown kind '" + e.kind + "'");
        int holes = placeholderCount(e.pattern);
        if (cols[2] == "-") {
            if (holes != 0) return fail("'" + e.pattern + "' has placeholders but no values");
        } else {
            auto lists = detail::split(cols[2], ':');
            if (static_cast<int>(lists.size()) != holes)
                return fail("'" + e.pattern + "' has " + std::to_string(holes) +
                            " placeholders but " + std::to_string(lists.size()) + " value lists");
            for (const auto& l : lists) {
                std::vector<std::string> vals;
                for (const auto& item : detail::split(l, ','))
                    if (!detail::expandItem(item, vals))
                        return fail("bad value '" + item + "' for '" + e.pattern + "'");
                e.values.push_back(vals);
            }
        }
        if (cols[3] != "-") e.target = cols[3];
        if ((e.kind == "frame") != !e.target.empty())
            return fail(e.kind == "frame" ? "a frame needs a target sheet"
                                          : "only frames have a target sheet");
        if (placeholderCount(e.target) > holes)
            return fail("the sheet '" + e.target + "' has more placeholders than '" + e.pattern +
                        "'");
        if (cols[4] != "-") {
            std::string s = cols[4];
            if (s.rfind("<=", 0) == 0) {
                e.sizeIsMax = true;
                s = s.substr(2);
            }
            if (!detail::parseSize(s, e.w, e.h)) return fail("bad size '" + cols[4] + "'");
        } else if (e.kind == "frame" || e.kind == "image") {
            return fail("pictures need a size");
        }
        if (cols[5] != "-") {
            auto at = detail::split(cols[5], '@');
            auto r = detail::split(at[0], ',');
            Slice sl;
            if (at.size() != 2 || r.size() != 4 || !detail::parseInt(r[0], sl.x) ||
                !detail::parseInt(r[1], sl.y) || !detail::parseInt(r[2], sl.w) ||
                !detail::parseInt(r[3], sl.h) || !detail::parseSize(at[1], sl.minW, sl.minH))
                return fail("bad slice '" + cols[5] + "' (want x,y,w,h@WxH)");
            e.slice = sl;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// Every concrete name of an entry, in the order of its value lists.
inline std::vector<Item> expand(const Entry& e) {
    std::vector<Item> items;
    std::vector<size_t> idx(e.values.size(), 0);
    for (const auto& v : e.values)
        if (v.empty()) return items;
    while (true) {
        Item it;
        it.entry = &e;
        for (size_t k = 0; k < idx.size(); ++k)
            it.args.push_back(e.values[k][idx[k]]);
        it.name = formatName(e.pattern, it.args);
        it.sheet = formatName(e.target, it.args);
        items.push_back(std::move(it));
        size_t k = idx.size();
        while (k > 0) {
            --k;
            if (++idx[k] < e.values[k].size()) break;
            idx[k] = 0;
            if (k == 0) return items;
        }
        if (idx.empty()) return items;
    }
}

}  // namespace assetman
