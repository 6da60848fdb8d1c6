#pragma once
// Font files behind font names, and open TrueType fonts by pixel size. A name is a font
// file on the resource search path (or an absolute path) or an installed family; a name
// that is neither, and text a font cannot show, fall back to a font found through
// fontconfig for the text language (Traditional Chinese unless told otherwise) that really
// has that language's characters, so every label renders. A missing name is
// logged once as an error, except a font of the phone's system folder ("/system/fonts/"),
// which a desktop never has: that is logged once as information.

#include <map>
#include <string>

struct _TTF_Font;

namespace eng {

struct FontFace {
    std::string path;
    long index = 0;  // face inside a collection (.ttc)
    bool operator==(const FontFace&) const = default;
    std::string key() const { return path + "#" + std::to_string(index); }
};

class FontLibrary {
public:
    static FontLibrary& instance();

    // The face a font name means; a name that falls back is logged once.
    FontFace resolve(const std::string& name);
    // The face for the text language ("" path when the system has none).
    const FontFace& fallback();
    // The language of the fallback face: "zh-tw" (the default), "ja" or "en". Changing it
    // forgets every name resolved so far.
    void setLanguage(const std::string& code);
    const std::string& language() const { return language_; }

    // The open font, cached per face and size; nullptr when it cannot be opened.
    _TTF_Font* open(const FontFace& face, int pixelSize);
    // Whether the face has a glyph for every character of the text that is not a space.
    bool covers(const FontFace& face, const std::string& utf8);
    // Closes every font (tests, shutdown).
    void clear();

private:
    FontLibrary() = default;

    std::map<std::string, FontFace> resolved_;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    FontFace fallback_;
    bool fallbackKnown_ = false;
    std::string language_ = "zh-tw";
};

inline FontLibrary& fonts() {
    return FontLibrary::instance();
}

}  // namespace eng
