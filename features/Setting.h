#pragma once
// The settings window over the battle scene: switches for music, sound effects, reminders
// and the low-effects mode, and buttons for the statistics window and the login bonus.
// It closes like every window (close button, back key, a tap outside the frame).
//
// The window is built from a list of controls, three to a row: the six of the game
// (controls()) and, in the row below them, whatever other code appended to
// extraControls() before the window opens. Each control's button is rebuilt from the
// settings store after every press, so a switch always shows what is stored.

#include <functional>
#include <string>
#include <vector>

#include "support/Modal.h"

class DataManager;

class Setting : public Modal {
public:
    static constexpr const char* kLayerName = "SettingLayer";
    // Children of the content layer.
    static constexpr int kTitleTag = 2;
    static constexpr int kControlBase = 100;  // + index in the list: the control's menu
    static constexpr int kCaptionBase = 200;  // + index: its caption
    // The statistics window, a child of the settings window.
    static constexpr int kStatisticsTag = 16;
    // Children of a switch's picture.
    static constexpr int kCrossTag = 1;

    // One button of the window.
    struct Control {
        std::string picture;  // sheet frame
        std::string caption;  // shown as it is
        // A switch answers whether it is on; an off switch shows its picture crossed.
        // Empty for a plain button.
        std::function<bool()> isOn;
        float crossLift = 0;  // the cross sits this far above the picture's centre
        std::function<void(Setting& window)> press;
        std::string mark = {};  // a short text laid over the picture's centre, if any
    };

    // One row of the statistics window: its key text and its value.
    struct keyValue {
        std::string key;
        std::string value;
    };

    static Setting* create();
    bool init() override;

    // The game's six controls, in the order they are laid out.
    static std::vector<Control> controls();
    // Controls added by other code at start-up, laid out below the game's, three to a row
    // (room for one row). Read each time a window opens.
    static std::vector<Control>& extraControls();

    // Where control `index` of the list sits, from the centre of the visible area.
    static eng::Vec2 controlOffset(size_t index);
    // Rebuilds the button and caption of one control from the settings store.
    void showControl(size_t index);
    const std::vector<Control>& getControls() const { return controls_; }

    // The statistics window, added to this window; its values are those of the moment
    // it opens.
    void showStatisticsWindow();
    // The "now" rows (strength at the moment) and the "total" rows (lifetime records).
    static std::vector<keyValue> nowRows(DataManager& data);
    static std::vector<keyValue> totalRows(DataManager& data);

private:
    std::vector<Control> controls_;
    eng::Vec2 centre_;
};
