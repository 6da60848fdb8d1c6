#pragma once
// Fixture of the rule and formula tests: a fresh record (RecordTest) with master data that
// is all zeros unless a test sets it, and the tutorial finished on request.

#include "FakeMasterData.h"
#include "ModelTestSupport.h"
#include "engine/core/Random.h"

class RulesTest : public RecordTest {
protected:
    void SetUp() override {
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
