#pragma once
// Start-up of the bridge layer: installs its implementations of the model's seams
// (EditionHooks, Reminders). The application calls installBridge() before launching.

#include <functional>

namespace eng {
class Scene;
}

struct BridgeSetup {
    // Builds a fresh battle scene (after a cloud load replaced the record).
    std::function<eng::Scene*()> battleScene;
};

void installBridge(BridgeSetup setup);
// The setup installed last.
const BridgeSetup& bridgeSetup();
