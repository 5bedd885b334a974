/*
 * Holds a mutex-guarded queue of callbacks: any thread may append, and drain takes the whole batch
 * and runs it in posting order.
 */
#include "engine/base/main_thread.h"

#include <mutex>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/statics.h"

namespace eng {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_tasks;
} // namespace

ENG_ON_RESET([] { MainThread::clear(); });

void MainThread::post(std::function<void()> task) {
    std::lock_guard lock(g_mutex);
    g_tasks.push_back(std::move(task));
}

int MainThread::drain() {
    std::vector<std::function<void()>> tasks;
    {
        // Swapped out so that tasks run without the lock held: a task may post again without
        // deadlocking, and that work waits for the next drain.
        std::lock_guard lock(g_mutex);
        tasks.swap(g_tasks);
    }
    for (auto& t : tasks) {
        try {
            t();
        } catch (const std::exception& e) {
            Log::error(std::string("main-thread task failed: ") + e.what());
        }
    }
    return static_cast<int>(tasks.size());
}

void MainThread::clear() {
    std::lock_guard lock(g_mutex);
    g_tasks.clear();
}

} // namespace eng
