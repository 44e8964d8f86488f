#pragma once
// The texts of a level cell: the best score and the games played with their win ratio.
#include <string>

namespace LevelCellText {
/// "BEST:" followed by the score.
std::string Best(int bestScore);
/// "1 play, 100% win", "3 plays, 66.67% win": the ratio (0..1) in percent, rounded to two
/// decimals with halves to even, written without trailing zeros.
std::string WinRatio(int gamesPlayed, float winRatio);
}  // namespace LevelCellText
