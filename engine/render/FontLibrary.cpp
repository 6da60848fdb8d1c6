/*
 * Turns a font name into a face (file plus index), and a face plus a pixel size into an open
 * SDL_ttf font. resolve() tries a font file, then an installed family, then fallback(), and
 * remembers the answer per name. covers() opens the face through open() and checks its glyphs, so
 * a caller can switch to the fallback. Changing the language drops the remembered names and the
 * fallback but leaves open fonts alone, since those depend on path, index and size.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"

namespace eng {
namespace {

bool isFontFile(const std::string& name) {
    auto ends = [&](const char* ext) {
        std::string e(ext);
        // The sizes are unsigned, so without this test a name shorter than the extension would
        // wrap the subtraction and make substr throw.
        if (name.size() < e.size()) return false;
        std::string tail = name.substr(name.size() - e.size());
        std::transform(tail.begin(), tail.end(), tail.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return tail == e;
    };
    return ends(".ttf") || ends(".ttc") || ends(".otf") || ends(".otc");
}

// fontconfig keeps its configuration until FcFini; release it at exit so leak checks
// stay quiet.
void useFontconfig() {
    static bool registered = [] {
        std::atexit(FcFini);
        return true;
    }();
    (void)registered;
}

// The phone's own font folder: the game names its system font there. A desktop has no
// such folder, so that name falling back is expected and not an error.
bool isDeviceSystemFont(const std::string& name) {
    return name.rfind("/system/fonts/", 0) == 0;
}

bool looksLikePath(const std::string& name) {
    return isFontFile(name) || name.find('/') != std::string::npos;
}

bool ensureTtf() {
    // A failed init is logged once but tried again on the next call; a successful one is not
    // repeated.
    if (TTF_WasInit() != 0) return true;
    if (TTF_Init() != 0) {
        logErrorOnce("ttf-init", "SDL_ttf: %s", TTF_GetError());
        return false;
    }
    return true;
}

// A family installed on the system, matched exactly (fontconfig always offers something).
std::optional<FontFace> systemFamily(const std::string& family) {
    useFontconfig();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern == nullptr) return std::nullopt;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return std::nullopt;
    std::optional<FontFace> out;
    FcChar8* file = nullptr;
    FcChar8* found = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        std::string a = reinterpret_cast<const char*>(found);
        std::string b = family;
        auto lower = [](std::string s) {
            std::transform(s.begin(), s.end(), s.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return s;
        };
        // Case is ignored, so "dejavu sans" finds "DejaVu Sans". file points into match, so the
        // path must be copied into the FontFace before match is destroyed.
        if (lower(a) == lower(b)) out = FontFace{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return out;
}

// Characters a face must have to show a language: traditional forms (體, 戰) that
// simplified-only fonts lack; kana and a kanji for Japanese; accented Latin otherwise.
std::vector<FcChar32> samplesOf(const std::string& language) {
    if (language == "zh-tw") return {0x9AD4, 0x6230};
    if (language == "ja") return {0x3042, 0x30A2, 0x6F22};
    return {'A', 'g', 0xE9};
}

// The best installed face for a language that really has its characters.
std::optional<FontFace> languageFace(const std::string& language) {
    useFontconfig();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    const std::vector<FcChar32> samples = samplesOf(language);
    std::optional<FontFace> out;
    if (set != nullptr) {
        // The set runs from best to worst match, so the first face with all the samples wins. The
        // language only steers that order: for "zh-tw" a face with U+9AD4 but without U+6230 is
        // passed over.
        for (int i = 0; i < set->nfont && !out; ++i) {
            FcCharSet* chars = nullptr;
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch ||
                FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
                continue;
            }
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            if (std::all_of(samples.begin(), samples.end(),
                            [&](FcChar32 c) { return FcCharSetHasChar(chars, c) != 0; })) {
                out = FontFace{reinterpret_cast<const char*>(file), index};
            }
        }
        FcFontSetDestroy(set);
    }
    return out;
}

}  // namespace

FontLibrary& FontLibrary::instance() {
    // Never deleted, so fonts() still works while other statics are being destroyed; the open
    // fonts are closed by clear().
    static FontLibrary* library = new FontLibrary();
    return *library;
}

const FontFace& FontLibrary::fallback() {
    if (fallbackKnown_) return fallback_;
    // Set before the search, so finding nothing is remembered too and the search is not repeated
    // until setLanguage() clears the flag.
    fallbackKnown_ = true;
    if (auto face = languageFace(language_)) {
        fallback_ = *face;
    } else {
        // Reached when fontconfig offers no face with the samples. The first file that exists is
        // taken, without a check of its characters.
        for (const char* path : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                 "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
            if (FileUtils::isFile(path)) {
                fallback_ = FontFace{path, 0};
                break;
            }
        }
    }
    if (fallback_.path.empty()) {
        logErrorOnce("font-fallback:" + language_, "no font for '%s' text found on this system",
                     language_.c_str());
    } else {
        logDebug("fallback font: %s", fallback_.path.c_str());
    }
    return fallback_;
}

void FontLibrary::setLanguage(const std::string& code) {
    if (code == language_) return;
    language_ = code;
    fallbackKnown_ = false;
    fallback_ = {};
    // Names that fell back still hold the old language's face, so they have to be resolved again.
    resolved_.clear();
}

FontFace FontLibrary::resolve(const std::string& name) {
    auto it = resolved_.find(name);
    if (it != resolved_.end()) return it->second;
    FontFace face;
    if (name.empty()) {
        face = fallback();
    } else if (std::string path = files().fullPathFor(name); !path.empty() && isFontFile(path)) {
        face = FontFace{path, 0};
    } else if (auto family = looksLikePath(name) ? std::nullopt : systemFamily(name)) {
        face = *family;
    } else {
        face = fallback();
        if (isDeviceSystemFont(name)) {
            // Once per name: resolved_ remembers the answer.
            logInfo("device font '%s' is not on this system; using '%s'", name.c_str(),
                    face.path.c_str());
        } else {
            logErrorOnce("font:" + name, "font '%s' not found; using '%s'", name.c_str(),
                         face.path.c_str());
        }
    }
    // Fallback answers are stored too, so a missing name is searched for once until the language
    // changes.
    resolved_[name] = face;
    return face;
}

TTF_Font* FontLibrary::open(const FontFace& face, int pixelSize) {
    if (face.path.empty() || pixelSize <= 0 || !ensureTtf()) return nullptr;
    // The key is "path#index" plus the size: one file at 16 and at 24 pixels gives two entries.
    // The library owns the fonts, so callers must not close them.
    auto key = std::make_pair(face.key(), pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (font == nullptr) {
        logErrorOnce("font-open:" + face.key(), "font '%s' cannot be opened: %s", face.path.c_str(),
                     TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A failed open is stored as nullptr, so this face and size are not tried again until clear().
    fonts_[key] = font;
    return font;
}

bool FontLibrary::covers(const FontFace& face, const std::string& utf8) {
    // Whether a glyph exists does not depend on the size, so one fixed size serves for the
    // question. A face that cannot be opened covers nothing, not even empty text.
    TTF_Font* font = open(face, 16);
    if (font == nullptr) return false;
    for (uint32_t cp : decodeUtf8(utf8)) {
        // Control characters, the space and the ideographic space (U+3000) need no glyph, so a
        // line break does not force a fallback.
        if (cp <= 0x20 || cp == 0x3000) continue;
        if (TTF_GlyphIsProvided32(font, cp) == 0) return false;
    }
    return true;
}

// Pointers handed out by open() must not be used after this. Emptying the map also forgets failed
// opens, so those are tried again.
void FontLibrary::clear() {
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    fonts_.clear();
}

}  // namespace eng
