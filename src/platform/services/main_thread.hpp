#pragma once

// Hands work to the main thread. Callbacks of outside services that arrive on
// other threads post a task; the frame loop drains the queue once per frame on
// the main thread, so game code never needs locks of its own.

#include <functional>

namespace platform {

class MainThread {
public:
    // Thread-safe. The task runs during a later drain() on the main thread.
    static void post(std::function<void()> task);

    // Main thread, once per frame: runs every task posted before this call,
    // in posting order. Tasks posted while draining (also by a running task)
    // wait for the next drain. A task that throws is logged and the rest
    // still run.
    static void drain();

    // Drops every pending task without running it (tests).
    static void clear();
};

}  // namespace platform
