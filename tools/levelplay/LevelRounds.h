#pragma once
// Rounds of the shipped levels played in this process by the play bot, and the same work
// spread over several worker processes (the round state is process-wide).
#include <functional>
#include <string>
#include <vector>

#include "app/PlayBot.h"

struct BotRound {
    RoundOutcome outcome;
    int targets = 0;  // cans counted in when the level started
    int balls = 0;    // the ball budget
    std::string swipes;
};

/// One round of `scene` by the bot aiming with `botSeed`, on a data dir of its own.
BotRound PlayBotRound(const std::string& scene, std::uint64_t botSeed);

/// Runs work(level) for every level in `levels` on `jobs` worker processes; each call returns
/// one line of text, handed back in the order of `levels`.
std::vector<std::string> ForEachLevel(const std::vector<int>& levels, int jobs,
                                      const std::function<std::string(int)>& work);
