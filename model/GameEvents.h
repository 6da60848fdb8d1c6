#pragma once
// Custom events posted by the model ("KivShowZS", ...). The model does not know the
// engine's event dispatcher; the application connects a sink that forwards to it.

#include <functional>
#include <string>

using GameEventSink = std::function<void(const std::string& name)>;

// Posts a custom event without payload through the sink (dropped while none is set).
void postGameEvent(const std::string& name);
// Installs the sink; nullptr drops events. Returns the previous one.
GameEventSink setGameEventSink(GameEventSink sink);
