#pragma once
// What the game sends to the app's Java side: the edition activity's named requests and
// reminders, and the app activity's cloud saves. On a phone the JNI implementation calls
// the activities' static methods; the desktop has a stand-in without a JVM; until one is
// installed the requests only reach the log.

#include <string>

class JavaSide {
public:
    virtual ~JavaSide() = default;
    // "KivCallJava": a request by name ("Start", "Quite", the video requests).
    virtual void callJava(const std::string& request) = 0;
    // "showLocalNotification": text, delay in seconds, notification id.
    virtual void showLocalNotification(const std::string& text, int delaySeconds, int id) = 0;
    // "cancelLocalNotification": notification id.
    virtual void cancelLocalNotification(int id) = 0;
    // "cloudSave": the whole save as text; answered by "callbackCloudSave". Without a
    // cloud only the payload's length is logged.
    virtual void cloudSave(const std::string& payload);
    // "cloudLoad": answered by "callbackCloudLoad" with the cloud's save.
    virtual void cloudLoad();
};

// Logs every request (the default when no Java side is present).
class LoggingJavaSide : public JavaSide {
public:
    void callJava(const std::string& request) override;
    void showLocalNotification(const std::string& text, int delaySeconds, int id) override;
    void cancelLocalNotification(int id) override;
};
