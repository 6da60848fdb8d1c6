// The time server's reply body (JSON with the server's time in milliseconds as the text
// "result") through the device clock check, as a 200 answer; the answer is one of the three.

#include <cstdint>
#include <string>

#include "bridge/DeviceTimeChecker.h"
#include "engine/net/HttpClient.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::net::HttpResponse response;
    response.succeeded = true;
    response.status = 200;
    response.body = fuzzkit::text(data, size);
    // The device clock of the seeds' replies.
    constexpr int64_t kDeviceSeconds = 1767225600;
    const DeviceTimeCheckerResult r = DeviceTimeChecker::judge(response, kDeviceSeconds);
    FUZZ_CHECK(r == kTimeNoAnswer || r == kTimeConfirmed || r == kTimeChanged);
    return 0;
}
