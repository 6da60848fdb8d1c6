/*
 * Collects named launch milestones and writes them as one log line. markStartup appends to a list
 * shared under a mutex, and startupFrameDrawn formats that list once the milestone it waits for is
 * present. The same step sets a flag that ends all further recording.
 */
#include "engine/core/StartupTimes.h"

#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point g_processStart = Clock::now();

struct Milestone {
    // The pointer is kept, not the text, so the name has to stay valid until the line is logged.
    const char* name;
    double ms;
};

struct Timeline {
    std::mutex mutex;
    std::vector<Milestone> marks;
    bool logged = false;
};

Timeline& timeline() {
    static Timeline t;
    return t;
}

bool markedLocked(const Timeline& t, const char* name) {
    for (const Milestone& m : t.marks)
        if (std::strcmp(m.name, name) == 0) return true;
    return false;
}

}  // namespace

double msSinceStart() {
    return std::chrono::duration<double, std::milli>(Clock::now() - g_processStart).count();
}

void markStartup(const char* milestone) {
    // Taken before the lock, so time spent waiting for the mutex is not counted.
    const double now = msSinceStart();
    Timeline& t = timeline();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (t.logged || markedLocked(t, milestone)) return;
    t.marks.push_back({milestone, now});
}

void startupFrameDrawn(const char* last) {
    Timeline& t = timeline();
    std::string line;
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        if (t.logged || !markedLocked(t, last)) return;
        t.logged = true;
        line = formatString("start-up: first battle frame at %.0f ms (", msSinceStart());
        for (size_t i = 0; i < t.marks.size(); ++i)
            line += formatString("%s%s %.0f", i == 0 ? "" : ", ", t.marks[i].name, t.marks[i].ms);
        line += ")";
    }
    logInfo("%s", line.c_str());
}

}  // namespace eng
