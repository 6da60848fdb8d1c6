#pragma once
// Log output with levels. Tests can capture lines through a sink.

#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

using LogSink = std::function<void(LogLevel, const std::string&)>;

// Lines below the minimum level are dropped (default: Info, or ORVEL_LOG_LEVEL=debug).
void setLogLevel(LogLevel level);
LogLevel logLevel();

// Replaces the sink (default: stderr). Returns the previous one; pass nullptr for stderr.
LogSink setLogSink(LogSink sink);

void logLine(LogLevel level, const std::string& text);

void logDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logWarn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Logs an error only the first time `key` is seen in this process (missing assets).
void logErrorOnce(const std::string& key, const char* fmt, ...)
    __attribute__((format(printf, 2, 3)));

// printf into a std::string.
std::string formatString(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
