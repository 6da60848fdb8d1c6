// Test entry of the model layer: every run gets its own writable directory, so the
// settings store and the save database never touch the player's data or another run's.

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/common/TempDir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);

    testkit::DataDir dir("orvel-model");
    if (!dir.ok()) {
        std::perror("mkdtemp");
        return 2;
    }
    return RUN_ALL_TESTS();
}
