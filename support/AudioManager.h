#pragma once
// The game's one gate to the engine's sound: looping background music, effects and
// character voices, obeying the player's two switches in the settings store ("key_sound"
// for music, "key_se" for effects and voices; on only when exactly 1). The switches are
// read at every call, so the settings screen needs to tell nobody. A lazily created
// singleton that lives for the process; main thread only.

#include <string>

namespace eng {
class SettingsStore;
}

class AudioManager {
public:
    static AudioManager* getInstance();
    // Back to a freshly created manager: no current music, active (tests only).
    static void resetInstanceForTests();

    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Makes `fileName` the current music and, with music on, starts it looping. The music
    // that is already current is never restarted, even when it is not playing.
    void playBGM(const std::string& fileName);
    // With music on, starts the current music again, looping (the music switch turned on).
    void restartBGM();
    // Stops the music at once; it stays current, for restartBGM (the music switch turned off).
    void stopBGM();
    // With effects on and the app active, plays once: no loop, pitch 1, pan 0, gain 1.
    void playSE(const std::string& fileName);
    // Character voices: the same switch and rule as playSE.
    void playVOICE(const std::string& fileName);
    // With effects on, loads the effect ahead of its first play.
    void preloadEffect(const std::string& fileName);
    // The app goes to the background: effects are dropped and the music pauses.
    void pause();
    void resume();

    const std::string& getCurrentBGM() const { return bgm_; }
    bool isActive() const { return active_; }

private:
    AudioManager();
    bool isMusicOn() const;
    bool isEffectOn() const;

    eng::SettingsStore& settings_;
    std::string bgm_;
    bool active_ = true;
};
