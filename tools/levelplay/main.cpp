// The campaign played by the play bot, headless.
//   tincan_levelplay curve OUT.md [--seeds N] [--jobs J] [--levels LIST]
//       plays every level N times (aim seeds 1..N) and writes the difficulty curve;
//       exits with 1 when the curve breaks a bound (judged on rounds with a star).
//   tincan_levelplay proofs DIR [--tries N] [--jobs J] [--levels LIST]
//       writes DIR/level-N.json, the swipes of the first round (aim seeds 1..N) that won
//       with three stars; exits with 1 when a level found none.
// LIST is levels and ranges joined by commas, e.g. 5,9,27-30 (all 76 when not given).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "CurveReport.h"
#include "LevelRounds.h"
#include "platform/Log.h"

namespace {
constexpr int kLevels = 76;

int Usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s curve OUT.md [--seeds N] [--jobs J] [--levels LIST]\n"
                 "       %s proofs DIR [--tries N] [--jobs J] [--levels LIST]\n"
                 "LIST: levels and ranges joined by commas, e.g. 5,9,27-30\n",
                 self, self);
    return 2;
}

/// Adds the levels of "5,9,27-30" to `levels` in the order given; false on anything else.
bool ParseLevels(const std::string& text, std::vector<int>& levels) {
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        int first = 0, last = 0;
        char tail = 0;
        if (std::sscanf(part.c_str(), "%d-%d%c", &first, &last, &tail) == 2) {
        } else if (std::sscanf(part.c_str(), "%d%c", &first, &tail) == 1) {
            last = first;
        } else {
            return false;
        }
        if (first < 1 || last > kLevels || first > last) return false;
        for (int n = first; n <= last; ++n) levels.push_back(n);
    }
    return !levels.empty();
}

std::string Scene(int level) {
    return "level-" + std::to_string(level);
}

int Curve(const std::string& out, const std::vector<int>& levels, int seeds, int jobs) {
    std::vector<std::string> lines = ForEachLevel(levels, jobs, [seeds](int level) {
        LevelMeasure m;
        m.level = level;
        for (int seed = 1; seed <= seeds; ++seed) {
            BotRound r = PlayBotRound(Scene(level), static_cast<std::uint64_t>(seed));
            m.balls = r.balls;
            m.targets = r.targets;
            m.rounds += 1;
            m.wins += r.outcome.won ? 1 : 0;
            m.starred += r.outcome.Stars() > 0 ? 1 : 0;
            m.stars += r.outcome.Stars();
            m.threeStars += r.outcome.Stars() == 3 ? 1 : 0;
        }
        return fmt::format("{} {} {} {} {} {} {} {}", m.level, m.balls, m.targets, m.rounds, m.wins,
                           m.starred, m.stars, m.threeStars);
    });
    std::vector<LevelMeasure> measures;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        LevelMeasure m;
        std::istringstream in(lines[i]);
        if (!(in >> m.level >> m.balls >> m.targets >> m.rounds >> m.wins >> m.starred >> m.stars >>
              m.threeStars)) {
            std::fprintf(stderr, "level %d: no result from its worker\n", levels[i]);
            return 1;
        }
        measures.push_back(m);
    }
    std::vector<std::string> bounds;
    std::string page = CurvePage(measures, seeds, bounds);
    std::ofstream file(out, std::ios::binary);
    file << page;
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    for (const std::string& b : bounds) std::printf("%s\n", b.c_str());
    return bounds.empty() ? 0 : 1;
}

int Proofs(const std::string& dir, const std::vector<int>& levels, int tries, int jobs) {
    std::filesystem::create_directories(dir);
    std::vector<std::string> lines = ForEachLevel(levels, jobs, [&dir, tries](int level) {
        for (int seed = 1; seed <= tries; ++seed) {
            BotRound r = PlayBotRound(Scene(level), static_cast<std::uint64_t>(seed));
            if (r.outcome.Stars() < 3) continue;
            std::ofstream file(std::filesystem::path(dir) / (Scene(level) + ".json"),
                               std::ios::binary);
            file << r.swipes;
            return fmt::format("{}: three stars with aim seed {}", Scene(level), seed);
        }
        return fmt::format("{}: NO three-star round in {} tries", Scene(level), tries);
    });
    bool all = true;
    for (const std::string& line : lines) {
        std::printf("%s\n", line.c_str());
        all = all && line.find("NO ") == std::string::npos && !line.empty();
    }
    return all ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage(argv[0]);
    std::string command = argv[1], target = argv[2];
    int count = command == "curve" ? 20 : 40, jobs = 4;
    std::vector<int> levels;
    for (int i = 3; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--seeds" || key == "--tries")
            count = std::atoi(value);
        else if (key == "--jobs")
            jobs = std::atoi(value);
        else if (key == "--levels" && levels.empty() && ParseLevels(value, levels))
            continue;
        else
            return Usage(argv[0]);
    }
    if ((argc - 3) % 2 != 0 || count < 1 || jobs < 1) return Usage(argv[0]);
    if (levels.empty())
        for (int n = 1; n <= kLevels; ++n) levels.push_back(n);
    Log::SetConsoleLevel(LogLevel::Warning);
    if (command == "curve") return Curve(target, levels, count, jobs);
    if (command == "proofs") return Proofs(target, levels, count, jobs);
    return Usage(argv[0]);
}
