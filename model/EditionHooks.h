#pragma once
// What the model and the screens ask of the bridge layer (the edition bridge and the
// server time check). The bridge installs its implementation at start-up; until then (and
// in tests) every call does nothing, or answers the edition's defaults.

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Node;
}

class EditionHooks {
public:
    virtual ~EditionHooks() = default;

    // Builds the welcome reward layer on the battle scene.
    virtual void CreateYYlayer() {}
    // Grants the welcome reward (once per installation, the bridge decides).
    virtual void Showyyjl() {}
    // Records the moment the goddess visitor was reset, for its cooldown across restarts.
    virtual void SetBoxCD() {}
    // Records the moment the shop's automatic-tap video was asked for, for its cooldown.
    virtual void SetAutoCD() {}

    // --- Start-up (the application's launch, before the first scene) -------------------
    virtual void initJni() {}
    // Restores the cooldowns from the settings store (creating the game state record).
    virtual void GetAllCD() {}

    // --- The battle scene ---------------------------------------------------------------
    // The battle scene hands itself over when it is built (parent of the bridge's layers).
    virtual void setBattleScene(eng::Node* scene) { (void)scene; }
    // Frames between automatic taps while the auto-tap boost runs: 1, or 2 to 10.
    virtual int getAutoTapPace() { return 1; }
    // The frame counter of that pace: one more frame, and back to 0 after a tap.
    virtual int addAutoTapFrame() { return ++autoTapFrames_; }
    virtual void resetAutoTapFrames() { autoTapFrames_ = 0; }
    // True while the back key may save and end the app directly; otherwise the edition
    // asks the player first (request "Quite").
    virtual bool canQuitDirectly() { return true; }
    // True while the edition's promotional tap buttons may show on the battle scene.
    virtual bool getTapButtonFlg() { return false; }
    // The shop tab's "new" badge, handed over each time the footer's shop button is drawn
    // (nullptr when the button goes). The bridge shows or hides it; it must retain the
    // node if it keeps it.
    virtual void setShopTabBadge(eng::Node* badge) { (void)badge; }
    // The shop's free-diamond button's "new" badge, handed over when the button is built;
    // the bridge retains it until the next shop hands over its own.
    virtual void setMovieButtonBadge(eng::Node* badge) { (void)badge; }
    // Shows or hides both "new" badges, those handed over (the shop asks every frame).
    virtual void setNewVisable(bool visible) { (void)visible; }
    // A request to the Java side by name ("Quite", "TapTap", video requests).
    virtual void KivManagerCallJni(const std::string& request, bool isVideo) {
        (void)request;
        (void)isVideo;
    }

    // --- The server time check (bridge) -------------------------------------------------
    // Checks the device clock against the time server and calls `done` on the main thread
    // with 1 (confirmed), 0 (no network) or 2 (the device clock was changed). Until the
    // check exists it never answers.
    virtual void checkServerTime(std::function<void(int result)> done) { (void)done; }

private:
    int autoTapFrames_ = 0;
};

// The implementation in use (a do-nothing one by default).
EditionHooks& editionHooks();
// Installs an implementation; nullptr restores the do-nothing one. Returns the previous.
std::shared_ptr<EditionHooks> setEditionHooks(std::shared_ptr<EditionHooks> hooks);
