#pragma once
// The growth scene (GrowthSceneFixture.h) with silent audio that records the effects
// played, and short ways to the mercenary tab's nodes.

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudio.h"
#include "engine/render/Label.h"
#include "engine/render/ScrollView.h"
#include "growth/MercenaryUpgrade.h"
#include "support/AudioManager.h"
#include "support/CButton.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"
#include "tests/growth/GrowthSceneFixture.h"

class MercenaryTabTest : public GrowthSceneTest {
protected:
    void SetUp() override {
        GrowthSceneTest::SetUp();
        // The plain pointer is taken before the engine is moved away, since the unique_ptr is
        // empty afterwards. The manager is reset once the new engine is in place.
        auto silent = std::make_unique<eng::SilentAudio>();
        audio_ = silent.get();
        eng::setAudioEngine(std::move(silent));
        AudioManager::resetInstanceForTests();
    }
    void TearDown() override {
        // The scene goes first, while the engine is still there for it. audio_ must not be used
        // after the engine is replaced.
        GrowthSceneTest::TearDown();
        AudioManager::resetInstanceForTests();
        eng::setAudioEngine(nullptr);
    }

    void setCoins(const BigInt& coins) {
        // Emptying the purse first makes the sum exact, whatever the data held before.
        data_->subCoin(data_->getCoin());
        data_->addCoin(coins);
    }

    // Starts the battle scene and opens the mercenary tab as the footer does. A window that
    // the start opened (the rare armor that a fortune of coins brings) is put away.
    MercenaryUpgrade* openTab() {
        start();
        seconds(0.1f);
        if (eng::Node* open = game_->getWindow()) open->removeFromParent();
        // This is a toggle, so openTab must not be called while the tab is already shown.
        game_->toggleMercenaryUpgrade();
        frames(1);
        return tab();
    }

    MercenaryUpgrade* tab() const {
        return game_->getChildByTag<MercenaryUpgrade>(tags::kMercenaryTab);
    }
    eng::ScrollView* view() const {
        return tab()->getChildByTag<eng::ScrollView>(MercenaryUpgrade::kScrollTag);
    }
    eng::Node* row(int m) const { return view()->getChildByTag(MercenaryUpgrade::kRowBase + m); }
    CButton* button(int m) const {
        return view()->getChildByTag<CButton>(MercenaryUpgrade::kLvUpBtnBase + m);
    }
    static std::string text(const eng::Node* parent, int tag) {
        auto* label = parent != nullptr ? parent->getChildByTag<eng::Label>(tag) : nullptr;
        return label != nullptr ? label->getString() : "<none>";
    }
    std::string caption(int m) const { return text(button(m), MercenaryUpgrade::kCaptionTag); }
    std::string secondLine(int m) const {
        return text(button(m), MercenaryUpgrade::kSecondLineTag);
    }
    std::string cost(int m) const { return text(button(m), MercenaryUpgrade::kCostLabelTag); }

    // The content layer of the open window.
    eng::Node* window() const {
        auto* modal = dynamic_cast<Modal*>(game_->getWindow());
        return modal != nullptr ? modal->getChildLayer() : nullptr;
    }

    int played(const std::string& file) const {
        const auto& effects = audio_->getPlayedEffects();
        // Matches a part of the path, so a short name is enough, but it also counts other files
        // that contain it.
        return static_cast<int>(std::count_if(effects.begin(), effects.end(), [&](const auto& e) {
            return e.file.find(file) != std::string::npos;
        }));
    }

    static std::string tr(const std::string& key) {
        return TranslateManager::getInstance()->getString(key);
    }
    static bool sameColor(eng::Color3B a, eng::Color3B b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }

    eng::SilentAudio* audio_ = nullptr;
};
