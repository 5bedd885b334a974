/*
 * Gives the server link its threads: one runs the asio context and a pool runs tasks that may
 * block. One runtime, made on first use by get, serves them all, while current just looks it up
 * and may return null. To stop, beginStop turns tasks away, the caller aborts the events that
 * tasks wait on, and shutdown joins the threads before deleting the runtime.
 */
#include "serverlink/LinkRuntime.h"

#include <asio/post.hpp>

#include "engine/base/log.h"
#include "engine/services/services.h"

namespace {
std::mutex g_runtimeMutex;
// Owned here and deleted only by shutdown(), so no exit-time destructor order can reach it.
LinkRuntime* g_runtime = nullptr;
std::atomic<LinkRuntime*> g_current{nullptr};
} // namespace

LinkConfig LinkConfig::fromSettings() {
    const auto& s = eng::Services::settings();
    LinkConfig c;
    c.host = s.configHost;
    c.port = s.configPort;
    // Negative settings are raised to a floor: -5 becomes 0 for the two waits, meaning no waiting,
    // and 1 for the limits below.
    c.checkTimeoutMs = std::max(0, s.linkCheckTimeoutMs);
    c.handshakeTimeoutMs = std::max(0, s.linkHandshakeTimeoutMs);
    c.sendTimeoutMs = std::max(1, s.linkSendTimeoutMs);
    c.replyTimeoutMs = std::max(1, s.linkReplyTimeoutMs);
    c.maxFrameBytes = static_cast<std::size_t>(std::max(1, s.linkMaxFrameBytes));
    return c;
}

void ManualResetEvent::set() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    cv_.notify_all();
}

void ManualResetEvent::reset() {
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

bool ManualResetEvent::waitFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, limit, [this] { return signalled_ || aborted_; });
    // An abort ends the wait but still reports false unless the event was also set.
    return signalled_;
}

void ManualResetEvent::abort() {
    {
        std::lock_guard lock(mutex_);
        aborted_ = true;
    }
    cv_.notify_all();
}

void ManualResetEvent::clearAbort() {
    std::lock_guard lock(mutex_);
    aborted_ = false;
    signalled_ = false;
}

LinkRuntime::LinkRuntime() : work_(asio::make_work_guard(io_)) {
    ioThread_ = std::thread([this] {
        // An exception from a handler leaves run(), so it is logged and run() is entered again; a
        // normal return ends the thread.
        for (;;) {
            try {
                io_.run();
                return;
            } catch (const std::exception& e) {
                eng::Log::error(std::string("server link: ") + e.what());
            }
        }
    });
}

LinkRuntime::~LinkRuntime() { stop(); }

void LinkRuntime::stop() {
    stopping_ = true;
    // An empty work_ marks a finished stop, so the destructor's second call returns here.
    if (!work_) return;
    work_.reset();
    io_.stop();
    if (ioThread_.joinable()) ioThread_.join();
    pool_.stop();
    pool_.join();
}

LinkRuntime& LinkRuntime::get() {
    std::lock_guard lock(g_runtimeMutex);
    if (!g_runtime) {
        g_runtime = new LinkRuntime();
        g_current = g_runtime;
    }
    return *g_runtime;
}

LinkRuntime* LinkRuntime::current() { return g_current.load(); }

void LinkRuntime::beginStop() {
    if (LinkRuntime* rt = current()) rt->stopping_ = true;
}

void LinkRuntime::shutdown(const std::function<void()>& beforeRelease) {
    std::unique_ptr<LinkRuntime> old;
    {
        std::lock_guard lock(g_runtimeMutex);
        old.reset(g_runtime);
        g_runtime = nullptr;
    }
    if (old) old->stop();
    // Cleared after the join, so tasks that are finishing still find the runtime; old is deleted
    // on return, after beforeRelease.
    g_current = nullptr;
    if (beforeRelease) beforeRelease();
}

void LinkRuntime::runTask(std::function<void()> task) {
    if (stopping()) return;
    asio::post(pool_, [this, task = std::move(task)] {
        // Tested again because a task may have been queued before the stop began.
        if (stopping()) return;
        try {
            task();
        } catch (const std::exception& e) {
            eng::Log::error(std::string("server link task failed: ") + e.what());
        }
    });
}

void LinkRuntime::setConfig(LinkConfig c) {
    std::lock_guard lock(configMutex_);
    config_ = std::move(c);
}

LinkConfig LinkRuntime::config() const {
    std::lock_guard lock(configMutex_);
    return config_;
}
