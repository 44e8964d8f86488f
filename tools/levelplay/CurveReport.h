#pragma once
// The difficulty curve as a page: one row per level with the bot's rounds won and with stars,
// the means of each group of ten levels, and the bounds the curve keeps.
#include <string>
#include <vector>

struct LevelMeasure {
    int level = 0;
    int balls = 0;
    int targets = 0;
    int rounds = 0;
    int wins = 0;
    int starred = 0;     // rounds that earned at least one star
    int stars = 0;       // summed over the rounds
    int threeStars = 0;  // rounds with three stars
    double WinRate() const { return rounds ? 100.0 * wins / rounds : 0; }
    /// Rounds with a star, in percent: a player needs a star to open the next level.
    double StarRate() const { return rounds ? 100.0 * starred / rounds : 0; }
};

/// The page (Markdown); `bounds` gets one line per broken bound, judged on rounds with a star:
/// a level under 40 %; a level more than 25 points below the one before; one of levels 1 to 10
/// under 85 %; a group of ten levels more than 5 points above the group before; the last group
/// (71 to 76) outside 50 to 70 %. Group bounds are judged only for groups measured whole.
std::string CurvePage(const std::vector<LevelMeasure>& levels, int seeds,
                      std::vector<std::string>& bounds);
