#pragma once
// The difficulty curve as a page: one row per level with the bot's win rate and stars.
#include <string>
#include <vector>

struct LevelMeasure {
    int level = 0;
    int balls = 0;
    int targets = 0;
    int rounds = 0;
    int wins = 0;
    int stars = 0;       // summed over the rounds
    int threeStars = 0;  // rounds with three stars
    double WinRate() const { return rounds ? 100.0 * wins / rounds : 0; }
};

/// The page (Markdown); `bounds` gets one line per level that breaks the curve's bounds (a win
/// rate under 40 %, or more than 25 points below the level before).
std::string CurvePage(const std::vector<LevelMeasure>& levels, int seeds,
                      std::vector<std::string>& bounds);
