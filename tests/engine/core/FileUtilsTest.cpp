#include "engine/core/FileUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/common/TempDir.h"

namespace {

// Two search paths over fresh folders, the locale chosen per test; both put back after.
class LocalePictures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(first_.ok() && second_.ok());
        savedPaths_ = eng::files().searchPaths();
        savedLocale_ = eng::files().locale();
        eng::files().setSearchPaths({first_.str(), second_.str()});
    }
    void TearDown() override {
        eng::files().setSearchPaths(savedPaths_);
        eng::files().setLocale(savedLocale_);
    }
    static void put(const testkit::TempDir& dir, const std::string& name) {
        std::filesystem::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << name;
    }

    testkit::TempDir first_{"orvel-files-a"}, second_{"orvel-files-b"};
    std::vector<std::string> savedPaths_;
    std::string savedLocale_;
};

TEST(FileUtilsLocalizedName, PicturesGetTheLocaleBeforeTheirExtension) {
    struct Case {
        const char *name, *code, *expected;
    };
    const Case cases[] = {
        {"KivRes/KivNew.png", "en", "KivRes/KivNew_en.png"},
        {"KivRes/Kivyyjl2.png", "ja", "KivRes/Kivyyjl2_ja.png"},
        {"768x1024.png", "zh-tw", "768x1024_zh-tw.png"},
        {"casino/casino_bg.JPG", "en", "casino/casino_bg_en.JPG"},
        {"a.b/picture.jpeg", "ja", "a.b/picture_ja.jpeg"},
        {"story/_story_11.plist", "en", ""},  // not a picture: stories have their own rule
        {"se/btn.mp3", "en", ""},
        {"a.png/readme", "en", ""},  // the dot is in a folder's name
        {"noextension", "en", ""},
        {"KivRes/KivNew.png", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::FileUtils::localizedName(c.name, c.code), c.expected) << c.name;
}

TEST_F(LocalePictures, TheLocalesCopyComesFirstFromAnySearchPathThenThePlainFile) {
    put(first_, "KivRes/KivNew.png");
    put(second_, "KivRes/KivNew_en.png");  // a later path: still before the plain file
    put(first_, "story/_help_01.plist");
    put(first_, "story/_help_01_en.plist");

    eng::files().setLocale("en");
    EXPECT_EQ(eng::files().fullPathFor("KivRes/KivNew.png"),
              (second_ / "KivRes/KivNew_en.png").string());
    // Other files are found under their own name only.
    EXPECT_EQ(eng::files().fullPathFor("story/_help_01.plist"),
              (first_ / "story/_help_01.plist").string());

    eng::files().setLocale("ja");  // no copy: the edition's picture
    EXPECT_EQ(eng::files().fullPathFor("KivRes/KivNew.png"),
              (first_ / "KivRes/KivNew.png").string());
    EXPECT_EQ(eng::files().fullPathFor("KivRes/Missing.png"), "");

    // An absolute name is taken as it is.
    eng::files().setLocale("en");
    const std::string absolute = (first_ / "KivRes/KivNew.png").string();
    EXPECT_EQ(eng::files().fullPathFor(absolute), absolute);
}

}  // namespace
