/*
 * Steps through the sheet list one short timed action after another, with index_ as the only link
 * between the loading and the bar. onEnter() starts the chain, each step raises index_, and
 * update() reads it every frame to set the bar and, once, to call start(), which swaps in the
 * battle scene after a delay. The static functions at the end can run before this scene exists:
 * they decode the same pictures ahead, so their choice of stems has to match that of the steps.
 */
#include "battle/Loading.h"

#include <algorithm>
#include <string_view>

#include "battle/Game.h"
#include "battle/OneShotKeys.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/StartupTimes.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "model/DataManager.h"
#include "support/AudioManager.h"
#include "support/text/TranslateManager.h"

// The length sets both the number of steps and the scale of the bar. A stem that loads nothing
// still takes its step.
const std::array<const char*, 14> Loading::LOAD_IMAGE = {
    "images/avatar0",       "images/avatar1",      "images/avatar2",       "images/avatar3",
    "images/avatar4",       "images/main",         "images/main2",         "images/image_",
    "images/mob0",          "images/mob1",         "images/bg_rgba4444_0", "images/bg_rgba4444_1",
    "images/bg_rgba4444_2", "images/bg_rgba8888_0"};

const std::array<const char*, 27> Loading::LOAD_SE = {
    "voice/s0.mp3",  "voice/s1.mp3",        "voice/s2.mp3",        "voice/s3.mp3",
    "voice/s4.mp3",  "voice/r0.mp3",        "voice/r1.mp3",        "voice/r2.mp3",
    "voice/r3.mp3",  "voice/r4.mp3",        "voice/cl0.mp3",       "voice/cl1.mp3",
    "voice/cl2.mp3", "voice/cl3.mp3",       "voice/cl4.mp3",       "voice/cw0.mp3",
    "voice/cw1.mp3", "voice/cw2.mp3",       "voice/cw3.mp3",       "voice/cw4.mp3",
    "se/btn.mp3",    "se/battle_start.mp3", "se/boss_warning.mp3", "se/error.mp3",
    "se/tap.mp3",    "se/maintab.mp3",      "se/crystal.mp3"};

namespace {
constexpr const char* kBarName = "timer";
// Frames of the other language sheets never stay beside this edition's.
constexpr std::array<const char*, 3> kLanguageSheets = {
    "images/image_zh-tw.plist", "images/image_en.plist", "images/image_ja.plist"};
}  // namespace

eng::Scene* Loading::scene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(Loading::create());
    return scene;
}

Loading* Loading::create() {
    return eng::makeAutoreleased<Loading>();
}

bool Loading::init() {
    if (!eng::Layer::init()) return false;
    eng::markStartup("loading");
    eng::Director& director = eng::Director::instance();
    visibleSize_ = director.getVisibleSize();
    origin_ = director.getVisibleOrigin();
    const float cx = origin_.x + visibleSize_.width / 2;
    const float cy = origin_.y + visibleSize_.height / 2;

    // The repeat flag lets the sprite take a rectangle larger than the picture and fill it with
    // tiles.
    eng::Texture* tile =
        eng::textures().addImage("window/window_bg2.png", {.repeat = true, .linear = true});
    // Adding the origin twice covers the margins outside the visible area too: with an origin x of
    // 40 and a visible width of 640 the sprite is 720 wide, centred at 360, so it spans 0 to 720.
    eng::Sprite* background = eng::Sprite::createWithTexture(
        tile, {0, 0, visibleSize_.width + 2 * origin_.x, visibleSize_.height + 2 * origin_.y});
    background->setPosition(cx, cy);
    addChild(background, 0);

    eng::Sprite* frame = eng::Sprite::create("op/loading_bar_0.png");
    frame->setAnchorPoint({0.5f, 1.0f});
    frame->setPosition(cx, cy + 30);
    addChild(frame, 1);

    eng::ProgressTimer* bar =
        eng::ProgressTimer::create(eng::Sprite::create("op/loading_bar_1.png"));
    // Midpoint x 0 with change rate {1, 0} lets the width alone grow, from the left edge. Anchor
    // and position equal those of the frame, so the bar lies inside it.
    bar->setType(eng::ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0.5f, 1.0f});
    bar->setPosition(cx, cy + 30);
    addChild(bar, 2, kBarName);

    AudioManager* audio = AudioManager::getInstance();
    for (const char* se : LOAD_SE)
        audio->preloadEffect(se);

    scheduleUpdate();

    eng::Label* caption = TranslateManager::getInstance()->getLabel("Now Loading...", 30);
    caption->setPosition(cx, cy - 30);
    addChild(caption, 3);
    return true;
}

// The chain starts here and not in init(), once the base class has entered the layer.
void Loading::onEnter() {
    eng::Layer::onEnter();
    loadImage();
}

// Queues one step, and the step queues the next from its callback. Each sheet thus gets an action
// of its own, and frames can be drawn in between.
void Loading::loadImage() {
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kStepDelay), eng::CallFunc::create([this] {
             if (index_ >= static_cast<int>(LOAD_IMAGE.size())) return;
             // Both sides are character pointers, so the string_view is what makes this compare
             // the text and not the addresses.
             if (std::string_view(LOAD_IMAGE[index_]) != kAvatarStem)
                 loadSheet(LOAD_IMAGE[index_], TranslateManager::getInstance()->getLocale());
             // Raised for skipped stems as well; otherwise the chain would stay at the avatar stem
             // and the bar would never fill.
             ++index_;
             if (index_ < static_cast<int>(LOAD_IMAGE.size())) loadImage();
         })}));
}

namespace {
// The file stem of the sheet `stem` stands for; empty for the world strips'.
std::string sheetFile(const char* stem, const std::string& locale) {
    if (std::ranges::find(Loading::kWorldStems, std::string_view(stem)) !=
        Loading::kWorldStems.end())
        return {};
    std::string name = stem;
    if (name == Loading::kLanguageStem) name += locale;
    return name;
}
}  // namespace

// Does nothing for a stem that sheetFile() maps to an empty name.
void Loading::loadSheet(const char* stem, const std::string& locale) {
    const std::string name = sheetFile(stem, locale);
    if (name.empty()) return;
    eng::SpriteFrameCache& frames = eng::spriteFrames();
    // Removal has to come before the add below, because the list can hold the very sheet being
    // loaded: locale "en" gives images/image_en.plist.
    if (std::string_view(stem) == kLanguageStem) {
        for (const char* sheet : kLanguageSheets)
            frames.removeSpriteFrames(sheet);
    }
    frames.addSpriteFrames(name + ".plist", name + ".png");
}

// Leaves out the avatar stem and the three world stems, so the 14 entries give 10 pictures.
std::vector<std::string> Loading::sheetPictures(const std::string& locale) {
    std::vector<std::string> pictures;
    for (const char* stem : LOAD_IMAGE) {
        if (std::string_view(stem) == kAvatarStem) continue;
        const std::string name = sheetFile(stem, locale);
        if (!name.empty()) pictures.push_back(name + ".png");
    }
    return pictures;
}

void Loading::decodeSheetsAhead(const std::string& locale) {
    std::vector<std::string> pictures = sheetPictures(locale);
    // The battle scene holds the sheet of the record's world as it is built.
    pictures.push_back(worldSheet(DataManager::getInstance()->getBgNo()) + ".png");
    // Eleven pictures in all, the world's sheet last, so those of the loading steps are asked for
    // first.
    eng::textures().decodeAhead(pictures);
}

std::string Loading::worldSheet(int world) {
    return eng::formatString("images/bg_world_%02d", world);
}

void Loading::update(float) {
    progress();
}

void Loading::progress() {
    // Dividing by 13, not 14, makes the bar full while the last step is still due: index_ 6 gives
    // 46.2, 13 gives 100 and 14 gives 107.7, hence the clamp below. The last step waits only
    // kStepDelay, well within the kHandOverDelay of start().
    const float percent =
        static_cast<float>(index_) / static_cast<float>(LOAD_IMAGE.size() - 1) * 100.0f;
    if (auto* bar = getChildByName<eng::ProgressTimer>(kBarName))
        bar->setPercentage(std::min(percent, 100.0f));
    // update() keeps calling this while the hand-over is pending, so without started_ the switch
    // would be scheduled anew on each frame.
    if (percent >= 100.0f && !started_) {
        started_ = true;
        start();
    }
}

void Loading::start() {
    eng::markStartup("sheets loaded");
    eng::logInfo("pictures: %zu loaded, %.1f MB decoded", eng::textures().size(),
                 static_cast<double>(eng::textures().decodedBytes()) / (1024.0 * 1024.0));
    // The callback captures nothing, so it doesn't touch this layer after the scene has been
    // replaced.
    scheduleOnce(
        [](float) {
            eng::markStartup("battle scene");
            // Game::scene() builds the battle before the replacement, so it can still take
            // pictures decoded ahead. Cancelling the decodes any earlier would take them from it.
            eng::Director::instance().replaceScene(Game::scene());
            // A picture decoded ahead that nothing took (another world by now) goes.
            eng::textures().cancelDecodes();
            eng::markStartup(kBattleBuiltMilestone);
        },
        kHandOverDelay, oneshot::kWinCutin);
}
