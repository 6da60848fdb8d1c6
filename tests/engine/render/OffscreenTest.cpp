// Progress timers, clipping nodes and render textures.

#include "RenderFixture.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

using eng::ProgressTimer;
using eng::Sprite;

namespace {

// Clipping and render textures run through the renderer's passes, which differ between
// SDL's software renderer (read back, combined on the CPU) and OpenGL (kept on the GPU):
// the same cases run on both.
class PassTest : public RenderTest {
protected:
    // The cases take no renderer argument: they draw through whatever renderer the fixture's SetUp
    // left, so one body serves both the offscreen and the window fixture.
    void clipping();
    void renderTexture();
};

class WindowPassTest : public PassTest {
protected:
    // OpenGL asked for by name: on a display without direct rendering the game would
    // pick the software renderer, whose passes the offscreen tests already cover.
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
        if (!setUpWindow(64, 64)) GTEST_SKIP() << "no display";
    }
    void TearDown() override {
        PassTest::TearDown();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
};

}  // namespace

TEST_F(RenderTest, BarProgressShowsItsShareFromTheMidpoint) {
    std::string white = writeSolidPng("white.png", 40, 40, 0xffffffffu);
    struct Case {
        // The midpoint is the point that stays put while the bar grows, and the rate says along
        // which axes it grows.
        eng::Vec2 midpoint, rate;
        float percent;
        eng::Rect shown;  // in the 40×40 picture, y up
    };
    // The shown size is 40 × percent on an axis whose rate is 1 and the full 40 on one whose rate
    // is 0. At 30 % that gives a width of 12, starting at 0 for midpoint x 0 and at 40 − 12 = 28
    // for midpoint x 1. At 50 % from the centre, 20 remains on both axes and starts at 10.
    const Case cases[] = {
        {{0, 1}, {1, 0}, 30, {0, 0, 12, 40}},          // fills from the left
        {{1, 0}, {1, 0}, 30, {28, 0, 12, 40}},         // from the right
        {{0.5f, 0}, {0, 1}, 50, {0, 0, 40, 20}},       // from the bottom
        {{0.5f, 0.5f}, {1, 1}, 50, {10, 10, 20, 20}},  // from the centre outwards
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        auto* bar = ProgressTimer::create(Sprite::create(white));
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        // With the corner as anchor, picture point (0, 0) lands on frame point (12, 12), which is
        // the offset added when reading pixels below.
        bar->setAnchorPoint({0, 0});
        bar->setPosition(12, 12);
        scene->addChild(bar);
        draw();
        // A grid of 20 × 20 samples at pixel centres. The expected edges lie on whole units, so no
        // sample falls on one: for an edge at 12 the neighbours are 11.5 and 13.5.
        for (int y = 1; y < 40; y += 2) {
            for (int x = 1; x < 40; x += 2) {
                bool inside = c.shown.contains({x + 0.5f, y + 0.5f});
                EXPECT_TRUE(near(at(12 + x + 0.5f, 12 + y + 0.5f), inside ? kWhite : kBlack))
                    << c.percent << "% at " << x << "," << y;
            }
        }
    }
}

// One sample in the middle region of each quadrant, 12 units from the centre on both axes, tells
// which quarters are lit. The percentages are multiples of 25, so a quadrant is either full or
// empty.
TEST_F(RenderTest, RadialProgressSweepsClockwiseFromTwelve) {
    std::string white = writeSolidPng("white.png", 40, 40, 0xffffffffu);
    struct Case {
        float percent;
        bool reverse;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    // A quarter turn clockwise from the top fills the top right. The same quarter in reverse fills
    // the top left instead.
    const Case cases[] = {
        {25, false, true, false, false, false}, {25, true, false, false, false, true},
        {75, false, true, true, true, false},   {100, false, true, true, true, true},
        {0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        auto* dial = ProgressTimer::create(Sprite::create(white));
        dial->setPercentage(c.percent);
        dial->setReverseDirection(c.reverse);
        dial->setPosition(32, 32);  // covers 12..52
        scene->addChild(dial);
        draw();
        auto want = [](bool on) { return on ? kWhite : kBlack; };
        EXPECT_TRUE(near(at(44, 44), want(c.topRight))) << c.percent;
        EXPECT_TRUE(near(at(44, 20), want(c.bottomRight))) << c.percent;
        EXPECT_TRUE(near(at(20, 20), want(c.bottomLeft))) << c.percent;
        EXPECT_TRUE(near(at(20, 44), want(c.topLeft))) << c.percent;
    }
    // 12.5 %: the wedge between twelve o'clock and the top-right corner only.
    scene->removeAllChildren();
    auto* dial = ProgressTimer::create(Sprite::create(white));
    dial->setPercentage(12.5f);
    dial->setPosition(32, 32);
    scene->addChild(dial);
    draw();
    // 12.5 % of a turn is 45°. This point is 4 right and 18 up of the centre, about 12.5° past
    // twelve; the next one mirrors it across the diagonal, at about 77.5°, and must stay dark.
    EXPECT_TRUE(near(at(36, 50), kWhite));
    EXPECT_TRUE(near(at(50, 36), kBlack));
}

void PassTest::clipping() {
    // Stencil picture: left half transparent, right half opaque, 20×20 at (32, 32).
    std::string stencilPic = writePng(
        "stencil.png", 20, 20, [](int x, int) { return x < 10 ? 0x00ffffffu : 0xffffffffu; });
    struct Case {
        bool inverted;
        float threshold;
        bool centreRight, centreLeft, outside;
    };
    // The stencil covers 22..42 on both axes, so x 38 samples its opaque half and x 26 its
    // transparent half. At threshold 1 the picture's alpha does not matter and both halves count
    // as shape. At 0.5 or 0 the transparent half drops out, and inverting then shows red there as
    // well as outside.
    const Case cases[] = {
        {false, 1.0f, true, true, false},   // the stencil's whole shape
        {false, 0.5f, true, false, false},  // only its opaque pixels
        {true, 1.0f, false, false, true},
        {true, 0.0f, false, true, true},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        Sprite* stencil = Sprite::create(stencilPic);
        stencil->setPosition(32, 32);
        auto* clip = eng::ClippingNode::create(stencil);
        clip->setInverted(c.inverted);
        clip->setAlphaThreshold(c.threshold);
        // Red reaches the whole frame unless clipped, so a black sample can come only from the
        // clipping.
        clip->addChild(eng::ColorLayer::create({255, 0, 0, 255}));  // the whole frame
        scene->addChild(clip);
        draw();
        auto want = [](bool on) { return on ? kRed : kBlack; };
        EXPECT_TRUE(near(at(38, 32), want(c.centreRight))) << c.inverted << c.threshold;
        EXPECT_TRUE(near(at(26, 32), want(c.centreLeft))) << c.inverted << c.threshold;
        EXPECT_TRUE(near(at(5, 5), want(c.outside))) << c.inverted << c.threshold;
        EXPECT_TRUE(near(at(60, 60), want(c.outside))) << c.inverted << c.threshold;
    }
}

// Draws the same two sprites twice, first straight into the scene and then through a render
// texture shown as a sprite, and compares the two results pixel by pixel.
void PassTest::renderTexture() {
    // Sources: an opaque red square and a half-transparent blue one overlapping it, over a
    // green background (so premultiplication errors would show).
    std::string red = writeSolidPng("red.png", 12, 12, 0xffff0000u);
    std::string blue = writeSolidPng("blue.png", 12, 12, 0x800000ffu);
    // The offset lets the same layout serve the scene at (4, 4) and the texture at its own origin.
    // Blue goes in second, so it blends over red where they overlap.
    auto build = [&](eng::Node* into, eng::Vec2 at) {
        Sprite* a = Sprite::create(red);
        a->setPosition(at.x + 6, at.y + 8);
        Sprite* b = Sprite::create(blue);
        b->setPosition(at.x + 14, at.y + 8);
        b->setRotation(30);
        into->addChild(a);
        into->addChild(b);
    };
    scene->addChild(eng::ColorLayer::create({0, 160, 0, 255}));
    build(scene, {4, 4});
    draw();
    const eng::Rect region{4, 4, 22, 18};
    // readPixels counts rows from the top while the scene counts upwards, so the region's top edge
    // at y 4 + 18 becomes row 64 − 4 − 18 = 42.
    auto direct = renderer->readPixels({4, 64 - 4 - 18, 22, 18});

    eng::Node* sources = eng::Node::create();
    build(sources, {0, 0});
    auto* rt = eng::RenderTexture::create(22, 18);
    // The drawing has to sit between begin and end. The sources are handed over directly and never
    // join the scene, so the second frame can show them only by way of the texture.
    rt->begin();
    rt->draw(sources);
    rt->end();
    // The directly drawn sprites must go, otherwise they would show beneath the composed one and
    // hide a wrong texture. The green background is laid again so that the half-transparent blue
    // blends over the same colour.
    scene->removeAllChildren();
    scene->addChild(eng::ColorLayer::create({0, 160, 0, 255}));
    Sprite* composed = Sprite::createWithSpriteFrame(rt->getSpriteFrame());
    EXPECT_EQ(composed->getContentSize(), eng::Size(22, 18));
    composed->setAnchorPoint({0, 0});
    composed->setPosition(region.origin);
    scene->addChild(composed);
    draw();
    auto viaTexture = renderer->readPixels({4, 64 - 4 - 18, 22, 18});
    // The loop indexes both buffers with the length of the first, so unequal sizes have to stop
    // the test here.
    ASSERT_EQ(direct.size(), viaTexture.size());
    int differing = 0;
    for (size_t i = 0; i < direct.size(); ++i) {
        // Compares the three low bytes of each pixel and leaves the top one out. A difference of
        // up to 3 is accepted, since blending in two stages rounds more often than blending once.
        for (int shift : {0, 8, 16}) {
            int d = static_cast<int>(direct[i] >> shift & 0xff);
            int v = static_cast<int>(viaTexture[i] >> shift & 0xff);
            if (std::abs(d - v) > 3) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
    // Not trivially equal: red, blended purple and green all appear.
    EXPECT_TRUE(near(at(6, 12), kRed));
    // Here blue lies over the background alone, red having ended at x 16. Alpha 0x80 is about one
    // half, so green 160 falls to about 80 and blue 255 gives about 127.
    EXPECT_TRUE(near(at(21, 12), {0, 80, 127, 255}, 4));
}

TEST_F(PassTest, ClippingShowsChildrenOnlyInsideTheStencilOrOnlyOutsideWhenInverted) {
    clipping();
}
TEST_F(WindowPassTest, ClippingShowsChildrenOnlyInsideTheStencilOrOnlyOutsideWhenInverted) {
    EXPECT_TRUE(renderer->hasCustomBlending()) << "OpenGL keeps clipping on the GPU";
    clipping();
}
// A stencil that is one upright solid rectangle clips like a scissor: the same pixels as
// the same rectangle (a picture) through the passes, and a frame drawn again uploads
// nothing.
TEST_F(RenderTest, ARectangleStencilShowsWhatThePassesShowAndUploadsNothingAgain) {
    struct Case {
        eng::Vec2 at;
        int w, h;
    };
    const Case cases[] = {{{10, 10}, 20, 12}, {{10.3f, 20.6f}, 20, 12}, {{7.5f, 9.5f}, 13, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " " << c.w << "x" << c.h);
        std::string white =
            writeSolidPng("white" + std::to_string(c.w) + ".png", c.w, c.h, 0xffffffffu);
        auto frameWith = [&](eng::Node* stencil) {
            scene->removeAllChildren();
            stencil->setAnchorPoint({0, 0});
            stencil->setPosition(c.at);
            auto* clip = eng::ClippingNode::create(stencil);
            clip->addChild(eng::ColorLayer::create({255, 0, 0, 255}));
            scene->addChild(clip);
            draw();
            return renderer->readPixels({0, 0, 64, 64});
        };
        const std::vector<uint32_t> viaPasses = frameWith(Sprite::create(white));
        const std::vector<uint32_t> viaScissor = frameWith(eng::ColorLayer::create(
            {255, 255, 255, 255}, static_cast<float>(c.w), static_cast<float>(c.h)));
        EXPECT_EQ(viaScissor, viaPasses);
        EXPECT_TRUE(near(at(c.at.x + 2, c.at.y + 2), kRed));
        EXPECT_TRUE(near(at(c.at.x + static_cast<float>(c.w) + 3, c.at.y + 2), kBlack));
        const uint64_t uploads = eng::Texture::uploadCount();
        draw();
        EXPECT_EQ(eng::Texture::uploadCount(), uploads);
    }
}
// A clip over a whole portrait frame, as a screen transition draws it: the hole is where
// the stencil is and everything else is covered.
TEST_F(RenderTest, AFullFrameInvertedClipCutsOnlyTheStencilsHole) {
    setUpFrame(768, 1024);
    std::string white = writeSolidPng("hole.png", 20, 20, 0xffffffffu);
    scene->addChild(eng::ColorLayer::create({0, 0, 0, 255}));
    Sprite* hole = Sprite::create(white);
    hole->setPosition(384, 712);
    auto* clip = eng::ClippingNode::create(hole);
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    clip->addChild(eng::ColorLayer::create({255, 0, 0, 255}));
    scene->addChild(clip);
    draw();
    int holes = 0;
    for (int y = 0; y < 1024; ++y) {
        for (int x = 0; x < 768; ++x) {
            const bool inside = x >= 374 && x < 394 && y >= 702 && y < 722;
            const bool red = near(at(x + 0.5f, y + 0.5f), kRed);
            if (red == inside) ++holes;
        }
    }
    EXPECT_EQ(holes, 0) << "pixels on the wrong side of the hole's edge";
}

TEST_F(PassTest, RenderTextureSpriteLooksLikeItsSources) {
    renderTexture();
}
TEST_F(WindowPassTest, RenderTextureSpriteLooksLikeItsSources) {
    renderTexture();
}

TEST_F(RenderTest, RenderTextureWithoutARendererStaysEmptyAndSaysSo) {
    // Capturing has to start before the calls that are expected to log.
    auto& errs = captureErrors();
    // Without a renderer there is nothing to draw into. The fixture's draw() and at() dereference
    // this pointer and cannot be used from here on.
    renderer.reset();
    auto* rt = eng::RenderTexture::create(4, 4);
    rt->begin({255, 0, 0, 255});
    rt->draw(Sprite::create());
    rt->end();
    // The pixel stays zero although begin was given opaque red, so not even the clear took effect.
    EXPECT_EQ(rt->getTexture()->getPixel(1, 1), 0u);
    // One line covers the whole begin, draw and end sequence; the three calls do not log one each.
    EXPECT_EQ(errs.size(), 1u);
}
