#pragma once
// A battle scene under test: a fresh record in a temporary data directory, a manual
// clock, seeded randomness, a hand-stepped director and touches sent as a finger would.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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

class GameSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int64_t kStart = 1'700'000'000;

    void SetUp() override {
        eng::setLogLevel(eng::LogLevel::Off);  // missing art is logged, not tested here
        dir_ = std::filesystem::temp_directory_path() /
               ("orvel-battle-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::files().setWritablePath(dir_.string());
        eng::settings().reload();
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
        std::filesystem::remove_all(dir_);
        eng::setLogLevel(eng::LogLevel::Info);
    }

    void endTutorial() {
        while (data_->getTutorialState() <= DataManager::kTutorialLastState)
            data_->incTutorialState();
    }

    // Builds and runs a battle scene from the record as it stands (tutorial over unless
    // the test says otherwise).
    Game* start(bool tutorialOver = true) {
        if (tutorialOver) endTutorial();
        eng::Director::instance().runWithScene(Game::scene());
        game_ = Game::running();
        return game_;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::Director::instance().mainLoop(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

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

    std::filesystem::path dir_;
    std::shared_ptr<eng::ManualClock> clock_;
    DataManager* data_ = nullptr;
    Game* game_ = nullptr;
};
