#include "CurveReport.h"

#include <fmt/format.h>

namespace {
constexpr double kLowestWinRate = 40;
constexpr double kLargestDrop = 25;
}  // namespace

std::string CurvePage(const std::vector<LevelMeasure>& levels, int seeds,
                      std::vector<std::string>& bounds) {
    std::string rows;
    double previous = -1;
    int previousLevel = 0;
    for (const LevelMeasure& m : levels) {
        double rate = m.WinRate();
        if (rate < kLowestWinRate)
            bounds.push_back(fmt::format("level {}: win rate {:.0f} % is under {:.0f} %", m.level,
                                         rate, kLowestWinRate));
        // a list of chosen levels has gaps: only a level and the one before it are neighbours
        if (previous >= 0 && previousLevel == m.level - 1 && previous - rate > kLargestDrop)
            bounds.push_back(fmt::format("level {}: {:.0f} points below level {}", m.level,
                                         previous - rate, m.level - 1));
        previous = rate;
        previousLevel = m.level;
        double avg = m.rounds ? static_cast<double>(m.stars) / m.rounds : 0;
        rows += fmt::format("| {} | {} | {} | {:.0f} % | {:.2f} | {} | {} |\n", m.level, m.balls,
                            m.targets, rate, avg, m.threeStars,
                            std::string(static_cast<std::size_t>(rate / 10 + 0.5), '#'));
    }
    std::string page = fmt::format(
        "# The campaign's difficulty curve\n\n"
        "Measured by the play bot, which aims like a decent player (each throw lands off the "
        "mark, by about 7 cm at four metres and twice that at eight), over {} rounds per level "
        "with aim seeds 1 to {}. Written by "
        "`tincan_levelplay curve docs/levels.md`; do not edit by hand.\n\n"
        "The bounds: no level under {:.0f} % won, no level more than {:.0f} points below the one "
        "before. {}\n\n"
        "| Level | Balls | Targets | Won | Average stars | Three-star rounds | |\n"
        "|---|---|---|---|---|---|---|\n",
        seeds, seeds, kLowestWinRate, kLargestDrop,
        bounds.empty() ? "Every level keeps them."
                       : fmt::format("{} levels break them.", bounds.size()));
    return page + rows;
}
