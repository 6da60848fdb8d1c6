#include "bridge/Bridge.h"

#include <memory>

#include "bridge/BridgeHooks.h"

namespace {
BridgeSetup& current() {
    static BridgeSetup setup;
    return setup;
}
}  // namespace

void installBridge(BridgeSetup setup) {
    current() = std::move(setup);
    setEditionHooks(std::make_shared<BridgeHooks>());
}

const BridgeSetup& bridgeSetup() {
    return current();
}
