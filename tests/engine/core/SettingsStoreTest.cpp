#include "engine/core/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TempDir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = std::make_unique<testkit::DataDir>("orvel-settings");
        ASSERT_TRUE(data_->ok());
        dir = data_->path();
    }
    void TearDown() override { data_.reset(); }

    std::unique_ptr<testkit::DataDir> data_;
    fs::path dir;
};

TEST_F(SettingsStoreTest, DefaultsThenValuesSurviveARestart) {
    EXPECT_EQ(settings().getInt("key_sound", 1), 1);
    EXPECT_EQ(settings().getString("name", "none"), "none");
    settings().setInt("key_sound", 0);
    settings().setInt64("Box", 1'700'000'123'456);
    settings().setBool("flag", true);
    settings().setDouble("ratio", 0.1);
    settings().setString("text", "tab\there\nnewline \\ 中文");
    settings().reload();  // as if the game started again
    EXPECT_EQ(settings().getInt("key_sound", 1), 0);
    EXPECT_EQ(settings().getInt64("Box"), 1'700'000'123'456);
    EXPECT_TRUE(settings().getBool("flag"));
    EXPECT_DOUBLE_EQ(settings().getDouble("ratio"), 0.1);
    EXPECT_EQ(settings().getString("text"), "tab\there\nnewline \\ 中文");
    EXPECT_EQ(settings().getInt("text", 7), 7);  // not a number: the default
}

TEST_F(SettingsStoreTest, UnreadableFileGivesDefaultsAndALogLine) {
    {
        std::ofstream out(settings().filePath());
        out << "garbage\x01\x02";
    }
    std::string logged;
    {
        testkit::LogCapture log(LogLevel::Debug);
        settings().reload();
        logged = log.joined();
    }
    EXPECT_EQ(settings().getInt("key_se", 1), 1);
    EXPECT_NE(logged.find("settings"), std::string::npos);
}

// A folder given relative to the working folder is taken as it was when it was set: the
// settings read back from it (a relative name would go to the resource lookup) and a
// later change of the working folder does not move it.
TEST_F(SettingsStoreTest, RelativeFolderIsResolvedOnceAndReadsBack) {
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    files().setWritablePath("rel/./d");
    fs::current_path(before);
    EXPECT_EQ(files().writablePath(), (dir / "rel/d/").string());
    testkit::LogCapture log(LogLevel::Warn);
    settings().setInt("key_sound", 0);
    settings().reload();
    EXPECT_EQ(settings().getInt("key_sound", 1), 0);
    EXPECT_TRUE(fs::is_regular_file(dir / "rel/d/settings.txt"));
    EXPECT_EQ(log.count(), 0u) << log.joined();
}

TEST_F(SettingsStoreTest, CrashDuringWritesLeavesACompleteFile) {
    // A child writes in a loop and is killed at varying moments; every file left behind
    // must parse and hold one consistent generation (a == b).
    settings().setAutoFlush(false);
    settings().setInt("a", -1);
    settings().setInt("b", -1);
    // A complete file must exist before the first child starts, since a child may be killed before
    // its first flush.
    settings().flush();
    settings().setAutoFlush(true);
    for (int round = 0; round < 20; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The loop has no exit, so the child never runs the parent's part below. With auto
            // flush off, a and b reach the disk in one flush; the changing pad length moves the
            // size of the file from one write to the next.
            for (int i = 0;; ++i) {
                settings().setAutoFlush(false);
                settings().setInt("a", i);
                settings().setInt("b", i);
                settings().setString("pad", std::string(2000 + i % 500, 'x'));
                settings().flush();
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 700));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        settings().reload();
        ASSERT_TRUE(settings().has("a")) << round;
        // Different defaults make a file that lost both keys fail the comparison.
        EXPECT_EQ(settings().getInt("a", -2), settings().getInt("b", -3)) << round;
    }
}

}  // namespace
