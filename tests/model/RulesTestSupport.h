#pragma once
// Fixture of the rule and formula tests: a new game (RecordTest, without a save file) with
// master data that is all zeros unless a test sets it, and seeded random draws.

#include <filesystem>

#include "FakeMasterData.h"
#include "ModelTestSupport.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"

class RulesTest : public RecordTest {
protected:
    void SetUp() override {
        // Every case starts from a new game, whatever an earlier test saved.
        std::error_code ec;
        std::filesystem::remove(eng::files().writablePath() + "data.sqlite", ec);
        RecordTest::SetUp();
        eng::random().seed(20240611);
    }
    void TearDown() override {
        eng::random().reseedFromDevice();
        RecordTest::TearDown();
    }

    // Makes the tutorial count as over without recording anything else.
    void endTutorial() {
        finishTutorial();
        ASSERT_TRUE(dm_->getTutorialEndFlg());
    }

    ScopedFakeMasterData master_;
};

inline BigInt big(const char* text) {
    return Utils::toBigInt(text);
}
