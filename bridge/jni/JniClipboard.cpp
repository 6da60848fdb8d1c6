/*
 * Keeps two main-thread slots: the callback of the waiting read and the last text delivered.
 * requestText() fills the first, and delivered() empties it on the main thread after storing the
 * text.
 */
#include "bridge/jni/JniClipboard.h"

#include <utility>

#include "bridge/jni/JniJavaSide.h"
#include "bridge/jni/JniText.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/jni/Jni.h"

namespace {

// Main thread only: the read waiting for its answer, and the text the last one brought.
std::function<void(const std::string&)>& waiting() {
    static std::function<void(const std::string&)> done;
    return done;
}

std::string& lastRead() {
    static std::string text;
    return text;
}

}  // namespace

void JniClipboard::setText(const std::string& text) {
    LocalString value(eng::jni::env(), text);
    if (value.get() == nullptr) return;
    eng::jni::callStaticVoid(JniJavaSide::kAppActivityClass, "setClipboardText",
                             "(Ljava/lang/String;)V", value.get());
}

std::string JniClipboard::text() const {
    return lastRead();
}

void JniClipboard::requestText(std::function<void(const std::string&)> done) {
    waiting() = std::move(done);
    if (!eng::jni::callStaticVoid(JniJavaSide::kAppActivityClass, "requestClipboardText", "()V")) {
        eng::logWarn("clipboard: the Java side cannot be asked");
        // The slot is emptied before the callback runs, so a callback that asks for another read
        // doesn't lose its new request.
        auto pending = std::exchange(waiting(), nullptr);
        if (pending) pending("");
    }
}

void JniClipboard::delivered(std::string text) {
    eng::runOnMainThread([text = std::move(text)] {
        // Stored before the callback, so text() already gives the new value inside it. A delivery
        // nobody waits for is kept too.
        lastRead() = text;
        auto pending = std::exchange(waiting(), nullptr);
        if (pending) pending(text);
    });
}
