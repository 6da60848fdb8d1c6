// One frame step (scheduler, actions, pool) with many nodes running actions.

#include <benchmark/benchmark.h>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

using namespace eng;

// Times mainLoop() on a scene of state.range(0) nodes that repeat an action sequence, after one
// untimed step that lets the actions start. Items are frames times nodes, so the reported rate is
// nodes stepped per second.
static void BM_FrameStepWithActions(benchmark::State& state) {
    Director& d = Director::instance();
    d.reset();
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Node* n = Node::create();
        n->setPosition(static_cast<float>(i % 768), static_cast<float>(i % 1024));
        scene->addChild(n, i % 7);
        // One round lasts 0.5 + 0.5 + 0.25 = 1.25 s, or 75 frames; the two moves cancel out, so
        // nodes do not drift away.
        n->runAction(RepeatForever::create(Sequence::create(
            {Spawn::create({MoveBy::create(0.5f, {30, 10}), RotateBy::create(0.5f, 90)}),
             MoveBy::create(0.5f, {-30, -10}), FadeTo::create(0.25f, 128),
             CallFunc::create([] {})})));
        // With 10000 nodes this leaves 1000 timers pending, due only after 60000 frames.
        if (i % 10 == 0) n->scheduleOnce([](float) {}, 1000.0f, "later");
    }
    d.mainLoop(1.0f / 60.0f);
    for (auto _ : state)
        d.mainLoop(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    d.reset();
}
BENCHMARK(BM_FrameStepWithActions)->Arg(10000)->Unit(benchmark::kMillisecond);
