#include "engine/sdl/FramePacer.h"

double FramePacer::Wait(double now, int fps) {
    if (fps <= 0) {
        next_ = -1;
        return 0;
    }
    double period = 1.0 / fps;
    if (next_ < 0) next_ = now;
    next_ += period;
    if (next_ > now) return next_ - now;
    // Late: a small slip is absorbed by the next frames, a long stall starts a fresh schedule.
    if (now - next_ > period) next_ = now;
    return 0;
}
