#include "engine/sdl/FramePacer.h"

#include <chrono>
#include <thread>

double FramePacer::Wait(double now, int fps) {
    if (fps <= 0) {
        next_ = -1;
        return 0;
    }
    double period = 1.0 / fps;
    if (next_ < 0) next_ = now;
    next_ += period;
    if (next_ > now) return next_ - now;
    // Late. A slip of up to a tenth of a period is made up by the next frame, so both stay
    // close to the period; a later frame starts a fresh schedule, since making it up would
    // put a short frame right after the long one.
    if (now - next_ > period / 10) next_ = now;
    return 0;
}

void FramePacer::SleepUntilNextFrame(int fps) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    const double wait = Wait(std::chrono::duration<double>(now.time_since_epoch()).count(), fps);
    if (wait > 0)
        std::this_thread::sleep_until(
            now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait)));
}
