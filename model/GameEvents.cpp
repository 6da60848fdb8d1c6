/*
 * Sends each event name to the installed sink, or to the engine's dispatcher when none is set,
 * never to both.
 */
#include "model/GameEvents.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace {
GameEventSink& sink() {
    static GameEventSink s;
    return s;
}
}  // namespace

std::string event::reloadMercenary(int index) {
    return eng::formatString(kReloadMercenaryFormat, index);
}

void postGameEvent(const std::string& name) {
    if (sink()) {
        sink()(name);
    } else {
        eng::Director::instance().getEventDispatcher().dispatchCustomEvent(name);
    }
}

GameEventSink setGameEventSink(GameEventSink s) {
    // Moving leaves the stored function unspecified, so the next line must assign it.
    GameEventSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}
