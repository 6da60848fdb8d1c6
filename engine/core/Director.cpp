/*
 * Drives the game one frame at a time and owns the hand-over between scenes. A replacement is only
 * parked in next_ and takes effect inside mainLoop once the scheduler has run, so code running in
 * a timer or action never loses its scene underneath it. Both scene pointers hold a reference,
 * which is given back on a switch or in purge.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"

namespace eng {

Director& Director::instance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return *director;
}

Director::Director() {
    // Actions have no call of their own in mainLoop; they advance through this hook in the
    // scheduler's update.
    scheduler_.setActionStep([this](float dt) { actions_.update(dt); });
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        logError("runWithScene: the scene is null");
        return;
    }
    if (running_ != nullptr) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before onEnter, so a replaceScene made from inside onEnter finds a running scene and is
    // queued.
    running_ = scene;
    running_->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        logError("replaceScene: the scene is null");
        return;
    }
    if (running_ == nullptr) {
        runWithScene(scene);
        return;
    }
    // Retaining before the release keeps the scene alive when the same one is queued twice. Of
    // several requests in a frame, the last wins.
    scene->retain();
    if (next_ != nullptr) next_->release();
    next_ = scene;
}

// Needs next_ to be set. It is cleared before any callback runs, so a replaceScene made in onExit
// or onEnter stays queued for the next frame.
void Director::switchScene() {
    Scene* old = running_;
    running_ = next_;
    next_ = nullptr;
    if (old != nullptr) {
        old->onExit();
        old->cleanup();
        old->autorelease();  // destroyed when the pool drains, after this frame
    }
    running_->onEnter();
}

void Director::mainLoop(float dt) {
    // While paused, posted main-thread tasks stay waiting too and the frame count stands still.
    if (loopPaused_ || ended_) return;
    drainMainThreadTasks();
    scheduler_.update(dt);
    if (next_ != nullptr) switchScene();
    if (drawHook_ && running_ != nullptr) drawHook_(running_);
    AutoreleasePool::instance().drain();
    ++frames_;
}

void Director::purge() {
    if (next_ != nullptr) {
        next_->release();
        next_ = nullptr;
    }
    if (running_ != nullptr) {
        running_->onExit();
        running_->cleanup();
        running_->release();
        running_ = nullptr;
    }
    AutoreleasePool::instance().drain();
}

void Director::reset() {
    // Goes first, so the scene exits and cleans up while its actions, timers and listeners are
    // still registered.
    purge();
    actions_.clear();
    scheduler_.clear();
    events_.removeAllListeners();
    AutoreleasePool::instance().drain();
    ended_ = false;
    loopPaused_ = false;
    frames_ = 0;
    drawHook_ = nullptr;
}

void Director::setFrameSize(Size pixels) {
    frame_ = pixels;
    updateViewport();
}

void Director::setDesignResolution(Size design) {
    if (design.width <= 0 || design.height <= 0) {
        logError("setDesignResolution: the size must be positive");
        return;
    }
    design_ = design;
    updateViewport();
}

void Director::updateViewport() {
    // The smaller ratio lets the whole design fit. A 1080x1920 frame with a 768x1024 design gives
    // min(1.40625, 1.875) = 1.40625, so the viewport is 1080x1440 with bars of 240 pixels above
    // and below.
    scale_ = std::min(frame_.width / design_.width, frame_.height / design_.height);
    float w = design_.width * scale_;
    float h = design_.height * scale_;
    viewport_ = {(frame_.width - w) / 2, (frame_.height - h) / 2, w, h};
}

// Undoes the bars and the scale, then flips y. In that 1080x1920 frame, pixel (540, 240) becomes
// (384, 1024), the top edge of the design; pixels in the bars land outside the design area.
Vec2 Director::frameToDesign(Vec2 pixel) const {
    float x = (pixel.x - viewport_.origin.x) / scale_;
    float yDown = (pixel.y - viewport_.origin.y) / scale_;
    return {x, design_.height - yDown};
}

}  // namespace eng
