#pragma once
// The values behind platform/Time.h; the engine advances them once a frame.
#include <cstdint>

struct Clock {
    double gameTime = 0;
    double realTime = 0;
    double levelStartGameTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
    double physicsAccumulator = 0;

    static Clock& Get();
    static void Reset();
};
