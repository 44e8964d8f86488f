#pragma once
// Routines: C++20 coroutines owned by a component that wait frames, seconds, a condition or
// another routine. They end with their object, and when it is deactivated.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

using RoutineId = std::uint64_t;

class Routine {
public:
    enum class WaitKind { None, Frames, GameSeconds, RealSeconds, Condition, Child };
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind wait = WaitKind::None;
        int frames = 0;
        double until = 0;
        std::function<bool()> condition;
        Handle child;
        Handle parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                if (auto p = h.promise().parent) {
                    // the parent stops waiting before its co_await ends and frees this frame
                    p.promise().wait = WaitKind::None;
                    p.promise().child = {};
                    return p;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a child until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = handle_;
        handle_.promise().parent = parent;
        return handle_;
    }
    void await_resume() noexcept {}

private:
    Handle handle_;
};

namespace routine_detail {
struct WaitAwaiter {
    Routine::WaitKind kind;
    int frames = 0;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};
}  // namespace routine_detail

/// Waits until the next frame.
routine_detail::WaitAwaiter NextFrame();
/// Waits n frames.
routine_detail::WaitAwaiter WaitFrames(int n);
/// Waits seconds of game time (scaled by the time scale).
routine_detail::WaitAwaiter WaitGameSeconds(float seconds);
/// Waits seconds of real time.
routine_detail::WaitAwaiter WaitRealSeconds(float seconds);
/// Waits until the condition holds; checked once a frame.
routine_detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
