/*
 * Serves time queries from the one shared Clock, and lets callers change only the time scale and
 * target frame rate. A refused value is logged and the old one stays.
 */
#include "platform/Time.h"

#include "engine/core/Clock.h"
#include "platform/Log.h"

Clock& Clock::Get() {
    static Clock clock;
    return clock;
}
void Clock::Reset() {
    // Assigns into the existing object, so references obtained from Get stay valid.
    Get() = Clock{};
}

double Time::time() {
    return Clock::Get().gameTime;
}
float Time::deltaTime() {
    return Clock::Get().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Clock::Get().unscaledDeltaTime;
}
double Time::realtimeSinceStartup() {
    return Clock::Get().realTime;
}
double Time::timeSinceLevelLoad() {
    return Clock::Get().gameTime - Clock::Get().levelStartGameTime;
}
float Time::timeScale() {
    return Clock::Get().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Written as a negation so that NaN, which fails every comparison, is refused too. Both 0 and
    // 100 are accepted.
    if (!(scale >= 0.0f) || scale > 100.0f) {
        Log::Error("Time scale {} refused: it must be between 0 and 100", scale);
        return;
    }
    Clock::Get().timeScale = scale;
}
std::int64_t Time::frameCount() {
    return Clock::Get().frameCount;
}
int Time::targetFrameRate() {
    return Clock::Get().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    if (fps < -1 || fps == 0 || fps > 1000) {
        Log::Error("Target frame rate {} refused", fps);
        return;
    }
    Clock::Get().targetFrameRate = fps;
}
