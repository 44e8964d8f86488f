/*
 * Supplies wall-clock time from a replaceable source plus a shared offset. UtcSeconds and
 * LocalOffsetSeconds both build on UtcNow, so they follow a replaced source or a shifted clock
 * too.
 */
#include "platform/WallClock.h"

#include <ctime>
#include <utility>

namespace {
std::chrono::seconds& Offset() {
    static std::chrono::seconds offset{0};
    return offset;
}
std::function<WallClock::TimePoint()>& Source() {
    static std::function<WallClock::TimePoint()> source;
    return source;
}
}  // namespace

WallClock::TimePoint WallClock::UtcNow() {
    auto& source = Source();
    return (source ? source() : std::chrono::system_clock::now()) + Offset();
}

// Passing an empty function brings back the system clock; the offset stays in force either way.
void WallClock::SetSource(std::function<TimePoint()> now) {
    Source() = std::move(now);
}

double WallClock::UtcSeconds() {
    return std::chrono::duration<double>(UtcNow().time_since_epoch()).count();
}

std::int64_t WallClock::LocalOffsetSeconds() {
    std::time_t now = std::chrono::system_clock::to_time_t(UtcNow());
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

void WallClock::SetOffset(std::chrono::seconds offset) {
    Offset() = offset;
}
// Adds to the current offset, whereas SetOffset replaces it.
void WallClock::Advance(std::chrono::seconds by) {
    Offset() += by;
}
