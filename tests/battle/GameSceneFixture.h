#pragma once
// A battle scene under test: a fresh record in a temporary data directory, a manual
// clock, seeded randomness, a hand-stepped director and touches sent as a finger would.
// The sheets are not loaded (frames show the placeholder), but a picture, frame, sound or
// font the game asks for that the build does not hold fails the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "battle/Game.h"
#include "battle/Mob.h"
#include "battle/Player.h"
#include "battle/Tags.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "model/DataManager.h"
#include "model/EditionHooks.h"
#include "model/GameEvents.h"
#include "tests/common/Frames.h"
#include "tests/common/GameSheets.h"
#include "tests/common/MissingAssets.h"
#include "tests/common/TempDir.h"
#include "tests/common/Tutorial.h"

class GameSceneTest : public ::testing::Test {
protected:
    static constexpr int64_t kStart = 1'700'000'000;

    void SetUp() override {
        assets_.emplace();
        dataDir_.emplace("orvel-battle");
        ASSERT_TRUE(dataDir_->ok());
        dir_ = dataDir_->path();
        assets_->knowFrames(&testkit::gameSheetFrames());
        clock_ = std::make_shared<eng::ManualClock>(kStart);
        eng::setClock(clock_);
        eng::random().seed(7);
        setEditionHooks(nullptr);
        eng::Director::instance().reset();
        eng::Director::instance().setDesignResolution({768, 1024});
        DataManager::resetInstanceForTests();
        data_ = DataManager::getInstance();
    }

    void TearDown() override {
        eng::Director::instance().reset();
        DataManager::waitForBackgroundSave();
        DataManager::resetInstanceForTests();
        setEditionHooks(nullptr);
        eng::setClock(nullptr);
        eng::random().reseedFromDevice();
        dataDir_.reset();
        assets_->verify();
        assets_.reset();
    }

    void endTutorial() { testkit::endTutorial(*data_); }

    // Builds and runs a battle scene from the record as it stands (tutorial over unless
    // the test says otherwise).
    Game* start(bool tutorialOver = true) {
        if (tutorialOver) endTutorial();
        eng::Director::instance().runWithScene(Game::scene());
        game_ = Game::running();
        return game_;
    }

    void frames(int n) { testkit::stepFrames(n); }
    void seconds(float s) { testkit::stepSeconds(s); }

    void touch(eng::Vec2 at) {
        eng::Touch t;
        t.location = t.previousLocation = t.startLocation = at;
        auto& events = eng::Director::instance().getEventDispatcher();
        events.dispatchTouch(eng::TouchPhase::Began, t);
        events.dispatchTouch(eng::TouchPhase::Ended, t);
    }

    void hit(const BigInt& damage, bool fromHero, bool critical = false) {
        eng::Director::instance().getEventDispatcher().dispatchCustomEvent(
            event::kDamageMob, DamageMessage{damage, critical, fromHero});
    }

    eng::Node* layer() const { return game_->getBattleLayer(); }
    Player* hero() const { return layer()->getChildByTag<Player>(tags::kHero); }
    Mob* front() const { return game_->getCurrentMob(); }
    // Where a tap lands on the current target.
    eng::Vec2 onFront() const {
        eng::Rect box = front()->getBoundingBox();
        return {box.midX(), box.midY()};
    }

    // Waits out the hero's entrance and the first monster's walk.
    void waitForFight() { seconds(3.2f); }

    // Kills the current target with one mercenary hit.
    void killFront() {
        front()->setHp(1);
        hit(1, false);
    }

    // The test asks for `name` knowing that the build does not hold it.
    void allowMissing(const std::string& name) { assets_->allow(name); }

    std::optional<testkit::MissingAssetCheck> assets_;
    std::optional<testkit::DataDir> dataDir_;
    std::filesystem::path dir_;
    std::shared_ptr<eng::ManualClock> clock_;
    DataManager* data_ = nullptr;
    Game* game_ = nullptr;
};
