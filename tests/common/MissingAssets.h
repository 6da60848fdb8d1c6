#pragma once
// Turns the engine's log lines about a picture, sheet frame, sound, font or file that is
// not there into a failure of the running test. A scene fixture holds one from SetUp and
// calls verify() in TearDown; a test that asks for a missing name on purpose says so with
// allow(name) first. Scene tests run without the game's sheets loaded: frames given to
// knowFrames() (the names the build's sheets hold) are not failures when asked for.
//
// The engine logs most of these once per process, so when a whole binary runs in one
// process only the first test to ask reports the name (ctest runs every test alone).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace testkit {

struct MissingAsset {
    std::string kind;  // picture, frame, sound, font or file
    std::string name;
    std::string line;
};

// The asset a log line says is missing, if it is such a line.
inline std::optional<MissingAsset> missingAsset(const std::string& line) {
    struct Shape {
        const char* kind;
        const char* head;
        const char* tail;  // "" when the name runs to the end of the line
    };
    static constexpr Shape kShapes[] = {
        {"picture", "picture '", "' is missing or unreadable"},
        {"frame", "sprite frame '", "' is not loaded"},
        {"frame", "sprite frame \"", "\" is not loaded"},  // the battle actors' own look-up
        {"sound", "sound '", "' not found"},
        {"sound", "music '", "' cannot be played"},
        {"font", "font '", "' not found"},
        {"font", "bitmap font '", "' not found"},
        {"file", "plist '", "' not found"},
        {"file", "file not found: ", ""},
    };
    for (const Shape& s : kShapes) {
        const std::string head = s.head;
        if (line.rfind(head, 0) != 0) continue;
        const std::string tail = s.tail;
        size_t end = tail.empty() ? line.size() : line.find(tail, head.size());
        if (end == std::string::npos) continue;
        return MissingAsset{s.kind, line.substr(head.size(), end - head.size()), line};
    }
    return std::nullopt;
}

class MissingAssetCheck {
public:
    MissingAssetCheck() : savedLevel_(eng::logLevel()) {
        if (savedLevel_ > eng::LogLevel::Error) eng::setLogLevel(eng::LogLevel::Error);
        previous_ = eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level >= eng::LogLevel::Error) {
                if (auto a = missingAsset(line)) missing_.push_back(*a);
            }
            if (previous_) previous_(level, line);
        });
    }
    ~MissingAssetCheck() {
        eng::setLogSink(std::move(previous_));
        eng::setLogLevel(savedLevel_);
    }
    MissingAssetCheck(const MissingAssetCheck&) = delete;
    MissingAssetCheck& operator=(const MissingAssetCheck&) = delete;

    // The running test asks for `name` knowing that it does not exist.
    void allow(std::string name) { allowed_.push_back(std::move(name)); }
    // Frames that exist in the build's sheets, though the test did not load them.
    void knowFrames(const std::set<std::string>* names) { knownFrames_ = names; }

    // Every missing asset asked for so far, allowed or not.
    const std::vector<MissingAsset>& missing() const { return missing_; }

    // One failure per missing asset that was not allowed.
    void verify() const {
        for (const MissingAsset& a : missing_) {
            if (std::find(allowed_.begin(), allowed_.end(), a.name) != allowed_.end()) continue;
            if (a.kind == "frame" && knownFrames_ != nullptr && knownFrames_->count(a.name) != 0)
                continue;
            ADD_FAILURE() << "the game asked for a " << a.kind << " that does not exist: '"
                          << a.name << "' (" << a.line << ")";
        }
    }

private:
    eng::LogLevel savedLevel_;
    eng::LogSink previous_;
    std::vector<MissingAsset> missing_;
    std::vector<std::string> allowed_;
    const std::set<std::string>* knownFrames_ = nullptr;
};

}  // namespace testkit
