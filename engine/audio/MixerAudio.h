#pragma once
// The SDL2_mixer backend: MP3, OGG and WAV music and effects on the default audio device
// (SDL_AUDIODRIVER picks another). Effects are decoded once and cached; a pitch other
// than 1 plays a resampled copy (also cached), pan and gain are set per channel.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

class MixerAudio : public AudioEngine {
public:
    // nullptr (logged) when no audio device opens; the caller keeps the silent backend.
    static std::unique_ptr<MixerAudio> create();
    ~MixerAudio() override;

    void playMusic(const std::string& file, bool loop = true) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    void unloadAllEffects() override;

    void pauseAll() override;
    void resumeAll() override;

    const char* name() const override { return "SDL_mixer"; }

    // Length in seconds of an effect as decoded (pitch applied); 0 when it cannot load.
    double effectSeconds(const std::string& file, float pitch = 1.0f);
    const std::string& getMusic() const { return musicFile_; }

private:
    MixerAudio() = default;

    struct Sound {
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> samples;  // owns the data of resampled chunks
    };
    Sound* load(const std::string& file, float pitch);
    void haltChunk(Mix_Chunk* chunk);
    void freeSound(Sound& sound);

    std::map<std::pair<std::string, int>, Sound> sounds_;  // (file, pitch × 100)
    _Mix_Music* music_ = nullptr;
    std::string musicFile_;
    std::map<int, std::pair<int, Mix_Chunk*>> playing_;  // id → channel and chunk
    int nextId_ = 0;
    int frequency_ = 44100;
    uint16_t format_ = 0;
    int channels_ = 2;
    float effectsVolume_ = 1;
    bool allPaused_ = false;
};

}  // namespace eng
