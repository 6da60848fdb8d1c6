/*
 * Drives the application once without a window, through fixed steps, and once under SDL's dummy
 * video driver, through made-up input. Events go straight to handleEvent, or through SDL's queue
 * to pollEvents and step, and come out as touches, key presses and callbacks that the fixture
 * records. The Director is a process-wide singleton, so the fixture resets it before and after
 * each test.
 */
#include "engine/render/Application.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/render/ColorLayer.h"
#include "tests/common/TempDir.h"

using eng::Application;
using eng::Director;

namespace {

// Adds up the time steps it is given, so a test can compare the total with the number of frames.
struct TimeSum : eng::Node {
    float total = 0;
    void update(float dt) override { total += dt; }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        Director::instance().setDesignResolution({100, 100});
        data_ = std::make_unique<testkit::DataDir>("orvel-app");
        ASSERT_TRUE(data_->ok());
        dir = data_->path();
    }
    // The application shuts down while the Director still has its state; only then is the Director
    // reset, and the data directory goes last.
    void TearDown() override {
        app.shutdown();
        Director::instance().reset();
        data_.reset();
    }

    // Records touches as a letter and a design position, in order of arrival. Call it after init
    // and a first pollEvents, or events the driver sends by itself could be recorded too.
    void listen() {
        auto* touches = eng::TouchListener::create();
        touches->onTouchBegan = [this](eng::Touch& t) {
            seen.push_back({'B', t.location});
            // Returning true claims the touch, so its moves and its end or cancel are delivered
            // here as well.
            return true;
        };
        touches->onTouchMoved = [this](eng::Touch& t) { seen.push_back({'M', t.location}); };
        touches->onTouchEnded = [this](eng::Touch& t) { seen.push_back({'E', t.location}); };
        touches->onTouchCancelled = [this](eng::Touch& t) { seen.push_back({'C', t.location}); };
        auto* keys = eng::KeyboardListener::create();
        keys->onKeyPressed = [this](eng::KeyCode k) { pressed.push_back(k); };
        auto& d = Director::instance().getEventDispatcher();
        d.addListenerWithFixedPriority(touches, 1);
        d.addListenerWithFixedPriority(keys, 1);
    }

    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            // Motion events made here carry the left button in their state, even after a release,
            // so this mask cannot be what tells a drag from a plain move.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    Application app;
    std::unique_ptr<testkit::DataDir> data_;
    std::filesystem::path dir;
    std::vector<std::pair<char, eng::Vec2>> seen;
    std::vector<eng::KeyCode> pressed;
};

}  // namespace

TEST_F(ApplicationTest, HeadlessFramesAreFixedStepsIntoAnOffscreenFrame) {
    ASSERT_TRUE(app.init({.headless = true, .frameSize = {100, 200}}));
    EXPECT_EQ(Director::instance().getFrameSize(), eng::Size(100, 200));
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::ColorLayer::create({255, 0, 0, 255}));
    Director::instance().runWithScene(scene);
    auto* clock = eng::makeAutoreleased<TimeSum>();
    scene->addChild(clock);
    clock->scheduleUpdate();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(app.step());
    EXPECT_EQ(Director::instance().getTotalFrames(), 3u);
    // Three steps of 1/60 second make 0.05, however long the frames really took.
    EXPECT_FLOAT_EQ(clock->total, 3.0f / 60.0f);
    // Show-all: the 100×100 design in the middle of a 100×200 frame, black bars around.
    EXPECT_EQ(app.getRenderer()->readPixel(50, 100).r, 255);
    // The design fills rows 50 to 149 of the 200, so row 20 falls in a bar.
    EXPECT_EQ(app.getRenderer()->readPixel(50, 20).r, 0);
    std::string shot = (dir / "shot.png").string();
    ASSERT_TRUE(app.screenshot(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 50u);

    // Once the Director has ended, step reports false, which is how a run loop learns to stop.
    Director::instance().end();
    EXPECT_FALSE(app.step());
}

TEST_F(ApplicationTest, WindowTurnsMouseKeysAndWindowEventsIntoGameInput) {
    // Set before init, because SDL picks its video driver when video starts; the dummy one needs
    // no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(app.init({.headless = false, .frameSize = {200, 300}})) << SDL_GetError();
    EXPECT_EQ(Director::instance().getFrameSize(), eng::Size(200, 300));
    Director::instance().runWithScene(eng::Scene::create());
    app.pollEvents();  // whatever the driver sent on its own
    listen();
    int backgrounds = 0;
    int foregrounds = 0;
    int quits = 0;
    app.onBackground = [&] { ++backgrounds; };
    app.onForeground = [&] { ++foregrounds; };
    app.onQuitRequest = [&] { ++quits; };

    // Scale 2, design area at window y 50..250: window (100, 150) is design (50, 50).
    for (SDL_Event e : {mouse(SDL_MOUSEBUTTONDOWN, 100, 150), mouse(SDL_MOUSEMOTION, 120, 150),
                        mouse(SDL_MOUSEBUTTONUP, 120, 250), mouse(SDL_MOUSEMOTION, 0, 0)}) {
        app.handleEvent(e);
    }
    ASSERT_EQ(seen.size(), 3u);  // no move without the button held
    EXPECT_EQ(seen[0].first, 'B');
    EXPECT_EQ(seen[0].second, eng::Vec2(50, 50));
    EXPECT_EQ(seen[1].first, 'M');
    EXPECT_EQ(seen[1].second, eng::Vec2(60, 50));
    EXPECT_EQ(seen[2].first, 'E');
    // Window y 250 is the lower edge of the design area: x is 120 / 2 = 60 and y is (250 - 250) /
    // 2 = 0, since design y grows upwards.
    EXPECT_EQ(seen[2].second, eng::Vec2(60, 0));

    app.handleEvent(key(SDL_KEYDOWN, SDLK_ESCAPE));
    app.handleEvent(key(SDL_KEYUP, SDLK_ESCAPE));
    // Escape arrives as Back, and the key release adds no second entry.
    EXPECT_EQ(pressed, std::vector<eng::KeyCode>{eng::KeyCode::Back});

    app.handleEvent(key(SDL_KEYDOWN, SDLK_F12));
    // F12 takes a screenshot by itself, and its path stays available afterwards.
    ASSERT_FALSE(app.getLastScreenshot().empty());
    EXPECT_TRUE(std::filesystem::exists(app.getLastScreenshot()));

    // A press held while the window goes away is cancelled.
    app.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 150));
    // Minimising and losing focus both mean going to the background, but the pair must be reported
    // once. The same holds for the two events that bring the window back.
    app.handleEvent(window(SDL_WINDOWEVENT_MINIMIZED));
    app.handleEvent(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(backgrounds, 1);
    EXPECT_TRUE(app.isInBackground());
    EXPECT_EQ(seen.back().first, 'C');
    app.handleEvent(window(SDL_WINDOWEVENT_RESTORED));
    app.handleEvent(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(foregrounds, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Goes through SDL's own queue, so pollEvents is tested too, not just handleEvent.
    SDL_PushEvent(&quit);
    app.pollEvents();
    EXPECT_EQ(quits, 1);
    // With a handler set, a quit request is only passed on and the game keeps running.
    EXPECT_FALSE(Director::instance().isEnded());
    app.onQuitRequest = nullptr;  // the default quit path ends the director
    SDL_PushEvent(&quit);
    // step polls the queue itself, so the pending quit ends the Director and makes this same call
    // return false.
    EXPECT_FALSE(app.step());
    EXPECT_TRUE(Director::instance().isEnded());
}
