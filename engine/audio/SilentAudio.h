/*
 * Declares a backend whose whole effect is on its own fields. Requests change the music state, the
 * volumes, the preload set or the list of played effects, and the getters expose those to a test.
 * The list of played effects is a history: stopping effects leaves it alone, and it grows until it
 * is cleared.
 */
#pragma once
// The audio backend that plays nothing and remembers what it was asked, so tests can see
// which music runs and which effects were played.

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace eng {

class SilentAudio : public AudioEngine {
public:
    struct Effect {
        std::string file;
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;
    };

    void playMusic(const std::string& file, bool loop = true) override;
    void stopMusic() override;
    // Pausing without a track leaves the flag false, so it cannot mark music that does not exist.
    void pauseMusic() override { musicPaused_ = !music_.empty(); }
    void resumeMusic() override { musicPaused_ = false; }
    bool isMusicPlaying() const override { return !music_.empty() && !musicPaused_; }
    // Kept exactly as given, outside 0 to 1 as well.
    void setMusicVolume(float volume) override { musicVolume_ = volume; }

    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f) override;
    void stopEffect(int id) override { (void)id; }
    void stopAllEffects() override {}
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override { preloaded_.erase(file); }
    void unloadAllEffects() override { preloaded_.clear(); }

    void pauseAll() override;
    void resumeAll() override;

    const char* name() const override { return "silent"; }

    // What happened.
    const std::string& getMusic() const { return music_; }  // "" when none
    // Describes the last track accepted; stopMusic does not reset it.
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    bool isAllPaused() const { return allPaused_; }
    float getMusicVolume() const { return musicVolume_; }
    float getEffectsVolume() const { return effectsVolume_; }
    const std::vector<Effect>& getPlayedEffects() const { return played_; }
    const std::set<std::string>& getPreloaded() const { return preloaded_; }
    // Forgets the played effects but keeps the music, volumes and preloads, and ids continue
    // counting from where they were.
    void clearRecord() { played_.clear(); }

private:
    std::string music_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    bool allPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::vector<Effect> played_;
    std::set<std::string> preloaded_;
    int nextId_ = 0;
};

}  // namespace eng
