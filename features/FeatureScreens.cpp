/*
 * Fills the shared hook table with functions that build each side screen when it is asked for,
 * then adds the save buttons to the settings window.
 */
#include "features/FeatureScreens.h"

#include "battle/ScreenHooks.h"
#include "features/Achievement.h"
#include "features/Casino.h"
#include "features/SaveWindows.h"
#include "features/Scenario.h"
#include "features/Setting.h"

void installFeatureScreens() {
    ScreenHooks& hooks = screenHooks();
    hooks.story = [](const std::string& file, std::function<void()> onEnd) -> eng::Node* {
        // The file and the callback go in before start(), which shows the first page at once and,
        // for a file without pages, already begins the end.
        Scenario* story = Scenario::create();
        story->loadFile(file);
        story->setCallBack(std::move(onEnd));
        story->start();
        return story;
    };
    hooks.settingWindow = []() -> eng::Node* { return Setting::create(); };
    hooks.achievementWindow = []() -> eng::Node* { return Achievement::create(); };
    hooks.casinoScene = []() -> eng::Scene* { return Casino::scene(); };
    savewindows::install();  // the export and import buttons of the settings window
}
