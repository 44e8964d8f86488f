#pragma once
// Spaces frame starts 1/fps seconds apart: how long to wait at the end of a frame. A frame that
// ran late is not made up for by rushing the one after it, beyond a slip of a tenth of a period.
class FramePacer {
public:
    /// Seconds to wait at time now (seconds, any steady clock) before the next frame starts;
    /// 0 when fps <= 0 (no target) or when the frame ran late.
    double Wait(double now, int fps);
    /// Waits on the steady clock until the next frame is due. It sleeps to an absolute
    /// deadline: whole-millisecond delays lost up to a millisecond a frame.
    void SleepUntilNextFrame(int fps);

private:
    double next_ = -1;
};
