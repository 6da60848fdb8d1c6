#pragma once
// The battle scene the frame benchmarks measure, in a throw-away data directory: logging
// off, a fixed clock and seed, the 768 × 1024 design area, the sheets the loading screen
// loads and a fresh record past the tutorial. The benchmark shapes the record through
// data(), then start() runs the scene.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "battle/Game.h"
#include "battle/Loading.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "model/DataManager.h"
#include "support/text/TranslateManager.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;

class BenchBattle {
public:
    // `name` tells the data directories of the benchmarks apart.
    explicit BenchBattle(const std::string& name) {
        eng::setLogLevel(eng::LogLevel::Off);
        dir_ = std::filesystem::temp_directory_path() / ("orvel-bench-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::files().setWritablePath(dir_.string());
        eng::setClock(std::make_shared<eng::ManualClock>(1'700'000'000));
        eng::random().seed(11);
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setFrameSize({768, 1024});
        director.setDesignResolution({768, 1024});
        for (const char* stem : Loading::LOAD_IMAGE)  // the avatar screen holds its own
            if (std::string_view(stem) != Loading::kAvatarStem)
                Loading::loadSheet(stem, TranslateManager::getInstance()->getLocale());

        DataManager::resetInstanceForTests();
        data_ = DataManager::getInstance();
        while (data_->getTutorialState() <= DataManager::kTutorialLastState)
            data_->incTutorialState();
    }

    ~BenchBattle() {
        eng::Director::instance().reset();
        DataManager::waitForBackgroundSave();
        DataManager::resetInstanceForTests();
        eng::setClock(nullptr);
        std::filesystem::remove_all(dir_);
    }

    BenchBattle(const BenchBattle&) = delete;
    BenchBattle& operator=(const BenchBattle&) = delete;

    DataManager* data() const { return data_; }

    // A fight that keeps busy: the area, the hero's level, all thirteen mercenaries at one
    // level, skills 1 to 5 at level 5 and running, automatic taps at the default pace.
    void busyFight(int area, int heroLv, int mercenaryLv) {
        data_->setArea(area);
        data_->setPlayerLv(heroLv);
        for (int m = 0; m < DataManager::kMercenaryNum; ++m)
            data_->setMercenaryLv(m, mercenaryLv);
        for (int s = 1; s <= 5; ++s) {
            data_->setSkillLv(s, 5);
            data_->useSkill(s);
        }
        data_->setAutoTapTime(1e9f);
    }

    // Runs the battle scene for `seconds` of frames, so that the fight is under way.
    void start(int seconds) {
        // Render targets (the hero's composite frames) need a renderer, drawn or not.
        renderer_ = eng::Renderer::createOffscreen({768, 1024});
        eng::Director& director = eng::Director::instance();
        director.runWithScene(Game::scene());
        frames(seconds * 60);
    }

    static void frames(int count) {
        eng::Director& director = eng::Director::instance();
        for (int i = 0; i < count; ++i)
            director.mainLoop(kFrame);
    }

    eng::Renderer& renderer() { return *renderer_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::Renderer> renderer_;
    DataManager* data_ = nullptr;
};

}  // namespace bench
