#include <malloc.h>

#include <cstdio>
#include <exception>

#include "app/AppOptions.h"
#include "app/Game.h"
#include "engine/core/StartupTimeline.h"

int main(int argc, char** argv) {
    // Every driver thread (the software rasteriser's, the mixer's) would get an arena of its
    // own, each holding on to what it freed; the game's own code runs on one thread, so one
    // arena serves. (The renderer gives freed heap back once a scene is ready.)
    mallopt(M_ARENA_MAX, 1);
    AppOptions options;
    int exitCode = 0;
    if (!ParseCommandLine(argc, argv, options, exitCode)) return exitCode;
    StartupTimeline::Mark("command line");
    // The last guard: whatever escapes the game ends in one line and a failure, not an abort.
    try {
        return RunGame(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tincan: stopped by an unexpected error: %s\n", e.what());
        return kFailureExitCode;
    }
}
