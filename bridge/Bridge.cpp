#include "bridge/Bridge.h"

#include <memory>

#include "bridge/Kivmanager.h"
#include "model/EditionHooks.h"
#include "model/Reminders.h"

namespace {
BridgeSetup& current() {
    static BridgeSetup setup;
    return setup;
}
}  // namespace

void installBridge(BridgeSetup setup) {
    current() = std::move(setup);
    Kivmanager* manager = Kivmanager::getInstance();
    if (current().javaSide) manager->setJavaSide(current().javaSide);
    // The singleton lives for the process; the model holds it without owning it.
    setEditionHooks(std::shared_ptr<EditionHooks>(manager, [](EditionHooks*) {}));
    setReminders(std::make_shared<KivReminders>());
}

const BridgeSetup& bridgeSetup() {
    return current();
}
