// Cost of the store's end-of-frame commit, on a file in the temporary folder.
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sqlite/SqliteStore.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

class ScratchStore {
public:
    ScratchStore() {
        dir_ = fs::temp_directory_path() / fmt::format("tincan-store-bench-{}", getpid());
        fs::remove_all(dir_);
        store = SqliteStore::Open((dir_ / "store.db").string());
    }
    ~ScratchStore() {
        store.reset();
        fs::remove_all(dir_);
    }
    std::unique_ptr<SqliteStore> store;

private:
    fs::path dir_;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(fmt::format("level{}isUnlocked", i));
    return keys;
}

// A frame that writes many keys of every kind, then the end-of-frame commit.
void BM_WritesInOneFrameWithCommit(benchmark::State& state) {
    ScratchStore s;
    const auto keys = Keys(static_cast<int>(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            switch (i % 3) {
                case 0:
                    s.store->SetInt(keys[i], round);
                    break;
                case 1:
                    s.store->SetFloat(keys[i], 0.5f * static_cast<float>(round));
                    break;
                default:
                    s.store->SetString(keys[i], round % 2 ? "true" : "false");
                    break;
            }
        }
        s.store->CommitFrame();
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WritesInOneFrameWithCommit)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

// The end-of-frame commit while another process holds the file's write lock: the commit
// fails and the change stays pending; what matters is how long the frame waits for that.
void BM_CommitWhileAnotherWriterHoldsTheFile(benchmark::State& state) {
    ScratchStore s;
    s.store->SetInt("warm", 1);
    s.store->CommitFrame();
    sqlite3* other = nullptr;
    sqlite3_open(s.store->Path().c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    Log::SetConsoleLevel(LogLevel::Error);
    int round = 0;
    for (auto _ : state) {
        s.store->SetInt("level-2", ++round);
        s.store->CommitFrame();
    }
    state.counters["pending"] = static_cast<double>(s.store->PendingCount());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_CommitWhileAnotherWriterHoldsTheFile)->Unit(benchmark::kMicrosecond);

// Reads come from memory, whatever the size of the store.
void BM_Reads(benchmark::State& state) {
    ScratchStore s;
    const auto keys = Keys(1000);
    for (const auto& key : keys) s.store->SetInt(key, 1);
    s.store->CommitFrame();
    for (auto _ : state) {
        int sum = 0;
        for (const auto& key : keys) sum += s.store->GetInt(key);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Reads)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsoleLevel(LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
