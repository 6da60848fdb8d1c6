// The headless input script: its lines into timed events, and the errors of bad ones.

#include "app/desktop/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = ScriptEvent::Kind;

// kinds[i] and frames[i] describe the same event, so the two lists of a case have equal length.
// Frames count at 60 to the second: a time of 0.5 is frame 30.
struct Good {
    const char* text;
    std::vector<Kind> kinds;
    std::vector<long> frames;
};

TEST(InputScriptTest, GoodLinesBecomeEventsInFrameOrder) {
    // The fourth tap number is the interval: "0.5 tap 1 2 3 0.5" is three taps half a second
    // apart, at frames 30, 60 and 90. "2 quit" is written before "1 key back" and must still come
    // after it, while background and foreground share frame 60 and keep their written order.
    const Good cases[] = {
        {"# nothing\n\n", {}, {}},
        {"1 tap 10 20", {Kind::Tap}, {60}},
        {"0.5 tap 1 2 3 0.5", {Kind::Tap, Kind::Tap, Kind::Tap}, {30, 60, 90}},
        {"2 quit\n1 key back # the back key", {Kind::BackKey, Kind::Quit}, {60, 120}},
        {"1 background\n1 foreground\n1.5 screenshot a.png",
         {Kind::Background, Kind::Foreground, Kind::Screenshot},
         {60, 60, 90}},
        // Down, a move a frame for 3 frames, up with the last move.
        {"1 drag 0 0 30 60 0.05",
         {Kind::TouchDown, Kind::TouchMove, Kind::TouchMove, Kind::TouchMove, Kind::TouchUp},
         {60, 61, 62, 63, 63}},
        // Shorter than a frame: still one move.
        {"0 drag 5 5 5 100 0.001", {Kind::TouchDown, Kind::TouchMove, Kind::TouchUp}, {0, 1, 1}},
        // A later line's tap lands inside the drag's frames.
        {"0 drag 0 0 0 10 0.05\n0.02 tap 1 1",
         {Kind::TouchDown, Kind::TouchMove, Kind::Tap, Kind::TouchMove, Kind::TouchMove,
          Kind::TouchUp},
         {0, 1, 1, 2, 3, 3}},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto script = InputScript::parse(c.text, &error);
        // Must stop here on failure, since script is dereferenced below.
        ASSERT_TRUE(script) << error;
        std::vector<Kind> kinds;
        std::vector<long> frames;
        // Splitting the events into two plain lists lets one comparison each check the count, the
        // order and the values.
        for (const ScriptEvent& e : script->events()) {
            kinds.push_back(e.kind);
            frames.push_back(e.frame);
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST(InputScriptTest, ADragMovesInEvenStepsAndEndsWhereItSays) {
    std::string error;
    // 0.1 s is six frames, so the 600 units from y 200 to y 800 make 100 a move, and x stays at
    // 100.
    auto script = InputScript::parse("2 drag 100 200 100 800 0.1", &error);
    ASSERT_TRUE(script) << error;
    const std::vector<ScriptEvent>& events = script->events();
    // Asserted because the loop below indexes events 1 to 6.
    ASSERT_EQ(events.size(), 8u);  // down, six moves, up
    EXPECT_EQ(events.front().at.y, 200);
    for (size_t i = 1; i <= 6; ++i) {
        EXPECT_EQ(events[i].kind, Kind::TouchMove);
        EXPECT_FLOAT_EQ(events[i].at.x, 100);
        EXPECT_FLOAT_EQ(events[i].at.y, 200 + 100.0f * static_cast<float>(i));
    }
    EXPECT_EQ(events.back().kind, Kind::TouchUp);
    EXPECT_FLOAT_EQ(events.back().at.y, 800);

    // Taken frame by frame, the down comes alone and the up with the last move.
    std::vector<size_t> perFrame;
    // The press is at 2 s, frame 120, and the sixth move at 126. The frames are asked for in
    // rising order, and the sizes add up to the eight events, which is why the script is finished
    // afterwards.
    for (long frame = 120; frame <= 126; ++frame)
        perFrame.push_back(script->take(frame).size());
    EXPECT_EQ(perFrame, (std::vector<size_t>{1, 1, 1, 1, 1, 1, 2}));
    EXPECT_TRUE(script->finished());
}

TEST(InputScriptTest, BadLinesNameTheLineAndTheFault) {
    // Each pair is a script and its whole message. A drag of 20000 s would need 1200000 moves at
    // 60 a second, so it meets the same limit as a tap count of 1000001.
    const std::pair<const char*, const char*> cases[] = {
        {"tap 1 2", "line 1: expected a time in seconds"},
        {"-1 tap 1 2", "line 1: the time must be >= 0"},
        {"1", "line 1: expected an event after the time"},
        {"1 swipe 1 2", "line 1: unknown event 'swipe'"},
        {"1 tap 1", "line 1: tap needs x and y"},
        {"1 tap 1 2 0 1", "line 1: a tap count needs a positive count and interval"},
        {"1 tap 1 2 1000001 0.1", "line 1: more than 1000000 events"},
        {"1 key home", "line 1: the only key is 'back'"},
        {"1 screenshot", "line 1: screenshot needs a file name"},
        {"1 quit now", "line 1: unexpected 'now'"},
        {"# ok\n1 drag 1 2 3", "line 2: drag needs x1 y1 x2 y2 and a duration"},
        {"1 drag 1 2 3 4", "line 1: a drag needs a duration in seconds > 0"},
        {"1 drag 1 2 3 4 0", "line 1: a drag needs a duration in seconds > 0"},
        {"1 drag 1 2 3 4 -1", "line 1: a drag needs a duration in seconds > 0"},
        {"1 drag 1 2 3 4 inf", "line 1: a drag needs a duration in seconds > 0"},
        {"1 drag 1 2 3 4 20000", "line 1: more than 1000000 events"},
        {"1 drag 1 2 3 4 1 5", "line 1: unexpected '5'"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(InputScript::parse(text, &error));
        EXPECT_EQ(error, message);
    }
}

}  // namespace
