/*
 * Turns the text of a script into events stamped with frame numbers and hands them out as the run
 * reaches those frames. load reads the whole file and gives its text to parse, which cuts
 * comments, lets parseLine append the events of each line and then sorts the list by frame. take
 * moves a cursor through the sorted list, so an event is handed out once and asking again for an
 * earlier frame gives nothing.
 */
#include "app/desktop/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

constexpr double kFramesPerSecond = 60.0;
// A script holds at most this many events (tap counts included): hours of play at ten taps
// a second, and a bound on what one line can ask for.
constexpr long kMaxEvents = 1000000;

// Times too far ahead for a frame number are never reached.
long frameAt(double seconds) {
    const double frame = std::round(seconds * kFramesPerSecond);
    // The test comes before the cast because converting a double outside the range of long is
    // undefined; written as a negation, it sends NaN this way too.
    if (!(frame < static_cast<double>(std::numeric_limits<long>::max())))
        return std::numeric_limits<long>::max();
    return static_cast<long>(frame);
}

// Returns false so that parseLine can set the message and give up in one statement.
bool fail(std::string* error, int line, const std::string& what) {
    *error = "line " + std::to_string(line) + ": " + what;
    return false;
}

// One line into zero or more events.
bool parseLine(const std::string& text, int line, std::vector<ScriptEvent>& out,
               std::string* error) {
    std::istringstream in(text);
    double seconds = 0;
    std::string verb;
    if (!(in >> seconds)) return fail(error, line, "expected a time in seconds");
    if (!std::isfinite(seconds) || seconds < 0) return fail(error, line, "the time must be >= 0");
    if (!(in >> verb)) return fail(error, line, "expected an event after the time");

    ScriptEvent event;
    event.frame = frameAt(seconds);
    if (verb == "tap") {
        float x = 0, y = 0;
        if (!(in >> x >> y)) return fail(error, line, "tap needs x and y");
        event.kind = ScriptEvent::Kind::Tap;
        event.at = {x, y};
        long count = 1;
        double every = 0;
        if (in >> count) {
            if (!(in >> every) || count < 1 || every <= 0)
                return fail(error, line, "a tap count needs a positive count and interval");
        }
        // Compares with the room left instead of adding, so a huge count cannot overflow. With
        // 999990 events held, a count of 10 passes and 11 is refused.
        if (count > kMaxEvents - static_cast<long>(out.size()))
            return fail(error, line, "more than " + std::to_string(kMaxEvents) + " events");
        for (long i = 0; i < count; ++i) {
            ScriptEvent e = event;
            // Each time is worked out from the start, so rounding does not add up: taps 0.02 s
            // apart from 0 fall on frames 0, 1, 2, 4 and 5.
            e.frame = frameAt(seconds + static_cast<double>(i) * every);
            out.push_back(e);
        }
    } else if (verb == "drag") {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        double span = 0;
        if (!(in >> x1 >> y1 >> x2 >> y2))
            return fail(error, line, "drag needs x1 y1 x2 y2 and a duration");
        if (!(in >> span) || !std::isfinite(span) || span <= 0)
            return fail(error, line, "a drag needs a duration in seconds > 0");
        // One move a frame; a drag shorter than a frame still moves once.
        const long start = frameAt(seconds);
        const long steps = std::max(1L, frameAt(span));
        // The 2 is for the press and the lift around the moves: half a second makes 30 moves and
        // 32 events. A duration too long for a frame number arrives as the largest long and is
        // refused here.
        if (steps > kMaxEvents - 2 - static_cast<long>(out.size()))
            return fail(error, line, "more than " + std::to_string(kMaxEvents) + " events");
        const eng::Vec2 from{x1, y1};
        const eng::Vec2 to{x2, y2};
        auto touch = [&](ScriptEvent::Kind kind, long step, eng::Vec2 at) {
            ScriptEvent e;
            e.kind = kind;
            // start may already be the largest long, so the sum is tested by subtraction before it
            // is made.
            e.frame = start > std::numeric_limits<long>::max() - step
                          ? std::numeric_limits<long>::max()
                          : start + step;
            e.at = at;
            out.push_back(e);
        };
        touch(ScriptEvent::Kind::TouchDown, 0, from);
        for (long i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            // The last move takes the end point itself, so float rounding cannot leave the finger
            // beside it.
            touch(ScriptEvent::Kind::TouchMove, i, i == steps ? to : from + (to - from) * t);
        }
        // The lift shares its frame with the last move and stays behind it only because parse
        // sorts stably.
        touch(ScriptEvent::Kind::TouchUp, steps, to);
    } else if (verb == "key") {
        std::string key;
        if (!(in >> key) || key != "back") return fail(error, line, "the only key is 'back'");
        event.kind = ScriptEvent::Kind::BackKey;
        out.push_back(event);
    } else if (verb == "background" || verb == "foreground") {
        event.kind =
            verb == "background" ? ScriptEvent::Kind::Background : ScriptEvent::Kind::Foreground;
        out.push_back(event);
    } else if (verb == "screenshot") {
        // The name ends at the first white space, so it cannot contain any.
        if (!(in >> event.path)) return fail(error, line, "screenshot needs a file name");
        event.kind = ScriptEvent::Kind::Screenshot;
        out.push_back(event);
    } else if (verb == "quit") {
        event.kind = ScriptEvent::Kind::Quit;
        out.push_back(event);
    } else {
        return fail(error, line, "unknown event '" + verb + "'");
    }
    std::string rest;
    if (in >> rest) return fail(error, line, "unexpected '" + rest + "'");
    return true;
}

}  // namespace

std::optional<InputScript> InputScript::load(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read the input script '" + file + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<InputScript> script = parse(text.str(), error);
    if (!script) *error = file + ": " + *error;
    return script;
}

std::optional<InputScript> InputScript::parse(const std::string& text, std::string* error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the number in a message matches the line in the file.
        ++number;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        // A file with CRLF line ends leaves a \r on each line; it counts as blank here, and the
        // stream reads in parseLine skip it as white space.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (!parseLine(line, number, script.events_, error)) return std::nullopt;
        // Events that come one to a line do not check the limit themselves, so it is checked here
        // after every line.
        if (static_cast<long>(script.events_.size()) > kMaxEvents) {
            fail(error, number, "more than " + std::to_string(kMaxEvents) + " events");
            return std::nullopt;
        }
    }
    // Lines may come in any order, but take needs the events by frame. Events of one frame must
    // keep the order they were added in, or a drag's lift could come before its last move.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

std::vector<ScriptEvent> InputScript::take(long frame) {
    std::vector<ScriptEvent> due;
    // Also returns events of earlier frames that were never asked for, so a caller that skips
    // frames loses none.
    while (next_ < events_.size() && events_[next_].frame <= frame)
        due.push_back(events_[next_++]);
    return due;
}
