/*
 * Checks that committed values survive a writer process being killed at a random moment. In each
 * round the parent forks a child that commits values in a fixed order and reports each one through
 * a pipe after its commit. The parent reads reports until a random deadline, kills the child,
 * empties the pipe, and then opens the store itself to compare it with the last reports.
 */
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <random>

#include "tests/engine/storage/storage_fixture.h"

using eng::Prefs;
using eng::SaveLib;

namespace {
// What the writer commits, each kind a sequence base+1, base+2, ...
enum Kind : std::int32_t { kPrefInt, kPrefString, kSaveInt, kSaveDict, kKinds };
// Travels through the pipe as raw bytes, which works because both ends are the same program.
struct Report {
    std::int32_t kind;
    std::int32_t value;
};
constexpr const char* kFile = "crash";

// Each entry encodes both v and its index, so a mix of two versions can be told from a whole one.
// For v = 100001 the first entry is 100001 * 41 = 4100041, and since the index stays below 41,
// dividing by 41 gives v back.
SaveLib::Dict dictFor(int v) {
    SaveLib::Dict d;
    for (int i = 0; i < 40; ++i) d.emplace_back("物品" + std::to_string(i), std::to_string(v * 41 + i));
    return d;
}

void report(int fd, Kind kind, int value) {
    Report r{kind, value};
    // _exit skips the exit handlers and static destructors inherited from the parent. The exit
    // codes 2 and 3 tell a failed report from a failed save.
    if (write(fd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(2);
}

// The child: writes and reports each value once it is committed, until killed.
[[noreturn]] void writeUntilKilled(int fd, int base) {
    // The order commit, then report, must stay: a value reported before its commit could be lost
    // in the kill and look like a storage failure.
    for (int v = base + 1;; ++v) {
        Prefs::setInt("计数", v);
        report(fd, kPrefInt, v);
        if (!SaveLib::saveInt("n", v, kFile)) _exit(3);
        report(fd, kSaveInt, v);
        if (!SaveLib::saveDict("d", dictFor(v), kFile)) _exit(3);
        report(fd, kSaveDict, v);
        Prefs::setString("名字", "v" + std::to_string(v));
        report(fd, kPrefString, v);
    }
}

// Reads reports until the deadline (or end of pipe when none); keeps the last value per kind.
void readReports(int fd, std::array<int, kKinds>& last, std::chrono::steady_clock::time_point* deadline) {
    Report r;
    size_t have = 0;
    auto* bytes = reinterpret_cast<char*>(&r);
    for (;;) {
        int timeout = -1;
        if (deadline) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            timeout = static_cast<int>(left.count());
        }
        pollfd p{fd, POLLIN, 0};
        // A timeout or an interrupted call goes round again, where the deadline is checked.
        if (poll(&p, 1, timeout) <= 0) continue;
        ssize_t n = read(fd, bytes + have, sizeof r - have);
        if (n <= 0) return;
        // A read may return only part of a report, so bytes are collected until one is complete.
        have += static_cast<size_t>(n);
        if (have < sizeof r) continue;
        have = 0;
        if (r.kind >= 0 && r.kind < kKinds) last[r.kind] = r.value;
    }
}

int storedValue(Kind kind) {
    switch (kind) {
    case kPrefInt: return Prefs::getInt("计数");
    case kPrefString: {
        std::string s = Prefs::getString("名字");
        // Drops the leading "v", so "v100007" gives 100007; a missing value counts as 0, like the
        // initial verified values.
        return s.empty() ? 0 : std::stoi(s.substr(1));
    }
    case kSaveInt: return SaveLib::loadInt("n", 0, kFile);
    case kSaveDict: {
        SaveLib::Dict d = SaveLib::loadDict("d", {}, kFile);
        if (d.empty()) return 0;
        int v = std::stoi(d[0].second) / 41;
        // A dictionary that does not match its own version exactly gives -1, which no round
        // expects.
        return d == dictFor(v) ? v : -1;
    }
    case kKinds: break;
    }
    return -1;
}
} // namespace

class StorageCrashTest : public StorageTest {};

TEST_F(StorageCrashTest, KillAtAnyMomentKeepsEveryCommittedValue) {
    // Derive the save key once here so each child starts writing at once.
    ASSERT_TRUE(SaveLib::saveInt("warm", 1, kFile));
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    std::array<int, kKinds> verified{};
    const int kRounds = 40;
    int roundsWithReports = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Prefs::close();
        SaveLib::close(); // no connection may cross the fork
        // Each round has its own range, so a value left from an earlier round cannot pass for a
        // new one. The first round starts at 100001, the second at 200001.
        const int base = (round + 1) * 100000;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            writeUntilKilled(fds[1], base);
        }
        // The parent must drop its copy of the write end, or the read after the kill would never
        // see the end of the pipe.
        close(fds[1]);
        std::array<int, kKinds> reported{};
        auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(rng));
        readReports(fds[0], reported, &deadline);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        // Collects reports the child sent between the deadline and its death; without them the
        // stored value could be several steps ahead of the expected one.
        readReports(fds[0], reported, nullptr);
        close(fds[0]);
        if (reported[kPrefInt]) ++roundsWithReports;

        for (int k = 0; k < kKinds; ++k) {
            int v = storedValue(static_cast<Kind>(k));
            // The last reported value, or the one after it when the kill fell between commit and report.
            int a = reported[k] ? reported[k] : verified[k];
            // With a last report of 100007 the store may hold 100007 or 100008. With no report it
            // may hold the value checked in the round before, or base + 1.
            int b = reported[k] ? reported[k] + 1 : base + 1;
            EXPECT_TRUE(v == a || v == b) << "kind " << k << ": stored " << v << ", expected " << a << " or " << b;
            // Becomes the expected value for a later round that is killed before reporting this
            // kind.
            verified[k] = v;
        }
        EXPECT_EQ(sql("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }
    EXPECT_EQ(sql("SELECT count(*) FROM save_quarantine")[0], "0");
    EXPECT_GT(roundsWithReports, kRounds / 4); // most kills land mid-run, not before the first write
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
}
