#pragma once
// The system clipboard's text. Without a platform one (headless runs, tests) it is a text
// held in the process; the window installs SDL's while it is open.

#include <memory>
#include <string>

namespace eng {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() const = 0;
};

// The clipboard in use.
Clipboard& clipboard();
// Installs a clipboard; nullptr restores the in-process one.
void setClipboard(std::shared_ptr<Clipboard> c);

}  // namespace eng
