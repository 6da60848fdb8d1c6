// The launch's timeline: one line, logged once, after the frame of the last milestone,
// with each milestone at the time it was first reached.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StartupTimes.h"

namespace {

TEST(StartupTimesTest, LogsTheMilestonesOnceAfterTheFrameOfTheLastOne) {
    std::vector<std::string> lines;
    eng::LogSink previous = eng::setLogSink(
        [&lines](eng::LogLevel, const std::string& text) { lines.push_back(text); });

    eng::markStartup("first step");
    eng::startupFrameDrawn("last step");  // not reached yet
    EXPECT_TRUE(lines.empty());
    eng::markStartup("first step");  // only the first time counts
    eng::markStartup("last step");
    eng::startupFrameDrawn("last step");
    eng::startupFrameDrawn("last step");
    eng::markStartup("after the report");
    eng::startupFrameDrawn("after the report");
    eng::setLogSink(previous);

    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    EXPECT_EQ(line.rfind("start-up: first battle frame at ", 0), 0u) << line;
    const size_t first = line.find("first step ");
    const size_t last = line.find("last step ");
    ASSERT_NE(first, std::string::npos) << line;
    ASSERT_NE(last, std::string::npos) << line;
    EXPECT_LT(first, last);
    EXPECT_EQ(line.find("first step", first + 1), std::string::npos) << line;
    EXPECT_EQ(line.find("after the report"), std::string::npos) << line;
}

}  // namespace
