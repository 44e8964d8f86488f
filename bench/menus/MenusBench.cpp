// The menus' costs: a cold start of the game in a window up to the title, the worst frame while
// each scene change loads (through the loading screen, with a window; the start's own first
// frame apart), and one headless frame of the level grid with its 76 cells. A returning
// player's store: the consent question is answered before each run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/LevelManager.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path ScratchDir(const char* what) {
    fs::path dir =
        fs::temp_directory_path() / fmt::format("tincan-menus-bench-{}-{}", what, getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

/// A returning player's store: the consent question answered by a tap, as a player would, in a
/// headless run. On a fresh store the first scene waits for that tap, and the title never comes.
bool AnswerConsent(const fs::path& data) {
    const std::string input = (data / "consent.json").string();
    if (std::FILE* f = std::fopen(input.c_str(), "w")) {
        std::fputs(R"([{"frame": 40, "type": "click", "target": "YesButton"}])", f);
        std::fclose(f);
    } else {
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string dataArg = data.string();
        execl(TINCAN_BINARY, TINCAN_BINARY, "--headless", "--input", input.c_str(), "--frames",
              "60", "--data-dir", dataArg.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

/// Seconds from starting the game process (in a window, offscreen where there is no display)
/// until it reports the title scene loaded; the title draws on the frame after.
double ColdStartSeconds() {
    const fs::path data = ScratchDir("cold");
    if (!AnswerConsent(data)) return -1;
    int out[2];
    if (pipe(out) != 0) return -1;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        setenv("ALSOFT_DRIVERS", "null", 1);
        if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const std::string dataArg = data.string();
        execl(TINCAN_BINARY, TINCAN_BINARY, "--screen", "540x1170", "--data-dir", dataArg.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    double seconds = -1;
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1) {
        if (c != '\n') {
            line.push_back(c);
            continue;
        }
        if (line.find("Scene TitleScene loaded") != std::string::npos) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
        line.clear();
    }
    kill(child, SIGTERM);
    close(out[0]);
    waitpid(child, nullptr, 0);
    fs::remove_all(data);
    return seconds;
}

void BM_ColdStartToTitle(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        const double s = ColdStartSeconds();
        if (s < 0) {
            state.SkipWithError("the game did not reach the title");
            return;
        }
        worst = std::max(worst, s);
        state.SetIterationTime(s);
    }
    state.counters["worst_s"] = worst;
}
BENCHMARK(BM_ColdStartToTitle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

/// A game in a window at the phone's shape, its store in a scratch folder where the consent
/// question was answered (a returning player's).
struct MenuRun {
    explicit MenuRun(bool headless) : dir(ScratchDir(headless ? "headless" : "window")) {
        answered = AnswerConsent(dir);
        AppOptions o;
        o.headless = headless;
        o.dataDir = dir.string();
        o.screen = "540x1170";
        // The clicks come through the scripted input, which a window has only with an input file.
        if (!headless) {
            o.inputFile = (dir / "none.json").string();
            std::FILE* f = std::fopen(o.inputFile.c_str(), "w");
            if (f) {
                std::fputs("[]", f);
                std::fclose(f);
            }
        }
        runtime = std::make_unique<GameRuntime>(o);
        Screen::Set(540, 1170);
        // Level 1 won, so the play button leads to the grid.
        LevelManager::SetNumberOfStars(1, 3);
    }
    ~MenuRun() {
        runtime->engine().Quit();
        runtime.reset();
        fs::remove_all(dir);
    }
    void Click(const std::string& target) {
        ScriptedEvent e;
        e.type = ScriptedEvent::Type::Click;
        e.target = target;
        e.frame = Time::frameCount() + 1;
        runtime->scriptedInput()->Add(e);
    }
    Engine& engine() { return runtime->engine(); }
    fs::path dir;
    bool answered = false;
    std::unique_ptr<GameRuntime> runtime;
};

/// The worst wall-clock frame from a click (or the start's second frame) until `until` is loaded
/// and has run a few frames, in milliseconds.
double WorstFrameUntil(MenuRun& run, const std::string& until) {
    double worst = 0;
    int after = -1;
    for (int i = 0; i < 600 && after < 5; ++i) {
        const auto t0 = Clock::now();
        run.engine().RunFrame(1.0 / 60.0);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        worst = std::max(worst, ms);
        if (SceneManager::ActiveSceneName() == until) ++after;
    }
    return after >= 0 ? worst : -1;
}

void BM_SceneChangeWorstFrame(benchmark::State& state) {
    struct Change {
        const char* label;
        const char* click;  // nullptr: the start itself
        const char* until;
    };
    const Change changes[] = {
        {"first_to_title", nullptr, "TitleScene"},
        {"title_to_grid", "PlayButton", "WorldSelectScene"},
        {"grid_to_title", "MainMenuButton", "TitleScene"},
        {"title_to_grid_again", "PlayButton", "WorldSelectScene"},
        {"grid_to_level_2", "level-2", "level-2"},
    };
    std::vector<double> worst(std::size(changes), 0);
    double firstFrame = 0;
    const bool headless = state.range(0) == 1;
    for (auto _ : state) {
        MenuRun run(headless);
        if (!run.answered) {
            state.SkipWithError("the consent question could not be answered");
            return;
        }
        if (!run.runtime->ok()) {
            state.SkipWithError("no window");
            return;
        }
        run.engine().LoadSceneNow("FirstScene");
        // The start's first frame builds and loads everything the first scene shows: that is
        // start-up, timed apart from the changes.
        const auto t0 = Clock::now();
        run.engine().RunFrame(1.0 / 60.0);
        firstFrame = std::max(firstFrame,
                              std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        for (std::size_t i = 0; i < std::size(changes); ++i) {
            if (changes[i].click) run.Click(changes[i].click);
            const double w = WorstFrameUntil(run, changes[i].until);
            if (w < 0) {
                state.SkipWithError(fmt::format("{} never arrived", changes[i].until).c_str());
                return;
            }
            worst[i] = std::max(worst[i], w);
        }
    }
    for (std::size_t i = 0; i < std::size(changes); ++i)
        state.counters[fmt::format("{}_ms", changes[i].label)] = worst[i];
    state.counters["worst_ms"] = *std::max_element(worst.begin(), worst.end());
    state.counters["start_first_frame_ms"] = firstFrame;
}
// Argument 0: in a window (drawn by the GL driver); 1: headless, the game's own work only.
BENCHMARK(BM_SceneChangeWorstFrame)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LevelGridFrame(benchmark::State& state) {
    MenuRun run(true);
    run.engine().LoadSceneNow("WorldSelectScene");
    run.engine().RunFrames(30);
    for (auto _ : state) run.engine().RunFrame();
    state.counters["cells"] = 76;
}
BENCHMARK(BM_LevelGridFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsoleLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
