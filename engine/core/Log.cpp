/*
 * Formats printf-style messages and passes them to a replaceable sink or, with none set, to
 * stderr. The level functions go through vlog, which drops low lines before the cost of
 * formatting, and then logLine, which tests the level again and writes. Level, sink and seen keys
 * share one non-recursive mutex, so functions that lock it must be called with it free.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace eng {
namespace {

// The match is exact and case-sensitive: "DEBUG", like an unset variable, gives Info.
LogLevel initialLevel() {
    const char* env = std::getenv("ORVEL_LOG_LEVEL");
    if (env == nullptr) return LogLevel::Info;
    if (std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    if (std::strcmp(env, "warn") == 0) return LogLevel::Warn;
    if (std::strcmp(env, "error") == 0) return LogLevel::Error;
    if (std::strcmp(env, "off") == 0) return LogLevel::Off;
    return LogLevel::Info;
}

struct LogState {
    std::mutex mutex;  // the HTTP worker and the background save log too
    LogLevel level = initialLevel();
    LogSink sink;
    std::unordered_set<std::string> onceKeys;
};

LogState& state() {
    // Never destroyed: the HTTP worker and the background save may log while the process
    // exits, after static destructors ran.
    static LogState* s = new LogState();
    return *s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warn:
            return "W";
        case LogLevel::Error:
            return "E";
        case LogLevel::Off:
            break;
    }
    return "?";
}

// A va_list can be walked only once, so the measuring pass uses a copy. For "%d" with 42 it
// returns 2, and the second pass is given 3 bytes to fit the terminator. Empty output and a format
// error both give an empty string.
__attribute__((format(printf, 1, 0))) std::string vformat(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}

__attribute__((format(printf, 2, 0))) void vlog(LogLevel level, const char* fmt, va_list args) {
    if (level < logLevel()) return;
    logLine(level, vformat(fmt, args));
}

}  // namespace

void setLogLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().level = level;
}

LogLevel logLevel() {
    std::lock_guard lock(state().mutex);
    return state().level;
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(state().mutex);
    LogSink old = std::move(state().sink);
    state().sink = std::move(sink);
    return old;
}

void logLine(LogLevel level, const std::string& text) {
    std::lock_guard lock(state().mutex);
    if (level < state().level) return;
    if (state().sink) {
        // The sink runs with the mutex held, which serialises its calls; it must not log or change
        // the level or sink itself.
        state().sink(level, text);
    } else {
        std::fprintf(stderr, "[orvel %s] %s\n", levelName(level), text.c_str());
    }
}

#define ORVEL_LOG_BODY(level) \
    va_list args;             \
    va_start(args, fmt);      \
    vlog(level, fmt, args);   \
    va_end(args)

void logDebug(const char* fmt, ...) {
    ORVEL_LOG_BODY(LogLevel::Debug);
}
void logInfo(const char* fmt, ...) {
    ORVEL_LOG_BODY(LogLevel::Info);
}
void logWarn(const char* fmt, ...) {
    ORVEL_LOG_BODY(LogLevel::Warn);
}
void logError(const char* fmt, ...) {
    ORVEL_LOG_BODY(LogLevel::Error);
}

#undef ORVEL_LOG_BODY

void logErrorOnce(const std::string& key, const char* fmt, ...) {
    {
        std::lock_guard lock(state().mutex);
        // The key is recorded even if the level then drops the line, so a later repeat stays
        // silent too. The inner scope frees the mutex before vlog locks it.
        if (!state().onceKeys.insert(key).second) return;
    }
    va_list args;
    va_start(args, fmt);
    vlog(LogLevel::Error, fmt, args);
    va_end(args);
}

std::string formatString(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = vformat(fmt, args);
    va_end(args);
    return out;
}

}  // namespace eng
