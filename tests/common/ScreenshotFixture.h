#pragma once
// A scene fixture that takes screenshots (testkit::Screenshots): the offscreen renderer is
// made before each test and goes after it, with the scene it drew.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Director.h"
#include "tests/common/Screenshots.h"

namespace testkit {

template <typename Fixture>
class WithScreenshots : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        pictures_.emplace();
        ASSERT_TRUE(pictures_->ok());
    }
    void TearDown() override {
        eng::Director::instance().reset();
        pictures_.reset();
        Fixture::TearDown();
    }
    // Draws the running scene into <build>/screenshots/name.
    void shoot(const std::string& name) { pictures_->shoot(name); }

    std::optional<Screenshots> pictures_;
};

}  // namespace testkit
