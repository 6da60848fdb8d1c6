#include "battle/AppDelegate.h"

#include "battle/ActorKit.h"
#include "battle/Splash.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StartupTimes.h"
#include "model/DataManager.h"
#include "model/EditionHooks.h"
#include "support/AudioManager.h"

eng::Size AppDelegate::designSizeFor(eng::Size frame) {
    float width = frame.height > 0 ? frame.width / frame.height * kDesignHeight : kMaxDesignWidth;
    if (width >= kMaxDesignWidth) {
        width = kMaxDesignWidth;
    } else if (width <= kMinDesignWidth) {
        width = kMinDesignWidth;
    }
    return {width, kDesignHeight};
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The edition bridge restores its cooldowns, which creates the game state record.
    EditionHooks& hooks = editionHooks();
    hooks.initJni();
    hooks.GetAllCD();
    DataManager* data = DataManager::getInstance();
    eng::markStartup("record loaded");

    eng::Director& director = eng::Director::instance();
    director.setAnimationInterval(1.0 / 60.0);
    director.setDesignResolution(designSizeFor(director.getFrameSize()));

    eng::Scene* splash = Splash::scene();
    data->addSleepCoin();
    // The battle scene runs its own check and acts on it; this one only warms up.
    hooks.checkServerTime([](int) {});
    eng::markStartup("splash");
    director.runWithScene(splash);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::instance().pauseLoop();
    DataManager* data = DataManager::getInstance();
    data->save();
    data->setNotification();
    data->setForgroundInterTimer();
    AudioManager::getInstance()->pause();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::instance().resumeLoop();
    DataManager* data = DataManager::getInstance();
    data->addSleepCoin();
    data->setForgroundFlg(true);
    AudioManager::getInstance()->resume();
}

void AppDelegate::applicationWillTerminate() {
    // Tearing the scene down credits the pickups still in the air; then the last save.
    eng::Director::instance().purge();
    DataManager::waitForBackgroundSave();
    DataManager::getInstance()->save();
}
