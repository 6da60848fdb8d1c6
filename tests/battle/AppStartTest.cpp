// Start-up: the design width rule, splash → loading → battle, the language sheet, and the
// trips to the background and back.

#include <unistd.h>

#include <fstream>

#include "battle/AppDelegate.h"
#include "battle/Loading.h"
#include "battle/OneShotKeys.h"
#include "battle/Splash.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/text/TranslateManager.h"
#include "tests/battle/GameSceneFixture.h"
#include "tests/common/LogCapture.h"

// Checks the start-up path: the design size is worked out from the frame size, launch leads
// through two intermediate scenes to the battle, and sheets reach the texture cache along the way.
// The loading tests run that scene directly and step frames by hand while watching its counter and
// the cache. Director, texture cache, frame cache and search paths are shared by the whole
// process, so tests drop the textures they will look for and undo the sheets and paths they add.
// The last test leaves the running battle for the background and returns.
TEST(DesignSize, HeightIs1024AndTheWidthFollowsTheAspectWithin560To768) {
    struct Case {
        eng::Size frame;
        float width;
    };
    // The width is 1024 × frame width / frame height, held to the range. 1080x1920 gives 576 as it
    // is; 1080x2160 gives 512, raised to 560; 1000x1000 gives 1024, cut to 768.
    for (Case c : {Case{{1536, 2048}, 768}, Case{{1080, 1920}, 576}, Case{{1080, 2160}, 560},
                   Case{{1000, 1000}, 768}, Case{{768, 1024}, 768}, Case{{600, 1024}, 600}}) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        eng::Size design = AppDelegate::designSizeFor(c.frame);
        EXPECT_FLOAT_EQ(design.width, c.width);
        EXPECT_FLOAT_EQ(design.height, 1024);
    }
}

TEST_F(GameSceneTest, LaunchRunsSplashThenLoadingThenTheBattleScene) {
    endTutorial();
    data_->save();
    eng::Director& director = eng::Director::instance();
    // The fixture set a design width of 768, so the 576 expected below (1024 × 1080 / 1920) can
    // come only from the launch itself.
    director.setFrameSize({1080, 1920});
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_FLOAT_EQ(director.getDesignSize().width, 576);
    // Which scene runs after each frame: 0 splash, 1 loading, 2 battle.
    auto kind = [&]() {
        // The scene is told by its first child: by type for the first two scenes, by layer name
        // for the battle. Anything else gives -1, which the ASSERT_GE in the loop turns into a
        // failure.
        eng::Node* first = director.getRunningScene()->getChildren().front();
        if (dynamic_cast<Splash*>(first) != nullptr) return 0;
        if (dynamic_cast<Loading*>(first) != nullptr) return 1;
        return first->getName() == Game::kLayerName ? 2 : -1;
    };
    int splashFrames = 0, loadingFrames = 0;
    // The limit of 600 frames, ten seconds at 60 a second, ends the loop if the battle never
    // starts; the assertion after it then reports that.
    for (int f = 0; f < 600 && Game::running() == nullptr; ++f) {
        frames(1);
        int k = kind();
        ASSERT_GE(k, 0);
        splashFrames += k == 0;
        loadingFrames += k == 1;
    }
    ASSERT_NE(Game::running(), nullptr);
    EXPECT_NEAR(splashFrames, 90, 2) << "the splash stays 1.5 s";
    // One sheet per step until the bar is full at thirteen, then the 0.5 s wait.
    EXPECT_GE(loadingFrames, 13 + 30 - 1);
    // The two bounds are 42 and 59 frames. The upper one grants two frames for each of the
    // thirteen sheets, then the 30 frames of the wait and 3 to spare.
    EXPECT_LE(loadingFrames, 2 * 13 + 30 + 3);
}

TEST_F(GameSceneTest, TheLoadingBarFillsAtThirteenSheetsAndSchedulesTheBattleOnce) {
    eng::Director& director = eng::Director::instance();
    director.runWithScene(Loading::scene());
    auto* loading = dynamic_cast<Loading*>(director.getRunningScene()->getChildren().front());
    ASSERT_NE(loading, nullptr);
    int guard = 0;
    while (loading->getLoadedCount() < 13 && guard++ < 200)
        frames(1);
    ASSERT_EQ(loading->getLoadedCount(), 13);
    // The count reaches thirteen in one frame and the start is looked for after one more, so the
    // test does not depend on both happening in the same step.
    frames(1);
    EXPECT_TRUE(loading->isStarted());
    EXPECT_TRUE(loading->isScheduled(oneshot::kWinCutin));
    seconds(0.2f);
    // Loading goes on during the wait: a fourteenth step is counted while the battle is still only
    // scheduled.
    EXPECT_EQ(loading->getLoadedCount(), 14);
    EXPECT_EQ(Game::running(), nullptr);
    // Together with the 0.2 s above this passes the 0.5 s wait, so the battle is absent at the
    // first check and present at the second.
    seconds(0.35f);
    EXPECT_NE(Game::running(), nullptr);
}

TEST_F(GameSceneTest, SheetsDecodedAheadComeInOneAStepInOrderWithTheSamePixels) {
    const std::string locale = TranslateManager::getInstance()->getLocale();
    const std::vector<std::string> pictures = Loading::sheetPictures(locale);
    // Every sheet of the steps but the avatar screen's and the world strips'.
    ASSERT_EQ(pictures.size(), Loading::LOAD_IMAGE.size() - 1 - Loading::kWorldStems.size());
    EXPECT_EQ(pictures.front(), "images/avatar0.png");
    EXPECT_NE(std::ranges::find(pictures, "images/image_" + locale + ".png"), pictures.end());
    eng::TextureCache& cache = eng::textures();
    // The cache outlives a single test. Without the removal a picture left from earlier would
    // count as loaded by this run.
    for (const std::string& p : pictures)
        cache.removeTexture(p);
    // The world's sheet depends on the background number in the record and is not part of the
    // list, hence the one extra in the counts of pending decodes.
    const std::string world = Loading::worldSheet(data_->getBgNo()) + ".png";
    cache.removeTexture(world);
    Loading::decodeSheetsAhead(locale);
    EXPECT_EQ(cache.pendingDecodes(), pictures.size() + 1) << "and the world's sheet";

    eng::Director& director = eng::Director::instance();
    director.runWithScene(Loading::scene());
    auto* loading = dynamic_cast<Loading*>(director.getRunningScene()->getChildren().front());
    ASSERT_NE(loading, nullptr);
    // After each frame the pictures in the cache are the first ones of the list, one more
    // at most, and the rest wait among the decoded ahead.
    size_t loaded = 0;
    for (int guard = 0; guard < 200 && loading->getLoadedCount() < 14; ++guard) {
        frames(1);
        size_t now = 0;
        // Counts the unbroken run of loaded pictures from the front of the list. If the first
        // three are there, now is 3 and the loop below demands that the rest are absent, which
        // together proves the order.
        while (now < pictures.size() && cache.hasTexture(pictures[now]))
            ++now;
        for (size_t i = now; i < pictures.size(); ++i)
            EXPECT_FALSE(cache.hasTexture(pictures[i])) << pictures[i] << " came early";
        EXPECT_LE(now, loaded + 1);
        // A picture leaves the pending ones when it enters the cache. With 3 loaded, size - 3 list
        // pictures and the world's sheet remain.
        EXPECT_EQ(cache.pendingDecodes(), pictures.size() - now + 1);
        loaded = now;
    }
    ASSERT_EQ(loaded, pictures.size());
    // The world's sheet is still waiting when the list is done; the battle takes it, which brings
    // the pending count to zero below.
    EXPECT_FALSE(cache.hasTexture(world));
    seconds(0.6f);
    ASSERT_NE(Game::running(), nullptr);
    EXPECT_EQ(cache.pendingDecodes(), 0u);
    std::vector<std::string> all = pictures;
    all.push_back(world);
    for (const std::string& p : all) {
        SCOPED_TRACE(p);
        eng::Texture* t = cache.getTexture(p);
        ASSERT_NE(t, nullptr);
        ASSERT_FALSE(t->isPlaceholder());
        // Decodes the file afresh, apart from the cache, to have a reference for size and pixels.
        eng::DecodedPicture here = eng::Texture::decodeFile(eng::files().fullPathFor(p));
        ASSERT_TRUE(here.ok()) << here.error;
        EXPECT_EQ(t->getPixelsWide(), here.width);
        EXPECT_EQ(t->getPixelsHigh(), here.height);
        EXPECT_TRUE(t->getPixels() == here.argb) << "other pixels than a decode in place";
    }
}

TEST_F(GameSceneTest, PicturesDecodedAheadCanBeTakenOutOfOrderOrDroppedWhileDecoding) {
    const std::vector<std::string> pictures = Loading::sheetPictures("en");
    eng::TextureCache& cache = eng::textures();
    for (const std::string& p : pictures)
        cache.removeTexture(p);
    // The last picture is asked for at once: most likely no worker is on it yet, so it is
    // decoded in place; either way it has the pixels of the file.
    cache.decodeAhead(pictures);
    const std::string& last = pictures.back();
    eng::Texture* t = cache.addImage(last);
    ASSERT_FALSE(t->isPlaceholder());
    EXPECT_TRUE(t->getPixels() == eng::Texture::decodeFile(eng::files().fullPathFor(last)).argb);
    // Taking one picture out of turn removes just that one from the pending decodes; the others
    // stay queued.
    EXPECT_EQ(cache.pendingDecodes(), pictures.size() - 1);
    // Dropping waits for the workers; the pictures then load as they always did.
    cache.cancelDecodes();
    EXPECT_EQ(cache.pendingDecodes(), 0u);
    EXPECT_FALSE(cache.addImage(pictures.front())->isPlaceholder());
    for (const std::string& p : pictures)
        cache.removeTexture(p);
}

TEST_F(GameSceneTest, APictureThatCannotBeDecodedAheadIsLoggedAndStandsAsThePlaceholder) {
    const std::string bad = (dir_ / "bad.png").string();
    std::ofstream(bad) << "not a picture";
    // The fixture fails a test over pictures the build does not hold, so the bad one has to be
    // allowed before it is asked for.
    allowMissing(bad);
    // Capturing starts ahead of the decode, so the error is caught whether it is logged while
    // decoding or when the picture is taken.
    testkit::LogCapture log(eng::LogLevel::Error);
    eng::textures().decodeAhead({bad});
    eng::Texture* t = eng::textures().addImage(bad);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_TRUE(log.contains("picture '" + bad + "' cannot be decoded: ")) << log.joined();
    EXPECT_EQ(eng::textures().pendingDecodes(), 0u);
    eng::textures().removeTexture(bad);
}

TEST_F(GameSceneTest, TheLanguageSheetIsTheLocalesAndTheOtherLanguagesLeaveTheCache) {
    // Three one-frame language sheets in a fixture directory; the other languages' pictures
    // are not in the build.
    allowMissing("images/image_en.png");
    allowMissing("images/image_ja.png");
    auto sheet = [&](const std::string& lang, const std::string& frame) {
        std::ofstream plist(dir_ / ("images/image_" + lang + ".plist"));
        plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                 "<key>frames</key><dict><key>"
              << frame
              << "</key><dict><key>frame</key><string>{{0,0},{2,2}}</string>"
                 "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                 "<key>sourceSize</key><string>{2,2}</string></dict></dict>"
                 "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                 "<key>size</key><string>{2,2}</string><key>textureFileName</key><string>image_"
              << lang << ".png</string></dict></dict></plist>\n";
    };
    // An ofstream creates no directories, so this must come before the sheets are written.
    std::filesystem::create_directories(dir_ / "images");
    sheet("zh-tw", "txt_zh.png");
    sheet("en", "txt_en.png");
    sheet("ja", "txt_ja.png");
    // The directory goes to the front of the search paths, which is why the clean-up at the end
    // erases the first entry.
    eng::files().addSearchPath(dir_.string(), true);
    eng::SpriteFrameCache& cache = eng::spriteFrames();
    cache.addSpriteFrames("images/image_en.plist");
    cache.addSpriteFrames("images/image_ja.plist");
    // Makes sure the other languages' frames were really there, or their absence after loadSheet
    // would prove nothing.
    ASSERT_TRUE(cache.hasSpriteFrame("txt_en.png"));

    Loading::loadSheet(Loading::kLanguageStem, "zh-tw");
    EXPECT_TRUE(cache.hasSpriteFrame("txt_zh.png"));
    EXPECT_FALSE(cache.hasSpriteFrame("txt_en.png"));
    EXPECT_FALSE(cache.hasSpriteFrame("txt_ja.png"));
    cache.removeSpriteFrames("images/image_zh-tw.plist");
    std::vector<std::string> paths = eng::files().searchPaths();
    paths.erase(paths.begin());
    eng::files().setSearchPaths(paths);
}

TEST_F(GameSceneTest, BackgroundSavesAndStopsFramesAndTheReturnRaisesTheForegroundFlagOnce) {
    start();
    frames(1);
    ASSERT_FALSE(data_->getForgroundFlg()) << "the first battle frame consumed it";
    data_->setTotalTapNum(77);
    data_->setMercenaryLv(0, 10);  // earns while the app is away

    AppDelegate app;
    app.applicationDidEnterBackground();
    EXPECT_TRUE(eng::Director::instance().isLoopPaused());
    const uint64_t before = eng::Director::instance().getTotalFrames();
    // Stepping the director while its loop is paused must leave the frame total as it was.
    frames(5);
    EXPECT_EQ(eng::Director::instance().getTotalFrames(), before) << "no frames while away";

    // The manual clock moves only when told to, so the time away is 600 seconds, which mercenary 0
    // turns into coins.
    clock_->advance(600);
    app.applicationWillEnterForeground();
    EXPECT_FALSE(eng::Director::instance().isLoopPaused());
    EXPECT_GT(data_->getSleepCoin(), 0) << "the time away is credited";
    EXPECT_TRUE(data_->getForgroundFlg());
    // The battle's next frame consumes the flag and schedules the one-shot checked below.
    frames(1);
    EXPECT_FALSE(data_->getForgroundFlg());
    EXPECT_TRUE(game_->isScheduled(oneshot::kShow2xBtn));

    // Reloads the record, so 77 can come only from what was saved on the way to the background. It
    // is read through getInstance because data_ was fetched before the restart.
    DataManager::restartInstanceForTests();
    EXPECT_EQ(DataManager::getInstance()->getTotalTapNum(), 77);
}
