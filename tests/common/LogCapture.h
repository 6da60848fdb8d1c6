#pragma once
// Collects log lines of a minimum level while it lives. Lines also go on to the sink that
// was installed before (so an outer capture, such as the missing-asset check, still sees
// them); with no earlier sink they stay off stderr. Captures nest: the inner one must go
// first.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace testkit {

class LogCapture {
public:
    explicit LogCapture(eng::LogLevel minimum = eng::LogLevel::Warn) {
        previous_ = eng::setLogSink([this, minimum](eng::LogLevel level, const std::string& line) {
            if (level >= minimum) {
                lines_.push_back(line);
                levels_.push_back(level);
            }
            if (previous_) previous_(level, line);
        });
    }
    ~LogCapture() { eng::setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // The level of each line, in the order of lines().
    const std::vector<eng::LogLevel>& levels() const { return levels_; }
    size_t count() const { return lines_.size(); }
    bool contains(const std::string& part) const {
        for (const auto& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::string joined() const {
        std::string all;
        for (const auto& l : lines_)
            all += l + "\n";
        return all;
    }
    void clear() {
        lines_.clear();
        levels_.clear();
    }

private:
    eng::LogSink previous_;
    std::vector<std::string> lines_;
    std::vector<eng::LogLevel> levels_;
};

}  // namespace testkit
