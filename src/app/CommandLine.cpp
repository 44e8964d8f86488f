#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

bool ParseCommandLine(int argc, char** argv, AppOptions& o, int& exitCode) {
    CLI::App app{"Tin Can Alley: flick a ball, knock the cans down.", "tincan"};
    app.add_flag("--headless", o.headless,
                 "Run without a window or sound device, at a fixed frame duration");
    app.add_option("--scene", o.scene, "Scene to start in (a file name under content/scenes)");
    app.add_option("--frames", o.frames, "Headless: number of frames to run")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.seconds, "Headless: real seconds to run")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--dt", o.dt, "Headless: frame duration in seconds (default 1/60)")
        ->check(CLI::Range(0.0001, 1.0));
    app.add_option("--input", o.inputFile, "Headless: JSON list of timed input events");
    app.add_option("--trace", o.traceFile,
                   "Write the trace (one JSON line per event) to this file");
    app.add_option("--seed", o.seed, "Seed of the game's randomness");
    app.add_option("--data-dir", o.dataDir, "Folder of the saved state (default: XDG data dir)");
    app.add_option("--content-dir", o.contentDir, "Folder of scenes, prefabs and config");
    app.add_option("--generated-dir", o.generatedDir,
                   "Folder of the generated sounds and pictures");
    app.add_option("--screen", o.screen, "Screen size in pixels, WIDTHxHEIGHT (e.g. 1080x2340)");
    app.add_option("--safe-area", o.safeArea, "Safe area in pixels: x,y,w,h (origin bottom-left)");
    app.add_option("--dpi", o.dpi, "Screen dots per inch")->check(CLI::PositiveNumber);
    app.add_option("--screenshot", o.screenshot,
                   "Write a PNG of the frame given by --at-frame, then quit");
    app.add_option("--at-frame", o.atFrame, "Frame to capture with --screenshot (default 30)")
        ->check(CLI::PositiveNumber);
    app.add_option("--device-model", o.deviceModel, "Device model the game believes it runs on");
    app.add_flag("--autoplay", o.autoplay, "Let the play bot throw (level scenes)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = app.exit(e);
        return false;
    }
    return true;
}
