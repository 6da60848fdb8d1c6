// AudioManager over the silent backend: the music and effect switches, the current music
// rule, and the background pause.

#include "support/AudioManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/SilentAudio.h"
#include "engine/core/SettingsStore.h"
#include "support/text/SettingsKeys.h"
#include "tests/common/TempDir.h"
#include "tests/support/SupportTestUtil.h"

namespace {

constexpr const char* kMainBgm = "bgm/main_bgm.mp3";
constexpr const char* kCasinoBgm = "bgm/casino_bgm.mp3";
constexpr const char* kButton = "se/btn.mp3";
constexpr const char* kVoice = "voice/s0.mp3";

}  // namespace

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::make_unique<testkit::DataDir>("orvel-audio");
        ASSERT_TRUE(dataDir_->ok());
        dir_ = dataDir_->path();
        for (const char* file : {kMainBgm, kCasinoBgm, kButton, kVoice}) {
            // The names carry a folder (bgm, se, voice), and an ofstream creates a file but not
            // the folder above it.
            std::filesystem::create_directories((dir_ / file).parent_path());
            std::ofstream(dir_ / file) << "sound";
        }
        paths_ =
            std::make_unique<supporttest::SearchPaths>(std::vector<std::string>{dir_.string()});
        auto silent = std::make_unique<eng::SilentAudio>();
        // Taken before the move below, which leaves silent null; from then on audio_ only observes
        // the engine and does not own it.
        audio_ = silent.get();
        eng::setAudioEngine(std::move(silent));
        // The reset follows the engine's installation, so the manager under test is fetched with
        // the silent engine already in place.
        AudioManager::resetInstanceForTests();
        manager_ = AudioManager::getInstance();
    }

    void TearDown() override {
        // Undone in the reverse order of SetUp: manager, engine, search path, and last the
        // directory that the search path names.
        AudioManager::resetInstanceForTests();
        eng::setAudioEngine(nullptr);
        paths_.reset();
        dataDir_.reset();
    }

    size_t effectsPlayed() const { return audio_->getPlayedEffects().size(); }

    std::unique_ptr<testkit::DataDir> dataDir_;
    std::filesystem::path dir_;
    std::unique_ptr<supporttest::SearchPaths> paths_;
    eng::SilentAudio* audio_ = nullptr;
    AudioManager* manager_ = nullptr;
};

TEST_F(AudioManagerTest, TheCurrentMusicIsNeverRestarted) {
    manager_->playBGM(kMainBgm);
    EXPECT_EQ(audio_->getMusic(), kMainBgm);
    EXPECT_TRUE(audio_->isMusicLooping());

    // The engine is stopped behind the manager's back, so main_bgm is still its current music and
    // the next playBGM of the same name must start nothing.
    audio_->stopMusic();  // what the settings screen does when music is switched off
    manager_->playBGM(kMainBgm);
    EXPECT_EQ(audio_->getMusic(), "");

    manager_->playBGM(kCasinoBgm);
    EXPECT_EQ(audio_->getMusic(), kCasinoBgm);
}

TEST_F(AudioManagerTest, MusicChosenWhileSwitchedOffStartsWhenSwitchedOn) {
    setting::write(setting::kSound, 0);
    manager_->playBGM(kCasinoBgm);
    EXPECT_EQ(audio_->getMusic(), "");
    EXPECT_EQ(manager_->getCurrentBGM(), kCasinoBgm);
    // The choice is remembered while the switch is 0, but restartBGM obeys the switch too and
    // stays silent.
    manager_->restartBGM();
    EXPECT_EQ(audio_->getMusic(), "");

    setting::write(setting::kSound, 1);
    manager_->restartBGM();
    EXPECT_EQ(audio_->getMusic(), kCasinoBgm);
    EXPECT_TRUE(audio_->isMusicLooping());
}

TEST_F(AudioManagerTest, EffectsAndVoicesFollowTheirSwitch) {
    struct Case {
        bool stored;
        int value;
        bool on;
    };
    // An absent key counts as on; of the stored values only 1 does, so 2 and -1 are off just like
    // 0.
    for (const Case& c : {Case{false, 0, true}, Case{true, 1, true}, Case{true, 0, false},
                          Case{true, 2, false}, Case{true, -1, false}}) {
        SCOPED_TRACE(std::string(setting::kEffects.name) +
                     (c.stored ? " " + std::to_string(c.value) : " absent"));
        if (c.stored)
            setting::write(setting::kEffects, c.value);
        else
            eng::settings().remove(setting::kEffects.name);
        // Played effects and preloads are both emptied, so the counts below belong to this case
        // alone.
        audio_->clearRecord();
        audio_->unloadAllEffects();

        manager_->playSE(kButton);
        manager_->playVOICE(kVoice);
        manager_->preloadEffect(kButton);
        // Two when on: one from playSE and one from playVOICE, which share the kEffects switch.
        EXPECT_EQ(effectsPlayed(), c.on ? 2u : 0u);
        EXPECT_EQ(audio_->getPreloaded().count(kButton), c.on ? 1u : 0u);
    }
    // Music has its own switch.
    manager_->playBGM(kMainBgm);
    // The last case left kEffects at -1, yet the music starts.
    EXPECT_EQ(audio_->getMusic(), kMainBgm);
}

TEST_F(AudioManagerTest, AnEffectPlaysOnceAtItsRecordedPitchPanAndGain) {
    manager_->playSE(kButton);
    ASSERT_EQ(effectsPlayed(), 1u);
    const eng::SilentAudio::Effect& e = audio_->getPlayedEffects().front();
    EXPECT_EQ(e.file, kButton);
    EXPECT_FALSE(e.loop);
    EXPECT_EQ(e.pitch, 1.0f);
    EXPECT_EQ(e.pan, 0.0f);
    EXPECT_EQ(e.gain, 1.0f);
}

TEST_F(AudioManagerTest, TheBackgroundDropsEffectsAndPausesTheMusic) {
    manager_->playBGM(kMainBgm);
    manager_->pause();
    EXPECT_FALSE(manager_->isActive());
    EXPECT_TRUE(audio_->isMusicPaused());
    manager_->playSE(kButton);
    manager_->playVOICE(kVoice);
    EXPECT_EQ(effectsPlayed(), 0u);

    manager_->resume();
    EXPECT_TRUE(audio_->isMusicPlaying());
    EXPECT_EQ(effectsPlayed(), 0u) << "nothing was queued";
    manager_->playSE(kButton);
    EXPECT_EQ(effectsPlayed(), 1u);
}
