// The story player: cumulative pages, NEXT and close, the end callback, the localised file
// look-up and the story sheet's lifetime.

#include "features/Scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/common/AssetManifest.h"
#include "tests/common/Frames.h"
#include "tests/common/MissingAssets.h"
#include "tests/common/TempDir.h"

namespace {

// One page of a story file as plist XML; `body` holds its keys.
std::string page(const std::string& body) {
    // The body goes in as it is, with nothing escaped, so a value holding & or < would break the
    // XML. Several keys are given by joining the results of text() and integer().
    return "<dict>" + body + "</dict>";
}
// An empty value still writes its key. That differs from leaving the key out: on a page, an empty
// value takes the element away, while a missing key leaves it as it was.
std::string text(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>";
}
std::string integer(const std::string& key, int value) {
    return "<key>" + key + "</key><integer>" + std::to_string(value) + "</integer>";
}
// Builds a whole story file: a title and the "scenario" array, whose order is the order the pages
// are shown in. An empty list gives a valid file with no pages.
std::string storyFile(const std::string& title, const std::vector<std::string>& pages) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                      text("title", title) + "<key>scenario</key><array>";
    for (const auto& p : pages)
        out += p;
    return out + "</array></dict></plist>\n";
}

}  // namespace

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset check comes first, so that it is in place before any story looks for a file or
        // a frame.
        assets_.emplace();
        assets_->knowFrames(&testkit::manifestFrames());
        tempDir_.emplace("orvel-story");
        ASSERT_TRUE(tempDir_->ok());
        dir_ = tempDir_->path();
        std::filesystem::create_directories(dir_ / "story");
        // The search paths are shared by the whole process, so they are saved before the temporary
        // folder joins them and put back in TearDown; otherwise later tests would look in a
        // deleted folder.
        savedPaths_ = eng::files().searchPaths();
        eng::files().addSearchPath(dir_.string(), true);
        eng::Director& d = eng::Director::instance();
        d.reset();
        d.setDesignResolution({768, 1024});
        scene_ = eng::Scene::create();
        d.runWithScene(scene_);
    }
    void TearDown() override {
        // Undoes SetUp from the top down: the director lets go of the running scene first, the
        // search paths are restored before the folder behind them goes, and the asset check is
        // verified last so that it covers the teardown too.
        eng::Director::instance().reset();
        eng::files().setSearchPaths(savedPaths_);
        tempDir_.reset();
        assets_->verify();
        assets_.reset();
    }

    void write(const std::string& name, const std::string& content) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // can be read on the very next line. An existing file is replaced. The subfolder in the
        // name must already exist.
        std::ofstream(dir_ / name) << content;
    }

    // A started story of `pages` on the scene, the end callback counted.
    Scenario* play(const std::vector<std::string>& pages) {
        write("story/_test.plist", storyFile("test", pages));
        Scenario* story = Scenario::create();
        story->loadFile("story/_test.plist");
        // Set before start(), because start() already shows a page and can itself end a story that
        // has none.
        story->setCallBack([this] { ++ended_; });
        scene_->addChild(story, 9327, 9327);
        story->start();
        // 15 frames at 60 a second are 0.25 s. Buttons are pressed at their place on the screen,
        // so they should have come to rest first.
        frames(15);  // past the pop-in
        return story;
    }

    void frames(int n) { testkit::stepFrames(n); }

    // A tap: the three locations are equal, so there is no movement, and both phases are sent with
    // no frame between them. Two taps in a row therefore reach the story before any action
    // advances.
    void touch(eng::Vec2 at) {
        eng::Touch t;
        t.location = t.previousLocation = t.startLocation = at;
        auto& events = eng::Director::instance().getEventDispatcher();
        events.dispatchTouch(eng::TouchPhase::Began, t);
        events.dispatchTouch(eng::TouchPhase::Ended, t);
    }

    // Presses a button of the page by touching the middle of its item.
    void press(Scenario* story, int menuTag, const char* itemName) {
        // The menu is found by tag on the content layer and the item by name inside it. A failed
        // ASSERT leaves only this helper, not the calling test, which goes on without the touch.
        eng::Node* menu = story->getContentLayer()->getChildByTag(menuTag);
        ASSERT_NE(menu, nullptr);
        eng::Node* item = menu->getChildByName(itemName);
        ASSERT_NE(item, nullptr);
        // Taken in world space at the moment of the press, so it follows the item if the page is
        // being scaled or moved.
        eng::Rect box = item->getWorldBoundingBox();
        touch({box.midX(), box.midY()});
    }

    // Returns null when the page has no such element, which the tests use to check that it was
    // taken away. Callers that read a colour or a string need it to be there.
    eng::Node* element(Scenario* story, int tag) {
        return story->getContentLayer()->getChildByTag(tag);
    }

    // Optional, so that both helpers are made in SetUp and destroyed at a chosen point of TearDown
    // instead of with the fixture.
    std::optional<testkit::MissingAssetCheck> assets_;
    std::optional<testkit::TempDir> tempDir_;
    std::filesystem::path dir_;
    std::vector<std::string> savedPaths_;
    eng::Scene* scene_ = nullptr;
    // Raised by the end callback. Each test gets a new fixture object, so it starts from 0.
    int ended_ = 0;
};

// The call in start() counts as the first press. With three pages the index goes 1, 2, 3, and the
// fourth press moves it to 4, past the last page, which starts the exit.
TEST_F(ScenarioTest, ThreePagesTakeFourNextPressesAndAFifthWithinTheExitChangesNothing) {
    Scenario* story =
        play({page(text("text", "one")), page(text("text", "two")), page(text("text", "three"))});
    EXPECT_EQ(story->getPageIndex(), 1u);  // start() showed the first page

    press(story, Scenario::kNextMenu, Scenario::kNextItemName);
    press(story, Scenario::kNextMenu, Scenario::kNextItemName);
    EXPECT_EQ(story->getPageIndex(), 3u);
    EXPECT_EQ(static_cast<eng::Label*>(element(story, Scenario::kText))->getString(), "three");
    EXPECT_FALSE(story->isEnding());

    press(story, Scenario::kNextMenu, Scenario::kNextItemName);  // the fourth press ends it
    EXPECT_TRUE(story->isEnding());
    frames(1);
    EXPECT_EQ(ended_, 1);

    frames(30);  // 0.5 s into the 0.9 s exit
    // Both ways of advancing are tried during the exit, the direct call and the button. The index
    // staying at 4 and the callback count at 1 show that neither ends the story again.
    story->story();
    press(story, Scenario::kNextMenu, Scenario::kNextItemName);
    EXPECT_EQ(story->getPageIndex(), 4u);
    EXPECT_EQ(scene_->getChildByTag(9327), story);

    // 1 + 30 + 30 frames are about 1.02 s, past the 0.9 s exit, so the story must have left the
    // scene by now.
    frames(30);
    EXPECT_EQ(scene_->getChildByTag(9327), nullptr);
    EXPECT_EQ(ended_, 1);
}

TEST_F(ScenarioTest, TheCloseButtonRunsTheEndCallbackOnceAndNextThenDoesNothing) {
    Scenario* story = play({page(text("text", "one")), page(text("text", "two"))});
    press(story, Scenario::kSkipMenu, Scenario::kSkipItemName);
    // The second press comes before any frame has run, so the story is still there to receive it;
    // the callback must run once all the same.
    press(story, Scenario::kSkipMenu, Scenario::kSkipItemName);
    story->story();
    frames(2);
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(story->getPageIndex(), 1u);
    // With the two frames before, 14 frames have passed, about 0.23 s, just over the 0.2 s that
    // the squashes take.
    frames(12);  // two 0.1 s squashes
    EXPECT_EQ(scene_->getChildByTag(9327), nullptr);
    EXPECT_EQ(ended_, 1);
}

TEST_F(ScenarioTest, ACharacterMadeAnewWithoutShadeIsUndimmedAndEmotionsAreNeverDimmed) {
    Scenario* story = play({
        page(text("r_chara", "story_chara_guide.png") + text("r_look", "story_face_guide_n.png") +
             text("r_emotion", "story_emo_idea.png") + integer("r_shade", 1) +
             text("l_chara", "story_chara_hero.png") + integer("l_shade", 2)),
        page(text("r_chara", "story_chara_hero.png")),
    });
    // The tint of an element whose shade is 1. The left character has shade 2 and stays white.
    const eng::Color3B dim{200, 200, 200};
    auto color = [&](int tag) { return element(story, tag)->getColor(); };
    EXPECT_EQ(color(Scenario::kRightChara), dim);
    EXPECT_EQ(color(Scenario::kRightLook), dim);
    EXPECT_EQ(color(Scenario::kRightEmotion), eng::Color3B::white());
    EXPECT_EQ(color(Scenario::kLeftChara), eng::Color3B::white());  // only 1 dims
    EXPECT_TRUE(static_cast<eng::Sprite*>(element(story, Scenario::kLeftChara))->isFlippedX());
    // Kept to compare by address after the next page: the same node means the face was left alone,
    // not rebuilt with equal looks.
    eng::Node* look = element(story, Scenario::kRightLook);

    story->story();
    // The second page names a right character but no r_shade, so the new one is white: the shade
    // of the page before is not carried over.
    EXPECT_EQ(color(Scenario::kRightChara), eng::Color3B::white());
    // The face was not on this page: it stays as it was, dimmed.
    EXPECT_EQ(element(story, Scenario::kRightLook), look);
    EXPECT_EQ(color(Scenario::kRightLook), dim);
}

// Page one sets everything, page two changes only the name, and page three empties three elements.
// The name plate, which page three doesn't mention, has to outlive them.
TEST_F(ScenarioTest, PagesAreCumulativeAndAnEmptyValueTakesTheElementAway) {
    Scenario* story = play({
        page(text("text", "first\\nline") + text("name", "Mila") + text("r_balloon", "Hey") +
             text("r_chara", "story_chara_guide.png")),
        page(text("name", "Hero")),
        page(text("text", "") + text("r_chara", "") + text("r_balloon", "")),
    });
    auto* label = static_cast<eng::Label*>(element(story, Scenario::kText));
    // The file holds a backslash followed by n, two characters, and the label must show a real
    // line break.
    EXPECT_EQ(label->getString(), "first\nline");
    EXPECT_EQ(label->getAnchorPoint(), (eng::Vec2{0.5f, 1}));
    // Half of the 768 by 1024 design size is 384, 512, and the label hangs 80 below that. Its
    // anchor is the middle of its top edge, so longer text grows downwards from y 432.
    EXPECT_EQ(label->getPosition(), (eng::Vec2{384, 512 - 80}));

    story->story();  // only the name changes
    EXPECT_EQ(element(story, Scenario::kText), label);
    auto* name = static_cast<eng::Label*>(
        element(story, Scenario::kNamePlate)->getChildByTag(Scenario::kNameTextTag));
    EXPECT_EQ(name->getString(), "Hero");
    EXPECT_NE(element(story, Scenario::kRightChara), nullptr);

    story->story();
    EXPECT_EQ(element(story, Scenario::kText), nullptr);
    EXPECT_EQ(element(story, Scenario::kRightChara), nullptr);
    EXPECT_EQ(element(story, Scenario::kRightBalloon), nullptr);
    EXPECT_NE(element(story, Scenario::kNamePlate), nullptr);
}

// The second page gives red and green but no blue. An incomplete colour is ignored as a whole, so
// 10, 20, 30 stays and is not mixed into 200, 100, 30.
TEST_F(ScenarioTest, APartialColourKeepsThePreviousWash) {
    Scenario* story = play({
        page(integer("color_r", 10) + integer("color_g", 20) + integer("color_b", 30)),
        page(integer("color_r", 200) + integer("color_g", 100)),
    });
    eng::Node* wash = element(story, Scenario::kWash);
    EXPECT_EQ(wash->getColor(), (eng::Color3B{10, 20, 30}));
    EXPECT_EQ(wash->getOpacity(), 150);
    EXPECT_EQ(wash->getLocalZOrder(), 0);

    story->story();
    EXPECT_EQ(element(story, Scenario::kWash), wash);
    EXPECT_EQ(wash->getColor(), (eng::Color3B{10, 20, 30}));
}

TEST_F(ScenarioTest, TheFileIsReadUnderItsNameElseUnderItsLocalisedName) {
    // The language code goes between the name and the extension. Only the localised file exists at
    // first, so loading the plain name has to fall back to it.
    write("story/_help_11_zh-tw.plist", storyFile("localised", {page(text("text", "zh"))}));
    Scenario* localised = Scenario::create();
    localised->loadFile("story/_help_11.plist");
    ASSERT_EQ(localised->getPageCount(), 1u);

    write("story/_help_11.plist",
          storyFile("plain", {page(text("text", "a")), page(text("text", "b"))}));
    // Both files exist now. They differ in page count, so 2 proves that the plain name wins over
    // the localised one with its single page.
    Scenario* plain = Scenario::create();
    plain->loadFile("story/_help_11.plist");
    EXPECT_EQ(plain->getPageCount(), 2u);
}

// With no file there are no pages, so the call in start() is already the press past the end, and
// no button is needed.
TEST_F(ScenarioTest, AMissingFileEndsAtTheFirstPress) {
    // The localised name is the last one tried, and the one logged.
    assets_->allow("story/_nothing_zh-tw.plist");
    Scenario* story = Scenario::create();
    story->loadFile("story/_nothing.plist");
    story->setCallBack([this] { ++ended_; });
    scene_->addChild(story);
    story->start();
    frames(1);
    EXPECT_TRUE(story->isEnding());
    EXPECT_EQ(ended_, 1);
}

TEST_F(ScenarioTest, TouchesNeverReachTheScreenBeneath) {
    int beneath = 0;
    auto* listener = eng::TouchListener::create();
    // Returning true would claim the touch, so this listener would count it if the story let it
    // through.
    listener->onTouchBegan = [&](eng::Touch&) {
        ++beneath;
        return true;
    };
    eng::Node* screen = eng::Node::create();
    scene_->addChild(screen, 0);
    eng::Director::instance().getEventDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                     screen);

    // Added at z-order 9327, above the screen at 0. With scene graph priority the story is asked
    // first, although the other listener was registered earlier.
    Scenario* story = play({page(text("text", "one")), page(text("text", "two"))});
    touch({100, 500});  // on the page itself
    EXPECT_EQ(beneath, 0);
    EXPECT_EQ(story->getPageIndex(), 1u);
}

TEST_F(ScenarioTest, TheStorySheetStaysWhileAnyStoryLivesAndGoesWithTheLast) {
    // A one-frame stand-in for the story sheet (its picture is left out: the frame then
    // shows the placeholder, which is enough to follow the sheet's lifetime).
    std::filesystem::create_directories(dir_ / "images");
    write("images/story.plist",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
          "<key>frames</key><dict><key>story_tap.png</key><dict>"
          "<key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key><string>{0,0}</string>"
          "<key>rotated</key><false/><key>sourceSize</key><string>{2,2}</string></dict></dict>"
          "<key>metadata</key><dict><key>format</key><integer>2</integer>"
          "<key>size</key><string>{2,2}</string><key>textureFileName</key>"
          "<string>story.png</string></dict></dict></plist>\n");
    // The frame and the texture are checked together, so after the last story both must be gone
    // for this to be read as unloaded along with the sheet; the closing check alone would pass if
    // only one were.
    auto sheetLoaded = [] {
        return eng::spriteFrames().hasSpriteFrame("story_tap.png") &&
               eng::textures().hasTexture(Scenario::kSheetTexture);
    };
    // If the sheet were already loaded here, the checks below could not tell whether the story
    // brought it in.
    ASSERT_FALSE(sheetLoaded());

    Scenario* first = play({page(text("text", "one"))});
    EXPECT_TRUE(sheetLoaded());
    // This one never loads a file or starts. Being created and on the scene is enough to hold the
    // sheet when the first story goes.
    Scenario* second = Scenario::create();
    scene_->addChild(second);

    first->removeFromParent();
    frames(1);
    EXPECT_TRUE(sheetLoaded());  // the second story still shows its pictures
    second->removeFromParent();
    frames(1);
    EXPECT_FALSE(sheetLoaded());
}
