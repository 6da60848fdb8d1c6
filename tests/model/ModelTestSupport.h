#pragma once
// Shared fixture of the model tests: a fresh record, a manual clock, a clean settings key
// for the welcome reward, and recorders for the edition bridge, posted events and logs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "model/DataManager.h"
#include "model/DeviceLanguage.h"
#include "model/EditionHooks.h"
#include "model/GameEvents.h"
#include "support/text/SettingsKeys.h"

// Collects error lines while it lives (and keeps them off stderr).
class ErrorLog {
public:
    ErrorLog() {
        previous_ = eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level >= eng::LogLevel::Error) lines_.push_back(line);
        });
    }
    ~ErrorLog() { eng::setLogSink(previous_); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    size_t count() const { return lines_.size(); }

private:
    eng::LogSink previous_;
    std::vector<std::string> lines_;
};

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

    void finishTutorial() {
        while (dm_->getTutorialState() <= DataManager::kTutorialLastState)
            dm_->incTutorialState();
    }

    std::shared_ptr<eng::ManualClock> clock_;
    std::shared_ptr<RecordingHooks> hooks_;
    std::vector<std::string> events_;
    DataManager* dm_ = nullptr;
};
