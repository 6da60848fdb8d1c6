#pragma once
// Whether this machine has anywhere to send sound, asked before the mixer opens a device.
// Opening one on a machine with no sound card makes the system's sound library print a
// page of errors; a headless server or a container without sound is a normal place for
// the game to run, so the game stays silent there and says so once.

#include <optional>
#include <string>

namespace eng {

struct SoundEnvironment {
    std::optional<std::string> alsaCards;  // /proc/asound/cards, when it could be read
    bool soundServerSocket = false;        // a PulseAudio or PipeWire socket of this user
    bool driverChosen = false;             // SDL_AUDIODRIVER or PULSE_SERVER set by hand
    bool onLinux = true;  // desktop Linux; elsewhere (Android too) the device decides
};

// The environment of this process.
SoundEnvironment currentSoundEnvironment();

// False only when nothing could play sound: no card, no sound server, nothing chosen.
bool hasSoundOutput(const SoundEnvironment& env);

}  // namespace eng
