/*
 * Checks that tasks posted to the main thread wait in a queue until a frame is stepped by hand,
 * then run in posting order.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "tests/engine/core/EngineFixture.h"

using MainThreadTest = EngineTest;

TEST_F(MainThreadTest, TasksFromOtherThreadsRunAtTheNextFrameInPostingOrder) {
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            eng::runOnMainThread([&ran, i] { ran.push_back(i); });
    });
    // All three posts have finished by here, so an empty list means the tasks are waiting, not
    // that the worker is slow.
    worker.join();
    EXPECT_TRUE(ran.empty());
    frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST_F(MainThreadTest, ATaskPostedWhileTasksRunWaitsForTheNextFrame) {
    int outer = 0, inner = 0;
    eng::runOnMainThread([&] {
        ++outer;
        eng::runOnMainThread([&] { ++inner; });
    });
    frames(1);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    frames(1);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(eng::pendingMainThreadTasks(), 0u);
}
