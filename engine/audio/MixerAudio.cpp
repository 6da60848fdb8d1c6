/*
 * Plays one music track and up to 32 effects at once through SDL_mixer. create() opens the device
 * and records the format it really got, which resampling and length calculations depend on.
 * Effects go through load(), which caches a chunk per file and pitch in sounds_; playEffect() puts
 * the chunk on a free channel and notes the pair in playing_ under a new id. Chunks must be halted
 * before they are freed, so unloading goes through freeSound().
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/SoundOutput.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Rounds the pitch to hundredths so that near-equal pitches share a cached copy: 1.004 gives 100,
// the recorded sound, and 0.1 is clamped to 0.25 and gives 25.
int pitchKey(float pitch) {
    return static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100));
}

int volume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::create() {
    if (!hasSoundOutput(currentSoundEnvironment())) {
        logInfo("audio: this machine has no sound card or sound server; sound is off");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarn("audio: no audio subsystem (%s); sound is off", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logWarn("audio: no audio device (%s); sound is off", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> a(new MixerAudio());
    // The device may not run at the rate or channel count asked for, so the actual values are read
    // back.
    Mix_QuerySpec(&a->frequency_, &a->format_, &a->channels_);
    Mix_AllocateChannels(32);
    logInfo("audio: %s, %d Hz, %d channels", SDL_GetCurrentAudioDriver(), a->frequency_,
            a->channels_);
    return a;
}

MixerAudio::~MixerAudio() {
    // Playback stops and the music and chunks are freed while the mixer is still open; closing
    // comes last.
    Mix_HaltChannel(-1);
    stopMusic();
    unloadAllEffects();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::playMusic(const std::string& file, bool loop) {
    stopMusic();
    std::string path = resolveSound(file);
    if (path.empty()) return;
    music_ = Mix_LoadMUS(path.c_str());
    if (music_ == nullptr) {
        logErrorOnce("sound:" + file, "music '%s' cannot be played: %s", file.c_str(),
                     Mix_GetError());
        return;
    }
    musicFile_ = file;
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        logErrorOnce("sound-play:" + file, "music '%s': %s", file.c_str(), Mix_GetError());
    }
    // A track started while everything is paused stays silent until resumeAll().
    if (allPaused_) Mix_PauseMusic();
}

void MixerAudio::stopMusic() {
    if (music_ == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_.clear();
}

void MixerAudio::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudio::resumeMusic() {
    Mix_ResumeMusic();
}

bool MixerAudio::isMusicPlaying() const {
    // SDL_mixer counts paused music as playing, hence the separate pause test.
    return music_ != nullptr && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void MixerAudio::setMusicVolume(float v) {
    Mix_VolumeMusic(volume(v));
}

MixerAudio::Sound* MixerAudio::load(const std::string& file, float pitch) {
    auto key = std::make_pair(file, pitchKey(pitch));
    auto it = sounds_.find(key);
    if (it != sounds_.end()) return it->second.chunk != nullptr ? &it->second : nullptr;
    // The entry is made before decoding, so a failure stays cached as a null chunk and isn't tried
    // again until the file is unloaded. The reference survives the recursive load() below because
    // inserting into a std::map moves no entries.
    Sound& sound = sounds_[key];
    if (key.second != 100) {
        // A resampled copy of the recorded sound: linear interpolation, 16-bit only.
        Sound* base = load(file, 1.0f);
        if (base == nullptr) return nullptr;
        if (format_ != AUDIO_S16SYS) {
            logErrorOnce("pitch-format", "audio: pitch needs 16-bit output; played unchanged");
            // Leaving samples empty marks the chunk as borrowed from the base, which
            // unloadEffect() relies on to avoid freeing it twice.
            sound.chunk = base->chunk;
            return &sound;
        }
        const auto* in = reinterpret_cast<const int16_t*>(base->chunk->abuf);
        size_t frames = base->chunk->alen / (2u * static_cast<size_t>(channels_));
        double step = key.second / 100.0;
        // At pitch 1.5 the step is 1.5, so 300 frames become 200. Output frame 1 then reads
        // position 1.5, the average of input frames 1 and 2.
        size_t outFrames = static_cast<size_t>(frames / step);
        sound.samples.resize(outFrames * channels_ * 2);
        auto* out = reinterpret_cast<int16_t*>(sound.samples.data());
        for (size_t f = 0; f < outFrames; ++f) {
            double pos = f * step;
            size_t i0 = static_cast<size_t>(pos);
            size_t i1 = std::min(i0 + 1, frames - 1);
            double t = pos - i0;
            for (int c = 0; c < channels_; ++c) {
                double v = in[i0 * channels_ + c] * (1 - t) + in[i1 * channels_ + c] * t;
                out[f * channels_ + c] = static_cast<int16_t>(v);
            }
        }
        // SDL_mixer uses the buffer in place without copying it, so samples must stay unchanged as
        // long as the chunk lives.
        sound.chunk =
            Mix_QuickLoad_RAW(sound.samples.data(), static_cast<Uint32>(sound.samples.size()));
        return sound.chunk != nullptr ? &sound : nullptr;
    }
    std::string path = resolveSound(file);
    if (path.empty()) return nullptr;
    sound.chunk = Mix_LoadWAV(path.c_str());
    if (sound.chunk == nullptr) {
        logErrorOnce("sound:" + file, "sound '%s' cannot be decoded: %s", file.c_str(),
                     Mix_GetError());
        return nullptr;
    }
    return &sound;
}

int MixerAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Effects asked for during a pause are dropped, not played late on resume.
    if (allPaused_) return 0;
    Sound* sound = load(file, pitch);
    if (sound == nullptr) return 0;
    int channel = Mix_PlayChannel(-1, sound->chunk, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: this one is dropped
    Mix_Volume(channel, volume(gain * effectsVolume_));
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: 0 gives 255 on both, 0.5 gives 128 left and 255 right.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p)));
    Mix_SetPanning(channel, left, right);
    // Finished effects stay in playing_ until their channel is reused. Dropping the old id here
    // keeps a late stopEffect() from cutting off the new sound.
    std::erase_if(playing_, [&](const auto& kv) { return kv.second.first == channel; });
    playing_[++nextId_] = {channel, sound->chunk};
    return nextId_;
}

void MixerAudio::stopEffect(int id) {
    auto it = playing_.find(id);
    if (it == playing_.end()) return;
    auto [channel, chunk] = it->second;
    if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
    playing_.erase(it);
}

void MixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    playing_.clear();
}

void MixerAudio::preloadEffect(const std::string& file) {
    load(file, 1.0f);
}

void MixerAudio::haltChunk(Mix_Chunk* chunk) {
    // A count of -1 changes nothing and returns the number of channels.
    int n = Mix_AllocateChannels(-1);
    for (int c = 0; c < n; ++c) {
        if (Mix_GetChunk(c) == chunk) Mix_HaltChannel(c);
    }
}

void MixerAudio::freeSound(Sound& sound) {
    if (sound.chunk == nullptr) return;
    haltChunk(sound.chunk);
    Mix_FreeChunk(sound.chunk);
    sound.chunk = nullptr;
}

void MixerAudio::unloadEffect(const std::string& file) {
    // Resampled copies first: one of them may share its base's chunk.
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        if (it->first.first == file && it->first.second != 100) {
            if (!it->second.samples.empty()) freeSound(it->second);
            it = sounds_.erase(it);
        } else {
            ++it;
        }
    }
    auto base = sounds_.find({file, 100});
    if (base != sounds_.end()) {
        freeSound(base->second);
        sounds_.erase(base);
    }
}

void MixerAudio::unloadAllEffects() {
    // Names are collected first because unloadEffect() erases from sounds_. A file cached at
    // several pitches is listed more than once; the repeats find nothing.
    std::vector<std::string> names;
    for (const auto& [key, sound] : sounds_)
        names.push_back(key.first);
    for (const auto& n : names)
        unloadEffect(n);
}

void MixerAudio::pauseAll() {
    allPaused_ = true;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerAudio::resumeAll() {
    allPaused_ = false;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

double MixerAudio::effectSeconds(const std::string& file, float pitch) {
    Sound* s = load(file, pitch);
    if (s == nullptr || frequency_ <= 0) return 0;
    int bytesPerFrame = (SDL_AUDIO_BITSIZE(format_) / 8) * channels_;
    // With 16-bit stereo a frame is 4 bytes, so 176400 bytes at 44100 Hz last 1 second. Asking for
    // a length also decodes and caches the sound.
    return static_cast<double>(s->chunk->alen) / bytesPerFrame / frequency_;
}

}  // namespace eng
