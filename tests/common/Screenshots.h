#pragma once
// Pictures of the running scene drawn through the offscreen renderer at the design size
// (768 × 1024) and written to <build>/screenshots/ to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace testkit {

class Screenshots {
public:
    Screenshots() {
        eng::Director::instance().setFrameSize({768, 1024});
        renderer_ = eng::Renderer::createOffscreen({768, 1024});
        out_ = std::filesystem::path(ORVEL_TEST_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(out_);
    }
    bool ok() const { return renderer_ != nullptr; }

    // Draws the running scene into out/name.
    void shoot(const std::string& name) {
        ASSERT_TRUE(ok());
        renderer_->drawScene(eng::Director::instance().getRunningScene());
        EXPECT_TRUE(renderer_->savePng((out_ / name).string())) << name;
    }

    // Where shoot(name) writes.
    std::filesystem::path path(const std::string& name) const { return out_ / name; }

private:
    std::unique_ptr<eng::Renderer> renderer_;
    std::filesystem::path out_;
};

}  // namespace testkit
