/*
 * Breaks text into lines and draws them into one pixel buffer that becomes a texture.
 * rasterizeText() opens the font and hands wrapText() a function that measures with it; wrapText()
 * decodes each paragraph to code points, has tokenize() group them into units that stay together,
 * and packs those units into lines. SDL_ttf then renders each line that has text, and blendOver()
 * lays it onto the buffer, outline before fill. Line breaking itself knows nothing of fonts, since
 * widths come from the caller's function.
 */
#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Characters that must not begin a line (closing brackets and punctuation, small kana,
// the long-vowel mark and iteration marks), and ones that must not end it.
bool isClosingMark(uint32_t c) {
    static const char32_t kClosing[] =
        U"，。、；：？！）」』》〉】〕〗〙〟］｝’”％…‥—‐゠〜～ー・ヽヾゝゞ々〻"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ‼⁇⁈⁉,.;:?!)]}%";
    for (char32_t k : kClosing) {
        // The loop also visits the literal's terminating zero, which must not make code point 0 a
        // mark.
        if (k != 0 && c == k) return true;
    }
    return (c >= 0x31f0 && c <= 0x31ff) || (c >= 0xff67 && c <= 0xff70);  // small, half-width
}
bool isOpening(uint32_t c) {
    static const char32_t kOpening[] = U"（「『《〈【〔〖〘〝［｛‘“([{";
    for (char32_t k : kOpening) {
        if (k != 0 && c == k) return true;
    }
    return false;
}
bool isSpace(uint32_t c) {
    return c == ' ' || c == '\t';
}
// Units that stay together on a line: a word, a run of spaces, or one CJK character,
// with closing punctuation glued to what precedes it and opening punctuation to what
// follows it.
std::vector<std::string> tokenize(const std::vector<uint32_t>& cps) {
    std::vector<std::string> tokens;
    std::string current;
    // `kind` describes `current`; it stays None while `current` holds only opening brackets or
    // leading marks. `glueNext` is set after an opening bracket, so that what follows joins it
    // instead of starting a unit.
    enum class Kind { None, Word, Space } kind = Kind::None;
    bool glueNext = false;
    auto finish = [&] {
        if (!current.empty()) tokens.push_back(current);
        current.clear();
        kind = Kind::None;
    };
    for (uint32_t c : cps) {
        // A CJK character is pushed at once, so a mark after it has to reach back into the last
        // token: 「日」本 gives 「日」 and 本.
        if (isClosingMark(c) && !tokens.empty() && current.empty()) {
            appendUtf8(tokens.back(), c);
            continue;
        }
        // Inside a word or after an opening bracket the mark joins `current`. After a space it
        // falls through and starts a unit of its own, since a space must stay a separate token to
        // vanish at a break.
        if (isClosingMark(c) && kind != Kind::Space) {
            appendUtf8(current, c);
            continue;
        }
        if (isSpace(c)) {
            if (kind != Kind::Space) finish();
            kind = Kind::Space;
            appendUtf8(current, c);
            glueNext = false;
            continue;
        }
        if (isCjk(c) || isOpening(c)) {
            if (!glueNext) finish();
            appendUtf8(current, c);
            glueNext = isOpening(c);
            if (!glueNext) {
                tokens.push_back(current);
                current.clear();
                kind = Kind::None;
            }
            continue;
        }
        if (kind != Kind::Word && !glueNext) finish();
        glueNext = false;
        kind = Kind::Word;
        appendUtf8(current, c);
    }
    finish();
    return tokens;
}

// Strips the same two characters that isSpace() accepts; wrapText() relies on that to drop the
// blanks at a line's end.
std::string rtrim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    return s;
}

// Straight-alpha "over" of a surface onto a pixel buffer at (x, y).
void blendOver(std::vector<uint32_t>& dst, int dw, int dh, SDL_Surface* src, int x, int y) {
    // A failed render arrives here as null and leaves the buffer as it was.
    if (src == nullptr) return;
    SDL_LockSurface(src);
    for (int sy = 0; sy < src->h; ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= dh) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(src->pixels) + static_cast<size_t>(sy) * src->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            int tx = x + sx;
            if (tx < 0 || tx >= dw) continue;
            uint32_t s = row[sx];
            uint32_t sa = s >> 24;
            if (sa == 0) continue;
            uint32_t& d = dst[static_cast<size_t>(ty) * dw + tx];
            uint32_t da = d >> 24;
            // An opaque source hides what is below, and a fully transparent target has no colour
            // worth mixing in.
            if (sa == 255 || da == 0) {
                d = s;
                continue;
            }
            // out = (s·sa + d·da·(1 − sa)) / outA, all in 0..255.
            uint32_t dw8 = da * (255 - sa) / 255;
            // At least 1, because `sa` is not 0 here, so mix() can divide by it; at most 255.
            // Source alpha 128 over an opaque pixel gives dw8 = 127 and oa = 255.
            uint32_t oa = sa + dw8;
            auto mix = [&](int shift) {
                uint32_t sc = (s >> shift) & 0xffu;
                uint32_t dc = (d >> shift) & 0xffu;
                return (sc * sa + dc * dw8 + oa / 2) / oa;
            };
            d = (oa << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        }
    }
    SDL_UnlockSurface(src);
}

}  // namespace

// Two styles with equal keys count as the same look, so a new field that changes the picture has
// to be added here too.
std::string TextStyle::key() const {
    return formatString("%s|%d|%d|%d|%02x%02x%02x%02x|%02x%02x%02x%02x|%d", face.key().c_str(),
                        pixelSize, wrapWidth, static_cast<int>(align), color.r, color.g, color.b,
                        color.a, outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a,
                        outline);
}

// Turns UTF-8 into code points and puts U+FFFD where the bytes do not form a sequence. The lead
// byte gives the length and the top bits, and each continuation byte adds six more: E3 81 82 goes
// 0x3, 0xC1, 0x3042.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        uint32_t cp = 0xfffd;
        size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b >> 5) == 0x6) {
            len = 2;
            cp = b & 0x1fu;
        } else if ((b >> 4) == 0xe) {
            len = 3;
            cp = b & 0x0fu;
        } else if ((b >> 3) == 0x1e) {
            len = 4;
            cp = b & 0x07u;
        } else {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // A sequence that would run past the end yields one U+FFFD and ends the decoding.
        if (i + len > text.size()) {
            out.push_back(0xfffd);
            break;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3fu);
        }
        if (!ok) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh:
            // E3 41 42 gives U+FFFD, A, B.
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The reverse of decodeUtf8(): 0x3042 is written as E3 81 82.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

// The first range includes the ideographic space U+3000, so tokenize() treats it as a character
// and not as a blank that disappears at a break.
bool isCjk(uint32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) ||
           (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f) ||
           (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x3ffff);
}

bool mayBeginLine(uint32_t codepoint) {
    return !isClosingMark(codepoint);
}

// Handles each '\n' paragraph by itself and fills lines greedily, token by token. An empty
// paragraph still gives an empty line, so "a\n" makes two lines and empty text makes one.
std::vector<std::string> wrapText(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        std::string paragraph = text.substr(start, nl == std::string::npos ? nl : nl - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (width <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            for (const std::string& token : tokenize(decodeUtf8(paragraph))) {
                std::string candidate = line + token;
                // Trailing blanks do not count towards the width. With room for four characters,
                // "ab cd" keeps "ab " as its line, finds "ab cd" too wide, stores "ab" and goes on
                // with "cd".
                if (measure(rtrim(candidate)) <= width) {
                    line = std::move(candidate);
                    continue;
                }
                bool blank = token.find_first_not_of(" \t") == std::string::npos;
                // Spaces at a break vanish, with a line that held nothing else.
                if (!rtrim(line).empty()) lines.push_back(rtrim(line));
                line.clear();
                if (blank) continue;
                if (measure(token) <= width) {
                    line = token;
                    continue;
                }
                // Longer than a whole line: cut between characters, never before a
                // character that must not start a line (the character it belongs to
                // moves down with it; when that one starts the line, they stay).
                std::vector<uint32_t> held;  // the characters of `line`
                auto joined = [](const std::vector<uint32_t>& cps, size_t from, size_t to) {
                    std::string out;
                    for (size_t i = from; i < to; ++i)
                        appendUtf8(out, cps[i]);
                    return out;
                };
                for (uint32_t cp : decodeUtf8(token)) {
                    std::string next = line;
                    appendUtf8(next, cp);
                    held.push_back(cp);
                    size_t base = held.size() - 1;  // where the new line would begin
                    // Steps back over marks to the character they follow. With room for three
                    // characters, "abc," overflows at the comma; `base` moves from 3 to 2, so the
                    // lines are "ab" and "c,". If `base` reaches 0 there is no place to cut and
                    // the line grows past the width.
                    while (base > 0 && isClosingMark(held[base]))
                        --base;
                    if (held.size() > 1 && measure(next) > width && base > 0) {
                        lines.push_back(joined(held, 0, base));
                        // `held` and `line` must go on describing the same characters. What is
                        // left stays in `line`, where the next token may still join it.
                        held.erase(held.begin(), held.begin() + static_cast<long>(base));
                        line = joined(held, 0, held.size());
                    } else {
                        line = std::move(next);
                    }
                }
            }
            lines.push_back(rtrim(line));
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Returns the text block as a texture with its measures. The block is as wide as its widest line
// plus the outline on both sides, and its lines are spaced by the font's line skip.
TextImage rasterizeText(const TextStyle& style, const std::string& text) {
    TextImage image;
    if (text.empty()) return image;
    TTF_Font* font = fonts().open(style.face, style.pixelSize);
    if (font == nullptr) return image;
    const int o = std::max(0, style.outline);
    auto measure = [font](const std::string& s) {
        int w = 0;
        int h = 0;
        // A string that cannot be measured counts as width 0, so it never forces a break.
        if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
        return w;
    };
    // The outline takes `o` pixels on each side: a wrap width of 100 with outline 2 leaves 96 for
    // the glyphs. The minimum of 1 matters because 0 would turn wrapping off.
    std::vector<std::string> lines =
        wrapText(text, style.wrapWidth > 0 ? std::max(1, style.wrapWidth - 2 * o) : 0, measure);
    int widest = 0;
    for (const auto& l : lines)
        widest = std::max(widest, measure(l));
    image.lineHeight = TTF_FontLineSkip(font);
    image.lines = static_cast<int>(lines.size());
    image.width = widest + 2 * o;
    image.height = image.lines * image.lineHeight + 2 * o;
    // Without an outline, text of nothing but line breaks ends here with no texture, yet with its
    // line count and height filled in.
    if (image.width <= 0 || image.height <= 0) return image;

    // Zero is fully transparent, so the first surface drawn over a pixel is copied unmixed.
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height, 0u);
    const SDL_Color fill{style.color.r, style.color.g, style.color.b, style.color.a};
    const SDL_Color edge{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b,
                         style.outlineColor.a};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        int lw = measure(lines[i]);
        int x = 0;
        if (style.align == TextAlign::Center) x = (widest - lw) / 2;
        if (style.align == TextAlign::Right) x = widest - lw;
        int y = static_cast<int>(i) * image.lineHeight;
        if (o > 0) {
            TTF_SetFontOutline(font, o);
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[i].c_str(), edge);
            // The outline must be back at 0 before the fill is rendered and before the next line
            // is measured with this same font.
            TTF_SetFontOutline(font, 0);
            blendOver(pixels, image.width, image.height, s, x, y);
            SDL_FreeSurface(s);
        }
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[i].c_str(), fill);
        if (s == nullptr) {
            logErrorOnce("ttf-render", "text cannot be rendered: %s", TTF_GetError());
            continue;
        }
        // The outlined surface extends `o` pixels further left and up than the plain one, so the
        // fill is shifted by `o` to sit in its middle.
        blendOver(pixels, image.width, image.height, s, x + o, y + o);
        SDL_FreeSurface(s);
    }
    // The pixels are copied, so the local buffer may go. A texture made this way has no file to
    // reload from and keeps its pixels in memory.
    image.texture = Texture::createFromPixels(image.width, image.height, pixels.data());
    return image;
}

}  // namespace eng
