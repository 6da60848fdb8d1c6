/*
 * Sits between the game and the edition's Java side: requests go out by name, and answers come
 * back as codes through kivCallC() on the main thread. A video request is noted in pending_ before
 * it is sent, and its answer posts a game event only if the note is still there. Other codes set
 * the welcome level, the auto tap pace or flags, or save and end the game. The class also rebuilds
 * cooldowns from stored start times and grants the welcome reward, which waits for a running
 * battle scene. initJni() must run first, as it registers the instance that receives the answers.
 */
#include "bridge/Kivmanager.h"

#include <algorithm>

#include "bridge/DeviceTimeChecker.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"
#include "orvel/BuildConfig.h"
#include "support/AudioManager.h"

namespace {

// The Kivmanager whose initJni() ran: the one the Java side's answers reach.
Kivmanager* g_kivmanager = nullptr;

// The video requests, and the answers each waits for (5/6 and 7/8 share a request).
struct VideoAnswer {
    int code;
    const char* request;
    const char* event;
};
// JavaCallBack() finds a row by its position, code - 1, so the rows must stay in code order from 1
// to 10 without a gap.
constexpr VideoAnswer kVideoAnswers[] = {
    {1, "KivADOKSJ", event::kKivADOKSJ},
    {2, "KivADOKAuto", event::kKivADOKAuto},
    {3, "KivADOKShopZS", event::kKivADOKShopZS},
    {4, "KivADOKSkillReset", event::kKivADOKSkillReset},
    {5, "KivADOKDuBo", event::kKivADOKDuBo},
    {6, "KivADOKDuBo", event::kKivNADOKDuBo},
    {7, "KivADOKPig", event::kKivADOKPig},
    {8, "KivADOKPig", event::kKivADNOKPig},
    {9, "KivADOKBox", event::kKivADOKBox},
    {10, "KivADOK2xCoin", event::kKivADOK2xCoin},
};

// Only these names are tracked in pending_; others, such as "Start", go out without a note.
bool isVideoRequest(const std::string& name) {
    return std::any_of(std::begin(kVideoAnswers), std::end(kVideoAnswers),
                       [&](const VideoAnswer& a) { return name == a.request; });
}

// A random value that is never `def`: below it when positive, else beneath it.
int markerValueOtherThan(int def) {
    uint32_t r = eng::random().next32();
    // A def of 7 gives 0 to 6, and 1 gives 0. The other branch turns a def of 0 into -1 to -1000.
    if (def > 0) return static_cast<int>(r % static_cast<uint32_t>(def));
    return def - 1 - static_cast<int>(r % 1000u);
}

constexpr int kWelcomeCoins = 10000;
constexpr int kWelcomeDiamonds = 20;
constexpr int kWelcomeTickets = 2;
constexpr float kPageScale = 1.3f;

}  // namespace

// A marker that reads as its default counts as untouched. The default is also passed to getInt(),
// so a key that was never stored counts as untouched too.
const Kivmanager::Marker Kivmanager::kMarkers[3] = {
    {"idontknowwhatisthis", ORVEL_WELCOME_MARKER_1},
    {"player", ORVEL_WELCOME_MARKER_2},
    {"Kiv", ORVEL_WELCOME_MARKER_3},
};

Kivmanager* Kivmanager::getInstance() {
    static Kivmanager* manager = new Kivmanager();
    return manager;
}

Kivmanager::Kivmanager() : javaSide_(std::make_shared<LoggingJavaSide>()) {}

Kivmanager::~Kivmanager() {
    // Clears the pointer only if it refers to this instance; kivCallC() then logs a code instead
    // of calling a destroyed object.
    if (g_kivmanager == this) g_kivmanager = nullptr;
}

void Kivmanager::setJavaSide(std::shared_ptr<JavaSide> side) {
    // A null side falls back to the logging one, so javaSide_ is never null and the senders below
    // need no check.
    javaSide_ = side ? std::move(side) : std::make_shared<LoggingJavaSide>();
}

// --- Requests --------------------------------------------------------------------------

void Kivmanager::initJni() {
    // Registered before "Start" goes out, because the Java side may answer it with codes, and
    // kivCallC() discards codes while no instance is registered.
    g_kivmanager = this;
    KivCallJava("Start");
    eng::logInfo("Kiv ------ Kivmanager::initJni");
}

void Kivmanager::KivManagerCallJni(const std::string& name, bool flag) {
    (void)flag;
    KivCallJava(name);
}

void Kivmanager::KivCallJava(const std::string& name) {
    // Noted before the call, since a side may answer while callJava() is still running, as the
    // desktop one does when there is no scene.
    if (isVideoRequest(name)) pending_.insert(name);
    javaSide_->callJava(name);
}

void Kivmanager::KivManagersetLocalNotification(const std::string& text, int delaySeconds, int id) {
    eng::logInfo("Kiv ------ C++ call java %s", text.c_str());
    javaSide_->showLocalNotification(text, delaySeconds, id);
}

void Kivmanager::KivManagercancelLocalNotification(int id) {
    javaSide_->cancelLocalNotification(id);
}

// Used when a video was closed: a code that arrives later for this name finds nothing pending and
// is ignored. Dropping a name that is not pending does nothing.
void Kivmanager::dropRequest(const std::string& name) {
    pending_.erase(name);
}

// --- Answers ---------------------------------------------------------------------------

void Kivmanager::JavaCallBack(int code) {
    if (code >= 1 && code <= 10) {
        // Codes that share a request compete for one note: after KivADOKDuBo, whichever of 5 and 6
        // comes first erases it, and the other is then ignored.
        const VideoAnswer& answer = kVideoAnswers[code - 1];
        // Paid once per request: a repeated or unrequested answer is ignored.
        if (pending_.erase(answer.request) == 0) {
            eng::logWarn("Kiv ------ answer %d without its request; ignored", code);
            return;
        }
        postGameEvent(answer.event);
        return;
    }
    // 41 to 43 give reward levels 1 to 3. A code that no branch takes, such as 51, changes
    // nothing.
    if (code >= 41 && code <= 43) {
        rewardLevel_ = code - 40;
    } else if (code >= 44 && code <= 46) {
        // Two code ranges set the same pace: 44 to 46 give 2 to 4, and 52 to 60 give 2 to 10, so
        // 46 and 54 both mean 4.
        autoTapPace_ = code - 42;
    } else if (code == 50) {
        // Saved before the director ends, so that progress since the last save is kept.
        DataManager::getInstance()->save();
        eng::Director::instance().end();
    } else if (code >= 52 && code <= 60) {
        autoTapPace_ = code - 50;
    } else if (code == 98) {
        tapButton_ = true;
    } else if (code == 99) {
        appQuits_ = false;
    }
}

// The instance is looked up when the task runs, not when the code is sent, so a Kivmanager
// destroyed in between is noticed.
void kivCallC(int code) {
    eng::runOnMainThread([code] {
        if (g_kivmanager == nullptr) {
            eng::logWarn("Kiv ------ Java call C %d faild!", code);
            return;
        }
        g_kivmanager->JavaCallBack(code);
    });
}

// Takes the same route as the codes. The name is captured by value because the caller's string may
// be gone when the task runs.
void kivVideoClosed(const std::string& request) {
    eng::runOnMainThread([request] {
        if (g_kivmanager != nullptr) g_kivmanager->dropRequest(request);
    });
}

// --- Cooldowns -------------------------------------------------------------------------

void Kivmanager::GetAllCD() {
    // The cooldowns are rebuilt from the start times that SetBoxCD(), SetAutoCD() and SetYSCTCD()
    // stored, so time spent outside the game counts as well. A missing start time reads as 0,
    // meaning never started.
    eng::SettingsStore& store = eng::settings();
    rewardShown_ = store.getInt("yyjl", 0);
    lostTimes_ = store.getInt("LostTimes", 0);
    SetAllCD(store.getInt64("Box", 0), kBoxCD);
    SetAllCD(store.getInt64("Auto", 0), kAutoCD);
    SetAllCD(store.getInt64("YSCT", 0), kYSCTCD);
}

void Kivmanager::SetBoxCD() {
    eng::settings().setInt64("Box", eng::clock().now());
}
void Kivmanager::SetAutoCD() {
    eng::settings().setInt64("Auto", eng::clock().now());
}
void Kivmanager::SetYSCTCD() {
    eng::settings().setInt64("YSCT", eng::clock().now());
}

// Full cooldown lengths in seconds, the unit of the clock values they are compared with.
int Kivmanager::GetCDmax(int type) {
    switch (type) {
        case kBoxCD:
            return 120;
        case kAutoCD:
            return 600;
        case kYSCTCD:
            return 3600;
        default:
            return 15;
    }
}

// Turns a start time into what is left of the cooldown. An Auto cooldown started 200 s ago has 600
// - 200 = 400 s left and is passed on as its end time, now + 400. The Box cooldown is passed on as
// the bare remainder: 70 when it started 50 s ago.
void Kivmanager::SetAllCD(int64_t start, int type) {
    DataManager* data = DataManager::getInstance();
    int64_t now = eng::clock().now();
    int remaining = 0;
    // Never started: the Box begins with 45 s, while the other two types go on with nothing left
    // and get the present moment as their end.
    if (start == 0) {
        if (type == kBoxCD) {
            data->KivSetGoddessFlg(45);
            return;
        }
    } else {
        int64_t elapsed = now - start;
        int max = GetCDmax(type);
        // Caps the wait at the full length. Without this, an Auto start lying 1000 s in the future
        // would leave 600 + 1000 = 1600 s.
        if (elapsed <= 0) {
            remaining = max;  // the clock went back
        } else if (elapsed < max) {
            remaining = static_cast<int>(max - elapsed);
        }
    }
    switch (type) {
        case kBoxCD:
            data->KivSetGoddessFlg(remaining);
            break;
        case kAutoCD:
            data->SetAutoBTNCD(static_cast<int>(now + remaining));
            break;
        case kYSCTCD:
            data->SetQuiteBTNCD(static_cast<int>(now + remaining));
            break;
        default:
            break;
    }
}

void Kivmanager::AddLostTimes() {
    // Raises the count and stores it in one step, so the member and the setting stay equal.
    eng::settings().setInt("LostTimes", ++lostTimes_);
}

void Kivmanager::CleanLostTimes() {
    lostTimes_ = 0;
    eng::settings().setInt("LostTimes", 0);
}

// --- The battle scene ------------------------------------------------------------------

eng::Node* Kivmanager::runningBattleScene() const {
    if (battleScene_ == nullptr) return nullptr;
    eng::Scene* running = eng::Director::instance().getRunningScene();
    if (running == nullptr || running->getChildren().empty()) return nullptr;
    eng::Node* first = running->getChildren().front();
    // The pointers are compared before getName() is called, and the call goes to the running
    // scene's own child, so a battleScene_ that is already gone is not followed.
    return first == battleScene_ && first->getName() == "GameScene" ? first : nullptr;
}

void Kivmanager::setBattleScene(eng::Node* scene) {
    battleScene_ = scene;
    // A null scene is still stored, after which runningBattleScene() returns null. The timer is
    // needed only when CreateYYlayer() left a reward waiting.
    if (scene == nullptr || deferredLevel_ == 0) return;
    // The scene hands itself over while it is built; the reward waits until it runs.
    scene->scheduleOnce([this](float) { showDeferredWelcome(); }, 0.0f, "KivWelcome");
}

void Kivmanager::showDeferredWelcome() {
    eng::Node* scene = runningBattleScene();
    // If the scene is still not the running one, the level stays deferred, and the next
    // setBattleScene() with a scene tries again.
    if (deferredLevel_ == 0 || scene == nullptr) return;
    // Taken and cleared in one step, so a second call finds 0 and does not grant again.
    int level = std::exchange(deferredLevel_, 0);
    buildRewardLayer(scene, level);
    grantWelcome(level);
}

void Kivmanager::setShopTabBadge(eng::Node* badge) {
    shopTabBadge_ = badge;
}

void Kivmanager::setMovieButtonBadge(eng::Node* badge) {
    movieButtonBadge_ = badge;
}

// A badge that is not set, or was set back to null, is skipped.
void Kivmanager::setNewVisable(bool visible) {
    if (shopTabBadge_) shopTabBadge_->setVisible(visible);
    if (movieButtonBadge_) movieButtonBadge_->setVisible(visible);
}

// An empty done is accepted: the check still runs and its result is dropped.
void Kivmanager::checkServerTime(std::function<void(int result)> done) {
    DeviceTimeChecker::getInstance()->check([done = std::move(done)](DeviceTimeCheckerResult r) {
        if (done) done(r);
    });
}

// --- Welcome reward --------------------------------------------------------------------

// Called by the model once, when the tutorial is first seen over; Showyyjl follows.
void Kivmanager::CreateYYlayer() {
    rewardShown_ = 1;
    if (rewardLevel_ == 0) return;
    eng::Node* scene = runningBattleScene();
    if (scene == nullptr) {
        deferredLevel_ = rewardLevel_;  // shown and granted once the battle scene is here
        return;
    }
    // Only builds the pages; the grant itself is left to Showyyjl().
    buildRewardLayer(scene, rewardLevel_);
}

void Kivmanager::Showyyjl() {
    // A deferred reward is granted by showDeferredWelcome() together with its pages; granting it
    // here too would put it ahead of them.
    if (rewardLevel_ == 0 || deferredLevel_ != 0) return;
    grantWelcome(rewardLevel_);
}

// Stacks three pages in one layer with only the first visible. Each close button hides its page
// and shows the next one due for the level; the last one due removes the whole layer.
void Kivmanager::buildRewardLayer(eng::Node* scene, int level) {
    eng::Director& director = eng::Director::instance();
    eng::Size size = director.getVisibleSize();
    eng::Vec2 origin = director.getVisibleOrigin();
    scene->removeChildByTag(kRewardLayerTag);
    eng::ColorLayer* layer = eng::ColorLayer::create({0, 0, 0, 80}, size.width, size.height);
    layer->setCascadeColorEnabled(false);  // the pages keep their own colours
    layer->setCascadeOpacityEnabled(false);
    layer->setPosition(origin);
    auto* swallow = eng::TouchListener::create();
    swallow->setSwallowTouches(true);
    // Claims the touches, so the battle underneath cannot be tapped while the pages are open.
    swallow->onTouchBegan = [](eng::Touch&) { return true; };
    eng::Director::instance().getEventDispatcher().addListenerWithSceneGraphPriority(swallow,
                                                                                     layer);
    scene->addChild(layer, kRewardLayerZ, kRewardLayerTag);

    eng::Sprite* pages[3] = {};
    for (int i = 0; i < 3; ++i) {
        pages[i] = eng::Sprite::create("KivRes/Kivyyjl" + std::to_string(i + 1) + ".png");
        pages[i]->setScale(kPageScale);
        pages[i]->setPosition(size.width / 2, size.height / 2);
        pages[i]->setVisible(i == 0);
        layer->addChild(pages[i], 1, i + 1);
    }
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* page = pages[i];
        // At level 2, page 1 leads to page 2 (1 < 2), and page 2 has no successor (2 < 2 fails)
        // and closes the layer. The i < 2 test keeps the index inside the array for a level above
        // 3.
        eng::Sprite* next = i + 1 < level && i < 2 ? pages[i + 1] : nullptr;
        auto* close = eng::SpriteMenuItem::createWithFrames(
            "window_x.png", "window_x.png", "", [layer, page, next](eng::MenuItem*) {
                AudioManager::getInstance()->playSE("se/btn.mp3");
                page->setVisible(false);
                if (next != nullptr) {
                    next->setVisible(true);
                } else {
                    layer->removeFromParent();
                }
            });
        close->setScale(0.5f);
        if (auto* pressed = dynamic_cast<eng::Sprite*>(close->getSelectedImage()))
            pressed->setColor({146, 146, 146});
        // The button is a child of the page, so it is placed by the page's unscaled size and grows
        // with it: 0.5 * 1.3 = 0.65 of its picture's size within the layer.
        eng::Size ps = page->getContentSize();
        close->setPosition(ps.width / 2 - 20, 0);
        eng::Menu* menu = eng::Menu::create({close});
        menu->setPosition(0, 0);
        page->addChild(menu, 1);
    }
}

void Kivmanager::grantWelcome(int level) {
    eng::SettingsStore& store = eng::settings();
    // A single marker off its default is enough for the reward to count as granted.
    bool untouched = std::all_of(std::begin(kMarkers), std::end(kMarkers), [&](const Marker& m) {
        return store.getInt(m.key, m.defaultValue) == m.defaultValue;
    });
    if (!untouched) {
        // Moves the first marker off its default, so the installation stays marked even if only
        // another marker had been changed.
        store.setInt(kMarkers[0].key, markerValueOtherThan(kMarkers[0].defaultValue));
        eng::logInfo("Kiv ------ welcome reward already granted on this installation");
        return;
    }
    for (const Marker& m : kMarkers)
        store.setInt(m.key, markerValueOtherThan(m.defaultValue));
    DataManager* data = DataManager::getInstance();
    // Levels add up: 1 gives the coins, 2 adds tickets up to their maximum and diamonds, and 3
    // adds the avatar entry.
    data->addCoin(BigInt(kWelcomeCoins));
    if (level >= 2) {
        // Added, not set: a restored save keeps what it had.
        data->setCasinoTicket(
            std::min(DataManager::kMaxCasinoTickets, data->getCasinoTicket() + kWelcomeTickets));
        data->setDiamond(data->getDiamond() + kWelcomeDiamonds);
    }
    if (level >= 3) data->setAvatar(4, 0, true);
    // The markers are already set, so a reward that went unsaved would not be granted again.
    data->save();
}

// --- Reminders -------------------------------------------------------------------------

void KivReminders::schedule(const std::string& text, int delaySeconds, int id) {
    // Goes through the singleton at each call, so a reminder reaches the Java side installed at
    // that moment.
    Kivmanager::getInstance()->KivManagersetLocalNotification(text, delaySeconds, id);
}

void KivReminders::cancel(int id) {
    Kivmanager::getInstance()->KivManagercancelLocalNotification(id);
}

// --- Logging Java side -----------------------------------------------------------------

void LoggingJavaSide::callJava(const std::string& request) {
    // No code is sent back, so a video request that ends here pays nothing.
    eng::logInfo("Kiv ------ request %s (no Java side)", request.c_str());
}

void LoggingJavaSide::showLocalNotification(const std::string& text, int delaySeconds, int id) {
    eng::logInfo("reminder %d in %d s: %s", id, delaySeconds, text.c_str());
}

void LoggingJavaSide::cancelLocalNotification(int id) {
    eng::logInfo("reminder %d cancelled", id);
}
