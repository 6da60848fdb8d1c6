// The desktop's stand-in for the edition's Java side: the advertisement a video request
// shows, its answers when watched or closed, the start answers and the quit window.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/Loading.h"
#include "bridge/DesktopEdition.h"
#include "bridge/Kivmanager.h"
#include "engine/core/MainThread.h"
#include "engine/render/Label.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/text/TranslateManager.h"
#include "tests/battle/GameSceneFixture.h"
#include "tests/bridge/SteadyFrames.h"

namespace {

// Every node of a subtree of type T, depth first.
template <typename T>
void collect(eng::Node* node, std::vector<T*>* out) {
    // The root itself is tested too, and it must not be null. Matches are appended, so a vector
    // used for a second search has to be cleared first.
    if (auto* t = dynamic_cast<T*>(node)) out->push_back(t);
    for (eng::Node* child : node->getChildren())
        collect(child, out);
}

// Runs the desktop edition behind a Kivmanager inside a started game. A request made through kiv_
// puts a window on the running scene, a press on its button sends the answer back through the main
// thread, and the resulting game event lands in events_. Each test therefore lets at least one
// frame pass between a press and its checks.
class DesktopEditionTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        eng::Director::instance().setFrameSize({768, 1024});
        const std::string locale = TranslateManager::getInstance()->getLocale();
        for (const char* stem : Loading::LOAD_IMAGE)
            Loading::loadSheet(stem, locale);
        kiv_ = std::make_shared<Kivmanager>();
        // The second option is the length of an advertisement in seconds. Two seconds keep the
        // tests short, and their waits of 1.2 s and 2.1 s fall on either side of the end.
        kiv_->setJavaSide(std::make_shared<DesktopEdition>(DesktopEdition::Options{0, 2.0f}));
        setEditionHooks(kiv_);
        // The hooks and the sink are in place before initJni, so whatever the start answers
        // trigger already finds them. Draining the queue then delivers those answers before the
        // game starts.
        setGameEventSink([this](const std::string& name) { events_.push_back(name); });
        kiv_->initJni();
        eng::drainMainThreadTasks();
        start();
        frames(1);
    }
    void TearDown() override {
        // The sink captures this fixture and is dropped first, so tasks still in the queue cannot
        // write to events_. They are drained while kiv_ is alive, and the scene is reset before
        // the frames and textures it draws with are removed.
        setGameEventSink(nullptr);
        eng::drainMainThreadTasks();
        eng::Director::instance().reset();
        eng::spriteFrames().removeAll();
        eng::textures().removeAll();
        GameSceneTest::TearDown();
        kiv_.reset();
    }

    void frames(int n) { bridgetest::steadyFrames(n); }
    void seconds(float s) { frames(testkit::framesIn(s)); }

    eng::Node* advert() const {
        // Looked up anew on each call, because the window disappears once it is answered; null
        // means that no advertisement is showing.
        return eng::Director::instance().getRunningScene()->getChildByTag(
            DesktopEdition::kAdvertTag);
    }
    // The labels' texts of a subtree.
    static std::vector<std::string> texts(eng::Node* node) {
        std::vector<eng::Label*> labels;
        collect(node, &labels);
        std::vector<std::string> out;
        for (eng::Label* l : labels)
            out.push_back(l->getString());
        return out;
    }
    static bool shows(eng::Node* node, const std::string& text) {
        for (const std::string& t : texts(node))
            if (t == text) return true;
        return false;
    }
    // Presses the first button of a subtree and lets its answer reach the main thread.
    void press(eng::Node* node) {
        std::vector<eng::MenuItem*> items;
        collect(node, &items);
        ASSERT_FALSE(items.empty());
        // The first item in depth-first order is taken as the answer button, so a new menu item
        // placed ahead of it in the window would change what the tests press.
        items.front()->activate();
        frames(1);
    }

    std::shared_ptr<Kivmanager> kiv_;
    std::vector<std::string> events_;
};

TEST_F(DesktopEditionTest, AnAdvertWatchedToTheEndPaysItsReward) {
    const char* requests[] = {"KivADOKSJ",   "KivADOKAuto", "KivADOKShopZS", "KivADOKSkillReset",
                              "KivADOKDuBo", "KivADOKPig",  "KivADOKBox",    "KivADOK2xCoin"};
    const char* paid[] = {"KivADOKSJ",   "KivADOKAuto", "KivADOKShopZS", "KivADOKSkillReset",
                          "KivADOKDuBo", "KivADOKPig",  "KivADOKBox",    "KivADOK2xCoin"};
    for (size_t i = 0; i < std::size(requests); ++i) {
        events_.clear();
        kiv_->KivManagerCallJni(requests[i], true);
        ASSERT_NE(advert(), nullptr) << requests[i];
        // 2.1 s is just past the 2 s length, so the button must have changed to the one that
        // claims the reward.
        seconds(2.1f);
        EXPECT_TRUE(shows(advert(), "領取")) << requests[i];
        press(advert());
        EXPECT_EQ(advert(), nullptr);
        // Comparing the whole list proves that the reward was paid exactly once and that nothing
        // else was reported.
        EXPECT_EQ(events_, std::vector<std::string>{paid[i]});
        EXPECT_FALSE(kiv_->isPending(requests[i]));
    }
}

TEST_F(DesktopEditionTest, AnAdvertClosedEarlyPaysNothing) {
    struct Case {
        const char* request;
        std::vector<std::string> events;
    };
    // Only two of these requests report a refusal, and the N sits at a different place in each
    // name: KivNADOKDuBo but KivADNOKPig. The other two end silently, yet their pending mark must
    // still be cleared.
    const Case cases[] = {
        {"KivADOKDuBo", {"KivNADOKDuBo"}},
        {"KivADOKPig", {"KivADNOKPig"}},
        {"KivADOKBox", {}},
        {"KivADOKSJ", {}},
    };
    for (const Case& c : cases) {
        events_.clear();
        kiv_->KivManagerCallJni(c.request, true);
        seconds(1.2f);
        // 1.2 s of 2 s have run, and the 0.8 s left are rounded up to 1.
        EXPECT_TRUE(shows(advert(), "剩餘 1 秒")) << c.request;
        press(advert());
        EXPECT_EQ(advert(), nullptr);
        EXPECT_EQ(events_, c.events) << c.request;
        EXPECT_FALSE(kiv_->isPending(c.request)) << c.request;
    }
}

// The bar and the time left read the same clock: the part run, and the whole seconds
// still to go.
TEST_F(DesktopEditionTest, TheBarAndTheTimeLeftAgreeAllThroughAFiveSecondAdvert) {
    kiv_->setJavaSide(std::make_shared<DesktopEdition>(DesktopEdition::Options{0, 5.0f}));
    kiv_->KivManagerCallJni("KivADOKBox", true);
    ASSERT_NE(advert(), nullptr);
    struct Case {
        int frame;  // since the request, at 60 a second
        float part;
        const char* left;
    };
    // Part is frame / 300 and the time left is rounded up. Frame 75 is 1.25 s: the part is 0.25,
    // and 3.75 s left show as 4. Frame 294 still shows 1 with 0.1 s to go, so 0 is never expected;
    // one frame past the end, the text asks the player to close the window.
    const Case cases[] = {
        {0, 0.0f, "剩餘 5 秒"},
        {30, 0.1f, "剩餘 5 秒"},
        {75, 0.25f, "剩餘 4 秒"},
        {186, 0.62f, "剩餘 2 秒"},
        {246, 0.82f, "剩餘 1 秒"},
        {294, 0.98f, "剩餘 1 秒"},
        {301, 1.0f, "獎勵已獲得，請關閉"},
    };
    int at = 0;
    for (const Case& c : cases) {
        // The table counts frames from the request, so only the difference from the previous row
        // is run.
        frames(c.frame - at);
        at = c.frame;
        std::vector<eng::Node*> nodes;
        collect(advert(), &nodes);
        eng::Node* bar = nullptr;
        eng::Label* left = nullptr;
        for (eng::Node* n : nodes) {
            if (n->getName() == DesktopEdition::kAdvertBarName) bar = n;
            if (n->getName() == DesktopEdition::kAdvertLeftName)
                left = dynamic_cast<eng::Label*>(n);
        }
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(left, nullptr);
        // One frame moves the bar by 1/300, about 0.0033, so this tolerance catches a bar that is
        // a single frame off.
        EXPECT_NEAR(bar->getScaleX(), c.part, 0.002f) << "frame " << c.frame;
        EXPECT_EQ(left->getString(), c.left) << "frame " << c.frame;
    }
}

TEST_F(DesktopEditionTest, StartAnswersTheWelcomeLevelAndAsksBeforeQuitting) {
    Kivmanager other;
    // Built with the default options instead of the fixture's, on a separate manager. The frame
    // that follows lets the start answers arrive before they are read.
    other.setJavaSide(std::make_shared<DesktopEdition>());
    other.initJni();
    frames(1);
    EXPECT_EQ(other.getRewardLevel(), 3);
    EXPECT_FALSE(other.canQuitDirectly());
}

TEST_F(DesktopEditionTest, TheQuitWindowEndsTheGameOnYesAndStaysOnNo) {
    kiv_->KivManagerCallJni("Quite", false);
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    eng::Node* window = scene->getChildByTag(DesktopEdition::kQuitWindowTag);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(shows(window, "要結束遊戲嗎？"));
    std::vector<eng::MenuItem*> buttons;
    collect(window, &buttons);
    ASSERT_EQ(buttons.size(), 2u);
    // The buttons are told apart by their order alone: yes is added before no.
    buttons[1]->activate();  // no
    seconds(0.5f);
    EXPECT_FALSE(eng::Director::instance().isEnded());
    EXPECT_EQ(scene->getChildByTag(DesktopEdition::kQuitWindowTag), nullptr);

    data_->setDiamond(77);
    kiv_->KivManagerCallJni("Quite", false);
    // The old pointers belong to the window that was closed, and collect() appends, so without
    // this the count would be wrong and the first entry stale.
    buttons.clear();
    collect(scene->getChildByTag(DesktopEdition::kQuitWindowTag), &buttons);
    ASSERT_EQ(buttons.size(), 2u);
    buttons[0]->activate();  // yes: answer 50 saves and ends
    frames(1);
    EXPECT_TRUE(eng::Director::instance().isEnded());
    // Dropping the instance in memory means that 77 can only come back from what the quit saved.
    // The value is read through getInstance() because data_ still points to the old one.
    DataManager::restartInstanceForTests();
    EXPECT_EQ(DataManager::getInstance()->getDiamond(), 77);
}

// Writes <build>/screenshots/desktop-advert*.png to look at.
TEST_F(DesktopEditionTest, Screenshots) {
    auto renderer = eng::Renderer::createOffscreen({768, 1024});
    ASSERT_NE(renderer, nullptr);
    auto out = std::filesystem::path(ORVEL_TEST_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(out);
    kiv_->KivManagerCallJni("KivADOKBox", true);
    seconds(0.6f);
    renderer->drawScene(eng::Director::instance().getRunningScene());
    EXPECT_TRUE(renderer->savePng((out / "desktop-advert.png").string()));
    // Together with the first 0.6 s this makes 2.6 s, past the 2 s length, so the second picture
    // shows the finished state.
    seconds(2.0f);
    renderer->drawScene(eng::Director::instance().getRunningScene());
    EXPECT_TRUE(renderer->savePng((out / "desktop-advert-done.png").string()));
    press(advert());
    kiv_->KivManagerCallJni("Quite", false);
    seconds(0.5f);
    renderer->drawScene(eng::Director::instance().getRunningScene());
    EXPECT_TRUE(renderer->savePng((out / "desktop-quit.png").string()));

    // The welcome reward's first page.
    eng::Director::instance().getRunningScene()->removeChildByTag(DesktopEdition::kQuitWindowTag);
    kivCallC(43);
    frames(1);
    // Clears any value stored under this key, so that the page does not depend on what ran
    // earlier.
    eng::settings().remove("yyjl");
    kiv_->CreateYYlayer();
    frames(1);
    renderer->drawScene(eng::Director::instance().getRunningScene());
    EXPECT_TRUE(renderer->savePng((out / "welcome-reward.png").string()));
}

}  // namespace
