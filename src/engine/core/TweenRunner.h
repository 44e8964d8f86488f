#pragma once
// Advances every running tween once a frame, each on its own clock.
#include <cstddef>

class TweenRunner {
public:
    static void AdvanceAll(double gameDelta, double realDelta);
    static std::size_t RunningCount();
    static void Clear();
};
