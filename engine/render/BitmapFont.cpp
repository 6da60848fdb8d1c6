/*
 * Turns BMFont text into lookup tables for glyphs, kerning pairs and page textures, and keeps one
 * parsed font per requested file name. get() finds and reads the file and passes its text to
 * parse(), which splits each line with fields() and converts the values with num(), whole() and
 * codepoint(). The pointers get() hands out belong to the cache and last until clearCache().
 */
#include "engine/render/BitmapFont.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

// key=value pairs of one line; values may be quoted.
std::unordered_map<std::string, std::string> fields(const std::string& line, std::string* tag) {
    // For `char id=65 x=10` the tag is "char" and the map holds id and x. Quotes let a value
    // contain spaces, and a repeated key keeps its last value. Carriage returns count as space
    // between pairs, so files with CRLF line ends parse too.
    std::unordered_map<std::string, std::string> out;
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
    };
    skipSpace();
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t')
        ++i;
    *tag = line.substr(start, i - start);
    while (i < line.size()) {
        skipSpace();
        size_t k = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ')
            ++i;
        std::string key = line.substr(k, i - k);
        // A word without '=' is skipped; the loop goes on from the space after it.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line as its value.
            value =
                line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            size_t v = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            value = line.substr(v, i - v);
        }
        if (!key.empty()) out[key] = value;
    }
    return out;
}

// A missing key and text that is no number both give 0, so a font without a usable lineHeight
// fails parse()'s final check.
float num(const std::unordered_map<std::string, std::string>& f, const char* key) {
    auto it = f.find(key);
    return it == f.end() ? 0.0f : std::strtof(it->second.c_str(), nullptr);
}

// Ids and page numbers are whole numbers; a value past the range of `long long` saturates
// and a missing one is 0.
long long whole(const std::unordered_map<std::string, std::string>& f, const char* key) {
    auto it = f.find(key);
    return it == f.end() ? 0 : std::strtoll(it->second.c_str(), nullptr, 10);
}

// A code point of a char or kerning line; false when it is no 32-bit number.
bool codepoint(const std::unordered_map<std::string, std::string>& f, const char* key,
               uint32_t* out) {
    // -1 and 4294967296 are refused, and so is a saturated value. A missing key reads as 0 and is
    // accepted as code point 0.
    long long v = whole(f, key);
    if (v < 0 || v > 0xffffffffLL) return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

std::unordered_map<std::string, std::unique_ptr<BitmapFont>>& cache() {
    // The map is never deleted, so no font or texture destructor runs from here at process exit;
    // clearCache() is what releases the entries.
    static auto* c = new std::unordered_map<std::string, std::unique_ptr<BitmapFont>>();
    return *c;
}

}  // namespace

std::unique_ptr<BitmapFont> BitmapFont::parse(const std::string& text, const std::string& directory,
                                              std::string* error) {
    auto font = std::make_unique<BitmapFont>();
    std::istringstream in(text);
    std::string line;
    bool sawCommon = false;
    while (std::getline(in, line)) {
        std::string tag;
        auto f = fields(line, &tag);
        if (tag == "common") {
            sawCommon = true;
            font->lineHeight_ = num(f, "lineHeight");
            font->base_ = num(f, "base");
        } else if (tag == "page") {
            long long id = whole(f, "id");
            // The limit keeps a bad id from growing the page vector without bound.
            if (id < 0 || id > 255) continue;
            // Page lines may come in any order: id 2 first makes three slots, with 0 and 1 null
            // until their own lines are read.
            if (font->pages_.size() <= static_cast<size_t>(id))
                font->pages_.resize(static_cast<size_t>(id) + 1);
            font->pages_[id] = textures().addImage(directory + f["file"]);
        } else if (tag == "char") {
            Glyph g;
            g.x = num(f, "x");
            g.y = num(f, "y");
            g.width = num(f, "width");
            g.height = num(f, "height");
            g.xoffset = num(f, "xoffset");
            g.yoffset = num(f, "yoffset");
            g.xadvance = num(f, "xadvance");
            // Clamped before the cast so that a huge number cannot wrap round to a valid page. -1
            // is never a page, and 255 is the highest id a page line may have.
            g.page = static_cast<int>(std::clamp(whole(f, "page"), -1LL, 255LL));
            uint32_t id = 0;
            if (codepoint(f, "id", &id)) font->glyphs_[id] = g;
        } else if (tag == "kerning") {
            uint32_t first = 0, second = 0;
            if (codepoint(f, "first", &first) && codepoint(f, "second", &second))
                font->kernings_[{first, second}] = num(f, "amount");
        }
    }
    // Checked after the whole text because the lines may come in any order. For pages only the
    // presence of a slot counts, not whether its picture loaded.
    if (!sawCommon || font->lineHeight_ <= 0 || font->glyphs_.empty() || font->pages_.empty()) {
        if (error != nullptr) *error = "no common line, line height, page or glyph";
        return nullptr;
    }
    return font;
}

const BitmapFont* BitmapFont::get(const std::string& fntFile) {
    auto it = cache().find(fntFile);
    if (it != cache().end()) return it->second.get();
    std::unique_ptr<BitmapFont> font;
    std::string path = files().fullPathFor(fntFile);
    if (path.empty()) {
        logErrorOnce("fnt:" + fntFile, "bitmap font '%s' not found", fntFile.c_str());
    } else if (auto text = files().readText(path)) {
        size_t slash = path.find_last_of('/');
        std::string error;
        // The directory keeps its trailing slash because parse() simply prepends it: "fonts/a.fnt"
        // gives "fonts/".
        font = parse(*text, slash == std::string::npos ? "" : path.substr(0, slash + 1), &error);
        if (!font) {
            logErrorOnce("fnt:" + fntFile, "bitmap font '%s' is malformed: %s", fntFile.c_str(),
                         error.c_str());
        }
    }
    // The raw pointer is taken before the move empties `font`. A null result is cached as well, so
    // a missing or malformed file is not searched for and parsed on every call.
    const BitmapFont* out = font.get();
    cache()[fntFile] = std::move(font);
    return out;
}

// Every pointer obtained from get(), and the glyphs reached through it, dangles afterwards;
// holders must fetch their font again. Failed files get another try.
void BitmapFont::clearCache() {
    cache().clear();
}

const BitmapFont::Glyph* BitmapFont::glyph(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// The pair is ordered, so "AV" and "VA" are separate entries; a pair not listed needs no
// adjustment.
float BitmapFont::kerning(uint32_t first, uint32_t second) const {
    auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0.0f : it->second;
}

Texture* BitmapFont::page(int id) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. A glyph clamped
    // to page -1 ends here with null.
    if (id < 0 || static_cast<size_t>(id) >= pages_.size()) return nullptr;
    return pages_[id].get();
}

}  // namespace eng
