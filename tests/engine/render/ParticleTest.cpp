/*
 * Tests particle emitters loaded from plist files: how many particles live at a given moment, the
 * blend mode, leaving the scene, and what a missing or damaged file gives. Except for the
 * missing-file case, burstPlist supplies the text, which is written to the temporary folder and
 * passed to ParticleSystem::create. The emitter must join the scene before frames() steps the
 * time, since the counts checked afterwards come from those steps.
 */
#include "engine/render/ParticleSystem.h"

#include "RenderFixture.h"
#include "engine/core/Random.h"

namespace {

// A burst: 20 red particles over 0.2 s living 0.5 s each, falling under gravity.
std::string burstPlist(const std::string& texture, const char* blendDestination) {
    // Both arguments are pasted in as they stand, so blendDestination must be the digits of an
    // integer. The texture name is relative to the plist's own folder: "dot.png" finds fx/dot.png.
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>maxParticles</key><integer>20</integer>
 <key>duration</key><real>0.2</real>
 <key>emitterType</key><integer>0</integer>
 <key>angle</key><real>90</real><key>angleVariance</key><real>10</real>
 <key>speed</key><real>40</real><key>speedVariance</key><real>5</real>
 <key>particleLifespan</key><real>0.5</real><key>particleLifespanVariance</key><real>0</real>
 <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0</real>
 <key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
 <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0</real>
 <key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>
 <key>startParticleSize</key><real>8</real><key>finishParticleSize</key><real>-1</real>
 <key>gravityx</key><real>0</real><key>gravityy</key><real>-100</real>
 <key>textureFileName</key><string>)") +
           texture + R"(</string>
 <key>blendFuncSource</key><integer>770</integer>
 <key>blendFuncDestination</key><integer>)" +
           blendDestination + R"(</integer>
</dict></plist>)";
}

}  // namespace

TEST_F(RenderTest, ParticlesEmitLiveAndTheEmitterRemovesItselfWhenAsked) {
    writeSolidPng("fx/dot.png", 4, 4, 0xffffffffu);
    std::string plist = writeText("fx/burst.plist", burstPlist("dot.png", "1"));
    auto* fx = eng::ParticleSystem::create(plist);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->getMaxParticles(), 20);
    // 20 particles / 0.5 s = 40 a second, so the 0.2 s burst emits about 8 and never reaches the
    // maximum.
    EXPECT_FLOAT_EQ(fx->getEmissionRate(), 40);  // max / lifespan
    EXPECT_EQ(fx->getBlendMode(), eng::BlendMode::Additive);
    EXPECT_FALSE(fx->getTexture()->isPlaceholder());
    fx->setAutoRemoveOnFinish(true);
    fx->setPosition(32, 20);
    eng::RefPtr<eng::ParticleSystem> watch(fx);  // to look at it after it has left
    scene->addChild(fx);

    frames(6);  // 0.1 s: about four particles out, all rising
    size_t early = fx->getParticleCount();
    EXPECT_GE(early, 3u);
    EXPECT_LE(early, 5u);
    for (const auto& q : fx->getParticles())
        EXPECT_GT(q.position.y, 0);
    draw();
    EXPECT_TRUE(near(at(32, 22), kRed, 30));  // red, from the start colour

    frames(12);  // 0.3 s: emission stopped at 0.2 s with eight out
    EXPECT_FALSE(fx->isActive());
    // The oldest particle is at most 0.3 s into its 0.5 s life, so none has died; the range allows
    // one either way for frame steps.
    EXPECT_GE(fx->getParticleCount(), 7u);
    EXPECT_LE(fx->getParticleCount(), 9u);
    // Auto-removal waits for the last particle, not for the end of emission.
    EXPECT_EQ(fx->getParent(), scene);

    // 48 frames make 0.8 s, past the 0.7 s at which a particle born at 0.2 s dies.
    frames(30);  // every life over: the emitter has left the scene
    EXPECT_EQ(fx->getParticleCount(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(RenderTest, ParticlesLeaveTheGameRandomSequenceAlone) {
    writeSolidPng("fx/dot.png", 4, 4, 0xffffffffu);
    std::string plist = writeText("fx/burst.plist", burstPlist("dot.png", "771"));
    eng::random().seed(99);
    // Braced initialisers run left to right, so plain holds the draws in sequence order.
    uint32_t plain[3] = {eng::random().next32(), eng::random().next32(), eng::random().next32()};
    eng::random().seed(99);
    uint32_t first = eng::random().next32();
    auto* fx = eng::ParticleSystem::create(plist);
    scene->addChild(fx);
    frames(10);
    EXPECT_EQ(fx->getBlendMode(), eng::BlendMode::Normal);
    // Without live particles the sequence checks below would prove nothing.
    EXPECT_GT(fx->getParticleCount(), 0u);
    EXPECT_EQ(first, plain[0]);
    EXPECT_EQ(eng::random().next32(), plain[1]);
    EXPECT_EQ(eng::random().next32(), plain[2]);
    // The generator outlives this test, so the fixed seed must not stay behind.
    eng::random().reseedFromDevice();
}

TEST_F(RenderTest, MissingParticleFileGivesAnEmptyEmitterAndOneLogLine) {
    auto& errs = captureErrors();
    auto* a = eng::ParticleSystem::create("plist/none.plist");
    auto* b = eng::ParticleSystem::create("plist/none.plist");
    ASSERT_TRUE(a && b);
    scene->addChild(a);
    frames(5);
    draw();
    EXPECT_EQ(a->getParticleCount(), 0u);
    EXPECT_EQ(errs.size(), 1u);
}

// A damaged file's particle count is held to what one emitter can afford, not reserved.
TEST_F(RenderTest, ParticleCountOfADamagedFileIsCapped) {
    std::string bytes = burstPlist("dot.png", "771");
    // 21 is the length of the text replaced; the first match is maxParticles.
    bytes.replace(bytes.find("<integer>20</integer>"), 21, "<integer>2147483647</integer>");
    auto* fx = eng::ParticleSystem::create(writeText("fx/huge.plist", bytes));
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->getMaxParticles(), 10000);
    scene->addChild(fx);
    // At 0.5 s emission is over, but particles born after the start are still alive.
    frames(30);
    EXPECT_LE(fx->getParticleCount(), 10000u);
    EXPECT_GT(fx->getParticleCount(), 0u);
}
