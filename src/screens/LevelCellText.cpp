/*
 * Builds the two texts of a level cell from the numbers passed in, keeping no state.
 */
#include "screens/LevelCellText.h"

#include <cmath>
#include <cstdio>

namespace LevelCellText {

std::string Best(int bestScore) {
    return "BEST:" + std::to_string(bestScore);
}

// A ratio of 0.66667 becomes 66.67, and 0.5 is printed as "50.00" and trimmed to "50".
std::string WinRatio(int gamesPlayed, float winRatio) {
    // The default rounding mode rounds halves to the even neighbour.
    const double percent = std::nearbyint(static_cast<double>(winRatio) * 100.0 * 100.0) / 100.0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", percent);
    std::string number = buffer;
    while (!number.empty() && number.back() == '0') number.pop_back();
    // The trimming stops at the point, so "100.00" becomes "100." and then "100", its whole-number
    // zeros untouched.
    if (!number.empty() && number.back() == '.') number.pop_back();
    return std::to_string(gamesPlayed) + (gamesPlayed < 2 ? " play, " : " plays, ") + number +
           "% win";
}

}  // namespace LevelCellText
