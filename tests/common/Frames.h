#pragma once
// Steps the director by hand at 60 frames a second.

#include "engine/core/Director.h"

namespace testkit {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;

inline void stepFrames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i)
        eng::Director::instance().mainLoop(dt);
}

// Whole frames in `seconds` (rounded to the nearest).
inline int framesIn(float seconds) {
    return static_cast<int>(seconds * kFramesPerSecond + 0.5f);
}

inline void stepSeconds(float seconds) {
    stepFrames(framesIn(seconds));
}

}  // namespace testkit
