// What the game reads from its surroundings: the command line (the input split into
// arguments at NUL bytes) through the desktop option parser and the phone's argument
// parser, and a locale tag (the input as one text) through the device language mapping.

#include <cstdint>
#include <string>
#include <vector>

#include "app/android/jni/AndroidArgs.h"
#include "app/desktop/Options.h"
#include "fuzz/FuzzKit.h"
#include "model/DeviceLanguage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzzkit::text(data, size);
    std::vector<std::string> args;
    for (size_t start = 0;;) {
        const size_t end = input.find('\0', start);
        args.push_back(input.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::string error;
    const auto options = parseOptions(args, &error);
    FUZZ_CHECK(options.has_value() || !error.empty());
    error.clear();
    const auto phone = parseAndroidArgs(args, &error);
    FUZZ_CHECK(phone.has_value() || !error.empty());
    if (phone) FUZZ_CHECK(phone->resources[0] == '/' && phone->data[0] == '/');

    const int code = language::codeForLocale(input);
    FUZZ_CHECK(code >= language::kEnglish && code <= language::kChineseHongKong);
    return 0;
}
