// The desktop game: parses the flags, prepares the data directory and runs the game, in
// a window or headless (frames of 1/60 s, optionally driven by an input script).

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/InputScript.h"
#include "app/desktop/Options.h"
#include "app/desktop/TestScenes.h"
#include "battle/AppDelegate.h"
#include "battle/Game.h"
#include "battle/Loading.h"
#include "bridge/Bridge.h"
#include "bridge/DesktopEdition.h"
#include "bridge/DeviceTimeChecker.h"
#include "engine/audio/MixerAudio.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/StartupTimes.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Application.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SystemLocale.h"
#include "features/FeatureScreens.h"
#include "growth/GrowthScreens.h"
#include "model/DataManager.h"
#include "model/DeviceLanguage.h"
#include "support/text/TranslateManager.h"
#include "timeserver/TimeServer.h"

namespace {

// The time server the checker asks: the one given, or one of our own on loopback (any
// free port, so several games and tests can run side by side).
std::unique_ptr<timeserver::TimeServer> connectTimeServer(const Options& options) {
    DeviceTimeChecker* checker = DeviceTimeChecker::getInstance();
    if (!options.timeServer.empty()) {
        size_t colon = options.timeServer.rfind(':');
        std::string host = options.timeServer.substr(0, colon);
        if (host.size() > 2 && host.front() == '[' && host.back() == ']')
            host = host.substr(1, host.size() - 2);
        checker->setEndpoint({host, std::stoi(options.timeServer.substr(colon + 1)), false, {}});
        eng::logInfo("time server %s", checker->url().c_str());
        return nullptr;
    }
    auto server = std::make_unique<timeserver::TimeServer>(timeserver::TimeServer::Options{});
    std::string error;
    if (!server->start(&error)) {
        eng::logError("cannot start the time server (%s); time checks will fail", error.c_str());
        return nullptr;
    }
    checker->setEndpoint({"127.0.0.1", server->port(), false, {}});
    eng::logInfo("time server on %s", checker->url().c_str());
    return server;
}

// Sends press and release at the same point within one call, so no frame runs between them and the
// touch never moves.
void tapAt(eng::Vec2 at) {
    eng::Touch touch;
    touch.location = touch.previousLocation = touch.startLocation = at;
    eng::EventDispatcher& events = eng::Director::instance().getEventDispatcher();
    events.dispatchTouch(eng::TouchPhase::Began, touch);
    events.dispatchTouch(eng::TouchPhase::Ended, touch);
}

// A platform test scene in place of the game, at the game's design resolution.
bool startTestScene(const std::string& name) {
    eng::Director& director = eng::Director::instance();
    // Has to precede makeTestScene, which lays its nodes out from the director's visible size. For
    // the game, AppDelegate does this step itself.
    director.setDesignResolution(AppDelegate::designSizeFor(director.getFrameSize()));
    eng::Scene* scene = makeTestScene(name);
    if (scene == nullptr) {
        std::fprintf(stderr, "orvel: no test scene '%s'\n", name.c_str());
        return false;
    }
    director.runWithScene(scene);
    return true;
}

// Draws the running scene into the offscreen renderer on demand and saves the result. False means
// that no scene is running or that the file could not be written.
bool screenshot(eng::Renderer& renderer, const std::string& path) {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (scene == nullptr) return false;
    renderer.drawScene(scene);
    if (!renderer.savePng(path)) {
        eng::logError("could not write the screenshot %s", path.c_str());
        return false;
    }
    eng::logInfo("screenshot %s", path.c_str());
    return true;
}

// Frames of 1/60 s without a display; the script's events land before their frame and
// its screenshots show the frame drawn at their time.
int runHeadless(const Options& options, std::optional<InputScript> script) {
    eng::Director& director = eng::Director::instance();
    std::unique_ptr<eng::Renderer> renderer = eng::Renderer::createOffscreen(
        {static_cast<float>(options.width), static_cast<float>(options.height)});
    AppDelegate app;
    const bool game = options.testScene.empty();
    if (game) {
        app.applicationDidFinishLaunching();
    } else if (!startTestScene(options.testScene)) {
        return 2;
    }

    const float dt = 1.0f / 60.0f;
    long frame = 0;
    bool quit = false;
    int status = 0;
    eng::Touch finger;  // the script's drags
    while (!director.isEnded() && !quit) {
        if (options.frames && frame >= *options.frames) break;
        if (script && script->finished() && !options.frames) break;
        std::vector<std::string> shots;
        if (script) {
            for (const ScriptEvent& e : script->take(frame)) {
                switch (e.kind) {
                    case ScriptEvent::Kind::Tap:
                        tapAt(e.at);
                        break;
                    case ScriptEvent::Kind::TouchDown:
                        finger.location = finger.previousLocation = finger.startLocation = e.at;
                        director.getEventDispatcher().dispatchTouch(eng::TouchPhase::Began, finger);
                        break;
                    case ScriptEvent::Kind::TouchMove:
                        finger.previousLocation = finger.location;
                        finger.location = e.at;
                        director.getEventDispatcher().dispatchTouch(eng::TouchPhase::Moved, finger);
                        break;
                    case ScriptEvent::Kind::TouchUp:
                        finger.previousLocation = finger.location;
                        finger.location = e.at;
                        director.getEventDispatcher().dispatchTouch(eng::TouchPhase::Ended, finger);
                        break;
                    case ScriptEvent::Kind::BackKey:
                        director.getEventDispatcher().dispatchKey(eng::KeyCode::Back, true);
                        director.getEventDispatcher().dispatchKey(eng::KeyCode::Back, false);
                        break;
                    case ScriptEvent::Kind::Background:
                        app.applicationDidEnterBackground();
                        break;
                    case ScriptEvent::Kind::Foreground:
                        app.applicationWillEnterForeground();
                        break;
                    case ScriptEvent::Kind::Screenshot:
                        shots.push_back(e.path);
                        break;
                    case ScriptEvent::Kind::Quit:
                        quit = true;
                        break;
                }
            }
        }
        if (quit) break;
        // Frames run faster than the network: each waits for the answers in flight, so a
        // seeded run is the same run however fast the time server replies.
        eng::net::HttpClient::instance().waitIdle(std::chrono::seconds(20));
        director.mainLoop(dt);
        eng::startupFrameDrawn(Loading::kBattleBuiltMilestone);
        ++frame;
        for (const std::string& path : shots) {
            if (renderer == nullptr || !screenshot(*renderer, path)) status = 1;
        }
    }
    if (!options.screenshot.empty() &&
        (renderer == nullptr || !screenshot(*renderer, options.screenshot))) {
        status = 1;
    }
    if (game) app.applicationWillTerminate();
    director.purge();
    eng::logInfo("ran %ld frames", frame);
    return status;
}

// The game in a window: the mouse is the finger, Escape the back key, F12 a screenshot;
// closing the window ends the game like the back key does (a last save on the way out).
int runWindow(const Options& options) {
    eng::Director& director = eng::Director::instance();
    eng::Application platform;
    eng::Size size = options.sizeGiven ? eng::Size{static_cast<float>(options.width),
                                                   static_cast<float>(options.height)}
                                       : eng::Size{576, 768};
    if (!platform.init({.headless = false, .frameSize = size, .title = AppDelegate::kTitle})) {
        return 1;
    }
    eng::markStartup("window");
    if (auto mixer = eng::MixerAudio::create()) eng::setAudioEngine(std::move(mixer));
    AppDelegate app;
    const bool game = options.testScene.empty();
    if (game) {
        platform.onBackground = [&app] { app.applicationDidEnterBackground(); };
        platform.onForeground = [&app] { app.applicationWillEnterForeground(); };
        app.applicationDidFinishLaunching();
    } else if (!startTestScene(options.testScene)) {
        return 2;
    }
    long frame = 0;
    while (platform.step()) {
        eng::startupFrameDrawn(Loading::kBattleBuiltMilestone);
        if (options.frames && ++frame >= *options.frames) break;
    }
    int status = 0;
    if (!options.screenshot.empty() && !platform.screenshot(options.screenshot)) status = 1;
    if (game) app.applicationWillTerminate();
    director.purge();
    eng::setAudioEngine(nullptr);
    platform.shutdown();
    return status;
}

// The data folder, made when missing. The reason it cannot be used, in plain words, or
// "" when it can.
std::string prepareDataDir(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) return dir + " is a file, not a folder";
    } else {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            if (ec == std::errc::not_a_directory || ec == std::errc::file_exists)
                return dir + " cannot be made: part of its path is a file";
            if (ec == std::errc::permission_denied)
                return dir + " cannot be made: no permission to create it there";
            return dir + " cannot be made: " + ec.message();
        }
    }
    return "";
}

// --export-save and --import-save: the save as text, to or from a file.
int transferSave(const Options& options) {
    DataManager* data = DataManager::getInstance();
    std::string why;
    if (!options.exportSave.empty()) {
        std::optional<std::string> text = data->exportSave(&why);
        if (!text) {
            std::fprintf(stderr, "orvel: cannot export the save: %s\n", why.c_str());
            return 1;
        }
        if (!eng::FileUtils::writeAtomic(options.exportSave, *text + "\n")) {
            std::fprintf(stderr, "orvel: cannot write %s\n", options.exportSave.c_str());
            return 1;
        }
        std::printf("orvel: the save is in %s (%zu characters)\n", options.exportSave.c_str(),
                    text->size());
        return 0;
    }
    std::ifstream in(options.importSave, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "orvel: cannot read %s: %s\n", options.importSave.c_str(),
                     std::strerror(errno));
        return 1;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    std::optional<DataManager::SaveSummary> summary = data->inspectSave(text, &why);
    if (!summary) {
        std::fprintf(stderr, "orvel: %s is not a save this game can read: %s\n",
                     options.importSave.c_str(), why.c_str());
        return 1;
    }
    std::printf("orvel: %s holds a save at area %d, hero level %d, %s coins\n",
                options.importSave.c_str(), summary->area + 1, summary->playerLv,
                Utils::toText(summary->coin).c_str());
    if (!data->importSave(text, &why)) {
        std::fprintf(stderr, "orvel: the save is not replaced: %s\n", why.c_str());
        return 1;
    }
    std::printf("orvel: the save is replaced; the previous one is backed up in %s\n",
                data->getBackupDir().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    eng::markStartup("main");
#ifdef __GLIBC__
    // Decoded sheets (megabytes each) are freed once the renderer holds them; a fixed mmap
    // threshold hands such blocks back to the system at once instead of keeping them in the
    // heap, which glibc's sliding threshold otherwise does after the first one.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseOptions(args, &error);
    if (!options) {
        std::fprintf(stderr, "orvel: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    std::optional<InputScript> script;
    if (!options->script.empty()) {
        script = InputScript::load(options->script, &error);
        if (!script) {
            std::fprintf(stderr, "orvel: %s\n", error.c_str());
            return 2;
        }
    }

    eng::FileUtils& files = eng::files();
    const std::string dataDir = options->dataDir.empty() ? eng::defaultDataDir() : options->dataDir;
    if (std::string problem = prepareDataDir(dataDir); !problem.empty()) {
        std::fprintf(stderr, "orvel: the data folder %s\n", problem.c_str());
        return 1;
    }
    if (::access(dataDir.c_str(), W_OK) != 0) {
        std::fprintf(
            stderr,
            "orvel: the data folder %s cannot be written (%s); progress will not be saved\n",
            dataDir.c_str(), std::strerror(errno));
    }
    files.setWritablePath(dataDir);
    if (options->seed) eng::random().seed(*options->seed);
    if (!options->locale.empty()) TranslateManager::setLocale(options->locale);  // checked
    eng::fonts().setLanguage(TranslateManager::getLocale());
    language::setLocaleSource(eng::preferredLocale);  // before the record is first built
    installFeatureScreens();  // the stories and windows the battle scene opens
    installGrowthScreens();   // the footer tabs and the skill bar
    if (!options->exportSave.empty() || !options->importSave.empty()) return transferSave(*options);
    // The edition's Java side is the desktop stand-in: videos, the quit window, reminders.
    installBridge({.battleScene = [] { return Game::scene(); },
                   .javaSide = std::make_shared<DesktopEdition>()});
    std::unique_ptr<timeserver::TimeServer> timeServer;
    if (options->testScene.empty()) timeServer = connectTimeServer(*options);

    if (!options->headless && script) {
        std::fprintf(stderr, "orvel: --script needs --headless\n");
        return 2;
    }
    int status = 0;
    if (!options->headless) {
        status = runWindow(*options);
    } else {
        eng::Director::instance().setFrameSize(
            {static_cast<float>(options->width), static_cast<float>(options->height)});
        status = runHeadless(*options, std::move(script));
    }
    // The player was told in the game; the exit status tells whoever started it.
    if (DataManager::lastSaveFailed()) {
        std::fprintf(stderr,
                     "orvel: the last save failed; progress since the last good save is "
                     "not kept\n");
        if (status == 0) status = 3;
    }
    return status;
}
