#pragma once
// A push button with a per-frame callback: the level-up buttons of the growth screens
// refresh their own look every frame through it. The caller loads the textures, adds
// the button, schedules its updates (scheduleUpdate()) and adds its touch handler.

#include <functional>

#include "engine/render/Button.h"

class CButton : public eng::Button {
public:
    static CButton* create();

    void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    // Runs the callback, if one is set.
    void update(float dt) override;

private:
    std::function<void()> callback_;
};
