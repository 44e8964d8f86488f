// A process killed while it writes loses at most the frame it was writing.
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "StoreTestSupport.h"
#include "engine/sqlite/SqliteStore.h"

namespace {

constexpr int kKeysPerFrame = 8;

std::string FrameKey(int frame, int i) {
    return fmt::format("frame{}-{}", frame, i);
}

// Commits frames forever, reporting each committed frame number on the pipe.
[[noreturn]] void CommitFramesUntilKilled(const std::string& path, int reportFd) {
    auto store = SqliteStore::Open(path);
    for (int frame = store->GetInt("frame") + 1;; ++frame) {
        store->SetInt("frame", frame);
        for (int i = 0; i < kKeysPerFrame; ++i) {
            store->SetString(FrameKey(frame, i), std::string(300, static_cast<char>('a' + i)));
        }
        store->CommitFrame();
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(1);
    }
}

// Starts a writer, kills it a little after it has committed framesToWait frames in this run,
// and returns the last frame it reported as committed (0 if it never reported).
int RunWriterAndKill(const std::string& path, int framesToWait, int spin) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        CommitFramesUntilKilled(path, fds[1]);
    }
    close(fds[1]);
    int last = 0, frame = 0, seen = 0;
    while (seen < framesToWait && read(fds[0], &frame, sizeof frame) == sizeof frame) {
        last = frame;
        ++seen;
    }
    // Varies where in the writer's commit the kill lands.
    std::atomic<int> sink{0};
    for (int i = 0; i < spin; ++i) sink.store(i, std::memory_order_relaxed);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    while (read(fds[0], &frame, sizeof frame) == sizeof frame) last = frame;
    close(fds[0]);
    return last;
}

TEST(SqliteStoreCrash, KilledWriterLosesAtMostTheFrameInProgress) {
    store_test::TempDir dir;
    const std::string path = dir.File("store.db");
    store_test::LogLines log;
    int committedBefore = 0;
    // Several kills at different points, each run continuing the file the last one left.
    for (int round = 0; round < 12; ++round) {
        const int reported = RunWriterAndKill(path, 1 + round * 13, round * 4000);
        ASSERT_GT(reported, committedBefore) << "the writer committed nothing";

        auto store = SqliteStore::Open(path);
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_TRUE(log.errors.empty()) << log.errors.front();
        const int last = store->GetInt("frame");
        // The frame being written when the kill came may or may not have made it, whole.
        EXPECT_GE(last, reported);
        EXPECT_LE(last, reported + 1);
        for (int frame = 1; frame <= last + 1; ++frame) {
            int present = 0;
            for (int i = 0; i < kKeysPerFrame; ++i) present += store->HasKey(FrameKey(frame, i));
            ASSERT_EQ(present, frame <= last ? kKeysPerFrame : 0) << "frame " << frame;
        }
        committedBefore = last;
    }
}

}  // namespace
