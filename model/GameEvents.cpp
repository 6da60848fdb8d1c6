#include "model/GameEvents.h"

#include "engine/core/Log.h"

namespace {
GameEventSink& sink() {
    static GameEventSink s;
    return s;
}
}  // namespace

void postGameEvent(const std::string& name) {
    if (sink()) {
        sink()(name);
    } else {
        eng::logDebug("event \"%s\" dropped: no event sink connected", name.c_str());
    }
}

GameEventSink setGameEventSink(GameEventSink s) {
    GameEventSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}
