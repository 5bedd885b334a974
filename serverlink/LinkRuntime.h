#pragma once
#include <asio/io_context.hpp>
#include <asio/thread_pool.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Where the server link and its limits live: the configured address and limits, taken from the
// settings on the main thread when a request starts.
struct LinkConfig {
    std::string host = "config.example.com";
    int port = 11111;
    int checkTimeoutMs = 5000;
    int handshakeTimeoutMs = 5000;
    int sendTimeoutMs = 4000;
    int replyTimeoutMs = 10000;
    std::size_t maxFrameBytes = 65536;

    static LinkConfig fromSettings();
};

// A manual-reset event: stays signalled until reset. A wait also ends when the link stops.
class ManualResetEvent {
public:
    void set();
    void reset();
    // True when signalled within the time.
    bool waitFor(std::chrono::milliseconds limit);
    // Wakes every waiter for good (the link is stopping).
    void abort();
    void clearAbort();

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
    bool aborted_ = false;
};

// The link's threads: one I/O thread for socket completions and a small task pool for the
// request, check and connect tasks. Made on the main thread on first use; stopped and joined by
// the process reset (and at exit).
class LinkRuntime {
public:
    LinkRuntime();
    ~LinkRuntime();
    LinkRuntime(const LinkRuntime&) = delete;
    LinkRuntime& operator=(const LinkRuntime&) = delete;

    // The running link, made when none runs. Main thread only.
    static LinkRuntime& get();
    // The running link or null; any thread.
    static LinkRuntime* current();
    // Marks the running link as stopping, so waits and tasks end; joins nothing.
    static void beginStop();
    // Stops the threads and waits for them; what is queued is dropped. `beforeRelease` runs once
    // no thread of the link is left and before its I/O context goes (to let sockets go first).
    static void shutdown(const std::function<void()>& beforeRelease = {});

    asio::io_context& io() { return io_; }
    void runTask(std::function<void()> task);
    bool stopping() const { return stopping_.load(); }

    void setConfig(LinkConfig c);
    LinkConfig config() const;

private:
    void stop();

    asio::io_context io_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
    std::thread ioThread_;
    asio::thread_pool pool_{4};
    std::atomic<bool> stopping_{false};
    mutable std::mutex configMutex_;
    LinkConfig config_;
};
