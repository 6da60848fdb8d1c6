/*
 * Holds the process-wide audio backend and the silent implementation of it. Callers reach the
 * current backend through a single owning slot, which is never left empty once a swap has
 * finished. The silent backend still resolves file names, so a missing sound is logged and refused
 * without an audio device, and what was accepted is kept as a record.
 */
#include "engine/audio/SilentAudio.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

std::unique_ptr<AudioEngine>& installed() {
    // The slot is allocated once and never deleted, so destructors of other static objects can
    // still call audio() at exit.
    static auto* engine = new std::unique_ptr<AudioEngine>(std::make_unique<SilentAudio>());
    return *engine;
}

}  // namespace

AudioEngine& audio() {
    return *installed();
}

std::unique_ptr<AudioEngine> setAudioEngine(std::unique_ptr<AudioEngine> engine) {
    // The move empties the slot, so the next line must refill it before anyone calls audio().
    std::unique_ptr<AudioEngine> old = std::move(installed());
    installed() = engine ? std::move(engine) : std::make_unique<SilentAudio>();
    return old;
}

std::string resolveSound(const std::string& file) {
    std::string path = files().fullPathFor(file);
    if (path.empty()) logErrorOnce("sound:" + file, "sound '%s' not found", file.c_str());
    return path;
}

void SilentAudio::playMusic(const std::string& file, bool loop) {
    if (resolveSound(file).empty()) {
        // A missing track still ends the current one, since a new request replaces it either way.
        stopMusic();
        return;
    }
    music_ = file;
    musicLoop_ = loop;
    musicPaused_ = false;
}

void SilentAudio::stopMusic() {
    music_.clear();
    musicPaused_ = false;
}

int SilentAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
    if (allPaused_ || resolveSound(file).empty()) return 0;
    // The values are stored as passed, without clamping.
    played_.push_back({file, loop, pitch, pan, gain});
    return ++nextId_;
}

void SilentAudio::preloadEffect(const std::string& file) {
    if (!resolveSound(file).empty()) preloaded_.insert(file);
}

void SilentAudio::pauseAll() {
    allPaused_ = true;
    pauseMusic();
}

void SilentAudio::resumeAll() {
    allPaused_ = false;
    resumeMusic();
}

}  // namespace eng
