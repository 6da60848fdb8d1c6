#pragma once
// The desktop platform around the director: an offscreen frame (headless) or a resizable
// window, the frame loop's timing, and input. In the window the design area is shown
// whole (show-all, bars where aspects differ), the left mouse button is the finger
// (press, drag, release → touch began, moved, ended in design coordinates), Escape is the
// back key, F12 saves a screenshot into the writable directory, and closing the window
// asks to quit (by default: end the director). Minimising or losing focus calls the
// background hook, coming back the foreground hook.
//
//   Application app;
//   app.init({.headless = false, .frameSize = {540, 720}});
//   director.runWithScene(...);
//   while (app.step()) {}
//   app.shutdown();

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

struct AppConfig {
    bool headless = false;
    Size frameSize{768, 1024};  // offscreen pixels, or the window's first size
    std::string title = "Orvel";
    bool pauseOnFocusLoss = true;  // losing focus counts as going to the background
};

class Application {
public:
    Application() = default;
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the frame and installs drawing as the director's draw hook; false (logged)
    // when no window or renderer can be made.
    bool init(const AppConfig& config);
    // Removes the draw hook, closes the window; the director is left to its owner.
    void shutdown();

    // One frame: input, then Director::mainLoop. Headless frames are exactly the
    // director's interval; window frames take the time that passed (at most 0.1 s) and
    // are paced to the interval. False once the director has ended.
    bool step();
    // Input only (window): translates every pending SDL event.
    void pollEvents();
    void handleEvent(const SDL_Event& event);

    // Draws the running scene now and saves it as a PNG; false (logged) on failure.
    bool screenshot(const std::string& path);

    // Hooks the app sets.
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    std::function<void()> onQuitRequest;  // unset: Director::end()

    bool isHeadless() const { return headless_; }
    bool isInBackground() const { return background_; }
    Renderer* getRenderer() const { return renderer_.get(); }
    SDL_Window* getWindow() const { return window_; }
    // Where the last F12 screenshot went ("" before the first).
    const std::string& getLastScreenshot() const { return lastScreenshot_; }

private:
    void updateFrameSize();
    Vec2 windowToDesign(int x, int y) const;
    void goBackground();
    void goForeground();
    void touch(TouchPhase phase, Vec2 location);

    bool headless_ = true;
    bool pauseOnFocusLoss_ = true;
    bool initialized_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    uint64_t lastTicks_ = 0;
    bool background_ = false;
    bool fingerDown_ = false;
    Vec2 lastFinger_;
    Vec2 fingerStart_;
    int screenshots_ = 0;
    std::string lastScreenshot_;
};

}  // namespace eng
