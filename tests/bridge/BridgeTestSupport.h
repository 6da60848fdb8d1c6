#pragma once
// Shared helpers of the bridge tests: pumping the main-thread queue, capturing the log.

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace bridgetest {

// Runs main-thread tasks until `done` holds or `seconds` pass; true if it held.
inline bool pumpUntil(const std::function<bool()>& done, double seconds = 10.0) {
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(seconds));
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (eng::drainMainThreadTasks() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Collects every log line while alive (any thread).
class LogCapture {
public:
    LogCapture() {
        previous_ = eng::setLogSink([this](eng::LogLevel, const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
        level_ = eng::logLevel();
        eng::setLogLevel(eng::LogLevel::Debug);
    }
    ~LogCapture() {
        eng::setLogSink(previous_);
        eng::setLogLevel(level_);
    }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    bool contains(const std::string& part) const {
        for (const std::string& l : lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::string all() const {
        std::string out;
        for (const std::string& l : lines())
            out += l + "\n";
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    eng::LogSink previous_;
    eng::LogLevel level_;
};

}  // namespace bridgetest
