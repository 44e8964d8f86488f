#pragma once
// How the engine starts: where content and saves live, the frame duration, headless or not.
#include <cstdint>
#include <string>

struct EngineConfig {
    std::string contentDir;    // content/ (scenes, prefabs, config)
    std::string generatedDir;  // generated assets (sounds, textures)
    std::string dataDir;       // where the store lives; empty: the XDG data directory
    bool headless = true;
    bool inMemoryStore = false;             // tests that do not look at files
    double fixedFrameSeconds = 1.0 / 60.0;  // headless frame duration; 0 in a window: measured
    std::uint64_t seed = 1;
    std::string tracePath;  // empty: no trace file
};
