// The edition bridge and the app's callbacks through a real JVM: the game's requests reach
// the edition activity's static methods, the activities' natives called from Java threads
// reach the game and are handled on its main thread, and a cloud payload replaces the save
// only when it is one.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bridge/Bridge.h"
#include "bridge/Kivmanager.h"
#include "bridge/jni/JniJavaSide.h"
#include "engine/core/Base64.h"
#include "engine/core/MainThread.h"
#include "engine/jni/Jni.h"
#include "tests/battle/GameSceneFixture.h"
#include "tests/common/LogCapture.h"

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
        ASSERT_TRUE(eng::jni::callStaticVoid(kHarness, "setAnswerVideos", "(Z)V", JNI_FALSE));
        GameSceneTest::TearDown();
        kiv_.reset();
        installBridge({});
    }

    std::shared_ptr<Kivmanager> kiv_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> eventThreads_;
};

TEST_F(JniBridgeTest, RequestsAndRemindersReachTheEditionActivityAsSent) {
    kiv_->initJni();
    kiv_->KivManagerCallJni("KivADOKPig", true);
    kiv_->KivManagersetLocalNotification("存錢罐已經裝滿金幣了！😀", 10800, 1);
    kiv_->KivManagersetLocalNotification(
        "a\xFF"
        "b",
        5, 2);  // not UTF-8: one U+FFFD
    kiv_->KivManagercancelLocalNotification(6);
    EXPECT_EQ(takeCalls(),
              "KivCallJava Start\n"
              "KivCallJava KivADOKPig\n"
              "showLocalNotification 存錢罐已經裝滿金幣了！😀 10800 1\n"
              "showLocalNotification a\xEF\xBF\xBD"
              "b 5 2\n"
              "cancelLocalNotification 6");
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

TEST_F(JniBridgeTest, EveryVideoRequestRoundTripsThroughTheActivity) {
    kiv_->initJni();
    takeCalls();
    ASSERT_TRUE(eng::jni::callStaticVoid(kHarness, "setAnswerVideos", "(Z)V", JNI_TRUE));
    const char* requests[] = {"KivADOKSJ",   "KivADOKAuto", "KivADOKShopZS", "KivADOKSkillReset",
                              "KivADOKDuBo", "KivADOKPig",  "KivADOKBox",    "KivADOK2xCoin"};
    for (const char* request : requests) {
        events_.clear();
        kiv_->KivManagerCallJni(request, true);
        eng::drainMainThreadTasks();
        EXPECT_EQ(events_, std::vector<std::string>{request});
    }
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
        installBridge({.battleScene = [] { return Game::scene(); }, .javaSide = nullptr});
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
    }

    std::string path_;
    std::string payload_;
    std::string before_;
};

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

}  // namespace
