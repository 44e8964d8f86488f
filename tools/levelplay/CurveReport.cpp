#include "CurveReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace {
constexpr double kLowest = 40;
constexpr double kLargestDrop = 25;
constexpr int kFirstLevels = 10;
constexpr double kFirstLevelsLowest = 85;
constexpr double kGroupRise = 5;
constexpr double kLastGroupLow = 50, kLastGroupHigh = 70;
constexpr int kGroup = 10;
constexpr int kLastLevel = 76;

int GroupOf(int level) {
    return (level - 1) / kGroup;
}
int GroupSize(int group) {
    return std::min(kGroup, kLastLevel - group * kGroup);
}

struct Group {
    int measured = 0;
    double starRate = 0, winRate = 0;  // summed, then the mean
};
}  // namespace

std::string CurvePage(const std::vector<LevelMeasure>& levels, int seeds,
                      std::vector<std::string>& bounds) {
    std::string rows;
    double previous = -1;
    int previousLevel = 0;
    std::map<int, Group> groups;
    for (const LevelMeasure& m : levels) {
        double rate = m.StarRate();
        if (rate < kLowest)
            bounds.push_back(
                fmt::format("level {}: {:.0f} % of rounds with a star is under {:.0f} %", m.level,
                            rate, kLowest));
        if (m.level <= kFirstLevels && rate < kFirstLevelsLowest)
            bounds.push_back(
                fmt::format("level {}: {:.0f} % with a star, levels 1 to {} keep {:.0f} %", m.level,
                            rate, kFirstLevels, kFirstLevelsLowest));
        // a list of chosen levels has gaps: only a level and the one before it are neighbours
        if (previous >= 0 && previousLevel == m.level - 1 && previous - rate > kLargestDrop)
            bounds.push_back(fmt::format("level {}: {:.0f} points below level {}", m.level,
                                         previous - rate, m.level - 1));
        previous = rate;
        previousLevel = m.level;
        Group& g = groups[GroupOf(m.level)];
        g.measured += 1;
        g.starRate += rate;
        g.winRate += m.WinRate();
        double avg = m.rounds ? static_cast<double>(m.stars) / m.rounds : 0;
        rows += fmt::format("| {} | {} | {} | {:.0f} % | {:.0f} % | {:.2f} | {} | {} |\n", m.level,
                            m.balls, m.targets, m.WinRate(), rate, avg, m.threeStars,
                            std::string(static_cast<std::size_t>(rate / 10 + 0.5), '#'));
    }

    std::string groupRows;
    const Group* before = nullptr;
    int beforeIndex = -1;
    for (auto& [index, g] : groups) {
        bool whole = g.measured == GroupSize(index);
        g.starRate /= g.measured;
        g.winRate /= g.measured;
        int first = index * kGroup + 1, last = first + GroupSize(index) - 1;
        groupRows += fmt::format("| {}–{}{} | {:.0f} % | {:.0f} % |\n", first, last,
                                 whole ? "" : fmt::format(" ({} measured)", g.measured), g.winRate,
                                 g.starRate);
        if (!whole) {
            before = nullptr;
            continue;
        }
        if (before && beforeIndex == index - 1 && g.starRate > before->starRate + kGroupRise)
            bounds.push_back(fmt::format("levels {}–{}: {:.0f} points above levels {}–{}", first,
                                         last, g.starRate - before->starRate, first - kGroup,
                                         first - 1));
        if (last == kLastLevel && (g.starRate < kLastGroupLow || g.starRate > kLastGroupHigh))
            bounds.push_back(
                fmt::format("levels {}–{}: {:.0f} % with a star, not {:.0f} to {:.0f} %", first,
                            last, g.starRate, kLastGroupLow, kLastGroupHigh));
        before = &g;
        beforeIndex = index;
    }

    std::string page = fmt::format(
        "# The campaign's difficulty curve\n\n"
        "Measured by the play bot, which aims like a decent player (each throw lands off the "
        "mark, by about 7 cm at four metres and twice that at eight) and goes for a walker or a "
        "figure first when a throw can reach it, over {} rounds per level with aim seeds 1 to "
        "{}. Written by `tincan_levelplay curve docs/levels.md`; do not edit by hand.\n\n"
        "A round won with every can down earns no star when a walker or a figure got away, and "
        "only a star opens the next level, so the bounds are on rounds with a star: no level "
        "under {:.0f} %, none more than {:.0f} points below the one before, levels 1 to {} at "
        "{:.0f} % or more, and a fall by groups of ten levels, none more than {:.0f} points "
        "above the group before, to {:.0f}–{:.0f} % for the last. Breathers within a group are "
        "fine. {}\n\n"
        "| Levels | Won | With a star |\n"
        "|---|---|---|\n"
        "{}\n"
        "| Level | Balls | Targets | Won | With a star | Average stars | Three-star rounds | |\n"
        "|---|---|---|---|---|---|---|---|\n",
        seeds, seeds, kLowest, kLargestDrop, kFirstLevels, kFirstLevelsLowest, kGroupRise,
        kLastGroupLow, kLastGroupHigh,
        bounds.empty() ? "The curve keeps every bound."
                       : fmt::format("{} bounds are broken.", bounds.size()),
        groupRows);
    return page + rows;
}
