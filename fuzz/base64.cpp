// Base64 decoding of any text (the cloud payload's first step), and encoding of any bytes.
// Whatever decodes must encode to canonical text that decodes to the same bytes; any bytes
// must survive encode then decode.

#include <cstdint>
#include <string>

#include "engine/core/Base64.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzzkit::text(data, size);

    std::string error;
    auto decoded = eng::base64::decode(input, &error);
    if (decoded) {
        const std::string again = eng::base64::encode(*decoded);
        FUZZ_CHECK(again.size() == (decoded->size() + 2) / 3 * 4);
        auto back = eng::base64::decode(again);
        FUZZ_CHECK(back && *back == *decoded);
    } else {
        FUZZ_CHECK(!error.empty());
    }

    auto round = eng::base64::decode(eng::base64::encode(data, size));
    FUZZ_CHECK(round && round->size() == size && std::equal(round->begin(), round->end(), data));
    return 0;
}
