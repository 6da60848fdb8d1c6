#pragma once
// The phone's clipboard through the app activity: texts go to its static methods; a read
// is asked for and answered through its native "clipboardText", handled on the main
// thread.

#include <functional>
#include <string>

#include "engine/core/Clipboard.h"

class JniClipboard final : public eng::Clipboard {
public:
    void setText(const std::string& text) override;
    // The text the last read brought.
    std::string text() const override;
    // Main thread. A request made while one is waiting replaces it; when the Java side
    // cannot be called, `done` hears "" at once.
    void requestText(std::function<void(const std::string&)> done) override;

    // The Java side's answer, from any thread.
    static void delivered(std::string text);
};
