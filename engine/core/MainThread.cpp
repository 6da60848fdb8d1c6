/*
 * Collects callbacks from any thread in one mutex-guarded queue until the draining thread takes
 * them all and runs them in posting order.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <utility>
#include <vector>

namespace eng {

namespace {
struct TaskQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};

TaskQueue& queue() {
    // Never destroyed: worker threads may still post while the process exits.
    static TaskQueue* q = new TaskQueue();
    return *q;
}
}  // namespace

void runOnMainThread(std::function<void()> task) {
    // Calling an empty std::function throws, so one is dropped here.
    if (!task) return;
    TaskQueue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.tasks.push_back(std::move(task));
}

size_t drainMainThreadTasks() {
    std::vector<std::function<void()>> batch;
    {
        TaskQueue& q = queue();
        std::lock_guard<std::mutex> lock(q.mutex);
        // Tasks run after the lock is released, so they can post more work without deadlock.
        batch.swap(q.tasks);
    }
    for (auto& task : batch)
        task();
    return batch.size();
}

size_t pendingMainThreadTasks() {
    TaskQueue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.tasks.size();
}

}  // namespace eng
