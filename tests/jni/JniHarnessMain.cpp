// The JNI tests run inside a real JVM: this binary starts one with the compiled activities
// and the harness on its class path, loads its own natives into it (the harness's
// System.loadLibrary finds them linked into this binary, JNI_OnLoad_orveljni) and runs
// the tests on the thread that made the VM.
//   test_jni CLASSPATH [gtest flags]

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <string>

extern "C" {
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* reserved);  // the bridge's
JNIEXPORT jint JNI_OnLoad_orveljni(JavaVM* vm, void* reserved);
}

// A library linked into the binary answers at least JNI 1.8.
JNIEXPORT jint JNI_OnLoad_orveljni(JavaVM* vm, void* reserved) {
    return JNI_OnLoad(vm, reserved) < 0 ? JNI_ERR : JNI_VERSION_1_8;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: test_jni CLASSPATH [gtest flags]\n");
        return 2;
    }
    std::string classPath = std::string("-Djava.class.path=") + argv[1];
    std::string checks = "-Xcheck:jni";  // the VM checks every JNI call, as Android's CheckJNI
    JavaVMOption options[2];
    options[0].optionString = classPath.data();
    options[0].extraInfo = nullptr;
    options[1].optionString = checks.data();
    options[1].extraInfo = nullptr;
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "test_jni: cannot start a JVM\n");
        return 1;
    }
    jclass harness = env->FindClass("org/orvel/harness/JniHarness");
    jmethodID install =
        harness ? env->GetStaticMethodID(harness, "install", "(Ljava/lang/String;)V") : nullptr;
    if (install != nullptr) {
        jstring name = env->NewStringUTF("orveljni");
        env->CallStaticVoidMethod(harness, install, name);
        env->DeleteLocalRef(name);
    }
    if (install == nullptr || env->ExceptionCheck()) {
        env->ExceptionDescribe();
        std::fprintf(stderr, "test_jni: cannot install the harness\n");
        return 1;
    }
    env->DeleteLocalRef(harness);
    return RUN_ALL_TESTS();
}
