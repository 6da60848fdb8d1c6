/*
 * Collects signs of a sound device from the system and the environment into a SoundEnvironment,
 * then judges that struct alone. The judgement reads nothing from the machine itself, so a struct
 * filled by hand gives a repeatable answer.
 */
#include "engine/audio/SoundOutput.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

SoundEnvironment currentSoundEnvironment() {
    SoundEnvironment env;
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::ifstream cards("/proc/asound/cards"); cards) {
        std::ostringstream text;
        text << cards.rdbuf();
        env.alsaCards = text.str();
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code ec;
        const std::filesystem::path dir(runtime);
        // The error_code overloads turn a failed check, such as a folder that may not be read,
        // into false instead of an exception.
        env.soundServerSocket = std::filesystem::exists(dir / "pulse" / "native", ec) ||
                                std::filesystem::exists(dir / "pipewire-0", ec);
    }
    env.driverChosen = std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER");
#else
    env.onLinux = false;
#endif
    return env;
}

bool hasSoundOutput(const SoundEnvironment& env) {
    if (!env.onLinux || env.driverChosen || env.soundServerSocket) return true;
    if (!env.alsaCards) return false;  // no sound driver loaded at all
    // The kernel lists each card as " N [id ]: ..."; an empty list reads "--- no soundcards ---".
    std::istringstream lines(*env.alsaCards);
    for (std::string line; std::getline(lines, line);) {
        // " 0 [PCH" has '0' as its first non-blank and counts as a card; "--- no soundcards ---"
        // starts with '-' and does not.
        size_t at = line.find_first_not_of(' ');
        if (at != std::string::npos && line[at] >= '0' && line[at] <= '9') return true;
    }
    return false;
}

}  // namespace eng
