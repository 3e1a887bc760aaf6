/*
 * Keeps one process-wide queue of callbacks, filled from any thread by post() and emptied by
 * drain(). The lock covers only changes to the queue, never the running of a task, so a task can
 * call post() without deadlock.
 */
#include "platform/services/main_thread.hpp"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/log.hpp"

namespace platform {

namespace {

struct TaskQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};

TaskQueue& queue() {
    static TaskQueue instance;
    return instance;
}

}  // namespace

void MainThread::post(std::function<void()> task) {
    // An empty function would throw when drain() called it, so it is dropped here.
    if (!task) {
        return;
    }
    TaskQueue& q = queue();
    std::lock_guard lock(q.mutex);
    q.tasks.push_back(std::move(task));
}

void MainThread::drain() {
    std::vector<std::function<void()>> batch;
    {
        TaskQueue& q = queue();
        std::lock_guard lock(q.mutex);
        // Taking the whole queue at once fixes the batch: tasks posted from now on land in the
        // emptied queue.
        batch.swap(q.tasks);
    }
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            logError(std::string("main thread task failed: ") + e.what());
        } catch (...) {
            logError("main thread task failed with an unknown exception");
        }
    }
}

void MainThread::clear() {
    std::vector<std::function<void()>> dropped;
    {
        TaskQueue& q = queue();
        std::lock_guard lock(q.mutex);
        dropped.swap(q.tasks);
    }
    // Destroyed outside the lock: a task's captures may post from their destructors.
}

}  // namespace platform
