/*
 * Keeps two independent sets of work. A scheduled call sits in a reusable slot of calls_, while
 * heap_ decides which slot falls due next. A routine's coroutine frame belongs to its entry in
 * routines_ from Start until it is swept or cleared.
 */
#pragma once
// Calls scheduled by name on the game clock, and running routines.
#include <cstdint>
#include <queue>
#include <string>
#include <vector>

#include "platform/ObjectRef.h"
#include "platform/OpName.h"
#include "platform/Routine.h"

class Scheduler {
public:
    void Schedule(Component& owner, OpName name, double due, double interval);
    void Cancel(const Component& owner, std::uint64_t hash);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, std::uint64_t hash) const;
    bool IsAnyPending(const Component& owner) const;
    /// Runs every call due at gameTime that was scheduled before this pass, in due order.
    void RunDueCalls(double gameTime);
    std::size_t pendingCount() const { return liveCalls_; }

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component& owner);
    void StopAllOf(const GameObject& object);
    /// Resumes every routine whose wait is over.
    void RunRoutines(double gameTime, double realTime);
    std::size_t routineCount() const { return routines_.size(); }
    void Clear();

private:
    struct Call {
        ComponentRefBase owner;
        std::uint64_t hash = 0;
        std::string name;
        double due = 0;
        // Zero or less means the call runs once.
        double interval = -1;
        std::uint64_t seq = 0;
        bool live = false;
    };
    struct HeapEntry {
        double due;
        std::uint64_t seq;
        std::uint32_t slot;
        // With std::greater this puts the earliest due time on top, and equal times go in
        // scheduling order: of two calls due at 2.0, seq 3 runs before seq 5.
        bool operator>(const HeapEntry& o) const {
            return due != o.due ? due > o.due : seq > o.seq;
        }
    };
    struct RoutineTask {
        RoutineId id = 0;
        ComponentRefBase owner;
        Routine::Handle handle;
        bool cancelled = false;
    };
    static Routine::Handle Leaf(Routine::Handle h);
    bool Ready(Routine::Handle leaf, double gameTime, double realTime);
    void Resume(RoutineTask& task);
    void DestroyTask(RoutineTask& task);

    std::vector<Call> calls_;
    std::vector<std::uint32_t> freeCalls_;
    std::priority_queue<HeapEntry, std::vector<HeapEntry>, std::greater<>> heap_;
    std::uint64_t nextSeq_ = 1;
    // Counts live slots, not heap entries, since the heap may still hold entries of cancelled
    // calls.
    std::size_t liveCalls_ = 0;

    std::vector<RoutineTask> routines_;
    RoutineId nextRoutineId_ = 1;
    // Depth of routines now executing; above 1 when a routine starts another. Frames are swept
    // only at 0.
    int running_ = 0;
};
