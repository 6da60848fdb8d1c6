// The arguments the activity hands SDL_main.

#include "app/android/jni/AndroidArgs.h"

#include <gtest/gtest.h>

namespace {

// The two runs hold the same flag and folder pairs in swapped order, so each folder must be
// matched by its flag, not its position.
TEST(AndroidArgsTest, BothFoldersInAnyOrder) {
    std::string error;
    for (const auto& args :
         {std::vector<std::string>{"--resources", "/n/assets", "--data", "/d/files"},
          std::vector<std::string>{"--data", "/d/files", "--resources", "/n/assets"}}) {
        auto parsed = parseAndroidArgs(args, &error);
        // A refusal ends the test here, because the checks below dereference the result.
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(parsed->resources, "/n/assets");
        EXPECT_EQ(parsed->data, "/d/files");
    }
}

TEST(AndroidArgsTest, RefusesWhatCannotStartTheGame) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Messages are compared whole, which also fixes the one reported when several faults apply:
    // with no arguments both folders are missing, yet only --resources is named.
    const Case cases[] = {
        {{}, "missing --resources"},  // the assets could not be unpacked
        {{"--resources", "/n/assets"}, "missing --data"},
        {{"--data", "/d/files"}, "missing --resources"},
        {{"--resources", "/n/assets", "--data"}, "--data needs a folder"},
        {{"--resources", "", "--data", "/d/files"}, "--resources needs a folder"},
        {{"--resources", "assets", "--data", "/d/files"}, "--resources must be an absolute folder"},
        {{"--resources", "/n/assets", "--data", "/d/files", "--seed", "1"},
         "unknown argument '--seed'"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot match.
        std::string error;
        EXPECT_FALSE(parseAndroidArgs(c.args, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
