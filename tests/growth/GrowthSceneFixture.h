#pragma once
// A battle scene with the growth screens installed (GameSceneFixture.h), the sheets of
// the loading screen in the frame cache (so pictures have their real sizes for touches)
// and an edition bridge that records its requests.

#include <string>
#include <vector>

#include "../battle/GameSceneFixture.h"
#include "battle/Loading.h"
#include "battle/ScreenHooks.h"
#include "engine/render/SpriteFrameCache.h"
#include "growth/GrowthScreens.h"
#include "support/text/TranslateManager.h"

class RecordingEdition : public EditionHooks {
public:
    void KivManagerCallJni(const std::string& request, bool isVideo) override {
        requests.push_back(request + (isVideo ? " video" : ""));
    }
    void setMovieButtonBadge(eng::Node* badge) override { movieBadge = badge; }
    void setNewVisable(bool visible) override { newVisible = visible ? 1 : 0; }
    std::vector<std::string> requests;
    eng::Node* movieBadge = nullptr;
    int newVisible = -1;  // the last setNewVisable, -1 before any
};

class GrowthSceneTest : public GameSceneTest {
protected:
    static void SetUpTestSuite() {
        const std::string locale = TranslateManager::getInstance()->getLocale();
        for (const char* stem : Loading::LOAD_IMAGE)
            Loading::loadSheet(stem, locale);
    }

    void SetUp() override {
        GameSceneTest::SetUp();
        edition_ = std::make_shared<RecordingEdition>();
        setEditionHooks(edition_);
        installGrowthScreens();
    }
    void TearDown() override {
        screenHooks() = {};
        GameSceneTest::TearDown();
    }

    // Sends one custom event as the edition bridge or a screen would.
    void post(const std::string& name) {
        eng::Director::instance().getEventDispatcher().dispatchCustomEvent(name);
    }
    eng::Vec2 centreOf(const eng::Node* node) const {
        eng::Rect box = node->getWorldBoundingBox();
        return {box.midX(), box.midY()};
    }

    std::shared_ptr<RecordingEdition> edition_;
};
