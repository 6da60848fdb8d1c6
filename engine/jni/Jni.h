#pragma once
// The Java side of the process: the VM the library was loaded into, the calling thread's
// JNI environment, text both ways, classes looked up once, and static calls by class, name
// and signature. Without a VM (the desktop game) every call does nothing.

#include <jni.h>

#include <string>
#include <string_view>

namespace eng::jni {

// Set once, from JNI_OnLoad.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's environment; a thread the VM does not know is attached (as a
// daemon, detached when it ends). nullptr without a VM.
JNIEnv* env();

// A new Java string holding `utf8` (bytes that are not UTF-8 become U+FFFD); nullptr when
// the VM is out of memory.
jstring newString(JNIEnv* env, std::string_view utf8);
// The UTF-8 text of a Java string; "" for null.
std::string toUtf8(JNIEnv* env, jstring text);

// A global reference to class `name` ("org/example/Name"), looked up on first use. Classes
// of the app resolve from JNI_OnLoad and from threads that Java started; nullptr, logged
// once, when the class is not there.
jclass findClass(JNIEnv* env, const char* name);

// Calls the static void method `method` with `signature` of class `className`. A missing
// class or method, or an exception the method throws, is logged and cleared. False when
// the call did not run to its end.
bool callStaticVoid(const char* className, const char* method, const char* signature, ...);

}  // namespace eng::jni
