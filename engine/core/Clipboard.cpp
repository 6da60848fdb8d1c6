/*
 * Keeps one process-wide clipboard in a shared slot, which starts out as a plain string holder and
 * can be swapped at run time.
 */
#include "engine/core/Clipboard.h"

#include <utility>

namespace eng {

namespace {

class ProcessClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override { text_ = text; }
    std::string text() const override { return text_; }

private:
    std::string text_;
};

std::shared_ptr<Clipboard>& slot() {
    static std::shared_ptr<Clipboard> current = std::make_shared<ProcessClipboard>();
    return current;
}

}  // namespace

Clipboard& clipboard() {
    return *slot();
}

// Don't keep a reference from clipboard() across this call: the slot may have been the old
// object's last owner.
void setClipboard(std::shared_ptr<Clipboard> c) {
    slot() = c ? std::move(c) : std::make_shared<ProcessClipboard>();
}

}  // namespace eng
