#pragma once
// Laying out and rasterising TrueType text: UTF-8 helpers, line wrapping (words for
// alphabetic text, single characters for CJK; closing punctuation, small kana, "ー" and
// iteration marks never start a line, opening brackets never end one) and the picture
// of a text block in straight-alpha pixels.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Texture.h"

namespace eng {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
    FontFace face;
    int pixelSize = 16;
    int wrapWidth = 0;                  // pixels; 0 breaks lines only at '\n'
    TextAlign align = TextAlign::Left;  // lines against the widest one
    Color4B color{255, 255, 255, 255};
    Color4B outlineColor{0, 0, 0, 255};
    int outline = 0;  // pixels around every glyph

    std::string key() const;
};

struct TextImage {
    RefPtr<Texture> texture;  // null for empty text
    int width = 0;            // pixels
    int height = 0;
    int lines = 0;
    int lineHeight = 0;
};

// The picture of `text` in `style`; an unusable font gives an empty image.
TextImage rasterizeText(const TextStyle& style, const std::string& text);

// Splits text into lines no wider than `width` by `measure` (0: only at '\n'). A word
// wider than the line is cut between characters, never before one that may not begin a
// line: only a single character with such marks after it is ever wider than the line.
std::vector<std::string> wrapText(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& measure);

std::vector<uint32_t> decodeUtf8(const std::string& text);
void appendUtf8(std::string& out, uint32_t codepoint);
// Ideographs, kana, hangul and full-width forms: each may stand alone on a line edge.
bool isCjk(uint32_t codepoint);
// False for closing punctuation and brackets, small kana, "ー" and iteration marks.
bool mayBeginLine(uint32_t codepoint);

}  // namespace eng
