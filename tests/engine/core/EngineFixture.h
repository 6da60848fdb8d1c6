#pragma once
// A fresh director with a running scene for each test; frames are stepped by hand.

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "tests/common/Frames.h"

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = testkit::kFrame;

    void SetUp() override {
        eng::Director::instance().reset();
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override { eng::Director::instance().reset(); }

    void frames(int n, float dt = kFrame) { testkit::stepFrames(n, dt); }

    eng::Scene* scene = nullptr;
};
