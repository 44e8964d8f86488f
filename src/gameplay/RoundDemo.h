#pragma once
// A round the game plays itself for the player to watch: a level's three-star proof ("SHOW ME")
// or the player's own best round of it ("WATCH"). Asked for on a board, the level is loaded
// again and its round controller starts the tape on its first frame; the tape's swipes go
// through the pointer's path while the player's pointer and keys only skip, pause and go back.
// Nothing of a demo's round is kept, and at its end or on skip the level starts fresh.
#include <string>

#include "platform/RoundTape.h"

class RoundDemo {
public:
    enum class Kind { proof, keptRound };

    /// Asks for a demo of the level, played when its scene loads next. A kept round brings the
    /// result it was kept with, to be checked at the end.
    static void Request(int level, RoundTape tape, Kind kind, int stars = 0, int points = 0);
    /// From the round controller as its scene is made: the demo asked for that level starts.
    static void OnRoundCreated(int level);
    /// A demo plays in this round.
    static bool active() { return active_; }
    /// A demo waits for its level to load.
    static bool pending() { return pending_; }
    static int level() { return level_; }
    static Kind kind() { return kind_; }
    static int expectedStars() { return stars_; }
    static int expectedPoints() { return points_; }
    /// The demo is over (the player skipped it, left, or its round ended).
    static void End(bool skipped);

    /// Lost rounds of one level in a row, for the end card's SHOW ME after the second.
    static void NoteResult(int level, bool won);
    static int lossesInARow(int level);

    /// A level's three-star proof, read once per level load; logs one line when there is none.
    static bool Proof(const std::string& scene, RoundTape& tape);

    static void ResetStatics();

private:
    static inline RoundTape tape_;
    static inline bool pending_ = false;
    static inline bool active_ = false;
    static inline int level_ = 0;
    static inline Kind kind_ = Kind::proof;
    static inline int stars_ = 0, points_ = 0;
    static inline int lossLevel_ = 0, losses_ = 0;
};
