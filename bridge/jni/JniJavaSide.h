#pragma once
// The app's Java side on a phone: the static methods of the edition activity and of the
// app activity, called through JNI on the game's main thread.

#include <jni.h>

#include "bridge/JavaSide.h"

class JniJavaSide : public JavaSide {
public:
    static constexpr const char* kActivityClass = "org/orvel/game/KivActivity";
    static constexpr const char* kAppActivityClass = "org/orvel/game/AbstractActivity";

    // Looks the activity classes up while the app's class loader is at hand (JNI_OnLoad).
    static void preload(JNIEnv* env);

    void callJava(const std::string& request) override;
    void showLocalNotification(const std::string& text, int delaySeconds, int id) override;
    void cancelLocalNotification(int id) override;
    void cloudSave(const std::string& payload) override;
    void cloudLoad() override;
};
