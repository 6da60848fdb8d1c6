// BMFont text files through the engine's parser, then the look-ups a label makes: every
// glyph named in the input, the kerning of neighbouring code points, every page.

#include <cstdint>
#include <string>

#include "engine/render/BitmapFont.h"
#include "engine/render/TextureCache.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzzkit::text(data, size);
    std::string error;
    auto font = eng::BitmapFont::parse(input, "fonts/", &error);
    if (font) {
        (void)font->getLineHeight();
        (void)font->getBase();
        uint32_t previous = 0;
        for (unsigned char c : input) {
            if (const auto* g = font->glyph(c)) (void)font->page(g->page);
            (void)font->kerning(previous, c);
            previous = c;
        }
        for (int id = -1; id < 4; ++id)
            (void)font->page(id);
    } else {
        FUZZ_CHECK(!error.empty());
    }
    // Pages named by the input must not pile up from one input to the next.
    eng::textures().removeAll();
    return 0;
}
