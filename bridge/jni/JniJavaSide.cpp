/*
 * Turns bridge requests into calls of static Java methods, found by name and signature text. A
 * mismatch with the Java side shows up at run time, not when compiling. A text that can't be made
 * into a Java string drops its request.
 */
#include "bridge/jni/JniJavaSide.h"

#include "bridge/jni/JniText.h"
#include "engine/jni/Jni.h"

void JniJavaSide::preload(JNIEnv* env) {
    // On a thread attached from native code, JNI's class lookup uses the system loader, which
    // doesn't know the app's classes.
    eng::jni::findClass(env, kActivityClass);
    eng::jni::findClass(env, kAppActivityClass);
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

void JniJavaSide::cloudSave(const std::string& payload) {
    LocalString value(eng::jni::env(), payload);
    if (value.get() == nullptr) return;
    eng::jni::callStaticVoid(kAppActivityClass, "cloudSave", "(Ljava/lang/String;)V", value.get());
}

void JniJavaSide::cloudLoad() {
    eng::jni::callStaticVoid(kAppActivityClass, "cloudLoad", "()V");
}
