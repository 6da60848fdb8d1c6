#pragma once
// The system clipboard's text. Without a platform one (headless runs, tests) it is a text
// held in the process; the window installs SDL's while it is open, the Android app its
// own, which reads through the Java side and answers later.

#include <functional>
#include <memory>
#include <string>

namespace eng {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() const = 0;
    // Reads the text and hands it to `done` on the main thread: at once here, later where
    // the platform answers on a thread of its own.
    virtual void requestText(std::function<void(const std::string&)> done) { done(text()); }
};

// The clipboard in use.
Clipboard& clipboard();
// Installs a clipboard; nullptr restores the in-process one.
void setClipboard(std::shared_ptr<Clipboard> c);

}  // namespace eng
