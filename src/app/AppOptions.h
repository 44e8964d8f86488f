#pragma once
// What the command line asked for.
#include <cstdint>
#include <string>

struct AppOptions {
    bool headless = false;
    std::string scene;
    int frames = -1;         // headless: how many frames (-1: use seconds, or 600)
    double seconds = -1;     // headless: how long in real seconds
    double dt = 1.0 / 60.0;  // headless frame duration
    std::string inputFile;
    std::string traceFile;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string contentDir;
    std::string generatedDir;
    std::string screen;    // "1080x2340"
    std::string safeArea;  // "x,y,w,h"
    float dpi = -1;
    std::string screenshot;
    int atFrame = 30;
    std::string deviceModel;
    bool autoplay = false;
    bool explore = false;
    // The bots use keys only (arrows, Return, Escape; no pointer event): the explorer walks by
    // keys, the campaign bot pages the grid by keys, the play bot aims and throws by keys.
    bool keys = false;
    std::string ads;            // the simulated ad network: "off" or "key=value,..."
    std::string campaign;       // "FIRST-LAST": the campaign bot plays those levels
    std::int64_t botSeed = -1;  // the play bot's aim errors (-1: the game's seed)
    std::string recordFile;     // where the play bot writes the swipes of its round
    bool offline = false;       // simulate a device with no connection
    std::string webBase;        // the publisher's web server (empty: content/config/web.json)
    std::string devicePlatform = "desktop";  // "desktop", or "ios" (simulated)
    std::string trackingStatus;  // ios: the tracking status at start (empty: not determined)
    std::string trackingAnswer;  // ios: the player's answer to the prompt (empty: allows)
    // the desktop games service: "on" or "fail-sign-in"
    std::string gamesService = "on";
    std::string renderScale;  // "auto" or "full" for this run (empty: the stored choice)
    bool openGlEs = false;    // draw through OpenGL ES 3.0, the phones' API (no command line)
};

/// A command line that asks for something the game cannot do (bad option, unknown scene).
inline constexpr int kUsageExitCode = 2;
/// The run started but failed (no window, a picture not written, an input file not read).
inline constexpr int kFailureExitCode = 1;

/// Parses argv; returns false (after printing why or the help) when the program should stop,
/// with exitCode set.
bool ParseCommandLine(int argc, char** argv, AppOptions& options, int& exitCode);
