// Saving progress: one transaction with 100 changed keys on a real file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "backends/sqlite/sqlite_store.h"

namespace soiree {
namespace {

constexpr int kChangedKeys = 100;

void BM_SaveHundredChangedKeys(benchmark::State& state) {
    const auto path =
        std::filesystem::temp_directory_path() / ("soiree-bench-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    std::string error;
    auto store = SqliteStore::Open(path, error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int key = 0; key < kChangedKeys; ++key) store->SetInt("Key" + std::to_string(key), round + key);
        state.ResumeTiming();
        if (!store->Save())
            state.SkipWithError("Save failed");
    }
    store.reset();
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveHundredChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace soiree
