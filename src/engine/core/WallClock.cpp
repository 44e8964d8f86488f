#include "platform/WallClock.h"

#include <ctime>

namespace {
std::chrono::seconds& Offset() {
    static std::chrono::seconds offset{0};
    return offset;
}
}  // namespace

WallClock::TimePoint WallClock::UtcNow() {
    return std::chrono::system_clock::now() + Offset();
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
void WallClock::Advance(std::chrono::seconds by) {
    Offset() += by;
}
