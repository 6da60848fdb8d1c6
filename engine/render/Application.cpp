/*
 * Runs the director's frames in an SDL window or against an offscreen renderer, and turns SDL
 * events into touches, keys and lifecycle hooks. init() has to succeed first: initialized_ gates
 * step(), screenshot() and shutdown(). Each step() in a window drains events, waits out the rest
 * of the interval and passes the measured time to Director::mainLoop; headless steps skip the
 * clock and the events. Mouse events pass through windowToDesign() into touch(), and fingerDown_
 * ties press, drag, release and cancellation together.
 */
#include "engine/render/Application.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/Clipboard.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

// Does nothing when init() never succeeded or shutdown() already ran. Otherwise it matters that
// the draw hook goes, since that hook holds `this`.
Application::~Application() {
    shutdown();
}

namespace {

// SDL's clipboard, usable while the video subsystem runs.
class SdlClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override {
        if (SDL_SetClipboardText(text.c_str()) != 0) logError("clipboard: %s", SDL_GetError());
    }
    std::string text() const override {
        // SDL hands over a buffer that the caller must release with SDL_free, so the text is
        // copied into the result first. A null buffer reads as an empty string.
        char* raw = SDL_GetClipboardText();
        std::string result = raw ? raw : "";
        SDL_free(raw);
        return result;
    }
};

}  // namespace

bool Application::init(const AppConfig& config) {
    // A second init() tears down the earlier window and renderer first, so neither leaks nor keeps
    // a stale hook.
    if (initialized_) shutdown();
    headless_ = config.headless;
    pauseOnFocusLoss_ = config.pauseOnFocusLoss;
    // Fractions are cut off and the result is at least one pixel: 540.9 becomes 540, 0 becomes 1.
    int w = std::max(1, static_cast<int>(config.frameSize.width));
    int h = std::max(1, static_cast<int>(config.frameSize.height));
    // window_ stays null in this branch, which is how shutdown() later knows there is no window or
    // video subsystem to release.
    if (headless_) {
        renderer_ = Renderer::createOffscreen({static_cast<float>(w), static_cast<float>(h)});
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            logError("window: %s", SDL_GetError());
            return false;
        }
        window_ =
            SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ == nullptr) {
            logError("window: %s", SDL_GetError());
            // initialized_ is still false here, so shutdown() would return at once; the subsystem
            // start has to be balanced by hand.
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return false;
        }
        renderer_ = Renderer::createForWindow(window_);
        setClipboard(std::make_shared<SdlClipboard>());
    }
    if (!renderer_) {
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
        return false;
    }
    initialized_ = true;
    // Uses the renderer's pixel size, not the requested window size. On a 2x display a 540x720
    // window gives a 1080x1440 frame.
    updateFrameSize();
    Director::instance().setDrawHook([this](Scene* scene) {
        renderer_->drawScene(scene);
        renderer_->present();
    });
    // The first step() measures from here. Left at 0, the elapsed time would be meaningless and
    // hit the 0.1 s cap.
    lastTicks_ = SDL_GetPerformanceCounter();
    return true;
}

void Application::shutdown() {
    if (!initialized_) return;
    initialized_ = false;
    // The hook dereferences renderer_, so it is removed before the renderer is destroyed; the
    // renderer in turn goes before the window it draws into.
    Director::instance().setDrawHook(nullptr);
    renderer_.reset();
    if (window_ != nullptr) {
        // SdlClipboard needs the video subsystem, so it is uninstalled before that quits. Headless
        // runs never installed it and leave the current clipboard alone.
        setClipboard(nullptr);
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void Application::updateFrameSize() {
    Director::instance().setFrameSize(renderer_->getOutputSize());
}

bool Application::step() {
    Director& d = Director::instance();
    if (!initialized_ || d.isEnded()) return false;
    const double interval = d.getAnimationInterval();
    // Headless frames keep this fixed value and never read the clock, so their timing does not
    // depend on the machine's speed.
    float dt = static_cast<float>(interval);
    if (!headless_) {
        pollEvents();
        // An event just handled may have ended the director, for example SDL_QUIT with no
        // onQuitRequest hook; no further frame runs then.
        if (d.isEnded()) return false;
        uint64_t now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - lastTicks_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
        // With an interval of 16.67 ms and 10 ms elapsed, the delay is 6 ms, as the cast drops the
        // fraction. The time is measured again afterwards because a sleep can overrun.
        if (elapsed < interval) {
            SDL_Delay(static_cast<Uint32>((interval - elapsed) * 1000));
            now = SDL_GetPerformanceCounter();
            elapsed = static_cast<double>(now - lastTicks_) /
                      static_cast<double>(SDL_GetPerformanceFrequency());
        }
        lastTicks_ = now;
        // A 2 s stall reaches the director as 0.1 s. The remainder is dropped, not spread over
        // later frames, because lastTicks_ has already moved to now.
        dt = static_cast<float>(std::min(elapsed, 0.1));
    }
    d.mainLoop(dt);
    return !d.isEnded();
}

void Application::pollEvents() {
    if (headless_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0)
        handleEvent(e);
}

Vec2 Application::windowToDesign(int x, int y) const {
    // Window points to renderer pixels (they differ on high-density screens).
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Size out = renderer_->getOutputSize();
    // Example: x = 270 in a 540-point-wide window with 1080 output pixels gives 540. The max()
    // avoids a division by zero for a window without size.
    float px = static_cast<float>(x) * out.width / static_cast<float>(std::max(1, ww));
    float py = static_cast<float>(y) * out.height / static_cast<float>(std::max(1, wh));
    return Director::instance().frameToDesign({px, py});
}

void Application::touch(TouchPhase phase, Vec2 location) {
    Touch t;
    t.id = 0;
    t.location = location;
    // Must read lastFinger_ before it is overwritten below. A press at (10, 10) dragged to (15,
    // 10) reports previous (10, 10) and start (10, 10); a further drag changes previous but keeps
    // start.
    t.previousLocation = phase == TouchPhase::Began ? location : lastFinger_;
    if (phase == TouchPhase::Began) fingerStart_ = location;
    t.startLocation = fingerStart_;
    lastFinger_ = location;
    Director::instance().getEventDispatcher().dispatchTouch(phase, t);
}

void Application::goBackground() {
    // Minimising can bring both a focus-lost and a minimised event; the flag makes the hook run
    // once for the pair.
    if (background_) return;
    background_ = true;
    // The release may never arrive while the window is away, so the touch is cancelled at its last
    // position, before the app's hook runs.
    if (fingerDown_) {
        fingerDown_ = false;
        touch(TouchPhase::Cancelled, lastFinger_);
    }
    if (onBackground) onBackground();
}

void Application::goForeground() {
    // Windows also report being shown or focused when they first open; without a preceding
    // goBackground() those events do nothing.
    if (!background_) return;
    background_ = false;
    lastTicks_ = SDL_GetPerformanceCounter();  // no catch-up frame for the time away
    if (onForeground) onForeground();
}

bool Application::screenshot(const std::string& path) {
    if (!initialized_) return false;
    Scene* scene = Director::instance().getRunningScene();
    // Draws afresh because the back buffer's contents cannot be relied on after a present. Nothing
    // is presented here, so the PNG is read from this drawing.
    renderer_->drawScene(scene);
    bool ok = renderer_->savePng(path);
    if (ok) logInfo("screenshot: %s", path.c_str());
    return ok;
}

void Application::handleEvent(const SDL_Event& e) {
    EventDispatcher& events = Director::instance().getEventDispatcher();
    switch (e.type) {
        case SDL_QUIT:
            // A set hook takes over the decision completely: the director keeps running unless the
            // hook ends it.
            if (onQuitRequest) {
                onQuitRequest();
            } else {
                Director::instance().end();
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    updateFrameSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    goBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (pauseOnFocusLoss_) goBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    goForeground();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
                fingerDown_ = true;
                touch(TouchPhase::Began, windowToDesign(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion with no button held is not a touch, so hovering sends nothing.
            if (fingerDown_) {
                touch(TouchPhase::Moved, windowToDesign(e.motion.x, e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // fingerDown_ is already false if goBackground() cancelled this touch, so a late
            // release cannot send Ended after Cancelled.
            if (e.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                fingerDown_ = false;
                touch(TouchPhase::Ended, windowToDesign(e.button.x, e.button.y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            // Auto-repeat is dropped, so a held key gives one press and one release.
            if (down && e.key.repeat != 0) break;
            SDL_Keycode k = e.key.keysym.sym;
            // F12 is consumed here on both press and release and never reaches the dispatcher.
            if (k == SDLK_F12) {
                if (down) {
                    // The counter keeps two shots within the same second apart. It also advances
                    // when saving fails, so numbers can have gaps.
                    std::string path =
                        files().writablePath() + formatString("screenshot-%ld-%d.png",
                                                              static_cast<long>(std::time(nullptr)),
                                                              ++screenshots_);
                    if (screenshot(path)) lastScreenshot_ = path;
                }
                break;
            }
            KeyCode code = KeyCode::Unknown;
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) code = KeyCode::Back;
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER) code = KeyCode::Enter;
            if (k == SDLK_SPACE) code = KeyCode::Space;
            if (k == SDLK_MENU || k == SDLK_APPLICATION) code = KeyCode::Menu;
            if (code != KeyCode::Unknown) events.dispatchKey(code, down);
            break;
        }
        default:
            break;
    }
}

}  // namespace eng
