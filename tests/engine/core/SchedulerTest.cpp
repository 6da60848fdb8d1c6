/*
 * Steps a running scene by fixed frames of 1/60 s and counts how often timers on nodes fire. The
 * tests cover delays, replacement and cancelling by key, repeats, per-frame updates, and what
 * happens when the owner leaves the stage or goes away. Frame counts are chosen around the due
 * moment, so thirty frames stand for 0.5 s.
 */
#include "engine/core/Scheduler.h"

#include <vector>

#include "EngineFixture.h"
#include "engine/core/Node.h"

using namespace eng;

namespace {

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, OneShotFiresOnceAfterItsDelay) {
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 0.5f, "wincutin");
    // 29 / 60 is 0.483 s, just short of the delay; the thirtieth frame reaches it.
    frames(29);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(n->isScheduled("wincutin"));
    frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(n->isScheduled("wincutin"));
    frames(60);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, SchedulingTheSameKeyAgainReplacesThePendingOne) {
    Node* n = Node::create();
    scene->addChild(n);
    int first = 0, second = 0;
    n->scheduleOnce([&](float) { ++first; }, 0.5f, "changeBg");
    frames(20);
    n->scheduleOnce([&](float) { ++second; }, 0.5f, "changeBg");
    frames(20);  // the first would have fired by now
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    // Replacing restarts the delay: the second was set at frame 20 and is due at frame 50, which
    // is 20 + 20 + 10.
    frames(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTest, CancelAndKeysArePerNode) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int fa = 0, fb = 0;
    a->scheduleOnce([&](float) { ++fa; }, 0.1f, "k");
    b->scheduleOnce([&](float) { ++fb; }, 0.1f, "k");
    a->unschedule("k");
    frames(10);
    EXPECT_EQ(fa, 0);
    EXPECT_EQ(fb, 1);
}

TEST_F(SchedulerTest, TargetDestroyedBeforeItFires) {
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 0.2f, "later");
    n->removeFromParent();  // released: the node is gone
    frames(30);
    EXPECT_EQ(fired, 0);
}

TEST_F(SchedulerTest, CallbackMayRemoveItsOwnNodeAndScheduleOthers) {
    Node* n = Node::create();
    scene->addChild(n);
    int other = 0;
    n->scheduleOnce(
        [&](float) {
            scene->scheduleOnce([&](float) { ++other; }, 0.0f, "next");
            n->removeFromParent();
        },
        0.1f, "self");
    // The timer is due after about six frames, which leaves the follow-up on the scene time to
    // fire.
    frames(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(other, 1);
}

TEST_F(SchedulerTest, RepeatingTimerAndPerFrameUpdate) {
    struct Counter : Node {
        int updates = 0;
        float total = 0;
        void update(float dt) override {
            ++updates;
            total += dt;
        }
    };
    auto* c = makeAutoreleased<Counter>();
    scene->addChild(c);
    c->scheduleUpdate();
    int ticks = 0;
    c->schedule([&](float) { ++ticks; }, 0.25f, 2, 0.0f, "tick");
    // Two seconds hold eight intervals of 0.25 s, so the repeat count is what stops it at three.
    frames(120);
    EXPECT_EQ(c->updates, 120);
    EXPECT_NEAR(c->total, 2.0f, 1e-4);
    EXPECT_EQ(ticks, 3);  // first plus two repeats
}

TEST_F(SchedulerTest, EveryFrameTimerGetsEachFramesTime) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<float> seen;
    n->schedule([&](float dt) { seen.push_back(dt); }, 0.0f, "each");
    frames(3);
    ASSERT_EQ(seen.size(), 3u);
    for (float dt : seen)
        EXPECT_NEAR(dt, kFrame, 1e-6);
}

TEST_F(SchedulerTest, NodesOffStageDoNotAdvance) {
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 0.2f, "k");
    n->retain();
    n->removeFromParent(false);  // no cleanup: paused, not cancelled
    frames(60);
    EXPECT_EQ(fired, 0);
    scene->addChild(n);
    n->release();
    // 12 frames make up the whole 0.2 s delay: none of it was used up off stage.
    frames(12);
    EXPECT_EQ(fired, 1);
}

}  // namespace
