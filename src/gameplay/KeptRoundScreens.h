#pragma once
// Where the screens ask whether a level has a best round they can offer to WATCH: one kept for
// the level, made by this game and seed, on a screen of the size this one has (a swipe is
// measured in pixels, and a narrow screen widens the view, so it plays the same only there).
#include <optional>

#include "platform/KeptRounds.h"

std::optional<KeptRound> WatchableRound(int level);
