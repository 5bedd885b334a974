#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/testing/harness.h"

using eng::testing::Harness;

// A test may poll the captured log while a worker thread still writes to it.
TEST(LogCapture, PollingWhileAWorkerLogsIsSafe) {
    Harness h;
    std::atomic<bool> go{false};
    std::thread worker([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < 2000; ++i) eng::Log::info("line " + std::to_string(i));
        eng::Log::info("worker done");
    });
    go = true;
    size_t seen = 0;
    while (!h.log().contains("worker done")) seen = std::max(seen, h.log().lines().size());
    worker.join();
    EXPECT_LE(seen, 2001u);
    EXPECT_EQ(h.log().lines().back().text, "worker done");
    h.log().clear();
    EXPECT_TRUE(h.log().lines().empty());
}
