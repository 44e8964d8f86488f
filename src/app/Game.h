#pragma once
// Runs the game: wires the engine, its backends and the game's component kinds, then drives
// frames headless or in the window.
#include "app/AppOptions.h"

int RunGame(const AppOptions& options);
