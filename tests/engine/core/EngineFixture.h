#pragma once
// A fresh director with a running scene for each test; frames are stepped by hand.

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        eng::Director::instance().reset();
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override { eng::Director::instance().reset(); }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            eng::Director::instance().mainLoop(dt);
    }

    eng::Scene* scene = nullptr;
};
