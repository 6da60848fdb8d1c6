// The shared test kit itself: the missing-asset check knows every line the engine writes
// for a name that is not there and fails only for names neither allowed nor known; log
// capture chains and restores sinks; the data folder is the game's
// writable folder and goes with its owner; the stepper and the manifest reader.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Plist.h"
#include "engine/render/Sprite.h"
#include "tests/common/AssetManifest.h"
#include "tests/common/Frames.h"
#include "tests/common/LogCapture.h"
#include "tests/common/LoopbackListener.h"
#include "tests/common/MissingAssets.h"
#include "tests/common/TempDir.h"

namespace {

// Asks each loader for a name that does not exist, so every wording the engine logs passes through
// the check's parser. When a log text changes in the engine, this test shows that the parser has
// to follow.
TEST(KitMissingAssets, RecognisesEveryMissingAssetLineOfTheEngine) {
    testkit::MissingAssetCheck check;
    eng::Sprite::create("kit/no_picture.png");
    eng::Sprite::createWithSpriteFrameName("kit_no_frame.png");
    eng::resolveSound("se/kit_no_sound.mp3");
    eng::BitmapFont::get("fonts/kit_no_font.fnt");
    eng::fonts().resolve("fonts/kit_no_font.ttf");
    eng::readPlist("kit/no_sheet.plist");
    eng::files().readText("kit/no_file.txt");

    // A set, so neither the order nor a line logged twice matters. The comparison only asks that
    // each wanted pair is there; further entries are accepted.
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& a : check.missing())
        seen.insert({a.kind, a.name});
    const std::set<std::pair<std::string, std::string>> want = {
        {"picture", "kit/no_picture.png"}, {"frame", "kit_no_frame.png"},
        {"sound", "se/kit_no_sound.mp3"},  {"font", "fonts/kit_no_font.fnt"},
        {"font", "fonts/kit_no_font.ttf"}, {"file", "kit/no_sheet.plist"},
        {"file", "kit/no_file.txt"},
    };
    for (const auto& w : want)
        EXPECT_TRUE(seen.count(w)) << w.first << " " << w.second;
    // Allows everything reported, extra entries included, so that verify() has nothing left to
    // fail on.
    for (const auto& a : check.missing())
        check.allow(a.name);
    check.verify();  // all allowed: no failure
    // Releases the autoreleased objects made above, so they do not pile up for the next test.
    eng::AutoreleasePool::instance().drain();
}

TEST(KitMissingAssets, ParsesTheBattleActorsLineAndIgnoresOtherLines) {
    // This line puts the name in double quotes where the other messages use single ones; the
    // parser has to take both.
    auto a = testkit::missingAsset("sprite frame \"h_01_0_r_0.png\" is not loaded");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->kind, "frame");
    EXPECT_EQ(a->name, "h_01_0_r_0.png");
    // Same shape and a quoted name, but the asset was there: drawn or malformed is not missing.
    EXPECT_FALSE(testkit::missingAsset("picture 'x.png' was drawn"));
    EXPECT_FALSE(testkit::missingAsset("plist 'x.plist' is malformed"));
}

TEST(KitMissingAssets, FailsForEachNameNeitherAllowedNorKnown) {
    const std::set<std::string> known = {"kit_known_frame.png"};
    // The macro wants exactly one failure, and its text must hold the given name. So this also
    // proves that the allowed picture and the known frame stay silent: a failure for either would
    // make the count 2.
    EXPECT_NONFATAL_FAILURE(
        {
            testkit::MissingAssetCheck check;
            check.knowFrames(&known);
            check.allow("kit/allowed.png");
            eng::logError("picture 'kit/allowed.png' is missing or unreadable");
            eng::logError("sprite frame 'kit_known_frame.png' is not loaded");
            eng::logError("sound 'se/kit_unknown.mp3' not found");
            check.verify();
        },
        "'se/kit_unknown.mp3'");
    // Known names are frames only: a picture of the same name still fails.
    EXPECT_NONFATAL_FAILURE(
        {
            testkit::MissingAssetCheck check;
            check.knowFrames(&known);
            eng::logError("picture 'kit_known_frame.png' is missing or unreadable");
            check.verify();
        },
        "'kit_known_frame.png'");
}

TEST(KitMissingAssets, SeesErrorsEvenWhenTheLogWasSwitchedOffAndRestoresTheLevel) {
    // The check reads missing names from the log, so it must raise the level while it lives and
    // put Off back when it goes.
    eng::setLogLevel(eng::LogLevel::Off);
    {
        testkit::MissingAssetCheck check;
        eng::logError("sound 'se/kit_quiet.mp3' not found");
        ASSERT_EQ(check.missing().size(), 1u);
        check.allow("se/kit_quiet.mp3");
        check.verify();
    }
    EXPECT_EQ(eng::logLevel(), eng::LogLevel::Off);
    // The level is shared by the whole process, so later tests need it turned on again.
    eng::setLogLevel(eng::LogLevel::Info);
}

// A capture keeps only lines at its own level or above but hands the others on. The inner one, at
// Error, drops the warning from its own list while the outer one, at Info, still receives it. The
// last line reaches the outer capture only if the inner one put the old sink back.
TEST(KitLogCapture, KeepsItsLevelPassesLinesOnAndPutsTheOldSinkBack) {
    testkit::LogCapture outer(eng::LogLevel::Info);
    {
        testkit::LogCapture inner(eng::LogLevel::Error);
        eng::logWarn("kit warning");
        eng::logError("kit error");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"kit error"});
        EXPECT_TRUE(inner.contains("error"));
        EXPECT_FALSE(inner.contains("warning"));
    }
    eng::logInfo("kit after");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"kit warning", "kit error", "kit after"}));
}

TEST(KitDataDir, IsTheWritableFolderAndGoesWithItsOwner) {
    std::filesystem::path path;
    {
        testkit::DataDir dir("orvel-kit");
        ASSERT_TRUE(dir.ok());
        path = dir.path();
        EXPECT_TRUE(std::filesystem::is_directory(path));
        // rfind with start 0 looks at the beginning only, so a result of 0 means the name starts
        // with the prefix.
        EXPECT_EQ(path.filename().string().rfind("orvel-kit-", 0), 0u);
        // Appending an empty part adds the trailing separator, which the writable path carries.
        EXPECT_EQ(std::filesystem::path(eng::files().writablePath()), path / "");
        // Leaves a file inside, so removing the folder must also remove what is in it.
        std::ofstream(dir / "file.txt") << "x";
        // The same prefix must still give a folder of its own.
        testkit::TempDir other("orvel-kit");
        EXPECT_NE(other.path(), path);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The tests of a server that never answers and of one that is not there rely on these: a
// listener takes connections it never accepts, and a bound or closed one refuses them.
TEST(KitLoopbackListener, ListensOnItsPortAndRefusesOnceBoundOnlyOrClosed) {
    // Returns 0 when connected, otherwise the error number. A connection succeeds without anyone
    // accepting it, because the system completes it for the listening socket's queue.
    auto connects = [](const testkit::LoopbackListener& at) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int result = ::connect(fd, at.address(), at.addressSize());
        // Saved before close(), which may overwrite errno.
        const int error = result == 0 ? 0 : errno;
        ::close(fd);
        return error;
    };
    testkit::LoopbackListener listening(1);
    ASSERT_TRUE(listening.ok());
    EXPECT_GT(listening.port(), 0);
    EXPECT_EQ(listening.url(), "http://127.0.0.1:" + std::to_string(listening.port()) + "/");
    EXPECT_EQ(connects(listening), 0);

    // With -1 the socket is bound but never listens. It holds a port of its own, and connections
    // to it are refused.
    testkit::LoopbackListener bound(-1);
    ASSERT_TRUE(bound.ok());
    EXPECT_NE(bound.port(), listening.port());
    EXPECT_EQ(connects(bound), ECONNREFUSED);

    listening.close();
    EXPECT_EQ(listening.fd(), -1);
    // The port number is still reported after close(), so the test can connect to the same place
    // and see the refusal.
    EXPECT_EQ(connects(listening), ECONNREFUSED) << "the port is kept, nothing listens";
}

TEST(KitFrames, StepsTheDirectorAtSixtyFramesASecond) {
    struct TimeSum : eng::Node {
        float total = 0;
        int calls = 0;
        void update(float dt) override {
            total += dt;
            ++calls;
        }
    };
    eng::Director& d = eng::Director::instance();
    // The director is shared, so a scene left by an earlier test is cleared first; the reset at
    // the end does the same for the tests that follow.
    d.reset();
    eng::Scene* scene = eng::Scene::create();
    auto* sum = eng::makeAutoreleased<TimeSum>();
    scene->addChild(sum);
    sum->scheduleUpdate();
    d.runWithScene(scene);
    testkit::stepFrames(1);  // the scene starts
    // The first frame may already have called update, so the checks below use differences from
    // here.
    const int before = sum->calls;
    const float start = sum->total;
    testkit::stepSeconds(1.5f);
    // 1.5 s at 60 frames a second is 90 steps.
    EXPECT_EQ(sum->calls - before, 90);
    // Adding 1/60 ninety times as floats gathers small rounding errors, hence the tolerance.
    EXPECT_NEAR(sum->total - start, 1.5f, 1e-4f);
    EXPECT_EQ(testkit::framesIn(0.25f), 15);
    d.reset();
}

TEST(KitManifest, ReadsTheSourceManifestIntoConcreteNames) {
    const auto& m = testkit::assetManifest();
    ASSERT_TRUE(m.error.empty()) << m.error;
    ASSERT_FALSE(m.items.empty());
    // A '%' left in a name would mean a pattern that was not expanded into concrete names.
    for (const auto& it : m.items)
        EXPECT_EQ(it.name.find('%'), std::string::npos) << it.name;
    const auto sounds = testkit::manifestNames("sound");
    // Checked before the loop, which would pass for any frame name if there were no sounds to
    // compare with.
    EXPECT_FALSE(sounds.empty());
    for (const auto& name : testkit::manifestNames("frame", "images/story"))
        EXPECT_EQ(sounds.count(name), 0u) << name;
}

}  // namespace
