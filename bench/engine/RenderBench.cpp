// Drawing through the offscreen renderer at 768 × 1024: a frame of sprites from one sheet,
// a frame of labels, and the cost of a label's text rendered the first time or from cache.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextCache.h"

namespace {

// Every benchmark opens a Stage, which resets the Director and gives it an empty scene and an
// offscreen renderer. The frame benchmarks fill that scene once and time only the later work,
// drawing included, while the label benchmarks create and release labels without drawing. Sprites
// come from makeSheet(), which registers its frames by name in the shared frame cache; the Stage
// empties that cache when it ends.
constexpr float kW = 768;
constexpr float kH = 1024;

struct Stage {
    std::unique_ptr<eng::Renderer> renderer;
    eng::Scene* scene = nullptr;

    Stage() {
        eng::setLogLevel(eng::LogLevel::Warn);
        eng::Director& d = eng::Director::instance();
        d.reset();
        d.setDesignResolution({kW, kH});
        d.setFrameSize({kW, kH});
        renderer = eng::Renderer::createOffscreen({kW, kH});
        scene = eng::Scene::create();
        d.runWithScene(scene);
    }
    ~Stage() {
        // The scene and the cached frames are let go before the renderer, so that what they hold
        // is released while it still exists.
        eng::Director::instance().reset();
        eng::spriteFrames().removeAll();
        renderer.reset();
    }
};

// A 512 × 512 sheet of 64 frames, 64 × 64 each: soft-edged discs of different colours.
std::vector<std::string> makeSheet() {
    const int cell = 64;
    const int side = 512;
    std::vector<uint32_t> px(static_cast<size_t>(side) * side, 0u);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int cx = x % cell - cell / 2;
            int cy = y % cell - cell / 2;
            int d2 = cx * cx + cy * cy;
            // Offsets run from -32 to 31, so a radius of 30 leaves a transparent margin in each
            // cell. An offset of (28, 0) gives 784, between 676 and 900, and so falls in the
            // half-transparent rim.
            if (d2 > 30 * 30) continue;
            uint32_t a = d2 > 26 * 26 ? 128u : 255u;
            // Cells are numbered row by row, as the frames below are. Pixel (70, 130) lies in cell
            // 2 * 8 + 1 = 17, whose colour is red 117, green 11, blue 213.
            uint32_t id = static_cast<uint32_t>((y / cell) * 8 + x / cell);
            uint32_t r = (id * 37) & 0xff, g = (id * 91) & 0xff, b = (id * 53 + 80) & 0xff;
            px[static_cast<size_t>(y) * side + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    eng::Texture* sheet = eng::Texture::createFromPixels(side, side, px.data());
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i) {
        std::string name = "bench_" + std::to_string(i) + ".png";
        eng::Rect r{static_cast<float>((i % 8) * cell), static_cast<float>((i / 8) * cell),
                    static_cast<float>(cell), static_cast<float>(cell)};
        eng::spriteFrames().addSpriteFrame(eng::SpriteFrame::create(sheet, r), name);
        names.push_back(name);
    }
    return names;
}

void sprites(benchmark::State& state, bool rotate) {
    Stage stage;
    auto names = makeSheet();
    // The fixed seed repeats the same setup from run to run. The upright variant draws no spin
    // value, so from the second sprite on its positions differ from those of the rotating one.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> ux(0, kW), uy(0, kH), uv(-120, 120);
    struct Mover {
        eng::Sprite* sprite;
        float vx, vy, spin;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 500; ++i) {
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(names[i % names.size()]);
        s->setPosition(ux(rng), uy(rng));
        stage.scene->addChild(s);
        movers.push_back({s, uv(rng), uv(rng), rotate ? uv(rng) : 0.0f});
    }
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        for (Mover& m : movers) {
            eng::Vec2 p = m.sprite->getPosition() + eng::Vec2{m.vx, m.vy} * dt;
            // Only the speed is reversed; the sprite stays outside for one frame and the next
            // equal step brings it back. At 120 a second a step is 2, so 767 goes to 769 and then
            // back to 767.
            if (p.x < 0 || p.x > kW) m.vx = -m.vx;
            if (p.y < 0 || p.y > kH) m.vy = -m.vy;
            m.sprite->setPosition(p);
            m.sprite->setRotation(m.sprite->getRotation() + m.spin * dt);
        }
        stage.renderer->drawScene(stage.scene);
    }
    state.counters["draw_calls"] = stage.renderer->getDrawCalls();
    state.counters["triangles"] = stage.renderer->getTriangles();
}

void BM_Frame500SpritesMovingRotating(benchmark::State& state) {
    sprites(state, true);
}
BENCHMARK(BM_Frame500SpritesMovingRotating)->Unit(benchmark::kMillisecond);

void BM_Frame500SpritesMovingUpright(benchmark::State& state) {
    sprites(state, false);
}
BENCHMARK(BM_Frame500SpritesMovingUpright)->Unit(benchmark::kMillisecond);

void BM_Frame200Labels(benchmark::State& state) {
    Stage stage;
    for (int i = 0; i < 200; ++i) {
        // Multiplying by 37 gives 200 different texts, from Lv.0 to Lv.7363, so no label shares
        // its text with another.
        eng::Label* l = eng::Label::create("Lv." + std::to_string(i * 37) + " 攻擊力", "", 20);
        // Five columns and forty rows, up to (660, 976), keep the label positions inside the
        // stage.
        l->setPosition(60 + (i % 5) * 150, 40 + (i / 5) * 24);
        stage.scene->addChild(l);
    }
    for (auto _ : state)
        stage.renderer->drawScene(stage.scene);
    state.counters["draw_calls"] = stage.renderer->getDrawCalls();
}
BENCHMARK(BM_Frame200Labels)->Unit(benchmark::kMillisecond);

// Portraits clipped to their frames, as in a list of armor buttons: 25 on screen.
void BM_Frame25ClippingNodes(benchmark::State& state) {
    Stage stage;
    auto names = makeSheet();
    for (int i = 0; i < 25; ++i) {
        eng::Sprite* stencil = eng::Sprite::createWithSpriteFrameName(names[0]);
        stencil->setScale(1.5f);
        auto* clip = eng::ClippingNode::create(stencil);
        clip->setAlphaThreshold(0);
        clip->setPosition(80 + (i % 5) * 150, 200 + (i / 5) * 150);
        // Frames 1 to 25; frame 0 serves as the stencil. At scale 2 the portrait's disc has a
        // radius of 60 against the stencil's 45, so there is something to cut off.
        eng::Sprite* portrait = eng::Sprite::createWithSpriteFrameName(names[i + 1]);
        portrait->setScale(2);
        clip->addChild(portrait);
        stage.scene->addChild(clip);
    }
    for (auto _ : state)
        stage.renderer->drawScene(stage.scene);
}
BENCHMARK(BM_Frame25ClippingNodes)->Unit(benchmark::kMillisecond);

void BM_LabelTextFirstTime(benchmark::State& state) {
    Stage stage;
    // The text cache is shared by the whole process, so texts from earlier benchmarks are dropped
    // first.
    eng::TextCache::instance().clear();
    long n = 0;
    for (auto _ : state) {
        // A text never seen before: laid out and rasterised.
        eng::Label* l = eng::Label::create("金幣 " + std::to_string(n++) + " 獲得", "", 24);
        benchmark::DoNotOptimize(l->getContentSize());
        // No mainLoop() runs here, so the pool is drained by hand; otherwise the labels would pile
        // up. The release is part of the measured time.
        eng::AutoreleasePool::instance().drain();
    }
    eng::TextCache::instance().clear();
}
BENCHMARK(BM_LabelTextFirstTime)->Unit(benchmark::kMicrosecond);

void BM_LabelTextFromCache(benchmark::State& state) {
    Stage stage;
    // Fills the cache before timing; text, font and size must match the call in the loop, or the
    // first iteration would pay for the layout.
    eng::Label::create("金幣 12345 獲得", "", 24);
    for (auto _ : state) {
        eng::Label* l = eng::Label::create("金幣 12345 獲得", "", 24);
        benchmark::DoNotOptimize(l->getContentSize());
        eng::AutoreleasePool::instance().drain();
    }
}
BENCHMARK(BM_LabelTextFromCache)->Unit(benchmark::kMicrosecond);

}  // namespace
