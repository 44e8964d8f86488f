#pragma once
// The player's best round of each level, kept beside the store so it can be watched again: its
// tape, the seed and game version it was played with, the screen it was played on and the
// result it earned. One small JSON file a level, written whole or not at all (docs/replays.md).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/RoundTape.h"

struct KeptRound {
    int level = 0;
    std::uint64_t seed = 0;
    std::string game;  // the game and version that played it
    int screenWidth = 0, screenHeight = 0;
    int stars = 0;
    int points = 0;
    RoundTape tape;
};

class KeptRounds {
public:
    /// Keeps the round as its level's, in place of one kept before; false (logged) when it
    /// could not be written, and then the old one stays.
    static bool Keep(const KeptRound& round);
    /// The level's kept round, or nullopt: none kept, one that is damaged or not ours (refused
    /// in one line naming the file), or one of another game version (dropped in one line).
    static std::optional<KeptRound> Find(int level);
    /// Forgets the level's round, saying why in one line.
    static void Drop(int level, const std::string& why);
    /// The game and version a round is kept with.
    static std::string GameVersion();
};
