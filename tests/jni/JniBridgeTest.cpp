// The edition bridge and the app's callbacks through a real JVM: the game's requests reach
// the activities' static methods and the app's routing hands each to its service; the
// answers the Java side sends reach the game from Java threads and are handled on its
// main thread; a save goes to the cloud store and comes back, and a cloud payload replaces
// the save only when it is one; the clipboard is read and written through Java.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bridge/Bridge.h"
#include "bridge/Kivmanager.h"
#include "bridge/NativeCodeLauncher.h"
#include "bridge/jni/JniClipboard.h"
#include "bridge/jni/JniJavaSide.h"
#include "engine/core/Base64.h"
#include "engine/core/Clipboard.h"
#include "engine/core/MainThread.h"
#include "engine/jni/Jni.h"
#include "engine/render/Label.h"
#include "features/SaveWindows.h"
#include "features/Setting.h"
#include "tests/battle/GameSceneFixture.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SettingsWindow.h"
#include "tests/features/FeatureSceneFixture.h"

namespace {

constexpr const char* kHarness = "org/orvel/harness/JniHarness";

// What the harness recorded of the game's calls since the last take, one per line.
std::string takeCalls() {
    JNIEnv* env = eng::jni::env();
    jclass cls = eng::jni::findClass(env, kHarness);
    jmethodID id = env->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        return "(takeCalls threw)";
    }
    std::string out = eng::jni::toUtf8(env, text);
    env->DeleteLocalRef(text);
    return out;
}

// A cloud load answered from a Java thread (payload nullptr: a null string).
void cloudLoad(int status, const char* payload) {
    JNIEnv* env = eng::jni::env();
    jstring time = eng::jni::newString(env, "2027-01-03 22:00");
    jstring count = eng::jni::newString(env, "3");
    jstring data = payload == nullptr ? nullptr : eng::jni::newString(env, payload);
    ASSERT_TRUE(eng::jni::callStaticVoid(
        kHarness, "cloudLoad", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        static_cast<jint>(status), time, count, data));
    env->DeleteLocalRef(time);
    env->DeleteLocalRef(count);
    if (data != nullptr) env->DeleteLocalRef(data);
}

void answerFromJava(int code) {
    ASSERT_TRUE(eng::jni::callStaticVoid(kHarness, "answer", "(I)V", static_cast<jint>(code)));
}

constexpr const char* kEventsPage = "https://events.example/orvel";

// The edition's settings in the harness (and its stand-ins back to their start); an
// events page shows the promotional buttons.
void configure(int welcomeLevel, int autoTapPace, const char* eventsPage) {
    JNIEnv* env = eng::jni::env();
    jstring page = eventsPage == nullptr ? nullptr : eng::jni::newString(env, eventsPage);
    ASSERT_TRUE(eng::jni::callStaticVoid(kHarness, "configure", "(IILjava/lang/String;)V",
                                         static_cast<jint>(welcomeLevel),
                                         static_cast<jint>(autoTapPace), page));
    if (page != nullptr) env->DeleteLocalRef(page);
}

// How the stand-in network ends videos.
enum class VideoEnd { Never = 0, Watched = 1, NotWatched = 2 };
void setVideos(VideoEnd end, int rewardAmount = 0) {
    ASSERT_TRUE(eng::jni::callStaticVoid(kHarness, "setVideos", "(II)V", static_cast<jint>(end),
                                         static_cast<jint>(rewardAmount)));
}

// A static String method of the harness with one String argument (or none).
std::string harnessText(const char* method) {
    JNIEnv* env = eng::jni::env();
    jclass cls = eng::jni::findClass(env, kHarness);
    jmethodID id = env->GetStaticMethodID(cls, method, "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
    std::string out = eng::jni::toUtf8(env, text);
    if (text != nullptr) env->DeleteLocalRef(text);
    return out;
}

void harnessSet(const char* method, const char* value) {
    JNIEnv* env = eng::jni::env();
    jstring text = value == nullptr ? nullptr : eng::jni::newString(env, value);
    EXPECT_TRUE(eng::jni::callStaticVoid(kHarness, method, "(Ljava/lang/String;)V", text));
    if (text != nullptr) env->DeleteLocalRef(text);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class JniBridgeTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        kiv_ = std::make_shared<Kivmanager>();
        kiv_->setJavaSide(std::make_shared<JniJavaSide>());
        setEditionHooks(kiv_);
        setGameEventSink([this](const std::string& name) {
            events_.push_back(name);
            eventThreads_.push_back(std::this_thread::get_id());
        });
        takeCalls();
    }
    void TearDown() override {
        setGameEventSink(nullptr);
        eng::drainMainThreadTasks();
        configure(0, 1, nullptr);
        GameSceneTest::TearDown();
        kiv_.reset();
        installBridge({});
    }

    std::shared_ptr<Kivmanager> kiv_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> eventThreads_;
};

// Each request goes through the activity's static method and the app's routing to the
// service that handles it, with its arguments as the game sent them.
TEST_F(JniBridgeTest, RequestsAndRemindersReachTheirServicesAsSent) {
    configure(0, 1, kEventsPage);
    testkit::LogCapture log(eng::LogLevel::Info);
    kiv_->initJni();
    EXPECT_EQ(takeCalls(), "KivCallJava Start\nanswer 98\nanswer 99");
    struct Case {
        const char* request;
        const char* routed;  // what reached the services, after "KivCallJava <request>"
    };
    const Case cases[] = {
        {"KivADOKPig", "video KivADOKPig"},
        {"KivADOKSkillReset", "video KivADOKSkillReset"},
        {"Quite", "exit question"},
        {"TapTap", "page https://events.example/orvel"},
        {"TapTap2", "share sheet\ncallbackShare"},
        {"Unknown", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        kiv_->KivManagerCallJni(c.request, false);
        EXPECT_EQ(takeCalls(), std::string("KivCallJava ") + c.request +
                                   (c.routed ? std::string("\n") + c.routed : ""));
    }
    eng::drainMainThreadTasks();
    EXPECT_TRUE(log.contains("dataset NativeCodeLauncher::callbackShare")) << log.joined();

    kiv_->KivManagersetLocalNotification("存錢罐已經裝滿金幣了！😀", 10800, 1);
    kiv_->KivManagersetLocalNotification(
        "a\xFF"
        "b",
        5, 2);  // not UTF-8: one U+FFFD
    kiv_->KivManagercancelLocalNotification(6);
    EXPECT_EQ(takeCalls(),
              "showLocalNotification 存錢罐已經裝滿金幣了！😀 10800 1\n"
              "alarm 1 in 10800 s: 存錢罐已經裝滿金幣了！😀\n"
              "showLocalNotification a\xEF\xBF\xBD"
              "b 5 2\n"
              "alarm 2 in 5 s: a\xEF\xBF\xBD"
              "b\n"
              "cancelLocalNotification 6\n"
              "alarm 6 cancelled");

    // Without an events page the two buttons' requests reach nothing.
    configure(0, 1, nullptr);
    kiv_->KivManagerCallJni("TapTap", false);
    kiv_->KivManagerCallJni("TapTap2", false);
    EXPECT_EQ(takeCalls(), "KivCallJava TapTap\nKivCallJava TapTap2");
}

// At each start the edition announces its settings; the game takes each answer.
TEST_F(JniBridgeTest, TheStartAnnouncesTheEditionsSettings) {
    struct Case {
        int welcome, pace;
        bool promotions;
        const char* answers;
    };
    std::vector<Case> cases = {
        {0, 1, false, "answer 99"},
        {1, 1, false, "answer 41\nanswer 99"},
        {3, 1, true, "answer 43\nanswer 98\nanswer 99"},
    };
    std::vector<std::string> paced;
    for (int pace = 2; pace <= 10; ++pace)
        paced.push_back("answer 42\nanswer " + std::to_string(50 + pace) + "\nanswer 99");
    for (int pace = 2; pace <= 10; ++pace)
        cases.push_back({2, pace, false, paced[size_t(pace - 2)].c_str()});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.welcome) + " " + std::to_string(c.pace));
        configure(c.welcome, c.pace, c.promotions ? kEventsPage : nullptr);
        kiv_ = std::make_shared<Kivmanager>();
        kiv_->setJavaSide(std::make_shared<JniJavaSide>());
        setEditionHooks(kiv_);
        kiv_->initJni();
        EXPECT_EQ(takeCalls(), std::string("KivCallJava Start\n") + c.answers);
        eng::drainMainThreadTasks();
        EXPECT_EQ(kiv_->getRewardLevel(), c.welcome);
        EXPECT_EQ(kiv_->getAutoTapPace(), c.pace);
        EXPECT_EQ(kiv_->getTapButtonFlg(), c.promotions);
        EXPECT_FALSE(kiv_->canQuitDirectly());
    }
}

TEST_F(JniBridgeTest, AJavaExceptionIsLoggedAndTheNextRequestStillGoes) {
    testkit::LogCapture log(eng::LogLevel::Info);
    kiv_->KivManagerCallJni("Throw", false);
    kiv_->KivManagerCallJni("TapTap", false);
    EXPECT_EQ(takeCalls(), "KivCallJava Throw\nKivCallJava TapTap");
    EXPECT_TRUE(log.contains("KivActivity.KivCallJava threw")) << log.joined();
}

// Each answer comes from a Java thread of its own and is handled by the next drain of the
// main thread's tasks, on the main thread.
TEST_F(JniBridgeTest, AnswersFromJavaThreadsActOnTheMainThread) {
    kiv_->initJni();
    struct Case {
        const char* request;  // sent first, or nullptr
        int code;
        const char* event;  // posted, or nullptr
    };
    const Case cases[] = {
        {"KivADOKSJ", 1, "KivADOKSJ"},
        {"KivADOKAuto", 2, "KivADOKAuto"},
        {"KivADOKShopZS", 3, "KivADOKShopZS"},
        {"KivADOKSkillReset", 4, "KivADOKSkillReset"},
        {"KivADOKDuBo", 5, "KivADOKDuBo"},
        {"KivADOKDuBo", 6, "KivNADOKDuBo"},
        {"KivADOKPig", 7, "KivADOKPig"},
        {"KivADOKPig", 8, "KivADNOKPig"},
        {"KivADOKBox", 9, "KivADOKBox"},
        {"KivADOK2xCoin", 10, "KivADOK2xCoin"},
        {nullptr, 3, nullptr},  // no request: pays nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        events_.clear();
        eventThreads_.clear();
        if (c.request != nullptr) kiv_->KivManagerCallJni(c.request, true);
        answerFromJava(c.code);
        EXPECT_TRUE(events_.empty()) << "handled on the Java thread";
        eng::drainMainThreadTasks();
        std::vector<std::string> expected;
        if (c.event != nullptr) expected.push_back(c.event);
        EXPECT_EQ(events_, expected);
        for (std::thread::id id : eventThreads_)
            EXPECT_EQ(id, std::this_thread::get_id());
        answerFromJava(c.code);  // twice: the request was used up
        eng::drainMainThreadTasks();
        EXPECT_EQ(events_, expected);
    }

    answerFromJava(42);
    answerFromJava(57);
    answerFromJava(51);
    answerFromJava(98);
    answerFromJava(99);
    EXPECT_EQ(kiv_->getRewardLevel(), 0);
    EXPECT_EQ(kiv_->getAutoTapPace(), 1);
    eng::drainMainThreadTasks();
    EXPECT_EQ(kiv_->getRewardLevel(), 2);
    EXPECT_EQ(kiv_->getAutoTapPace(), 7);
    EXPECT_TRUE(kiv_->getTapButtonFlg());
    EXPECT_FALSE(kiv_->canQuitDirectly());
}

// The stand-in network ends each video; the routing sends the answer of that end.
TEST_F(JniBridgeTest, EveryVideoRequestRoundTripsThroughTheActivity) {
    kiv_->initJni();
    eng::drainMainThreadTasks();
    struct Case {
        const char* request;
        const char* notWatched;  // the event of a video not watched, or nullptr
    };
    const Case cases[] = {
        {"KivADOKSJ", nullptr},          {"KivADOKAuto", nullptr},
        {"KivADOKShopZS", nullptr},      {"KivADOKSkillReset", nullptr},
        {"KivADOKDuBo", "KivNADOKDuBo"}, {"KivADOKPig", "KivADNOKPig"},
        {"KivADOKBox", nullptr},         {"KivADOK2xCoin", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        setVideos(VideoEnd::Watched);
        events_.clear();
        kiv_->KivManagerCallJni(c.request, true);
        eng::drainMainThreadTasks();
        EXPECT_EQ(events_, std::vector<std::string>{c.request});

        setVideos(VideoEnd::NotWatched);
        events_.clear();
        kiv_->KivManagerCallJni(c.request, true);
        eng::drainMainThreadTasks();
        std::vector<std::string> expected;
        if (c.notWatched != nullptr) expected.push_back(c.notWatched);
        EXPECT_EQ(events_, expected);
        kiv_->dropRequest(c.request);
    }
    EXPECT_EQ(kiv_->getAutoTapPace(), 1) << "a reward without an amount keeps the pace";
}

// The network's reward amount for the auto-tap video (its strength, 1 to 3) sets the pace
// before the video's answer: 3 a tap every 2 frames, 1 every 4.
TEST_F(JniBridgeTest, TheAutoTapRewardsStrengthSetsThePace) {
    kiv_->initJni();
    takeCalls();
    struct Case {
        VideoEnd end;
        int amount;
        const char* answers;
        int pace;  // after the answers
    };
    const Case cases[] = {
        {VideoEnd::Watched, 3, "answer 44\nanswer 2", 2},
        {VideoEnd::Watched, 2, "answer 45\nanswer 2", 3},
        {VideoEnd::Watched, 1, "answer 46\nanswer 2", 4},
        {VideoEnd::Watched, 0, "answer 2", 4},  // no amount: the pace stays
        {VideoEnd::Watched, 7, "answer 2", 4},  // not a strength
        {VideoEnd::NotWatched, 3, "", 4},       // nothing earned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.end)) + " " + std::to_string(c.amount));
        setVideos(c.end, c.amount);
        events_.clear();
        kiv_->KivManagerCallJni("KivADOKAuto", true);
        EXPECT_EQ(takeCalls(), std::string("KivCallJava KivADOKAuto\nvideo KivADOKAuto") +
                                   (*c.answers ? std::string("\n") + c.answers : ""));
        eng::drainMainThreadTasks();
        EXPECT_EQ(kiv_->getAutoTapPace(), c.pace);
        EXPECT_EQ(events_.size(), c.end == VideoEnd::Watched ? 1u : 0u);
        kiv_->dropRequest("KivADOKAuto");
    }
}

// The exit question: yes sends 50, and the game saves and ends; no sends nothing.
TEST_F(JniBridgeTest, TheExitQuestionEndsTheGameOnlyOnYes) {
    kiv_->initJni();
    eng::drainMainThreadTasks();
    takeCalls();
    kiv_->KivManagerCallJni("Quite", false);
    EXPECT_EQ(takeCalls(), "KivCallJava Quite\nexit question");
    eng::drainMainThreadTasks();
    EXPECT_FALSE(eng::Director::instance().isEnded());

    ASSERT_TRUE(eng::jni::callStaticVoid(kHarness, "setQuitAnswer", "(Z)V", JNI_TRUE));
    endTutorial();
    data_->setArea(4);
    ASSERT_EQ(data_->getArea(), 4);
    kiv_->KivManagerCallJni("Quite", false);
    EXPECT_EQ(takeCalls(), "KivCallJava Quite\nexit question\nanswer 50");
    EXPECT_FALSE(eng::Director::instance().isEnded()) << "handled on the Java thread";
    eng::drainMainThreadTasks();
    DataManager::waitForBackgroundSave();
    EXPECT_TRUE(eng::Director::instance().isEnded());
    DataManager::restartInstanceForTests();
    EXPECT_EQ(DataManager::getInstance()->getArea(), 4) << "saved before the end";
    data_ = DataManager::getInstance();
}

TEST_F(JniBridgeTest, AnAnswerBeforeInitJniIsOnlyLogged) {
    testkit::LogCapture log(eng::LogLevel::Info);
    answerFromJava(98);
    eng::drainMainThreadTasks();
    EXPECT_FALSE(kiv_->getTapButtonFlg());
    EXPECT_TRUE(log.contains("Kiv ------ Java call C 98 faild!")) << log.joined();
}

class JniCloudLoadTest : public JniBridgeTest {
protected:
    void SetUp() override {
        JniBridgeTest::SetUp();
        installBridge({.battleScene = [] { return Game::scene(); },
                       .javaSide = std::make_shared<JniJavaSide>()});
        setEditionHooks(kiv_);
        path_ = data_->getDbPath();
        // The cloud's save: area 7 and 123456 coins (a save is written once the tutorial
        // is over).
        endTutorial();
        data_->setArea(7);
        data_->addCoin(BigInt(123456) - data_->getCoin());
        data_->save();
        DataManager::waitForBackgroundSave();
        payload_ = eng::base64::encode(fileBytes(path_));
        // The device's save: area 2 and 50 coins.
        DataManager::resetInstanceForTests();
        std::filesystem::remove(path_);
        data_ = DataManager::getInstance();
        endTutorial();
        data_->setArea(2);
        data_->addCoin(BigInt(50) - data_->getCoin());
        data_->save();
        DataManager::waitForBackgroundSave();
        before_ = fileBytes(path_);
        cloudDir_ = (dir_ / "cloud").string();
        harnessSet("useCloud", cloudDir_.c_str());
    }
    void TearDown() override {
        harnessSet("useCloud", nullptr);
        JniBridgeTest::TearDown();
    }

    // The device's save changed after the cloud save: area 9, 777 coins.
    void playOn() {
        data_->setArea(9);
        data_->addCoin(BigInt(777) - data_->getCoin());
        data_->save();
        DataManager::waitForBackgroundSave();
    }

    std::string path_;
    std::string cloudDir_;
    std::string payload_;
    std::string before_;
};

// A save made through the Java side's cloud service lands in its store, and a load brings
// it back into the game; the log never holds the payload.
TEST_F(JniCloudLoadTest, ASaveMadeThroughJavaLoadsBackThroughTheGame) {
    testkit::LogCapture log(eng::LogLevel::Info);
    NativeCodeLauncher::requestCloudSave();
    eng::drainMainThreadTasks();
    EXPECT_TRUE(log.contains("dataset NativeCodeLauncher::callbackCloudSave 0")) << log.joined();
    const std::string stored = fileBytes(cloudDir_ + "/save.txt");
    const std::vector<uint8_t> decoded =
        eng::base64::decode(stored).value_or(std::vector<uint8_t>{});
    EXPECT_TRUE(std::string(decoded.begin(), decoded.end()) == before_);

    playOn();
    start();
    Game* old = Game::running();
    NativeCodeLauncher::requestCloudLoad();
    eng::drainMainThreadTasks();
    DataManager::waitForBackgroundSave();
    EXPECT_EQ(data_->getArea(), 2);
    EXPECT_EQ(data_->getCoin(), BigInt(50));
    frames(1);
    EXPECT_NE(Game::running(), old);
    EXPECT_TRUE(
        log.contains("callbackCloudLoad status 0, " + std::to_string(stored.size()) + " bytes"))
        << log.joined();
    EXPECT_FALSE(log.contains(stored.substr(0, 40)));
    EXPECT_EQ(fileBytes(cloudDir_ + "/save.times")
                  .substr(fileBytes(cloudDir_ + "/save.times").find('\n')),
              "\n1")
        << "one load counted";
}

// What the store holds when it is no save, no store and a failing store leave the
// device's save byte for byte as it was.
TEST_F(JniCloudLoadTest, ACloudThatHoldsNoSaveChangesNothing) {
    NativeCodeLauncher::requestCloudSave();
    eng::drainMainThreadTasks();
    playOn();
    const std::string played = fileBytes(path_);
    const std::string garbage = "bm90IGEgc2F2ZSwganVzdCB0ZXh0IHRoYXQgbG9va3MgbGlrZSBCYXNlNjQ=";
    const std::string cut = payload_.substr(0, payload_.size() / 2);
    for (const std::string& bad : {garbage, cut, std::string("%%% not Base64 %%%")}) {
        SCOPED_TRACE(bad.substr(0, 20));
        std::ofstream(cloudDir_ + "/save.txt", std::ios::binary | std::ios::trunc) << bad;
        testkit::LogCapture log(eng::LogLevel::Info);
        NativeCodeLauncher::requestCloudLoad();
        eng::drainMainThreadTasks();
        DataManager::waitForBackgroundSave();
        EXPECT_TRUE(fileBytes(path_) == played);
        EXPECT_EQ(data_->getArea(), 9);
        EXPECT_FALSE(log.contains(bad.substr(0, 16))) << log.joined();
    }

    testkit::LogCapture log(eng::LogLevel::Info);
    harnessSet("useCloud", nullptr);  // a build without a cloud
    NativeCodeLauncher::requestCloudSave();
    NativeCodeLauncher::requestCloudLoad();
    eng::drainMainThreadTasks();
    EXPECT_TRUE(log.contains("dataset NativeCodeLauncher::callbackCloudSave 1")) << log.joined();
    EXPECT_TRUE(log.contains("callbackCloudLoad status 1, 0 bytes")) << log.joined();

    // A store whose folder is a file fails its save with status 2.
    const std::string notAFolder = (dir_ / "not-a-folder").string();
    std::ofstream(notAFolder) << "x";
    harnessSet("useCloud", notAFolder.c_str());
    NativeCodeLauncher::requestCloudSave();
    NativeCodeLauncher::requestCloudLoad();
    eng::drainMainThreadTasks();
    DataManager::waitForBackgroundSave();
    EXPECT_TRUE(log.contains("dataset NativeCodeLauncher::callbackCloudSave 2")) << log.joined();
    EXPECT_TRUE(fileBytes(path_) == played);
    EXPECT_EQ(data_->getArea(), 9);
}

TEST_F(JniCloudLoadTest, AStatusZeroPayloadReplacesTheSaveAndRebuildsTheBattleScene) {
    start();
    Game* old = Game::running();
    testkit::LogCapture log(eng::LogLevel::Info);
    cloudLoad(0, payload_.c_str());
    EXPECT_EQ(data_->getCoin(), BigInt(50)) << "loaded on the Java thread";
    eng::drainMainThreadTasks();
    EXPECT_EQ(data_->getCoin(), BigInt(123456));
    EXPECT_EQ(data_->getArea(), 7) << log.joined();
    frames(1);
    EXPECT_NE(Game::running(), nullptr);
    EXPECT_NE(Game::running(), old);
    EXPECT_TRUE(fileBytes(path_) != before_);
    EXPECT_TRUE(
        log.contains("callbackCloudLoad status 0, " + std::to_string(payload_.size()) + " bytes"))
        << log.joined();
    EXPECT_FALSE(log.contains(payload_.substr(0, 40)));
}

TEST_F(JniCloudLoadTest, AnythingButAReadablePayloadWithStatusZeroLeavesTheSaveAsItWas) {
    const std::string notASave = eng::base64::encode(std::string(4096, 'x') + "dataset");
    const std::string cut = payload_.substr(0, payload_.size() / 2);
    struct Case {
        int status;
        const char* payload;
    };
    const Case cases[] = {
        {1, payload_.c_str()},     {2, payload_.c_str()}, {0, ""},          {0, nullptr},
        {0, "not Base64 at all!"}, {0, notASave.c_str()}, {0, cut.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " +
                     (c.payload ? std::string(c.payload).substr(0, 20) : "null"));
        testkit::LogCapture log(eng::LogLevel::Info);
        cloudLoad(c.status, c.payload);
        eng::drainMainThreadTasks();
        DataManager::waitForBackgroundSave();
        EXPECT_TRUE(fileBytes(path_) == before_);
        EXPECT_EQ(data_->getCoin(), BigInt(50));
        EXPECT_EQ(data_->getArea(), 2);
        if (c.payload != nullptr && std::string(c.payload).size() > 16) {
            EXPECT_FALSE(log.contains(std::string(c.payload).substr(0, 16))) << log.joined();
        }
    }
}

TEST_F(JniCloudLoadTest, TheOtherCallbacksOnlyLog) {
    testkit::LogCapture log(eng::LogLevel::Info);
    ASSERT_TRUE(eng::jni::callStaticVoid(kHarness, "otherCallbacks", "(I)V", 3));
    eng::drainMainThreadTasks();
    EXPECT_TRUE(fileBytes(path_) == before_);
    EXPECT_EQ(data_->getCoin(), BigInt(50));
    EXPECT_TRUE(log.contains("dataset NativeCodeLauncher::callbackCloudSave 3")) << log.joined();
    EXPECT_TRUE(log.contains("dataset NativeCodeLauncher::callbackShare")) << log.joined();
}

// The save's export and import on a phone: the clipboard is the system's, written and read
// through the app activity; a read is answered on a later frame.
class JniClipboardTest : public testkit::WithSettingsWindow<FeatureSceneTest> {
protected:
    void SetUp() override {
        WithSettingsWindow::SetUp();
        eng::setClipboard(std::make_shared<JniClipboard>());
        harnessSet("setClipboardText", "");
    }
    void TearDown() override {
        eng::drainMainThreadTasks();
        eng::setClipboard(nullptr);
        WithSettingsWindow::TearDown();
    }

    static std::string message(Setting* w, int tag) { return saveWindowMessage(w, tag); }
};

TEST_F(JniClipboardTest, TextsGoToJavaAndReadsComeBackOnTheMainThread) {
    eng::clipboard().setText("存檔 ABC=");
    EXPECT_EQ(harnessText("clipboardText"), "存檔 ABC=");

    harnessSet("setClipboardText", "pasted 😀");
    std::vector<std::string> read;
    std::vector<std::thread::id> threads;
    eng::clipboard().requestText([&](const std::string& text) {
        read.push_back(text);
        threads.push_back(std::this_thread::get_id());
    });
    EXPECT_TRUE(read.empty()) << "answered on the Java thread";
    eng::drainMainThreadTasks();
    EXPECT_EQ(read, std::vector<std::string>{"pasted 😀"});
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(eng::clipboard().text(), "pasted 😀");
}

TEST_F(JniClipboardTest, ImportReadsTheSaveFromTheSystemClipboard) {
    endTutorial();
    data_->setPlayerLv(42);
    std::string why;
    const std::optional<std::string> level42 = exportAndMoveOn(5, &why);
    ASSERT_TRUE(level42) << why;
    Setting* w = openSettings();
    ASSERT_NE(w, nullptr);

    savewindows::showExport(*w, *data_);
    EXPECT_EQ(harnessText("clipboardText"), data_->exportSave(&why).value_or("?"));
    if (auto* window = dynamic_cast<Modal*>(w->getChildByTag(savewindows::kExportTag)))
        window->close();
    seconds(0.4f);

    harnessSet("setClipboardText", "not a save");
    savewindows::showImport(*w, *data_);
    EXPECT_EQ(w->getChildByTag(savewindows::kImportTag), nullptr) << "before the answer";
    eng::drainMainThreadTasks();
    EXPECT_EQ(message(w, savewindows::kImportTag),
              TranslateManager::getInstance()->getString("save_import_bad"));
    if (auto* window = dynamic_cast<Modal*>(w->getChildByTag(savewindows::kImportTag)))
        window->close();
    seconds(0.4f);

    harnessSet("setClipboardText", level42->c_str());
    savewindows::showImport(*w, *data_);
    eng::drainMainThreadTasks();
    EXPECT_NE(message(w, savewindows::kImportTag).find("42"), std::string::npos)
        << message(w, savewindows::kImportTag);
    EXPECT_EQ(data_->getPlayerLv(), 5) << "nothing changes before the yes";
}

// The settings window closed while the read was on its way: the answer opens nothing.
TEST_F(JniClipboardTest, AnAnswerAfterTheWindowClosedOpensNothing) {
    Setting* w = openSettings();
    ASSERT_NE(w, nullptr);
    eng::RefPtr<Setting> keep(w);
    savewindows::showImport(*w, *data_);
    w->removeFromParent();  // before the next frame handles the answer
    eng::drainMainThreadTasks();
    frames(1);
    EXPECT_EQ(w->getChildByTag(savewindows::kImportTag), nullptr);
    EXPECT_EQ(game_->getChildByTag(tags::kModal), nullptr);
}

}  // namespace
