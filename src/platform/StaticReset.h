#pragma once
// Process-wide static state registers a reset to its program-start values, so tests can start
// from "program start" within one process.
#include <functional>

class StaticReset {
public:
    static void Register(std::function<void()> reset);
    /// Runs every registered reset.
    static void ResetAll();
};
