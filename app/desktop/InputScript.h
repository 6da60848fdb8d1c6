#pragma once
// A timed script of input for headless runs: taps, key presses, trips to the background
// and back, screenshots and the end of the run. One event per line:
//
//   # a comment (blank lines are skipped too)
//   <seconds> tap <x> <y> [<count> <every>]   a finger press and release at design
//                                             coordinates (y up); with a count, that many
//                                             taps, <every> seconds apart
//   <seconds> drag <x1> <y1> <x2> <y2> <for>  a finger put down at (x1, y1), moved in a
//                                             straight line at frame steps for <for>
//                                             seconds and lifted at (x2, y2) with the last
//                                             move, so scroll views glide as they would
//   <seconds> key back                        the back key
//   <seconds> background | foreground         the app leaves the screen / comes back
//   <seconds> screenshot <file.png>           the frame drawn at that time
//   <seconds> quit                            ends the run (the game saves as it quits)
//
// A script holds at most a million events, the taps of every count and the steps of every
// drag included.
//
// Seconds count from the start of the run in frames of 1/60 s, so a script replays the
// same way every time.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

struct ScriptEvent {
    enum class Kind {
        Tap,
        TouchDown,
        TouchMove,
        TouchUp,
        BackKey,
        Background,
        Foreground,
        Screenshot,
        Quit
    };
    long frame = 0;  // the frame before which it happens
    Kind kind = Kind::Tap;
    eng::Vec2 at;      // Tap and the touch kinds of a drag
    std::string path;  // Screenshot
};

class InputScript {
public:
    // Reads a script; nullopt with *error naming the line on a bad one.
    static std::optional<InputScript> load(const std::string& file, std::string* error);
    static std::optional<InputScript> parse(const std::string& text, std::string* error);

    // The events due before `frame` that have not been taken yet, in order.
    std::vector<ScriptEvent> take(long frame);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;  // by frame, then by line
    size_t next_ = 0;
};
