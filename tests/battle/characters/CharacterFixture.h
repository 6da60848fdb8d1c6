#pragma once
// Scene fixture of the character tests: a fresh record in its own writable folder, a
// manual clock, seeded draws, stand-in sheet frames under the names the actors ask for,
// a battle scene stepped by hand at 60 frames a second, and a log of every "damageMob".
// A picture, frame, sound or font the game asks for that the build does not hold fails
// the test.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/Game.h"
#include "battle/Mob.h"
#include "battle/Player.h"
#include "battle/Tags.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"
#include "tests/common/Frames.h"
#include "tests/common/GameSheets.h"
#include "tests/common/MissingAssets.h"
#include "tests/common/TempDir.h"
#include "tests/common/Tutorial.h"

namespace chartest {

// Sizes of the stand-in pictures (the composite is the size of the body frame).
constexpr eng::Size kBodySize{40, 60};
constexpr eng::Size kMercenarySize{30, 40};
constexpr eng::Size kMonsterSize{120, 150};

// One logged "damageMob" message. The frame is the value of frameCount when the message arrived: a
// hit during the first step has frame 1, one sent before any step has frame 0.
struct Hit {
    long frame = 0;
    BigInt damage;
    bool critical = false;
    bool fromHero = false;
};

}  // namespace chartest

class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.emplace();
        assets_->knowFrames(&testkit::gameSheetFrames());
        dataDir_.emplace("orvel-chars");
        ASSERT_TRUE(dataDir_->ok());
        clock_ = std::make_shared<eng::ManualClock>(1'700'000'000);
        eng::setClock(clock_);
        eng::random().seed(1234);
        resetWorld();
        registerFrames();
        Player::clearCombineCache();
    }

    // A new record with the tutorial over and no scene (several runs in one test).
    void resetWorld() {
        eng::Director& d = eng::Director::instance();
        d.reset();
        d.setDesignResolution({768, 1024});
        d.setFrameSize({768, 1024});
        DataManager::resetInstanceForTests();
        data = DataManager::getInstance();
        testkit::endTutorial(*data);
        data->getTutorialEndFlg();
        game = nullptr;
        plainLayer_ = nullptr;
        hits.clear();
        frameCount = 0;
    }

    void TearDown() override {
        eng::Director::instance().reset();
        Player::clearCombineCache();
        for (const std::string& name : registered_)
            eng::spriteFrames().removeSpriteFrame(name);
        DataManager::resetInstanceForTests();
        eng::setClock(nullptr);
        eng::random().reseedFromDevice();
        dataDir_.reset();
        assets_->verify();
        assets_.reset();
    }

    // --- Frames --------------------------------------------------------------------------
    eng::SpriteFrame* addFrame(const std::string& name, eng::Size size) {
        // No pixels are passed, because tests using this overload depend on a picture's name and
        // size and not on what it shows.
        eng::Texture* t = eng::Texture::createFromPixels(static_cast<int>(size.width),
                                                         static_cast<int>(size.height), nullptr);
        eng::SpriteFrame* f = eng::SpriteFrame::create(t, {0, 0, size.width, size.height});
        eng::spriteFrames().addSpriteFrame(f, name);
        registered_.push_back(name);
        return f;
    }
    // A frame with real pixels (top row first).
    eng::SpriteFrame* addFrame(const std::string& name, int w, int h,
                               const std::vector<uint32_t>& argb) {
        eng::Texture* t = eng::Texture::createFromPixels(w, h, argb.data());
        eng::SpriteFrame* f =
            eng::SpriteFrame::create(t, {0, 0, static_cast<float>(w), static_cast<float>(h)});
        eng::spriteFrames().addSpriteFrame(f, name);
        registered_.push_back(name);
        return f;
    }
    // Tests compare frames by identity, so they fetch the expected one from the same cache the
    // actors draw from.
    static eng::SpriteFrame* frame(const std::string& name) {
        return eng::spriteFrames().getSpriteFrame(name);
    }

    // Adding a case to a test may need more names here: body and weapon pictures exist for avatars
    // 0 and 1 only, while aura pictures cover the numbers 00 to 11 and "k".
    void registerFrames() {
        using eng::formatString;
        for (int a = 0; a < 2; ++a) {
            addFrame(formatString("p_form_%02d_s_0.png", a), chartest::kBodySize);
            for (int n = 0; n < 2; ++n) {
                addFrame(formatString("p_form_%02d_r_%d.png", a, n), chartest::kBodySize);
                addFrame(formatString("p_form_%02d_a_%d.png", a, n), chartest::kBodySize);
            }
            for (const char* pose : {"s", "r", "a"})
                addFrame(formatString("p_weapon_%02d_%s_0.png", a, pose), {30, 30});
        }
        addFrame("p_form_a_e.png", {50, 50});
        for (int n = 0; n < 12; ++n)
            for (int k = 0; k < 2; ++k)
                addFrame(formatString("p_aura_%02d_%d.png", n, k), {20, 20});
        addFrame("p_aura_k_0.png", {20, 20});
        addFrame("p_aura_k_1.png", {20, 20});
        addFrame("p_aura_e.png", {30, 30});
        // Each armour of a mercenary gets eight pictures: two poses, two frames and two suffixes.
        // Mercenary 4 with armour 2 has "h_04_2_r_1_m.png" among them.
        for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
            addFrame(formatString("h_%02d_e_0.png", m), {8, 8});
            for (int a = 0; a < DataManager::kMercenaryArmorNum; ++a)
                for (const char* pose : {"r", "a"})
                    for (int n = 0; n < 2; ++n)
                        for (const char* m5 : {"", "_m"})
                            addFrame(formatString("h_%02d_%d_%s_%d%s.png", m, a, pose, n, m5),
                                     chartest::kMercenarySize);
        }
        addFrame("battle_ef_00.png", {10, 10});
        addFrame("main_newcomer.png", {30, 10});
        addFrame("smoke.png", {40, 40});
        for (int g = 0; g < 4; ++g)
            addFrame(formatString("monster_g_%02d.png", g), {50, 50});
        addFrame("monster_test.png", chartest::kMonsterSize);
        for (int e = 0; e < 8; ++e)
            for (int i = 0; i < 10; ++i)
                addFrame(formatString("ef_%02d_%d.png", e, i), {16, 16});
    }

    // --- Scenes --------------------------------------------------------------------------
    // A plain running scene with one layer standing in for the battle layer (actors
    // alone); the same layer on every call.
    eng::Node* plainLayer() {
        // Returning the cached layer keeps actors added earlier on the field. resetWorld() clears
        // the pointer, so the next call builds a new scene.
        if (plainLayer_ != nullptr) return plainLayer_;
        eng::Scene* scene = eng::Scene::create();
        plainLayer_ = eng::Node::create();
        scene->addChild(plainLayer_, 0, tags::kBattleLayer);
        eng::Director::instance().runWithScene(scene);
        return plainLayer_;
    }

    // The battle scene, built from the record, running.
    Game* startBattle() {
        eng::Scene* scene = Game::scene();
        eng::Director::instance().runWithScene(scene);
        game = dynamic_cast<Game*>(scene->getChildren().front());
        EXPECT_NE(game, nullptr);
        if (game != nullptr) {
            eng::Director::instance().getEventDispatcher().addCustomListener(
                event::kDamageMob, [this](eng::CustomEvent& e) {
                    if (const auto* m = e.get<DamageMessage>())
                        hits.push_back({frameCount, m->damage, m->critical, m->fromHero});
                });
        }
        return game;
    }
    eng::Node* battleLayer() const { return game != nullptr ? game->getBattleLayer() : nullptr; }

    // Makes the current target unkillable so that long runs keep one fight going.
    void toughenTarget() {
        // Only the monster present now is changed, so this must come after startBattle(), and a
        // later monster would have its usual hit points.
        Mob* mob = game->getCurrentMob();
        ASSERT_NE(mob, nullptr);
        BigInt hp = Utils::toBigInt("1000000000000000000000000000000");
        mob->setHp(hp);
        mob->setMaxHp(hp);
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++frameCount;
            testkit::stepFrames(1);
        }
    }
    void stepSeconds(float seconds) { step(testkit::framesIn(seconds)); }

    std::vector<chartest::Hit> mercenaryHits() const {
        std::vector<chartest::Hit> out;
        for (const auto& h : hits)
            if (!h.fromHero) out.push_back(h);
        return out;
    }

    // Children of `parent` drawn at z-order `z`.
    static int countAtZ(const eng::Node* parent, int z) {
        // Looks at direct children only, which is enough for shots and sparks placed on the battle
        // layer itself.
        int n = 0;
        for (const eng::Node* c : parent->getChildren())
            n += c->getLocalZOrder() == z ? 1 : 0;
        return n;
    }

    // Belongs to the singleton and changes with every resetWorld(), so tests should read it
    // through this member and not keep a copy across runs.
    DataManager* data = nullptr;
    Game* game = nullptr;
    std::vector<chartest::Hit> hits;
    long frameCount = 0;

private:
    std::optional<testkit::MissingAssetCheck> assets_;
    std::optional<testkit::DataDir> dataDir_;
    std::shared_ptr<eng::ManualClock> clock_;
    std::vector<std::string> registered_;
    // Owned by the running scene; this is only a shortcut to it.
    eng::Node* plainLayer_ = nullptr;
};
