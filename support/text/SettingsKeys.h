#pragma once
// The keys of the settings store (`eng::settings()`), each with the default it is read
// with. Integers all. The player's switches begin with "key_"; the settings window writes
// them and the game reads them at the moment of the action. Kept here, below both the
// model and the screens, because both read them.

#include "engine/core/SettingsStore.h"

namespace setting {

struct IntKey {
    const char* name;
    int fallback;
};

// The player's switches.
inline constexpr IntKey kSound{"key_sound", 1};       // music on when exactly 1
inline constexpr IntKey kEffects{"key_se", 1};        // sound effects and voices on when 1
inline constexpr IntKey kPush{"key_push", 1};         // 0 turns every reminder off
inline constexpr IntKey kLowSpec{"key_low_spec", 0};  // not 0: decorative effects skipped

// The hero tab's equip badge: shown while 10, 11 after the first press.
inline constexpr IntKey kEquipBadge{"epl", 10};

// Edition bridge state.
inline constexpr IntKey kCasinoLosses{"LostTimes", 0};  // losses toward the video offer
inline constexpr IntKey kWelcomeShown{"yyjl", 0};       // 1 once the welcome reward showed
// The moments (Unix seconds) the goddess box, auto-tap and seed-to-crystal cooldowns began.
inline constexpr IntKey kBoxCooldown{"Box", 0};
inline constexpr IntKey kAutoCooldown{"Auto", 0};
inline constexpr IntKey kCrystalCooldown{"YSCT", 0};

// Reads a key with its default; writes a key.
inline int read(const eng::SettingsStore& store, const IntKey& key) {
    return store.getInt(key.name, key.fallback);
}
inline int read(const IntKey& key) {
    return read(eng::settings(), key);
}
inline void write(const IntKey& key, int value) {
    eng::settings().setInt(key.name, value);
}

}  // namespace setting
