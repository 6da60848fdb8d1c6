// The natives of the app's activities: JNI_OnLoad keeps the VM, the seven entry points copy
// their arguments and hand them to the bridge, which handles them on the main thread.

#include <jni.h>

#include <string>

#include "bridge/Kivmanager.h"
#include "bridge/NativeCodeLauncher.h"
#include "bridge/jni/JniClipboard.h"
#include "bridge/jni/JniJavaSide.h"
#include "engine/core/Log.h"
#include "engine/jni/Jni.h"

extern "C" {
// These declarations give the definitions below C linkage, which the VM needs to find them by
// symbol name: Java_, then package, class and method joined by underscores. KivCallC of
// org.orvel.game.KivActivity is Java_org_orvel_game_KivActivity_KivCallC. Renaming a package,
// class or method on one side alone makes the Java call fail at run time.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL Java_org_orvel_game_AbstractActivity_callbackShare(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_org_orvel_game_AbstractActivity_didCompleteShowMovie(JNIEnv* env,
                                                                                 jclass);
JNIEXPORT void JNICALL Java_org_orvel_game_AbstractActivity_callbackCloudLoad(
    JNIEnv* env, jclass, jint status, jstring saveTime, jstring loadCount, jstring payload);
JNIEXPORT void JNICALL Java_org_orvel_game_AbstractActivity_callbackCloudSaveTime(
    JNIEnv* env, jclass, jint status, jstring saveTime, jstring loadCount);
JNIEXPORT void JNICALL Java_org_orvel_game_AbstractActivity_callbackCloudSave(JNIEnv* env, jclass,
                                                                              jint status,
                                                                              jstring saveTime);
JNIEXPORT void JNICALL Java_org_orvel_game_AbstractActivity_clipboardText(JNIEnv* env, jclass,
                                                                          jstring text);
JNIEXPORT void JNICALL Java_org_orvel_game_KivActivity_KivCallC(JNIEnv* env, jclass, jint code);
}

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* reserved) {
    (void)reserved;
    // The VM pointer is valid on any thread, while a JNIEnv belongs to one thread, so the VM is
    // what gets kept for later calls.
    eng::jni::setJavaVM(vm);
    void* env = nullptr;
    // Fetches the loading thread's own env. JNI_ERR makes the library load fail in Java, so the
    // game doesn't start without a usable env.
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    JniJavaSide::preload(static_cast<JNIEnv*>(env));
    // Tells the VM which JNI version the library needs; it matches the one asked of GetEnv above.
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_orvel_game_AbstractActivity_callbackShare(JNIEnv* env, jclass) {
    (void)env;
    NativeCodeLauncher::callbackShare();
}

JNIEXPORT void JNICALL Java_org_orvel_game_AbstractActivity_didCompleteShowMovie(JNIEnv* env,
                                                                                 jclass) {
    (void)env;
    NativeCodeLauncher::didCompleteShowMovie();
}

JNIEXPORT void JNICALL Java_org_orvel_game_AbstractActivity_callbackCloudLoad(
    JNIEnv* env, jclass, jint status, jstring saveTime, jstring loadCount, jstring payload) {
    // The jstrings are local references that end with this native call, and env serves this thread
    // only, so the texts are converted here and not on the main thread. The c_str() pointers below
    // last until this function returns, which is enough because the launcher copies the payload
    // before it queues its work.
    std::string time = eng::jni::toUtf8(env, saveTime);
    std::string count = eng::jni::toUtf8(env, loadCount);
    std::string data = eng::jni::toUtf8(env, payload);
    NativeCodeLauncher::callbackCloudLoad(status, time.c_str(), count.c_str(), data.c_str());
}

JNIEXPORT void JNICALL Java_org_orvel_game_AbstractActivity_callbackCloudSaveTime(
    JNIEnv* env, jclass, jint status, jstring saveTime, jstring loadCount) {
    // Both texts are converted and passed on, although the launcher uses just the status.
    std::string time = eng::jni::toUtf8(env, saveTime);
    std::string count = eng::jni::toUtf8(env, loadCount);
    NativeCodeLauncher::callbackCloudSaveTime(status, time.c_str(), count.c_str());
}

JNIEXPORT void JNICALL Java_org_orvel_game_AbstractActivity_callbackCloudSave(JNIEnv* env, jclass,
                                                                              jint status,
                                                                              jstring saveTime) {
    std::string time = eng::jni::toUtf8(env, saveTime);
    NativeCodeLauncher::callbackCloudSave(status, time.c_str());
}

JNIEXPORT void JNICALL Java_org_orvel_game_AbstractActivity_clipboardText(JNIEnv* env, jclass,
                                                                          jstring text) {
    // The converted string is handed over by value, so the queued work holds no reference to the
    // Java string.
    JniClipboard::delivered(eng::jni::toUtf8(env, text));
}

JNIEXPORT void JNICALL Java_org_orvel_game_KivActivity_KivCallC(JNIEnv* env, jclass, jint code) {
    (void)env;
    // The code is a plain number passed by value, so it needs no conversion through env before it
    // crosses threads.
    kivCallC(code);
}
