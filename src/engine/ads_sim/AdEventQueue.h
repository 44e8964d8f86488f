#pragma once
// The hand-over between the simulated network and the game. The network posts its answers from
// a worker thread, as a real SDK does from its own threads; the game runs them on the main thread
// when it drains the queue at the start of a frame. Nothing posted here runs on the worker: the
// worker only carries entries across, and every entry waits for its due time on the game's real
// clock, so a slow network never makes a frame wait.
//
// A headless run goes far faster than real time, and its clock is the driver's: there a drain
// first waits until the worker has carried every entry posted so far, so each entry runs at the
// frame its due time names whatever the machine's speed or load. A window never waits.
//
// Stepped mode (tests) has no worker: posted entries are held until the test releases them, and
// released entries run at the next drain whatever their due time.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class AdEventQueue {
public:
    explicit AdEventQueue(bool stepped);
    ~AdEventQueue();
    AdEventQueue(const AdEventQueue&) = delete;
    AdEventQueue& operator=(const AdEventQueue&) = delete;

    /// Posts work to run on the main thread once the real clock reaches due.
    void Post(double due, std::function<void()> work);
    /// Main thread: runs every delivered entry that is due, in due order (posting order for
    /// equal times). Entries posted while it runs wait for the next drain.
    void Drain(double now);
    /// Headless runs: each drain waits for the worker to carry everything posted before it.
    void SetWaitForWorker(bool wait) { waitForWorker_ = wait; }
    /// Tests: what the worker does before it carries entries over (to make it slow).
    void SetCarryHook(std::function<void()> hook);

    /// Stepped mode: entries held back, not yet released.
    std::size_t held() const;
    /// Stepped mode: releases the oldest held entry (false when none is held).
    bool ReleaseNext();
    void ReleaseAll();
    /// Entries that have reached the main side and wait for their time or the next drain.
    std::size_t delivered() const;
    /// Entries posted and not yet carried to the main side (held ones, when stepped).
    std::size_t inFlight() const;

private:
    struct Entry {
        double due = 0;
        std::uint64_t order = 0;
        std::function<void()> work;
    };
    void WorkerLoop();

    const bool stepped_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable carried_;
    bool waitForWorker_ = false;
    std::function<void()> carryHook_;
    std::deque<Entry> inbound_;     // posted, not yet carried over (held, when stepped)
    std::vector<Entry> delivered_;  // on the main side
    std::uint64_t nextOrder_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};
