#pragma once
// Runs the frame loop: the running scene, scene replacement, the scheduler, actions and
// events, the design resolution and the pause of the loop while the app is away.

#include <cstdint>
#include <functional>

#include "engine/core/Action.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Geometry.h"
#include "engine/core/Scheduler.h"

namespace eng {

class Scene;

class Director {
public:
    static Director& instance();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    EventDispatcher& getEventDispatcher() { return events_; }

    // Scenes. The first scene starts at once; a replacement takes over at the end of the
    // current frame's updates, and the old scene exits and is destroyed after the frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }

    // Ends the game: the loop's owner stops calling mainLoop; purge() tears down.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }
    void purge();

    // Background: no frames run while the loop is paused.
    void pauseLoop() { loopPaused_ = true; }
    void resumeLoop() { loopPaused_ = false; }
    bool isLoopPaused() const { return loopPaused_; }

    // Display. The frame is the window or offscreen target in pixels; the design
    // resolution is shown whole, scaled uniformly, with bars where aspects differ.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frame_; }
    void setDesignResolution(Size design);
    Size getDesignSize() const { return design_; }
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    float getViewScale() const { return scale_; }
    // The design area inside the frame, in pixels (y down from the top).
    Rect getViewport() const { return viewport_; }
    // A pixel position of the frame (y down) to design coordinates (y up).
    Vec2 frameToDesign(Vec2 pixel) const;

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // One frame of dt seconds: tasks posted to the main thread, scheduler, actions, pending
    // scene switch, drawing, pool.
    void mainLoop(float dt);
    uint64_t getTotalFrames() const { return frames_; }

    // Called once per frame with the running scene (the renderer installs it).
    void setDrawHook(std::function<void(Scene*)> hook) { drawHook_ = std::move(hook); }

    // Back to a fresh state: no scene, no timers, actions or listeners (tests).
    void reset();

private:
    Director();
    void switchScene();
    void updateViewport();

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    Scene* running_ = nullptr;  // retained
    Scene* next_ = nullptr;     // retained
    bool ended_ = false;
    bool loopPaused_ = false;
    Size frame_{768, 1024};
    Size design_{768, 1024};
    float scale_ = 1.0f;
    Rect viewport_{0, 0, 768, 1024};
    double interval_ = 1.0 / 60.0;
    uint64_t frames_ = 0;
    std::function<void(Scene*)> drawHook_;
};

}  // namespace eng
