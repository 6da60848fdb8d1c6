#pragma once
// Custom events posted by the model ("KivShowZS", ...). By default they go to the
// engine's event dispatcher, on the calling (main) thread; tests may install a sink.

#include <functional>
#include <string>

using GameEventSink = std::function<void(const std::string& name)>;

// Posts a custom event without payload.
void postGameEvent(const std::string& name);
// Installs a sink that receives the events instead of the dispatcher; nullptr restores
// the dispatcher. Returns the previous sink.
GameEventSink setGameEventSink(GameEventSink sink);
