#pragma once
// The edition's Java side on the desktop, with no JVM: a rewarded video is an in-game
// "advertisement" the player watches to the end or closes, the quit request opens a yes/no
// window, reminders go to the log. Its answers take the same path as the phone's
// (kivCallC, then the main thread).

#include <string>

#include "bridge/JavaSide.h"

namespace eng {
class Node;
}

class DesktopEdition : public JavaSide {
public:
    struct Options {
        int welcomeLevel = 3;       // answered to "Start" (41 to 43); 0: none
        float videoSeconds = 5.0f;  // how long an advertisement runs
    };
    // Tag (and z-order) of the advertisement and of the quit window on the running scene.
    static constexpr int kAdvertTag = 99990;
    static constexpr int kQuitWindowTag = 99991;
    // The advertisement's progress bar (its x scale is the part run) and its time left.
    static constexpr const char* kAdvertBarName = "advertBar";
    static constexpr const char* kAdvertLeftName = "advertLeft";

    DesktopEdition() : DesktopEdition(Options{}) {}
    explicit DesktopEdition(Options options) : options_(options) {}

    void callJava(const std::string& request) override;
    void showLocalNotification(const std::string& text, int delaySeconds, int id) override;
    void cancelLocalNotification(int id) override;

    // The answer of a video request watched to the end, and when closed early (0: none).
    static int watchedAnswer(const std::string& request);
    static int closedAnswer(const std::string& request);

private:
    void showAdvert(const std::string& request);
    void showQuitWindow();

    Options options_;
};
