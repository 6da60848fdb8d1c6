#pragma once
// The application object the platform drives: launch, the trips to the background and
// back, and the end of the process. It fixes the display configuration, credits offline
// earnings, saves when the app leaves, and starts the scene flow (splash, loading, battle).

#include "engine/core/Geometry.h"

class AppDelegate {
public:
    static constexpr float kDesignHeight = 1024.0f;
    static constexpr float kMinDesignWidth = 560.0f;
    static constexpr float kMaxDesignWidth = 768.0f;
    static constexpr const char* kTitle = "Orvel";

    // The design resolution for a frame of w × h pixels: height 1024, width w / h × 1024
    // clamped to 560 ... 768.
    static eng::Size designSizeFor(eng::Size framePixels);

    // Launch, once per process, after the platform has set the director's frame size.
    bool applicationDidFinishLaunching();
    // The app leaves the screen: frames stop, the state is saved, reminders are set.
    void applicationDidEnterBackground();
    // The app is back: frames run again and offline coins are credited.
    void applicationWillEnterForeground();
    // The process ends (window closed, back key): the running scene is torn down (so
    // pickups still in the air are credited), then a last save once any background save
    // has finished.
    void applicationWillTerminate();
};
