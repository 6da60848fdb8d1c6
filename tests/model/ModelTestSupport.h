#pragma once
// Shared fixture of the model tests: a fresh record, a manual clock, a clean settings key
// for the welcome reward, and recorders for the edition bridge and posted events (logs are
// read with testkit::LogCapture).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SettingsStore.h"
#include "model/DataManager.h"
#include "model/DeviceLanguage.h"
#include "model/EditionHooks.h"
#include "model/GameEvents.h"
#include "support/text/SettingsKeys.h"
#include "tests/common/LogCapture.h"
#include "tests/common/Tutorial.h"

// Records the calls the model makes into the edition bridge, in order.
class RecordingHooks : public EditionHooks {
public:
    void CreateYYlayer() override { calls.push_back("CreateYYlayer"); }
    void Showyyjl() override {
        calls.push_back("Showyyjl");
        if (onShowyyjl) onShowyyjl();
    }
    void SetBoxCD() override { calls.push_back("SetBoxCD"); }

    std::vector<std::string> calls;
    std::function<void()> onShowyyjl;
};

class RecordTest : public ::testing::Test {
protected:
    // 2023-11-14 22:13:20 UTC.
    static constexpr int64_t kStart = 1'700'000'000;

    void SetUp() override {
        clock_ = std::make_shared<eng::ManualClock>(kStart);
        clock_->setUtcOffset(0);
        eng::setClock(clock_);
        hooks_ = std::make_shared<RecordingHooks>();
        setEditionHooks(hooks_);
        setGameEventSink([this](const std::string& name) { events_.push_back(name); });
        eng::settings().remove(setting::kWelcomeShown.name);
        language::setLocaleSource(nullptr);
        DataManager::resetInstanceForTests();
        dm_ = DataManager::getInstance();
    }

    void TearDown() override {
        DataManager::resetInstanceForTests();
        language::setLocaleSource(nullptr);
        setGameEventSink(nullptr);
        setEditionHooks(nullptr);
        eng::setClock(nullptr);
    }

    void finishTutorial() { testkit::endTutorial(*dm_); }

    std::shared_ptr<eng::ManualClock> clock_;
    std::shared_ptr<RecordingHooks> hooks_;
    std::vector<std::string> events_;
    DataManager* dm_ = nullptr;
};
