// What the edition's Java side sends the game, without a JVM: one call a line, handed to
// the entry points the JNI natives call (kivCallC, kivVideoClosed, NativeCodeLauncher), the
// desktop edition's answers and buttons, the edition hooks the model calls, and frames of
// the main loop in between that run what was handed to the main thread.
//
//   start LEVEL                 a Kivmanager with the desktop edition answering "Start"
//                               with LEVEL (initJni); without it the answers find no
//                               Kivmanager
//   answer CODE                 kivCallC(CODE)
//   request NAME                a request to the Java side (KivCallJava)
//   closed NAME                 kivVideoClosed(NAME)
//   cloudload STATUS TIME COUNT PAYLOAD
//   cloudsavetime STATUS TIME COUNT
//   cloudsave STATUS TIME
//   share | movie
//   press N                     the N-th button of the window on top (advertisement,
//                               quit window, welcome reward)
//   hook NAME                   an edition hook (CreateYYlayer, Showyyjl, GetAllCD, ...)
//   remind ID DELAY TEXT | forget ID
//   frames N                    N frames of 1/60 s (at most 600)
//
// Each video event the game receives answers a request made before it, once.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/Bridge.h"
#include "bridge/DesktopEdition.h"
#include "bridge/Kivmanager.h"
#include "bridge/NativeCodeLauncher.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/MenuItem.h"
#include "fuzz/FuzzKit.h"
#include "model/DataManager.h"
#include "model/EditionHooks.h"
#include "model/GameEvents.h"

namespace {

constexpr int64_t kStart = 1'767'225'600;
constexpr int kMostFrames = 600;

std::string g_path;
std::string g_firstStart;
std::shared_ptr<eng::ManualClock> g_clock;

// The video events and the request each answers.
const std::map<std::string, std::string, std::less<>> kVideoEvents = {
    {event::kKivADOKSJ, "KivADOKSJ"},         {event::kKivADOKAuto, "KivADOKAuto"},
    {event::kKivADOKShopZS, "KivADOKShopZS"}, {event::kKivADOKSkillReset, "KivADOKSkillReset"},
    {event::kKivADOKDuBo, "KivADOKDuBo"},     {event::kKivNADOKDuBo, "KivADOKDuBo"},
    {event::kKivADOKPig, "KivADOKPig"},       {event::kKivADNOKPig, "KivADOKPig"},
    {event::kKivADOKBox, "KivADOKBox"},       {event::kKivADOK2xCoin, "KivADOK2xCoin"},
};

// A battle scene stand-in: a scene whose first child is named as the battle scene's.
eng::Scene* battleScene(eng::Node** node) {
    eng::Scene* scene = eng::Scene::create();
    eng::Node* game = eng::Node::create();
    game->setName("GameScene");
    scene->addChild(game);
    if (node != nullptr) *node = game;
    return scene;
}

// Every menu button under `node`, depth first.
void buttons(eng::Node* node, std::vector<eng::MenuItem*>* out) {
    if (auto* item = dynamic_cast<eng::MenuItem*>(node)) out->push_back(item);
    for (eng::Node* child : node->getChildren())
        buttons(child, out);
}

// The window on top of the running scene that has buttons.
eng::Node* topWindow() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (scene == nullptr) return nullptr;
    for (int tag : {DesktopEdition::kQuitWindowTag, DesktopEdition::kAdvertTag})
        if (eng::Node* n = scene->getChildByTag(tag)) return n;
    if (scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front()->getChildByTag(Kivmanager::kRewardLayerTag);
}

// Words of a line: the verb, then its arguments; the last takes the rest of the line.
std::vector<std::string_view> words(std::string_view line, size_t most) {
    std::vector<std::string_view> out;
    while (!line.empty() && out.size() + 1 < most) {
        const size_t space = line.find(' ');
        out.push_back(line.substr(0, space));
        line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

int number(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string arg(const std::vector<std::string_view>& w, size_t i) {
    return i < w.size() ? std::string(w[i]) : std::string();
}

class Run {
public:
    Run() {
        setGameEventSink([this](const std::string& name) { onEvent(name); });
        // The rebuild after a cloud load; the hooks stay the do-nothing ones until "start".
        installBridge({[] { return battleScene(nullptr); }, nullptr});
        setEditionHooks(nullptr);
        eng::Director::instance().runWithScene(battleScene(&game_));
    }
    ~Run() {
        eng::drainMainThreadTasks();
        eng::Director::instance().reset();
        setEditionHooks(nullptr);
        setGameEventSink(nullptr);
    }

    void line(std::string_view text) {
        const std::vector<std::string_view> w = words(text, 5);
        if (w.empty()) return;
        const std::string_view verb = w[0];
        if (verb == "start") {
            start(number(arg(w, 1)));
        } else if (verb == "answer") {
            kivCallC(number(arg(w, 1)));
        } else if (verb == "request") {
            request(arg(w, 1));
        } else if (verb == "closed") {
            kivVideoClosed(arg(w, 1));
        } else if (verb == "cloudload") {
            NativeCodeLauncher::callbackCloudLoad(number(arg(w, 1)), arg(w, 2).c_str(),
                                                  arg(w, 3).c_str(), arg(w, 4).c_str());
        } else if (verb == "cloudsavetime") {
            NativeCodeLauncher::callbackCloudSaveTime(number(arg(w, 1)), arg(w, 2).c_str(),
                                                      arg(w, 3).c_str());
        } else if (verb == "cloudsave") {
            NativeCodeLauncher::callbackCloudSave(number(arg(w, 1)), arg(w, 2).c_str());
        } else if (verb == "share") {
            NativeCodeLauncher::callbackShare();
        } else if (verb == "movie") {
            NativeCodeLauncher::didCompleteShowMovie();
        } else if (verb == "press") {
            press(number(arg(w, 1)));
        } else if (verb == "hook") {
            hook(arg(w, 1));
        } else if (verb == "remind" && kiv_) {
            kiv_->KivManagersetLocalNotification(arg(w, 3), number(arg(w, 2)), number(arg(w, 1)));
        } else if (verb == "forget" && kiv_) {
            kiv_->KivManagercancelLocalNotification(number(arg(w, 1)));
        } else if (verb == "frames") {
            frames(number(arg(w, 1)));
        }
    }

    // What is left on the main thread runs.
    void finish() {
        frames(1);
        if (kiv_) {
            FUZZ_CHECK(kiv_->getAutoTapPace() >= 1 && kiv_->getAutoTapPace() <= 10);
            FUZZ_CHECK(kiv_->getRewardLevel() >= 0 && kiv_->getRewardLevel() <= 3);
        }
    }

private:
    void start(int level) {
        if (kiv_) return;  // one edition bridge per launch
        kiv_ = std::make_shared<Kivmanager>();
        kiv_->setJavaSide(std::make_shared<DesktopEdition>(DesktopEdition::Options{level, 0.5f}));
        setEditionHooks(kiv_);
        kiv_->initJni();
        kiv_->setBattleScene(game_);
    }

    void request(const std::string& name) {
        ++requests_[name];
        if (kiv_)
            kiv_->KivCallJava(name);
        else
            editionHooks().KivManagerCallJni(name, false);
    }

    void onEvent(const std::string& name) {
        auto it = kVideoEvents.find(name);
        if (it == kVideoEvents.end()) return;
        // Paid once per request: never more events than requests.
        FUZZ_CHECK(requests_[it->second] > 0);
        --requests_[it->second];
    }

    void press(int index) {
        eng::Node* window = topWindow();
        if (window == nullptr) return;
        std::vector<eng::MenuItem*> items;
        buttons(window, &items);
        if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
        items[static_cast<size_t>(index)]->activate();
    }

    void hook(const std::string& name) {
        EditionHooks& hooks = editionHooks();
        if (name == "CreateYYlayer") {
            hooks.CreateYYlayer();
        } else if (name == "Showyyjl") {
            hooks.Showyyjl();
        } else if (name == "GetAllCD") {
            hooks.GetAllCD();
        } else if (name == "SetBoxCD") {
            hooks.SetBoxCD();
        } else if (name == "SetAutoCD") {
            hooks.SetAutoCD();
        } else if (kiv_ && name == "autotap") {
            (void)kiv_->addAutoTapFrame();
        } else if (name == "scene") {
            hooks.setBattleScene(game_);
        } else if (name == "noscene") {
            hooks.setBattleScene(nullptr);
        } else if (kiv_ && name == "SetYSCTCD") {
            kiv_->SetYSCTCD();
        } else if (kiv_ && name == "AddLostTimes") {
            kiv_->AddLostTimes();
        } else if (kiv_ && name == "CleanLostTimes") {
            kiv_->CleanLostTimes();
        }
    }

    void frames(int n) {
        eng::Director& director = eng::Director::instance();
        for (int i = 0; i < std::min(n, kMostFrames) && !director.isEnded(); ++i) {
            director.mainLoop(1.0f / 60.0f);
            if (i % 60 == 59) g_clock->advance(1);
            // A cloud load rebuilt the battle scene: the bridge follows the new one.
            eng::Scene* running = director.getRunningScene();
            if (running != nullptr && !running->getChildren().empty() &&
                running->getChildren().front() != game_) {
                game_ = running->getChildren().front();
                if (kiv_) kiv_->setBattleScene(game_);
            }
        }
    }

    std::shared_ptr<Kivmanager> kiv_;
    eng::Node* game_ = nullptr;
    std::map<std::string, int> requests_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::setUp();
    g_clock = std::make_shared<eng::ManualClock>(kStart);
    eng::setClock(g_clock);
    eng::Director::instance().reset();
    eng::Director::instance().setDesignResolution({768, 1024});
    DataManager::resetInstanceForTests();
    g_path = DataManager::getInstance()->getDbPath();
    g_firstStart = fuzzkit::fileText(g_path);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each input is a launch from a first start's save and no settings.
    g_clock->set(kStart);
    eng::random().seed(7);
    eng::settings().reload();
    for (const char* key :
         {"yyjl", "LostTimes", "Box", "Auto", "YSCT", "idontknowwhatisthis", "player", "Kiv"})
        eng::settings().remove(key);
    if (fuzzkit::fileText(g_path) != g_firstStart) {
        FUZZ_CHECK(eng::FileUtils::writeAtomic(g_path, g_firstStart));
        DataManager::getInstance()->load();
    }
    {
        Run run;
        std::string_view input(reinterpret_cast<const char*>(data), size);
        while (!input.empty()) {
            const size_t end = input.find('\n');
            run.line(input.substr(0, end));
            input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        }
        run.finish();
    }
    return 0;
}
