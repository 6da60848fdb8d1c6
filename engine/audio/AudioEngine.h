#pragma once
// The engine's sound interface: one looping music track and short effects with pitch,
// pan and gain, preloaded or loaded on first play. Backends: SDL2_mixer for the game
// (MP3, OGG, WAV) and a silent one for tests and headless runs that only keeps state.
// A missing or unreadable sound is logged once per name and stays silent.

#include <memory>
#include <string>

namespace eng {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // Music: a new track replaces the one playing.
    virtual void playMusic(const std::string& file, bool loop = true) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Playing and not paused.
    virtual bool isMusicPlaying() const = 0;
    // 0 to 1.
    virtual void setMusicVolume(float volume) = 0;

    // Effects. pitch 1 is the recorded speed (2: an octave up, half as long); pan −1 is
    // full left, 1 full right; gain 0 to 1. Returns an id for stopEffect, 0 when silent.
    virtual int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                           float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    virtual void unloadAllEffects() = 0;

    // Everything, for the app going to the background and coming back.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

    virtual const char* name() const = 0;
};

// The backend in use; the silent one until another is installed.
AudioEngine& audio();
// Installs a backend (nullptr: back to the silent one); returns the one it replaces.
std::unique_ptr<AudioEngine> setAudioEngine(std::unique_ptr<AudioEngine> engine);

// The full path of a sound, or "" after logging it once as missing.
std::string resolveSound(const std::string& file);

}  // namespace eng
