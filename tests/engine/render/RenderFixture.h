#pragma once
// Headless drawing tests: a fresh director whose design size equals an offscreen frame
// (one design unit per pixel), pictures written to a temporary folder, and pixel reads in
// design coordinates (y up).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/common/Frames.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TempDir.h"

class RenderTest : public ::testing::Test {
protected:
    static constexpr float kFrame = testkit::kFrame;

    void SetUp() override { setUpFrame(64, 64); }

    void setUpFrame(int width, int height) {
        eng::Director& d = eng::Director::instance();
        d.reset();
        d.setDesignResolution({static_cast<float>(width), static_cast<float>(height)});
        d.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
        renderer =
            eng::Renderer::createOffscreen({static_cast<float>(width), static_cast<float>(height)});
        ASSERT_NE(renderer, nullptr);
        scene = eng::Scene::create();
        d.runWithScene(scene);
        tempDir_.emplace("orvel-render");
        ASSERT_TRUE(tempDir_->ok());
        dir = tempDir_->path();
    }

    // The same frame drawn by a window's renderer (OpenGL under Xvfb), read back from the
    // back buffer. False when there is no display: the caller skips, unless
    // ORVEL_REQUIRE_DISPLAY is set (the ctest entry that starts Xvfb sets it).
    bool setUpWindow(int width, int height) {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            if (std::getenv("ORVEL_REQUIRE_DISPLAY") != nullptr) ADD_FAILURE() << "no display";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            ADD_FAILURE() << SDL_GetError();
            return false;
        }
        window = SDL_CreateWindow("orvel-test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        if (window == nullptr) {
            ADD_FAILURE() << SDL_GetError();
            return false;
        }
        setUpFrame(width, height);
        renderer = eng::Renderer::createForWindow(window);
        if (!renderer || renderer->getOutputSize() != eng::Size(float(width), float(height))) {
            ADD_FAILURE() << "no window renderer of " << width << "x" << height;
            return false;
        }
        return true;
    }

    void TearDown() override {
        eng::Director::instance().reset();
        eng::textures().removeAll();
        eng::spriteFrames().removeAll();
        renderer.reset();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            window = nullptr;
        }
        errorLog_.reset();
        tempDir_.reset();
    }

    // Draws the running scene once. With ORVEL_RENDER_DUMP=dir every frame is also saved
    // there as <test>-<n>.png, to look at.
    void draw() {
        renderer->drawScene(scene);
        if (const char* dump = std::getenv("ORVEL_RENDER_DUMP")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::filesystem::create_directories(dump);
            renderer->savePng(std::string(dump) + "/" + info->name() + "-" +
                              std::to_string(dumped++) + ".png");
        }
    }
    // Steps frames (actions, schedules) without drawing.
    void frames(int n, float dt = kFrame) { testkit::stepFrames(n, dt); }

    // The pixel holding design point (x, y).
    eng::Color4B at(float x, float y) {
        float h = renderer->getOutputSize().height;
        return renderer->readPixel(static_cast<int>(x), static_cast<int>(h - y));
    }

    // Writes a PNG of w × h whose pixel (x, y from the top) is fn(x, y) as 0xAARRGGBB.
    std::string writePng(const std::string& name, int w, int h,
                         const std::function<uint32_t(int, int)>& fn) {
        std::vector<uint32_t> px(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[static_cast<size_t>(y) * w + x] = fn(x, y);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        std::string path = (dir / name).string();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }
    std::string writeSolidPng(const std::string& name, int w, int h, uint32_t argb) {
        return writePng(name, w, h, [argb](int, int) { return argb; });
    }
    std::string writeText(const std::string& name, const std::string& text) {
        std::string path = (dir / name).string();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return path;
    }

    // Collects error lines from now on.
    const std::vector<std::string>& captureErrors() {
        errorLog_.emplace(eng::LogLevel::Error);
        return errorLog_->lines();
    }

    std::unique_ptr<eng::Renderer> renderer;
    SDL_Window* window = nullptr;
    eng::Scene* scene = nullptr;
    std::filesystem::path dir;
    int dumped = 0;

private:
    std::optional<testkit::TempDir> tempDir_;
    std::optional<testkit::LogCapture> errorLog_;
};

// Channel-wise comparison with a tolerance for rounding in blending.
inline ::testing::AssertionResult near(eng::Color4B got, eng::Color4B want, int tolerance = 2) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
               << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
               << int(want.b) << "," << int(want.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

constexpr eng::Color4B kRed{255, 0, 0, 255};
constexpr eng::Color4B kGreen{0, 255, 0, 255};
constexpr eng::Color4B kBlue{0, 0, 255, 255};
constexpr eng::Color4B kWhite{255, 255, 255, 255};
constexpr eng::Color4B kBlack{0, 0, 0, 255};
constexpr eng::Color4B kMagenta{255, 0, 255, 255};
