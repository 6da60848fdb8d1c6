// The game inside the Android app. SDL's activity loads libSDL2.so and this library, then
// calls SDL_main on its own thread with the arguments the activity prepared
// (AndroidArgs.h). That thread is the game's main thread: it owns the window SDL made for
// the activity, runs every frame and handles the answers the Java side posts to it.
// Returning ends the activity.

#include <SDL.h>
#include <SDL_main.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/android/jni/AndroidArgs.h"
#include "battle/AppDelegate.h"
#include "battle/Game.h"
#include "bridge/Bridge.h"
#include "bridge/jni/JniClipboard.h"
#include "bridge/jni/JniJavaSide.h"
#include "engine/audio/MixerAudio.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Application.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SystemLocale.h"
#include "features/FeatureScreens.h"
#include "growth/GrowthScreens.h"
#include "model/DeviceLanguage.h"
#include "support/text/TranslateManager.h"

namespace {

// Log lines go to the system log (SDL writes them there on Android).
void logToSystem(eng::LogLevel level, const std::string& text) {
    SDL_LogPriority priority = SDL_LOG_PRIORITY_INFO;
    switch (level) {
        case eng::LogLevel::Debug:
            priority = SDL_LOG_PRIORITY_DEBUG;
            break;
        case eng::LogLevel::Warn:
            priority = SDL_LOG_PRIORITY_WARN;
            break;
        case eng::LogLevel::Error:
            priority = SDL_LOG_PRIORITY_ERROR;
            break;
        default:
            break;
    }
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%s", text.c_str());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
    eng::setLogSink(logToSystem);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    std::string error;
    auto paths = parseAndroidArgs(args, &error);
    if (!paths) {
        eng::logError("orvel: %s", error.c_str());
        return 2;
    }

    // The fallback font is looked up through fontconfig, which knows the phone's font
    // folders only from the configuration the app brings.
    const std::string fontConfig = paths->resources + "/fontconfig/fonts.conf";
    if (eng::FileUtils::isFile(fontConfig)) {
        setenv("FONTCONFIG_FILE", fontConfig.c_str(), 1);
        setenv("XDG_CACHE_HOME", (paths->resources + "/../cache").c_str(), 1);
    } else {
        eng::logWarn("orvel: no %s, labels may lack CJK glyphs", fontConfig.c_str());
    }

    eng::FileUtils& files = eng::files();
    files.setSearchPaths({paths->resources});
    files.setWritablePath(paths->data);
    if (!eng::FileUtils::makeDirs(files.writablePath())) return 1;
    eng::fonts().setLanguage(TranslateManager::getLocale());
    language::setLocaleSource(eng::preferredLocale);  // before the record is first built
    installFeatureScreens();
    installGrowthScreens();
    // The edition's Java side is the activity, reached through JNI.
    installBridge(
        {.battleScene = [] { return Game::scene(); }, .javaSide = std::make_shared<JniJavaSide>()});

    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    eng::Application platform;
    // The frame size is the phone's screen; SDL makes the window fill it.
    if (!platform.init(
            {.headless = false, .frameSize = {768, 1024}, .title = AppDelegate::kTitle})) {
        return 1;
    }
    // The system clipboard through the activity (the save's export and import).
    eng::setClipboard(std::make_shared<JniClipboard>());
    if (auto mixer = eng::MixerAudio::create()) eng::setAudioEngine(std::move(mixer));
    AppDelegate app;
    platform.onBackground = [&app] { app.applicationDidEnterBackground(); };
    platform.onForeground = [&app] { app.applicationWillEnterForeground(); };
    app.applicationDidFinishLaunching();
    while (platform.step()) {
    }
    app.applicationWillTerminate();
    eng::Director::instance().purge();
    eng::setAudioEngine(nullptr);
    platform.shutdown();
    return 0;
}
