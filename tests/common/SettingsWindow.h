#pragma once
// Steps on the settings window for a battle-scene fixture (one with the side features
// installed): opening it with the gear as a player does, finding a control by its
// caption, reading the message of one of the save's windows over it, and a save text to
// import that is not the save playing.

#include <optional>
#include <string>

#include "battle/Tags.h"
#include "engine/render/Label.h"
#include "features/SaveWindows.h"
#include "features/Setting.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"

namespace testkit {

template <typename Fixture>
class WithSettingsWindow : public Fixture {
protected:
    // Starts the game when it has not started yet; nullptr when no window opened.
    Setting* openSettings() {
        if (this->game_ == nullptr) this->start();
        this->frames(1);
        eng::Node* gear = this->game_->getChildByTag(tags::kSettingButton)->getChildren().front();
        this->touch(this->centreOf(gear));
        this->seconds(0.3f);
        return dynamic_cast<Setting*>(this->game_->getChildByTag(tags::kModal));
    }

    // The index of the control whose caption is the text of `key`; the count when none is.
    static size_t controlAt(const Setting* w, const char* key) {
        const std::string caption = TranslateManager::getInstance()->getString(key);
        const auto& controls = w->getControls();
        for (size_t i = 0; i < controls.size(); ++i)
            if (controls[i].caption == caption) return i;
        return controls.size();
    }

    static std::string saveWindowMessage(Setting* w, int tag) {
        auto* window = dynamic_cast<Modal*>(w->getChildByTag(tag));
        if (window == nullptr) return "(no window)";
        auto* label = dynamic_cast<eng::Label*>(
            window->getChildLayer()->getChildByName(savewindows::kMessageName));
        return label ? label->getString() : "(no message)";
    }

    // The save as it is now, as text; the live save then goes on at `liveLevel`, so that
    // importing the text brings back another save than the one playing.
    std::optional<std::string> exportAndMoveOn(int liveLevel, std::string* why) {
        this->data_->save();
        std::optional<std::string> text = this->data_->exportSave(why);
        this->data_->setPlayerLv(liveLevel);
        this->data_->save();
        return text;
    }
};

}  // namespace testkit
