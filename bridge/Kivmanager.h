#pragma once
// The edition bridge: sends named requests to the edition's Java activity, turns its
// numbered answers into the game's custom events and flags, keeps the cooldowns of the
// video-reward buttons across launches and grants the one-time welcome reward.
//
// Main thread only. Answers from the Java side arrive through kivCallC(), which copies
// the code and hands it to the main thread.

#include <memory>
#include <set>
#include <string>

#include "bridge/JavaSide.h"
#include "engine/core/Ref.h"
#include "model/EditionHooks.h"
#include "model/Reminders.h"

namespace eng {
class Node;
}

class Kivmanager : public EditionHooks {
public:
    // Cooldown kinds of GetCDmax / SetAllCD.
    enum CDType { kBoxCD = 0, kAutoCD = 1, kYSCTCD = 2 };
    // Tag and z-order of the welcome reward layer on the battle scene.
    static constexpr int kRewardLayerZ = 99999;
    static constexpr int kRewardLayerTag = 99999;

    static Kivmanager* getInstance();
    Kivmanager();
    ~Kivmanager() override;

    // Where requests and reminders go (a LoggingJavaSide until set).
    void setJavaSide(std::shared_ptr<JavaSide> side);
    JavaSide& javaSide() { return *javaSide_; }

    // --- Requests ------------------------------------------------------------------------
    void initJni() override;
    void KivManagerCallJni(const std::string& name, bool flag) override;
    void KivCallJava(const std::string& name);
    void KivManagersetLocalNotification(const std::string& text, int delaySeconds, int id);
    void KivManagercancelLocalNotification(int id);
    // Forgets a video request that will not be answered (the stand-in's ad was closed).
    void dropRequest(const std::string& name);
    bool isPending(const std::string& name) const { return pending_.count(name) != 0; }

    // --- Answers -------------------------------------------------------------------------
    void JavaCallBack(int code);

    // --- Cooldowns and the loss counter ----------------------------------------------------
    void GetAllCD() override;
    void SetBoxCD() override;
    void SetAutoCD() override;
    void SetYSCTCD();
    static int GetCDmax(int type);
    void SetAllCD(int64_t start, int type);
    void AddLostTimes();
    void CleanLostTimes();
    int getLostTimes() const { return lostTimes_; }

    // --- The battle scene ----------------------------------------------------------------
    void setBattleScene(eng::Node* scene) override;
    int getAutoTapPace() override { return autoTapPace_; }
    int addAutoTapFrame() override { return ++frameCounter_; }
    void resetAutoTapFrames() override { frameCounter_ = 0; }
    bool canQuitDirectly() override { return appQuits_; }
    bool getTapButtonFlg() override { return tapButton_; }
    void setShopTabBadge(eng::Node* badge) override;
    eng::Node* getShopTabBadge() const { return shopTabBadge_.get(); }
    void setMovieButtonBadge(eng::Node* badge) override;
    void setNewVisable(bool visible) override;
    void checkServerTime(std::function<void(int result)> done) override;

    // --- Welcome reward ------------------------------------------------------------------
    void CreateYYlayer() override;
    void Showyyjl() override;
    int getRewardLevel() const { return rewardLevel_; }
    int getRewardShown() const { return rewardShown_; }
    // True while a welcome reward waits for the battle scene.
    bool isWelcomeDeferred() const { return deferredLevel_ != 0; }
    // The settings-store markers of the welcome reward and their defaults.
    struct Marker {
        const char* key;
        int defaultValue;
    };
    static const Marker kMarkers[3];

private:
    eng::Node* runningBattleScene() const;
    void showDeferredWelcome();
    void buildRewardLayer(eng::Node* scene, int level);
    void grantWelcome(int level);

    std::shared_ptr<JavaSide> javaSide_;
    std::set<std::string> pending_;  // video requests waiting for their answer

    bool tapButton_ = false;
    bool appQuits_ = true;
    int lostTimes_ = 0;
    int rewardLevel_ = 0;
    int rewardShown_ = 0;
    int autoTapPace_ = 1;
    int frameCounter_ = 0;
    int deferredLevel_ = 0;  // the level of a welcome reward waiting for the battle scene
    eng::RefPtr<eng::Node> shopTabBadge_;
    eng::RefPtr<eng::Node> movieButtonBadge_;
    eng::Node* battleScene_ = nullptr;  // compared, never followed, until found running
};

// The answer entry of the Java side ("KivCallC"): any thread. The code is handled on the
// main thread by the Kivmanager that initJni() made current, or only logged before that.
void kivCallC(int code);
// The Java side closed the video of `request` without an answer: it is no longer pending.
void kivVideoClosed(const std::string& request);

// Reminders that go to the Java side through the Kivmanager.
class KivReminders : public Reminders {
public:
    void schedule(const std::string& text, int delaySeconds, int id) override;
    void cancel(int id) override;
};
