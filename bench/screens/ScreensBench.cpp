// Headless cost of one frame of the interface gallery with every widget live: idle, and with the
// key navigator moving the focus and a button squashing every few frames.
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/input/InputState.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace {
namespace fs = std::filesystem;

// Owns a running gallery for one benchmark and the folder it keeps its data in. The process id in
// the folder's name keeps two runs started side by side apart.
class GalleryRun {
public:
    GalleryRun() {
        dir_ = fs::temp_directory_path() / fmt::format("tincan-screens-bench-{}", getpid());
        fs::create_directories(dir_);
        AppOptions o;
        o.headless = true;
        o.dataDir = dir_.string();
        runtime = std::make_unique<GameRuntime>(o);
        Screen::Set(540, 960);
        runtime->engine().LoadSceneNow("ui-gallery");
        runtime->engine().RunFrames(120);  // slides, fits and the canvas settle
    }
    ~GalleryRun() {
        // The runtime must go before its data folder. Left to the members' own destruction, it
        // would still be alive when the folder is removed.
        runtime.reset();
        fs::remove_all(dir_);
    }
    std::unique_ptr<GameRuntime> runtime;

private:
    fs::path dir_;
};

void BM_GalleryFrameIdle(benchmark::State& state) {
    GalleryRun run;
    for (auto _ : state) run.runtime->engine().RunFrame();
}
BENCHMARK(BM_GalleryFrameIdle)->Unit(benchmark::kMicrosecond);

// Keys are fed straight into the input state, 15 frames to a key. Frames 0 to 14 belong to
// RightArrow, 15 to 29 to Return, 30 to 44 to LeftArrow and 45 to 59 to Return; frame 60 starts
// over.
void BM_GalleryFrameNavigating(benchmark::State& state) {
    GalleryRun run;
    const KeyCode keys[] = {KeyCode::RightArrow, KeyCode::Return, KeyCode::LeftArrow,
                            KeyCode::Return};
    long n = 0;
    for (auto _ : state) {
        InputState& in = InputState::Get();
        in.BeginFrame(Time::frameCount() + 1);
        const KeyCode key = keys[(n / 15) % 4];
        // A key goes down on the first frame of its 15 and up on the second, so the other 13
        // frames carry no key change.
        if (n % 15 == 0) in.KeyDown(key, InputState::kKeyboard);
        if (n % 15 == 1) in.KeyUp(key, InputState::kKeyboard);
        run.runtime->engine().RunFrame();
        ++n;
    }
}
BENCHMARK(BM_GalleryFrameNavigating)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    Log::SetConsoleLevel(LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
