#pragma once
// Work handed to the main thread from any thread (HTTP answers, Java callbacks). The
// director runs what was posted at the start of every frame, in posting order.

#include <cstddef>
#include <functional>

namespace eng {

// Queues `task` for the main thread; safe from any thread.
void runOnMainThread(std::function<void()> task);
// Runs the tasks posted so far, on the calling (main) thread; returns how many ran. Tasks
// posted while it runs wait for the next call.
size_t drainMainThreadTasks();
// Tasks waiting to run.
size_t pendingMainThreadTasks();

}  // namespace eng
