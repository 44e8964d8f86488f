#include "app/AppOptions.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    AppOptions options;
    int exitCode = 0;
    if (!ParseCommandLine(argc, argv, options, exitCode)) return exitCode;
    return RunGame(options);
}
