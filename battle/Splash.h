#pragma once
// The first scene: the title picture, shown for 1.5 s before the loading screen.

#include "engine/core/Scene.h"

class Splash : public eng::Layer {
public:
    static constexpr float kSeconds = 1.5f;

    static eng::Scene* scene();
    static Splash* create();
    bool init() override;
    // Replaces the running scene with the loading screen.
    void gameStart(float dt);
};
