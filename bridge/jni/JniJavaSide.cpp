#include "bridge/jni/JniJavaSide.h"

#include "engine/jni/Jni.h"

namespace {

// A local reference to a new Java string, deleted when the call is over.
class LocalString {
public:
    LocalString(JNIEnv* env, const std::string& text)
        : env_(env), value_(env ? eng::jni::newString(env, text) : nullptr) {}
    ~LocalString() {
        if (value_ != nullptr) env_->DeleteLocalRef(value_);
    }
    LocalString(const LocalString&) = delete;
    LocalString& operator=(const LocalString&) = delete;
    jstring get() const { return value_; }

private:
    JNIEnv* env_;
    jstring value_;
};

}  // namespace

void JniJavaSide::preload(JNIEnv* env) {
    eng::jni::findClass(env, kActivityClass);
}

void JniJavaSide::callJava(const std::string& request) {
    LocalString name(eng::jni::env(), request);
    if (name.get() == nullptr) return;
    eng::jni::callStaticVoid(kActivityClass, "KivCallJava", "(Ljava/lang/String;)V", name.get());
}

void JniJavaSide::showLocalNotification(const std::string& text, int delaySeconds, int id) {
    LocalString value(eng::jni::env(), text);
    if (value.get() == nullptr) return;
    eng::jni::callStaticVoid(kActivityClass, "showLocalNotification", "(Ljava/lang/String;II)V",
                             value.get(), static_cast<jint>(delaySeconds), static_cast<jint>(id));
}

void JniJavaSide::cancelLocalNotification(int id) {
    eng::jni::callStaticVoid(kActivityClass, "cancelLocalNotification", "(I)V",
                             static_cast<jint>(id));
}
