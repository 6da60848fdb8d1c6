#pragma once
// What the model asks of the edition bridge. The bridge installs its implementation at
// start-up; until then (and in tests) every call does nothing.

#include <memory>

class EditionHooks {
public:
    virtual ~EditionHooks() = default;

    // Builds the welcome reward layer on the battle scene.
    virtual void CreateYYlayer() {}
    // Grants the welcome reward (once per installation, the bridge decides).
    virtual void Showyyjl() {}
    // Records the moment the goddess visitor was reset, for its cooldown across restarts.
    virtual void SetBoxCD() {}
};

// The implementation in use (a do-nothing one by default).
EditionHooks& editionHooks();
// Installs an implementation; nullptr restores the do-nothing one. Returns the previous.
std::shared_ptr<EditionHooks> setEditionHooks(std::shared_ptr<EditionHooks> hooks);
