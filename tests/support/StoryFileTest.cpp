// Story and help files: every file the game plays loads, has a title and pages, and uses
// only frames of the story sheet and voices that exist; the loader's look-up and its
// handling of broken files.

#include "support/text/StoryFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/FileUtils.h"
#include "tests/common/AssetManifest.h"
#include "tests/common/LogCapture.h"
#include "tests/support/SupportTestUtil.h"

using supporttest::SearchPaths;
using supporttest::sourcePath;
using testkit::LogCapture;

namespace {

// The story and help files in the order of the record's "_showStoryFiles_%d", then the
// prestige story.
std::vector<std::string> storyFiles() {
    // The groups below add up to 5 + 12 + 21 + 1 = 39 names, the size the loading test asserts, so
    // a name added or removed here changes that number too.
    std::vector<std::string> names;
    char buf[32];
    for (int i = 0; i < 5; ++i) {
        std::snprintf(buf, sizeof buf, "_tutorial_%02d.plist", i);
        names.push_back(buf);
    }
    for (int i = 0; i < 12; ++i) {
        std::snprintf(buf, sizeof buf, "_help_%02d.plist", i);
        names.push_back(buf);
    }
    // These numbers are unevenly spaced and unpadded, so they are listed one by one: 11 gives
    // "_story_11.plist", while the loops above pad 3 to "03".
    for (int n : {11,  21,  26,  31,  41,  51,  61,  71,  81,  91, 101,
                  151, 201, 251, 301, 351, 401, 451, 501, 551, 601})
        names.push_back("_story_" + std::to_string(n) + ".plist");
    names.push_back("_risutora.plist");
    return names;
}

// Takes each line whole as a frame name, so a trailing space would become part of the name and
// match nothing. A file that can't be opened fails the running test and gives an empty set.
std::set<std::string> storyFrames() {
    std::set<std::string> frames;
    std::ifstream in(sourcePath("resources/story/frames.txt"));
    EXPECT_TRUE(in) << "resources/story/frames.txt is missing";
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') frames.insert(line);
    return frames;
}

// The voices the loading scene preloads.
std::set<std::string> voices() {
    // Four prefixes times five numbers make 20 names, from "s0.mp3" to "cw4.mp3".
    std::set<std::string> v;
    for (const char* p : {"s", "r", "cl", "cw"})
        for (int i = 0; i < 5; ++i)
            v.insert(std::string(p) + std::to_string(i) + ".mp3");
    return v;
}

// The art is generated from the asset manifest; once it lists the story sheet, every
// frame the stories use must be in it.
TEST(ShippedStories, StoryFramesAreInTheAssetManifest) {
    const auto listed = testkit::manifestNames("frame", "images/story");
    if (listed.empty()) GTEST_SKIP() << "the asset manifest lists no story sheet yet";
    // A missing frame doesn't end the loop, so one run reports every name the sheet lacks.
    for (const auto& frame : storyFrames())
        EXPECT_TRUE(listed.count(frame)) << frame << " is not a frame of images/story";
}

TEST(ShippedStories, EveryFileLoadsWithTitlePagesKnownFramesAndVoices) {
    const auto frames = storyFrames();
    const auto knownVoices = voices();
    // With no frames each look-up below would fail on its own; stopping here leaves one clear
    // cause.
    ASSERT_FALSE(frames.empty());
    // Voice files are generated into the build's resources; check them once they are.
    const bool voicesBuilt = eng::files().exists("voice/s0.mp3");
    const auto names = storyFiles();
    ASSERT_EQ(names.size(), 39u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const std::string path = "story/" + name;
        // The loader also accepts a file under its plain name, so a successful load alone would
        // not prove that the localized file is there.
        EXPECT_TRUE(eng::files().exists(StoryFile::localizedName(path)));
        // The capture starts before the load and is new for each file, so a message counts against
        // the file that caused it.
        LogCapture log;
        const StoryFile story = StoryFile::load(path);
        EXPECT_TRUE(log.lines().empty()) << log.joined();
        EXPECT_FALSE(story.title.empty());
        // Unlike the expectations around it, this one ends the whole test: files later in the list
        // are not checked after a story without pages.
        ASSERT_FALSE(story.pages.empty());
        int texts = 0;
        std::string body[2];  // what the page sequence has left standing, right and left
        for (std::size_t i = 0; i < story.pages.size(); ++i) {
            SCOPED_TRACE("page " + std::to_string(i));
            const StoryPage& p = story.pages[i];
            for (const auto* f :
                 {&p.rChara, &p.lChara, &p.rLook, &p.lLook, &p.rEmotion, &p.lEmotion}) {
                // A field has three states: absent, present but empty, or a name. Only a name is
                // looked up, since an empty one is a valid way to clear what stands there.
                if (*f && !(*f)->empty()) {
                    EXPECT_TRUE(frames.count(**f)) << **f;
                }
            }
            if (p.voice) {
                EXPECT_TRUE(knownVoices.count(*p.voice)) << *p.voice;
                if (voicesBuilt) {
                    EXPECT_TRUE(eng::files().exists("voice/" + *p.voice));
                }
            }
            // Each "!!" turns an optional into 0 or 1, so the sum counts the channels given. A
            // page with only color_r sums to 1 and fails: a colour comes whole or not at all.
            const int colours = !!p.colorR + !!p.colorG + !!p.colorB;
            EXPECT_TRUE(colours == 0 || colours == 3);
            for (const auto* c : {&p.colorR, &p.colorG, &p.colorB}) {
                if (*c) {
                    EXPECT_TRUE(**c >= 0 && **c <= 255);
                }
            }
            for (const auto* sh : {&p.rShade, &p.lShade}) {
                if (*sh) {
                    EXPECT_TRUE(**sh == 0 || **sh == 1);
                }
            }
            // A face or an emotion mark is laid over a body standing on its side.
            if (p.rChara) body[0] = *p.rChara;
            if (p.lChara) body[1] = *p.lChara;
            // The bodies are updated first, so a page may bring in a body and its face together.
            // An absent body key keeps the one from an earlier page: a hero on page 0 still
            // carries an r_look on page 1, but an empty r_chara on page 1 clears it and the same
            // r_look fails.
            const std::pair<const std::optional<std::string>*, int> overlays[] = {
                {&p.rLook, 0}, {&p.rEmotion, 0}, {&p.lLook, 1}, {&p.lEmotion, 1}};
            for (const auto& [overlay, side] : overlays) {
                if (*overlay && !(*overlay)->empty()) {
                    EXPECT_NE(body[side], "") << **overlay << " without a body";
                }
            }
            // Single pages may go without words, as when they only change the figures, but a file
            // needs at least one page with text.
            if (p.text && !p.text->empty()) ++texts;
        }
        EXPECT_GT(texts, 0);
    }
}

TEST(StoryFileLoading, PlainNameFirstThenTheLocalizedOne) {
    // The fixture folder replaces the search paths until this object is destroyed at the end of
    // the test, so the shipped stories can't answer these look-ups.
    SearchPaths paths({sourcePath("tests/support/data/stories")});
    EXPECT_EQ(StoryFile::localizedName("story/_help_11.plist"), "story/_help_11_zh-tw.plist");
    EXPECT_EQ(StoryFile::load("story/_plain.plist").title, "plain");
    EXPECT_EQ(StoryFile::load("story/_only.plist").title, "only localized");
    LogCapture log;
    const StoryFile missing = StoryFile::load("story/_missing.plist");
    EXPECT_TRUE(missing.pages.empty());
    // The message names the localized file, the last one tried.
    EXPECT_TRUE(log.contains("story/_missing_zh-tw.plist")) << log.joined();
}

TEST(StoryFileLoading, KeysAreOptionalAndAnEmptyTextIsPresent) {
    // In a raw string the "\n" of the second page stays two characters, a backslash and an n, just
    // as a story file holds it.
    const StoryFile story = StoryFile::parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>title</key><string>t</string>
  <key>scenario</key><array>
    <dict><key>r_chara</key><string>story_chara_hero.png</string>
          <key>r_shade</key><integer>1</integer>
          <key>color_r</key><integer>10</integer><key>color_g</key><integer>20</integer>
          <key>color_b</key><integer>30</integer><key>voice</key><string>s1.mp3</string></dict>
    <dict><key>r_chara</key><string></string><key>text</key><string>a\nb</string></dict>
  </array>
</dict></plist>)",
                                             "inline");
    ASSERT_EQ(story.pages.size(), 2u);
    const StoryPage& first = story.pages[0];
    // An optional compared with a plain value is equal only when it holds that value, so these
    // lines also prove the keys were read.
    EXPECT_EQ(first.rChara, "story_chara_hero.png");
    EXPECT_EQ(first.rShade, 1);
    EXPECT_EQ(first.colorB, 30);
    EXPECT_EQ(first.voice, "s1.mp3");
    EXPECT_FALSE(first.text.has_value());
    EXPECT_FALSE(first.lChara.has_value());
    const StoryPage& second = story.pages[1];
    ASSERT_TRUE(second.rChara.has_value());  // present and empty: takes the body away
    EXPECT_EQ(*second.rChara, "");
    EXPECT_EQ(second.text, "a\\nb");  // the player turns backslash-n into a break
}

TEST(StoryFileLoading, BrokenFilesAreLoggedAndHaveNoPages) {
    struct Case {
        const char* name;
        const char* data;
        const char* logged;
        std::size_t pages;
    };
    // Faults of the file as a whole leave 0 pages, while a fault inside the array costs only the
    // entry or key concerned. In "bad page" the string entry is dropped and the dictionary after
    // it is kept, giving 1 page.
    const Case cases[] = {
        {"garbage", "not a plist at all", "not a property list", 0},
        {"root", "<plist version=\"1.0\"><array/></plist>", "the root is not a dictionary", 0},
        {"no pages",
         "<plist version=\"1.0\"><dict><key>title</key><string>t</string></dict></plist>",
         "no \"scenario\" array", 0},
        {"bad page",
         "<plist version=\"1.0\"><dict><key>title</key><string>t</string><key>scenario</key>"
         "<array><string>x</string><dict><key>text</key><string>ok</string></dict></array>"
         "</dict></plist>",
         "page 0: not a dictionary", 1},
        {"bad value",
         "<plist version=\"1.0\"><dict><key>title</key><string>t</string><key>scenario</key>"
         "<array><dict><key>r_shade</key><string>yes</string><key>text</key><integer>3</integer>"
         "</dict></array></dict></plist>",
         "\"r_shade\": not an integer", 1},
        {"unknown key",
         "<plist version=\"1.0\"><dict><key>title</key><string>t</string><key>scenario</key>"
         "<array><dict><key>r_face</key><string>x</string></dict></array></dict></plist>",
         "\"r_face\": unknown key", 1},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps a message logged by one from satisfying the next.
        LogCapture log;
        const StoryFile story = StoryFile::parse(c.data, c.name);
        EXPECT_EQ(story.pages.size(), c.pages) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name << ": " << log.joined();
        // The check guards the index, as the first three cases have no page 0. It matters for "bad
        // value", where the "yes" given for r_shade must leave the field unset instead of turning
        // into a number.
        if (c.pages == 1) {
            EXPECT_FALSE(story.pages[0].rShade.has_value());
        }
    }
}

}  // namespace
