#pragma once
// A battle scene with the side features installed (the story player, the settings and
// achievements windows, the casino), the loading screen's sheets in the frame cache (so
// pictures have their real sizes for touches), a silent audio engine that records what
// plays, and an edition bridge that records its requests.

#include <memory>
#include <string>
#include <vector>

#include "../battle/GameSceneFixture.h"
#include "battle/Loading.h"
#include "battle/ScreenHooks.h"
#include "engine/audio/SilentAudio.h"
#include "features/FeatureScreens.h"
#include "support/AudioManager.h"
#include "support/text/TranslateManager.h"

class RecordingEdition : public EditionHooks {
public:
    void KivManagerCallJni(const std::string& request, bool isVideo) override {
        requests.push_back(request + (isVideo ? " video" : ""));
    }
    std::vector<std::string> requests;
};

class FeatureSceneTest : public GameSceneTest {
protected:
    static void SetUpTestSuite() {
        const std::string locale = TranslateManager::getInstance()->getLocale();
        for (const char* stem : Loading::LOAD_IMAGE)
            Loading::loadSheet(stem, locale);
    }

    void SetUp() override {
        GameSceneTest::SetUp();
        auto silent = std::make_unique<eng::SilentAudio>();
        audio_ = silent.get();
        eng::setAudioEngine(std::move(silent));
        AudioManager::resetInstanceForTests();
        edition_ = std::make_shared<RecordingEdition>();
        setEditionHooks(edition_);
        installFeatureScreens();
    }
    void TearDown() override {
        screenHooks() = {};
        GameSceneTest::TearDown();
        AudioManager::resetInstanceForTests();
        eng::setAudioEngine(nullptr);
    }

    void post(const std::string& name) {
        eng::Director::instance().getEventDispatcher().dispatchCustomEvent(name);
    }
    void backKey() {
        auto& events = eng::Director::instance().getEventDispatcher();
        events.dispatchKey(eng::KeyCode::Back, true);
        events.dispatchKey(eng::KeyCode::Back, false);
    }
    eng::Vec2 centreOf(const eng::Node* node) const {
        eng::Rect box = node->getWorldBoundingBox();
        return {box.midX(), box.midY()};
    }
    // How many times an effect was played since the record was last cleared.
    int played(const std::string& file) const {
        int n = 0;
        for (const auto& e : audio_->getPlayedEffects())
            n += e.file == file ? 1 : 0;
        return n;
    }

    eng::SilentAudio* audio_ = nullptr;
    std::shared_ptr<RecordingEdition> edition_;
};
