/*
 * Stores a round's frame times as runs of equal frames and looks them up by walking the runs.
 */
#include "platform/RoundTape.h"

double RoundTape::FrameSeconds(std::int64_t n) const {
    for (const FrameRun& run : frames) {
        // Frames count from 1: with runs of 3 and 2, frame 4 becomes 1 in the second run.
        if (n <= run.count) return run.seconds;
        n -= run.count;
    }
    return 1.0 / 60.0;
}

std::int64_t RoundTape::FrameCount() const {
    std::int64_t n = 0;
    for (const FrameRun& run : frames) n += run.count;
    return n;
}

void RoundTape::AddFrame(double seconds) {
    // Compared exactly, so replayed times equal the recorded ones.
    if (!frames.empty() && frames.back().seconds == seconds) {
        ++frames.back().count;
        return;
    }
    frames.push_back({seconds, 1});
}

std::int64_t RoundTape::LastEventFrame() const {
    return events.empty() ? 0 : events.back().frame;
}
