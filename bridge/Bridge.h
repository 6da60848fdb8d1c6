#pragma once
// Start-up of the bridge layer: installs its implementations of the model's seams
// (EditionHooks: the Kivmanager; Reminders: through the Java side). The application calls
// installBridge() before launching.

#include <functional>
#include <memory>

#include "bridge/JavaSide.h"

namespace eng {
class Scene;
}

struct BridgeSetup {
    // Builds a fresh battle scene (after a cloud load replaced the record).
    std::function<eng::Scene*()> battleScene;
    // Where the edition's requests go; empty: only to the log.
    std::shared_ptr<JavaSide> javaSide;
};

void installBridge(BridgeSetup setup);
// The setup installed last.
const BridgeSetup& bridgeSetup();
