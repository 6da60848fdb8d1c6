#pragma once
// Helpers for the support tests: log capture and file search paths pointed at fixtures.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace supporttest {

inline std::string sourcePath(const std::string& rel) {
    return std::string(ORVEL_TEST_SOURCE_DIR) + "/" + rel;
}

// Collects log lines of level Warn and above while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ = eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level >= eng::LogLevel::Warn) lines_.push_back(line);
        });
    }
    ~LogCapture() { eng::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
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

private:
    eng::LogSink previous_;
    std::vector<std::string> lines_;
};

// Replaces the resource search paths while it lives.
class SearchPaths {
public:
    explicit SearchPaths(std::vector<std::string> paths) : saved_(eng::files().searchPaths()) {
        eng::files().setSearchPaths(std::move(paths));
    }
    ~SearchPaths() { eng::files().setSearchPaths(saved_); }
    SearchPaths(const SearchPaths&) = delete;
    SearchPaths& operator=(const SearchPaths&) = delete;

private:
    std::vector<std::string> saved_;
};

}  // namespace supporttest
