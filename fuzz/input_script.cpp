// The desktop input script through its parser; a script that parses replays in frame order
// and hands out every event exactly once.

#include <climits>
#include <cstdint>
#include <string>

#include "app/desktop/InputScript.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script = InputScript::parse(fuzzkit::text(data, size), &error);
    if (!script) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0);
        return 0;
    }
    const size_t total = script->events().size();
    size_t taken = 0;
    long last = -1;
    for (long frame = 0; frame < 600 && !script->finished(); ++frame) {
        for (const ScriptEvent& e : script->take(frame)) {
            FUZZ_CHECK(e.frame <= frame && e.frame >= last);
            last = e.frame;
            ++taken;
        }
    }
    taken += script->take(LONG_MAX).size();
    FUZZ_CHECK(script->finished() && taken == total);
    return 0;
}
