#pragma once
// The milestones of a launch, timed from the start of the process (the static set-up of
// this library, a few milliseconds after exec), and one log line with all of them once
// the frame of the last one has been drawn:
//   start-up: first battle frame at 2310 ms (record loaded 41, splash 52, ...)

namespace eng {

// Milliseconds since the process started.
double msSinceStart();

// Notes that `milestone` (a literal) is reached now; only the first time of each counts.
void markStartup(const char* milestone);

// Called after every drawn frame. Once `last` has been marked, marks "first battle
// frame" (the frame just drawn) and logs the timeline, once per process.
void startupFrameDrawn(const char* last);

}  // namespace eng
