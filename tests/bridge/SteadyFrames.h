#pragma once
// Frames for the bridge's scene tests. A battle scene's first frame asks the time server
// and the answer reaches the main thread whenever the network has it; each frame here
// first waits for answers in flight, as the headless runs do, so they land on the same
// frame however loaded the machine is.

#include <chrono>

#include "engine/net/HttpClient.h"
#include "tests/common/Frames.h"

namespace bridgetest {

inline void steadyFrames(int n) {
    for (int i = 0; i < n; ++i) {
        eng::net::HttpClient::instance().waitIdle(std::chrono::seconds(20));
        testkit::stepFrames(1);
    }
}

}  // namespace bridgetest
