/*
 * Moves cloud saves between DataManager and the Java side. A request exports the save and sends it
 * off at once; the answer comes back later as a callback, possibly on another thread, and becomes
 * a lambda queued for the main thread that owns what it needs. A load that DataManager accepts
 * ends with a new battle scene if one is running. Java side and scene factory are read from
 * bridgeSetup() at each use.
 */
#include "bridge/NativeCodeLauncher.h"

#include <memory>
#include <optional>
#include <string>

#include "bridge/Bridge.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "model/DataManager.h"

namespace {

std::string copy(const char* text) {
    return text == nullptr ? std::string() : std::string(text);
}

JavaSide& javaSide() {
    // Stands in while no Java side is set. The returned reference shares no ownership, so use it
    // at once and don't store it.
    static LoggingJavaSide none;
    const std::shared_ptr<JavaSide>& side = bridgeSetup().javaSide;
    return side ? *side : none;
}

bool battleSceneRunning() {
    eng::Scene* running = eng::Director::instance().getRunningScene();
    // The battle scene is known by the name of its first child. The emptiness test must come
    // first, since front() on an empty list is undefined.
    return running != nullptr && !running->getChildren().empty() &&
           running->getChildren().front()->getName() == "GameScene";
}

}  // namespace

void NativeCodeLauncher::callbackShare() {
    eng::runOnMainThread([] { eng::logInfo("dataset NativeCodeLauncher::callbackShare"); });
}

void NativeCodeLauncher::didCompleteShowMovie() {
    eng::runOnMainThread([] { eng::logInfo("dataset NativeCodeLauncher::didCompleteShowMovie"); });
}

void NativeCodeLauncher::callbackCloudLoad(int status, const char* saveTime, const char* loadCount,
                                           const char* payload) {
    (void)saveTime;
    (void)loadCount;
    // The payload is copied while the lambda is built, before this function returns, because the
    // caller's buffer may be gone when the main thread runs it.
    eng::runOnMainThread([status, payload = copy(payload)] {
        eng::logInfo("dataset NativeCodeLauncher::callbackCloudLoad status %d, %zu bytes", status,
                     payload.size());
        if (status != 0 || payload.empty()) return;
        // cloudLoad waits for a background save that is running and drops a queued one.
        if (!DataManager::getInstance()->cloudLoad(payload)) return;
        // The battle scene shows the record it was built from: build it again.
        const BridgeSetup& setup = bridgeSetup();
        // With another scene running, no factory set or a null scene from it, the screen stays as
        // it is; the save has been loaded all the same.
        if (setup.battleScene && battleSceneRunning()) {
            if (eng::Scene* scene = setup.battleScene())
                eng::Director::instance().replaceScene(scene);
        }
    });
}

void NativeCodeLauncher::callbackCloudSaveTime(int status, const char* saveTime,
                                               const char* loadCount) {
    (void)saveTime;
    (void)loadCount;
    eng::runOnMainThread(
        [status] { eng::logInfo("dataset NativeCodeLauncher::callbackCloudSaveTime %d", status); });
}

void NativeCodeLauncher::callbackCloudSave(int status, const char* saveTime) {
    (void)saveTime;
    eng::runOnMainThread(
        [status] { eng::logInfo("dataset NativeCodeLauncher::callbackCloudSave %d", status); });
}

void NativeCodeLauncher::requestCloudSave() {
    std::string why;
    std::optional<std::string> payload = DataManager::getInstance()->exportSave(&why);
    // A failed export sends nothing, so no callbackCloudSave follows; the reason reaches the log.
    if (!payload) {
        eng::logError("cloud save: %s", why.c_str());
        return;
    }
    eng::logInfo("cloud save of %zu bytes", payload->size());
    javaSide().cloudSave(*payload);
}

void NativeCodeLauncher::requestCloudLoad() {
    eng::logInfo("cloud load requested");
    javaSide().cloudLoad();
}
