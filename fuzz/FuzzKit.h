#pragma once
// Shared by the fuzz harnesses: a quiet log, a private data folder as the writable path,
// the resource search path of the source tree, and a check that stops the run with a
// message (libFuzzer reports the abort as a finding and keeps the input).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "tests/common/TempDir.h"

// The two entry points every harness defines (libFuzzer's, or ReplayMain.cpp's driver).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzzkit {

// Call once from LLVMFuzzerInitialize. The folder lives until the process exits. The log
// is off unless ORVEL_FUZZ_LOG is set (to look at what one input does).
inline const testkit::TempDir& setUp() {
    static testkit::TempDir dir("orvel-fuzz");
    eng::setLogLevel(std::getenv("ORVEL_FUZZ_LOG") ? eng::LogLevel::Debug : eng::LogLevel::Off);
    eng::files().setSearchPaths({ORVEL_FUZZ_RESOURCES});
    eng::files().setWritablePath(dir.str());
    return dir;
}

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The bytes of a file ("" when it cannot be read).
inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace fuzzkit

// A property of the code under test; breaking it is a finding like a crash.
#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)
