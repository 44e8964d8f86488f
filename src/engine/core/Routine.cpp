/*
 * Makes the waits a routine can suspend on. The functions at the end fill a WaitAwaiter with a
 * relative wait, and await_suspend turns it into an absolute moment on the Clock, kept in the
 * routine's promise. Time thus counts from the suspension, not from the making of the awaiter.
 */
#include "platform/Routine.h"

#include "engine/core/Clock.h"

namespace routine_detail {
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    const Clock& c = Clock::Get();
    p.wait = kind;
    switch (kind) {
        case Routine::WaitKind::Frames:
            // A wait lasts at least one frame: WaitFrames(0) at frame 100 gives 101, the same as
            // NextFrame.
            p.until = static_cast<double>(c.frameCount + (frames < 1 ? 1 : frames));
            break;
        case Routine::WaitKind::GameSeconds:
            p.until = c.gameTime + seconds;
            break;
        case Routine::WaitKind::RealSeconds:
            p.until = c.realTime + seconds;
            break;
        case Routine::WaitKind::Condition:
            p.condition = std::move(condition);
            break;
        default:
            break;
    }
}
}  // namespace routine_detail

using routine_detail::WaitAwaiter;
WaitAwaiter NextFrame() {
    return WaitAwaiter{Routine::WaitKind::Frames, 1, 0, nullptr};
}
WaitAwaiter WaitFrames(int n) {
    return WaitAwaiter{Routine::WaitKind::Frames, n, 0, nullptr};
}
WaitAwaiter WaitGameSeconds(float s) {
    return WaitAwaiter{Routine::WaitKind::GameSeconds, 0, s, nullptr};
}
WaitAwaiter WaitRealSeconds(float s) {
    return WaitAwaiter{Routine::WaitKind::RealSeconds, 0, s, nullptr};
}
WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return WaitAwaiter{Routine::WaitKind::Condition, 0, 0, std::move(condition)};
}
