/*
 * Plays bot rounds headless and farms levels out to forked processes. ForEachLevel forks the
 * workers, each runs the caller's work, which calls PlayBotRound per seed, and results return
 * through temp files named by list index. Processes rather than threads are used because the
 * counters a round reads are statics.
 */
#include "LevelRounds.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "gameplay/GameController.h"
#include "gameplay/ScoreDisplayer.h"
#include "platform/Time.h"

namespace fs = std::filesystem;

BotRound PlayBotRound(const std::string& scene, std::uint64_t botSeed) {
    fs::path dataDir = fs::temp_directory_path() / ("tincan-levelplay-" + std::to_string(getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    BotRound round;
    {
        // This scope destroys the runtime before its data dir is deleted below.
        AppOptions o;
        o.headless = true;
        o.autoplay = true;
        o.botSeed = static_cast<std::int64_t>(botSeed);
        o.dataDir = dataDir.string();
        GameRuntime runtime(o);
        if (runtime.engine().LoadSceneNow(scene)) {
            // The counters are read before the play loop, while they still hold the starting
            // values.
            runtime.engine().RunFrames(2);
            round.targets = GameController::OnScreenCansCount;
            round.balls = ScoreDisplayer::ballsLeftCount;
            // far longer than a round of five balls takes
            while (!runtime.bot()->outcome().finished && Time::time() < 180)
                runtime.engine().RunFrame();
            round.outcome = runtime.bot()->outcome();
            round.swipes = runtime.bot()->SwipesJson();
        }
    }
    fs::remove_all(dataDir);
    return round;
}

std::vector<std::string> ForEachLevel(const std::vector<int>& levels, int jobs,
                                      const std::function<std::string(int)>& work) {
    std::vector<std::string> lines(levels.size());
    // Named before forking, so parent and workers share one directory.
    fs::path dir = fs::temp_directory_path() / ("tincan-levelplay-out-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        pid_t pid = fork();
        if (pid == 0) {
            // Worker w takes every jobs-th index: with 4 jobs, worker 1 does 1, 5, 9.
            for (std::size_t i = static_cast<std::size_t>(w); i < levels.size();
                 i += static_cast<std::size_t>(jobs)) {
                std::ofstream(dir / std::to_string(i)) << work(levels[i]);
            }
            // Skips exit handlers and stdio buffers inherited from the parent, which would
            // otherwise run or flush twice.
            _exit(0);
        }
        if (pid > 0) workers.push_back(pid);
    }
    for (pid_t pid : workers) waitpid(pid, nullptr, 0);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A missing file yields an empty line, which Curve and Proofs both turn into exit code 1.
        std::ifstream in(dir / std::to_string(i));
        std::stringstream text;
        text << in.rdbuf();
        lines[i] = text.str();
    }
    fs::remove_all(dir);
    return lines;
}
