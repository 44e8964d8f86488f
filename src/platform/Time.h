#pragma once
// The game's clocks. Game time is scaled by the time scale; real time is not.
#include <cstdint>

class Time {
public:
    /// Game seconds since start-up.
    static double time();
    /// Game seconds this frame took (scaled, capped).
    static float deltaTime();
    /// Real seconds this frame took.
    static float unscaledDeltaTime();
    /// Real seconds since start-up.
    static double realtimeSinceStartup();
    /// Game seconds since the current scene was loaded.
    static double timeSinceLevelLoad();
    static float timeScale();
    /// 0 freezes game time; negative values are refused.
    static void SetTimeScale(float scale);
    /// The physics step, 0.02 s of game time.
    static constexpr float fixedDeltaTime = 0.02f;
    /// The longest game-time step one frame may take.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};
