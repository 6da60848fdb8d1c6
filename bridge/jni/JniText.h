#pragma once
// A local reference to a new Java string, deleted when the call is over.

#include <jni.h>

#include <string>

#include "engine/jni/Jni.h"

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
