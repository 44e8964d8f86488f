#pragma once
// Wall-clock time, UTC and local, through a clock tests can move.
#include <chrono>
#include <cstdint>
#include <functional>

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    /// The current UTC time.
    static TimePoint UtcNow();
    /// Seconds since the Unix epoch, UTC.
    static double UtcSeconds();
    /// Offset of local time from UTC in seconds, now.
    static std::int64_t LocalOffsetSeconds();
    /// Moves the clock by an offset (tests and the headless driver).
    static void SetOffset(std::chrono::seconds offset);
    static void Advance(std::chrono::seconds by);
    /// Replaces the system clock under the offset (tests); an empty function restores it.
    static void SetSource(std::function<TimePoint()> now);
};
