/*
 * Play and preload requests read their switch first and reach the engine only when it is on. The
 * name of the current music is kept apart from whether it sounds: playBGM records it even with
 * music off, so restartBGM can start it once the switch is on again.
 */
#include "support/AudioManager.h"

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/core/SettingsStore.h"
#include "support/text/SettingsKeys.h"

namespace {

std::unique_ptr<AudioManager>& instance() {
    // The holder is not deleted at exit, so static destructors may still call getInstance; a reset
    // deletes only the manager inside it.
    static auto* manager = new std::unique_ptr<AudioManager>();  // lives past main
    return *manager;
}

}  // namespace

AudioManager* AudioManager::getInstance() {
    std::unique_ptr<AudioManager>& manager = instance();
    if (!manager) manager.reset(new AudioManager());
    return manager.get();
}

void AudioManager::resetInstanceForTests() {
    instance().reset();
}

AudioManager::AudioManager() : settings_(eng::settings()) {}

bool AudioManager::isMusicOn() const {
    return setting::read(settings_, setting::kSound) == 1;
}

bool AudioManager::isEffectOn() const {
    return setting::read(settings_, setting::kEffects) == 1;
}

void AudioManager::playBGM(const std::string& fileName) {
    if (fileName == bgm_) return;
    bgm_ = fileName;
    if (isMusicOn()) eng::audio().playMusic(bgm_, true);
}

void AudioManager::restartBGM() {
    if (isMusicOn() && !bgm_.empty()) eng::audio().playMusic(bgm_, true);
}

void AudioManager::stopBGM() {
    eng::audio().stopMusic();
}

void AudioManager::playSE(const std::string& fileName) {
    // An effect asked for while paused is discarded, not queued, so nothing sounds late after
    // resume.
    if (isEffectOn() && active_) eng::audio().playEffect(fileName, false, 1.0f, 0.0f, 1.0f);
}

void AudioManager::playVOICE(const std::string& fileName) {
    playSE(fileName);
}

void AudioManager::preloadEffect(const std::string& fileName) {
    if (isEffectOn()) eng::audio().preloadEffect(fileName);
}

void AudioManager::pause() {
    active_ = false;
    eng::audio().pauseMusic();
}

void AudioManager::resume() {
    active_ = true;
    eng::audio().resumeMusic();
}
