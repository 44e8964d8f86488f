/*
 * Moves work from posting threads to the thread that drains, through two lists under one mutex.
 * Post fills inbound_, the worker (or a release, when stepped) moves entries to delivered_, and
 * Drain takes out and runs those that are due. Entries still queued at destruction are dropped
 * without running.
 */
#include "engine/ads_sim/AdEventQueue.h"

#include <algorithm>
#include <limits>

AdEventQueue::AdEventQueue(bool stepped) : stepped_(stepped) {
    if (!stepped_) worker_ = std::thread([this] { WorkerLoop(); });
}

AdEventQueue::~AdEventQueue() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void AdEventQueue::Post(double due, std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        // Numbered under the lock, so posts from several threads get distinct, increasing orders.
        inbound_.push_back({due, nextOrder_++, std::move(work)});
    }
    wake_.notify_one();
}

void AdEventQueue::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !inbound_.empty(); });
        if (stopping_) return;
        if (carryHook_) {
            // Copied and run unlocked, so a slow hook blocks neither Post nor SetCarryHook;
            // stopping_ may change meanwhile and is tested again.
            auto hook = carryHook_;
            lock.unlock();
            hook();
            lock.lock();
            if (stopping_) return;
        }
        while (!inbound_.empty()) {
            delivered_.push_back(std::move(inbound_.front()));
            inbound_.pop_front();
        }
        carried_.notify_all();
    }
}

void AdEventQueue::Drain(double now) {
    std::vector<Entry> due;
    {
        std::unique_lock lock(mutex_);
        if (waitForWorker_ && !stepped_)
            carried_.wait(lock, [this] { return stopping_ || inbound_.empty(); });
        // Due entries gather at the tail: with now at 5, those due at 3 and 5 leave and one due at
        // 7 stays.
        auto split = std::stable_partition(delivered_.begin(), delivered_.end(),
                                           [now](const Entry& e) { return e.due > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(delivered_.end()));
        delivered_.erase(split, delivered_.end());
    }
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Outside the lock: the work calls into the game, which may post again.
    for (auto& e : due) e.work();
}

void AdEventQueue::SetCarryHook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    carryHook_ = std::move(hook);
}

std::size_t AdEventQueue::held() const {
    std::lock_guard lock(mutex_);
    return stepped_ ? inbound_.size() : 0;
}

bool AdEventQueue::ReleaseNext() {
    std::lock_guard lock(mutex_);
    if (!stepped_ || inbound_.empty()) return false;
    Entry e = std::move(inbound_.front());
    inbound_.pop_front();
    // Makes the entry due at any clock value. Released entries thus tie on time and run in posting
    // order, ahead of their original due times.
    e.due = -std::numeric_limits<double>::infinity();
    delivered_.push_back(std::move(e));
    return true;
}

void AdEventQueue::ReleaseAll() {
    // Without stepped mode the first call returns false, so nothing happens.
    while (ReleaseNext()) {
    }
}

std::size_t AdEventQueue::delivered() const {
    std::lock_guard lock(mutex_);
    return delivered_.size();
}

std::size_t AdEventQueue::inFlight() const {
    std::lock_guard lock(mutex_);
    return inbound_.size();
}
