#pragma once
// A bitmap font in the BMFont text format: "info", "common" (lineHeight, base), "page"
// (id, file), "char" (id, x, y, width, height, xoffset, yoffset, xadvance, page) and
// "kerning" lines; page pictures are beside the .fnt file. Loaded once per file.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

class BitmapFont {
public:
    struct Glyph {
        float x = 0, y = 0, width = 0, height = 0;  // in the page, pixels from the top-left
        float xoffset = 0, yoffset = 0, xadvance = 0;
        int page = 0;
    };

    // The font of a .fnt file, parsed on first use; nullptr (logged once) when the file
    // is missing or is not a BMFont text file.
    static const BitmapFont* get(const std::string& fntFile);
    // Parses .fnt text; page files are looked up relative to `directory`.
    static std::unique_ptr<BitmapFont> parse(const std::string& text, const std::string& directory,
                                             std::string* error);
    static void clearCache();

    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }
    const Glyph* glyph(uint32_t codepoint) const;
    float kerning(uint32_t first, uint32_t second) const;
    Texture* page(int id) const;

private:
    float lineHeight_ = 0;
    float base_ = 0;
    std::vector<RefPtr<Texture>> pages_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::map<std::pair<uint32_t, uint32_t>, float> kernings_;
};

}  // namespace eng
