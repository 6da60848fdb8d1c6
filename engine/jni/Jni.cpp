/*
 * Keeps the process's VM pointer and, through it, gives each thread a JNI environment with which
 * strings are converted, classes found and static methods called. callStaticVoid() takes the whole
 * path: env() for the thread, findClass() for a cached global reference, then the method lookup
 * and the call. setJavaVM() has to come first, since without a stored VM env() returns null and
 * callStaticVoid() false. The VM pointer and the class cache are shared by the threads, while the
 * attachment flag is per thread. Text goes both ways one code point at a time.
 */
#include "engine/jni/Jni.h"

#include <atomic>
#include <cstdarg>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace eng::jni {

namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// `mutex` guards both containers. The global references are not deleted here, so a jclass handed
// out stays valid after the lock is released.
struct ClassCache {
    std::mutex mutex;
    std::map<std::string, jclass> classes;  // global references
    std::set<std::string> missing;          // logged once
};

ClassCache& classCache() {
    static ClassCache* cache = new ClassCache();  // outlives every thread
    return *cache;
}

// Detaches the thread at its end when env() attached it.
struct Attachment {
    // Set by env() only after its own attach succeeded, so a thread that was already attached is
    // left alone at its end.
    bool attached = false;
    ~Attachment() {
        if (JavaVM* vm = g_vm.load(); attached && vm != nullptr) vm->DetachCurrentThread();
    }
};
thread_local Attachment t_attachment;

void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For example U+20AC gives E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, uint32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left are split ten and ten: U+1F600 leaves 0xF600, which gives D83D DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// One code point from UTF-8 at `i`, advancing `i`; U+FFFD for a byte that starts no valid
// sequence (overlong forms, surrogates and values above U+10FFFF included).
uint32_t decodeUtf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The number of continuation bytes; -1 for a byte 0x80..0xBF, which cannot start a sequence.
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0 || b0 > 0xF4 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask drops the length bits of the first byte: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    uint32_t c = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Only the first byte is skipped, so the byte that broke the sequence is decoded
            // afresh and may start a valid one.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // The smallest value for each sequence length. C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return c;
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    g_vm.store(vm);
}

JavaVM* javaVM() {
    return g_vm.load();
}

JNIEnv* env() {
    JavaVM* vm = g_vm.load();
    if (vm == nullptr) return nullptr;
    void* found = nullptr;
    jint rc = vm->GetEnv(&found, JNI_VERSION_1_6);
    if (rc == JNI_OK) return static_cast<JNIEnv*>(found);
    if (rc != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    rc = vm->AttachCurrentThreadAsDaemon(&attached, nullptr);
#else
    rc = vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&attached), nullptr);
#endif
    if (rc != JNI_OK) {
        logError("jni: cannot attach this thread to the VM (%d)", static_cast<int>(rc));
        return nullptr;
    }
    t_attachment.attached = true;
    return attached;
}

// Goes through UTF-16 because JNI's NewStringUTF() expects modified UTF-8, which encodes zero and
// code points above U+FFFF differently.
jstring newString(JNIEnv* env, std::string_view utf8) {
    std::u16string utf16;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    utf16.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();)
        appendUtf16(utf16, decodeUtf8(utf8, i));
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                          static_cast<jsize>(utf16.size()));
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    jsize n = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (chars == nullptr) return {};
    std::string out;
    out.reserve(static_cast<size_t>(n));
    for (jsize i = 0; i < n; ++i) {
        uint32_t c = chars[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && chars[i + 1] >= 0xDC00 &&
            chars[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra ++i steps over
            // the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate
        }
        appendUtf8(out, c);
    }
    env->ReleaseStringChars(text, chars);
    return out;
}

jclass findClass(JNIEnv* env, const char* name) {
    ClassCache& cache = classCache();
    // Held during the lookup too, so two threads asking for the same new name cannot each create a
    // global reference.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.classes.find(name); it != cache.classes.end()) return it->second;
    jclass local = env->FindClass(name);
    if (local == nullptr) {
        // A failed FindClass() leaves an exception pending, which must be cleared before further
        // JNI calls. The failure is not cached: the next call looks again, only the log line is
        // not repeated.
        env->ExceptionClear();
        if (cache.missing.insert(name).second) logError("jni: no class %s", name);
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    // On an attached native thread no return to Java frees local references, so they would pile up
    // until it detaches.
    env->DeleteLocalRef(local);
    cache.classes.emplace(name, global);
    return global;
}

bool callStaticVoid(const char* className, const char* method, const char* signature, ...) {
    JNIEnv* e = env();
    if (e == nullptr) return false;
    jclass cls = findClass(e, className);
    if (cls == nullptr) return false;
    jmethodID id = e->GetStaticMethodID(cls, method, signature);
    if (id == nullptr) {
        e->ExceptionClear();
        logError("jni: no static method %s.%s%s", className, method, signature);
        return false;
    }
    va_list args;
    va_start(args, signature);
    // The arguments are read as `signature` describes them, so their C++ types must match it;
    // nothing here checks that.
    e->CallStaticVoidMethodV(cls, id, args);
    va_end(args);
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();  // the stack trace on the VM's error stream
        e->ExceptionClear();
        logError("jni: %s.%s threw", className, method);
        return false;
    }
    return true;
}

}  // namespace eng::jni
