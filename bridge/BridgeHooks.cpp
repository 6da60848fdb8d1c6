/*
 * Forwards the model's clock check to the DeviceTimeChecker and hands back its result as an int.
 */
#include "bridge/BridgeHooks.h"

#include "bridge/DeviceTimeChecker.h"

void BridgeHooks::checkServerTime(std::function<void(int result)> done) {
    DeviceTimeChecker::getInstance()->check([done = std::move(done)](DeviceTimeCheckerResult r) {
        if (done) done(r);
    });
}
