// Property lists through the engine's reader (XML and binary), then as what the engine
// reads them for: a sprite sheet added to and removed from the frame cache, and a
// particle emitter initialised and run for half a second.

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Plist.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "fuzz/FuzzKit.h"

namespace {
std::string g_sheet;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_sheet = (fuzzkit::setUp() / "sheet.plist").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzzkit::text(data, size);
    auto root = eng::parsePlist(input);
    if (!root) return 0;

    // The geometry strings of every string member of the root.
    if (root->isDict()) {
        for (const auto& [key, value] : root->asDict()) {
            if (!value.isString()) continue;
            (void)eng::parsePlistPoint(value.asString());
            (void)eng::parsePlistRect(value.asString());
        }
    }

    // As a sheet: every frame it adds is gone again once the sheet is removed.
    if (eng::FileUtils::writeAtomic(g_sheet, input)) {
        auto& frames = eng::spriteFrames();
        frames.addSpriteFrames(g_sheet);
        frames.removeSpriteFrames(g_sheet);
        FUZZ_CHECK(frames.size() == 0);
        FUZZ_CHECK(!frames.isSheetLoaded(g_sheet));
    }

    // As a particle file: initialised and stepped 30 frames.
    if (root->isDict()) {
        auto* emitter = new eng::ParticleSystem();
        emitter->initWithPlist(*root, "particle/");
        for (int frame = 0; frame < 30; ++frame)
            emitter->update(1.0f / 60.0f);
        FUZZ_CHECK(emitter->getParticleCount() <=
                   static_cast<size_t>(std::max(0, emitter->getMaxParticles())));
        emitter->release();
    }
    eng::textures().removeAll();
    eng::AutoreleasePool::instance().drain();  // what the end of a frame does
    return 0;
}
