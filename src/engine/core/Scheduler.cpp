/*
 * Runs named operations at set times and steps coroutines through their waits. Schedule fills a
 * slot in calls_ and pushes a heap entry that points to it; RunDueCalls pops due entries and
 * passes live calls whose owner still exists to WorldState::CallOperation. Start runs a routine up
 * to its first wait, and RunRoutines picks it up from there on later passes. Cancelling only
 * marks: stale heap entries are dropped when popped, and stopped routines keep their frames until
 * RunRoutines sweeps them or Clear runs.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/WorldState.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

void Scheduler::Schedule(Component& owner, OpName name, double due, double interval) {
    std::uint32_t slot;
    if (!freeCalls_.empty()) {
        slot = freeCalls_.back();
        freeCalls_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(calls_.size());
        calls_.emplace_back();
    }
    Call& c = calls_[slot];
    c.owner = ComponentRefBase(&owner);
    c.hash = name.hash;
    c.name = std::string(name.text);
    c.due = due;
    c.interval = interval;
    c.seq = nextSeq_++;
    c.live = true;
    ++liveCalls_;
    // The entry carries the call's seq so that a reused slot is not mistaken for the old call. If
    // slot 4 is cancelled at seq 7 and refilled at seq 9, the entry with seq 7 no longer matches
    // and is discarded.
    heap_.push(HeapEntry{due, c.seq, slot});
}

void Scheduler::Cancel(const Component& owner, std::uint64_t hash) {
    ComponentRefBase ref(&owner);
    for (std::uint32_t i = 0; i < calls_.size(); ++i) {
        Call& c = calls_[i];
        // The search goes on after a match, because one owner may have scheduled the same name
        // several times.
        if (c.live && c.hash == hash && c.owner == ref) {
            c.live = false;
            --liveCalls_;
            freeCalls_.push_back(i);
        }
    }
}

void Scheduler::CancelAll(const Component& owner) {
    ComponentRefBase ref(&owner);
    for (std::uint32_t i = 0; i < calls_.size(); ++i) {
        Call& c = calls_[i];
        if (c.live && c.owner == ref) {
            c.live = false;
            --liveCalls_;
            freeCalls_.push_back(i);
        }
    }
}

bool Scheduler::IsPending(const Component& owner, std::uint64_t hash) const {
    ComponentRefBase ref(&owner);
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.live && c.hash == hash && c.owner == ref; });
}

bool Scheduler::IsAnyPending(const Component& owner) const {
    ComponentRefBase ref(&owner);
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.live && c.owner == ref; });
}

void Scheduler::RunDueCalls(double gameTime) {
    // Calls scheduled while this pass runs wait for the next frame, so a call that schedules
    // itself with no delay cannot loop forever.
    const std::uint64_t seqLimit = nextSeq_;
    while (!heap_.empty() && heap_.top().due <= gameTime && heap_.top().seq < seqLimit) {
        HeapEntry e = heap_.top();
        heap_.pop();
        Call& c = calls_[e.slot];
        if (!c.live || c.seq != e.seq) continue;
        Component* owner = c.owner.GetComponent();
        // Copied because the operation may schedule more calls, which can move calls_ or refill
        // this slot while the name is in use.
        std::string name = c.name;
        if (!owner) {
            c.live = false;
            --liveCalls_;
            freeCalls_.push_back(e.slot);
            continue;
        }
        // The slot is settled before the operation runs, so a repeating call can cancel itself
        // from inside and a one-off no longer counts as pending.
        if (c.interval > 0) {
            c.due += c.interval;
            // A repeat that has fallen behind skips the missed turns. With due 1.0 and interval
            // 0.5, a pass at 1.2 gives 1.5, but a pass at 3.0 gives 3.5.
            if (c.due < gameTime) c.due = gameTime + c.interval;
            c.seq = nextSeq_++;
            heap_.push(HeapEntry{c.due, c.seq, e.slot});
        } else {
            c.live = false;
            --liveCalls_;
            freeCalls_.push_back(e.slot);
        }
        WorldState::Current()->CallOperation(*owner, OpName(name), MessageArg{}, true);
    }
}

// The first stretch runs before the caller receives the id. An invalid routine gives 0, which is
// never a real id because they count up from 1.
RoutineId Scheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return 0;
    RoutineTask task;
    task.id = nextRoutineId_++;
    task.owner = ComponentRefBase(&owner);
    task.handle = routine.Release();
    routines_.push_back(task);
    RoutineId id = task.id;
    Resume(routines_.back());
    return id;
}

// Only sets a mark, so a routine can stop itself without its frame being destroyed while it
// executes.
void Scheduler::Stop(RoutineId id) {
    for (auto& t : routines_)
        if (t.id == id) t.cancelled = true;
}

void Scheduler::StopAllOf(const Component& owner) {
    ComponentRefBase ref(&owner);
    for (auto& t : routines_)
        if (t.owner == ref) t.cancelled = true;
}

void Scheduler::StopAllOf(const GameObject& object) {
    for (auto& t : routines_)
        if (t.owner.owner() == object.ref()) t.cancelled = true;
}

Routine::Handle Scheduler::Leaf(Routine::Handle h) {
    while (h.promise().wait == Routine::WaitKind::Child && h.promise().child &&
           !h.promise().child.done())
        h = h.promise().child;
    return h;
}

bool Scheduler::Ready(Routine::Handle leaf, double gameTime, double realTime) {
    auto& p = leaf.promise();
    switch (p.wait) {
        case Routine::WaitKind::None:
            return true;
        case Routine::WaitKind::Frames:
            return static_cast<double>(Clock::Get().frameCount) >= p.until;
        case Routine::WaitKind::GameSeconds:
            return gameTime >= p.until;
        case Routine::WaitKind::RealSeconds:
            return realTime >= p.until;
        case Routine::WaitKind::Condition:
            return !p.condition || p.condition();
        case Routine::WaitKind::Child:
            return false;
    }
    return true;
}

void Scheduler::Resume(RoutineTask& task) {
    Routine::Handle leaf = Leaf(task.handle);
    // Cleared before resuming, because the routine sets its next wait while it runs and a later
    // reset would wipe that out.
    leaf.promise().wait = Routine::WaitKind::None;
    leaf.promise().condition = nullptr;
    ++running_;
    leaf.resume();
    --running_;
}

void Scheduler::DestroyTask(RoutineTask& task) {
    if (task.handle) task.handle.destroy();
    task.handle = {};
}

void Scheduler::RunRoutines(double gameTime, double realTime) {
    std::size_t count = routines_.size();
    // Indexed access survives a resumed routine calling Start, which may move the vector. The
    // count taken beforehand leaves such newcomers for the next pass.
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        if (routines_[i].cancelled || routines_[i].handle.done()) continue;
        Component* owner = routines_[i].owner.GetComponent();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            // A missing or inactive owner ends the routine for good; activating the object again
            // does not continue it.
            routines_[i].cancelled = true;
            continue;
        }
        if (!Ready(Leaf(routines_[i].handle), gameTime, realTime)) continue;
        Resume(routines_[i]);
    }
    if (running_ > 0) return;
    // Frames are destroyed only here, never while one of them runs.
    auto end = std::remove_if(routines_.begin(), routines_.end(), [this](RoutineTask& t) {
        if (!t.cancelled && !t.handle.done()) return false;
        DestroyTask(t);
        return true;
    });
    routines_.erase(end, routines_.end());
}

// nextSeq_ and nextRoutineId_ keep counting, so an id from before Clear does not match a routine
// started afterwards.
void Scheduler::Clear() {
    for (auto& t : routines_) DestroyTask(t);
    routines_.clear();
    calls_.clear();
    freeCalls_.clear();
    heap_ = {};
    liveCalls_ = 0;
}
