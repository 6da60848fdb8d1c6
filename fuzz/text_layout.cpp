// Texts of the tables and story files as labels lay them out: UTF-8 decoding and line
// wrapping. The first byte is the line width in characters (0: lines break only at
// '\n'); the rest is the text, measured at ten pixels a character. No character but the
// spaces at a break is lost or reordered, and only a single character (with the marks
// after it that may not begin a line) is wider than a line.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "fuzz/FuzzKit.h"

namespace {

constexpr int kCharWidth = 10;

int measure(const std::string& s) {
    return static_cast<int>(eng::decodeUtf8(s).size()) * kCharWidth;
}

bool isSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void appendVisible(std::vector<uint32_t>& out, const std::string& text) {
    for (uint32_t c : eng::decodeUtf8(text))
        if (!isSpace(c)) out.push_back(c);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int width = (data[0] & 0x1f) * kCharWidth;
    const std::string text = fuzzkit::text(data + 1, size - 1);
    const std::vector<std::string> lines = eng::wrapText(text, width, measure);

    // Paragraph by paragraph without the '\r' of a "\r\n", as the wrapping decodes them.
    std::vector<uint32_t> want;
    for (size_t start = 0;;) {
        const size_t nl = text.find('\n', start);
        std::string paragraph = text.substr(start, nl == std::string::npos ? nl : nl - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        appendVisible(want, paragraph);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    std::vector<uint32_t> got;
    for (const std::string& line : lines) {
        appendVisible(got, line);
        const std::vector<uint32_t> cps = eng::decodeUtf8(line);
        if (width > 0 && measure(line) > width &&
            std::any_of(cps.begin() + std::min<size_t>(1, cps.size()), cps.end(),
                        [](uint32_t c) { return eng::mayBeginLine(c); })) {
            std::fprintf(stderr, "line of %d, wider than %d:", measure(line), width);
            for (uint32_t c : eng::decodeUtf8(line))
                std::fprintf(stderr, " %x", c);
            std::fprintf(stderr, "\n");
            FUZZ_CHECK(!"a line of more than one character and its marks is wider than the width");
        }
    }
    FUZZ_CHECK(got == want);
    return 0;
}
