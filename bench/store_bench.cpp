// Saving progress: one transaction with 100 changed keys on a real file, and the cost to a frame
// of the save during play, with the file free and while another program holds its lock.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "backends/sqlite/sqlite_store.h"
#include "platform/log.h"
#include "platform/progress_saver.h"

namespace soiree {
namespace {

// Times only Save() on a store kept in a temporary file named by process id: each iteration
// rewrites the same 100 keys with the clock paused, then saves.
constexpr int kChangedKeys = 100;

// A fresh store file named after `name` in the temporary folder; nullptr (the benchmark skipped
// with the reason) when it cannot be opened.
std::unique_ptr<SqliteStore> OpenFreshStore(benchmark::State& state, const std::string& name,
                                            std::filesystem::path& path) {
    path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    std::string error;
    auto store = SqliteStore::Open(path, error);
    if (!store)
        state.SkipWithError(error.c_str());
    return store;
}

void BM_SaveHundredChangedKeys(benchmark::State& state) {
    std::filesystem::path path;
    auto store = OpenFreshStore(state, "soiree-bench", path);
    if (!store)
        return;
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

// One frame's save as play makes it: a change, SaveSoon, the saver's Tick, which hands the change
// to the store's worker. With range(0) = 1 another connection holds the file's write lock
// throughout, as a backup tool or an editor on the file would. "worst_ms" is the slowest of these
// frames' saves; "saved" is 1 when everything queued was written once the file was free.
void BM_FrameSaveDuringPlay(benchmark::State& state) {
    const bool locked = state.range(0) == 1;
    std::filesystem::path path;
    // The game's own busy timeout: a save that waited would wait this long.
    auto store = OpenFreshStore(state, "soiree-bench-frame", path);
    if (!store)
        return;
    sqlite3* holder = nullptr;
    if (locked && (sqlite3_open(path.c_str(), &holder) != SQLITE_OK ||
                   sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)) {
        state.SkipWithError("the other connection could not take the lock");
        sqlite3_close(holder);
        return;
    }
    LogCapture failedSaves;  // a write the lock made fail is logged when the frame learns of it
    ProgressSaver saver(*store);
    double worst = 0.0;
    int32_t round = 0;
    for (auto _ : state) {
        store->SetInt("Coins", ++round);
        saver.SaveSoon();
        const auto start = std::chrono::steady_clock::now();
        saver.Tick(1.0f / 60.0f);
        worst = std::max(
            worst,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["worst_ms"] = worst;
    if (holder != nullptr) {
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    }
    state.counters["saved"] = store->Save() ? 1 : 0;
    store.reset();
    std::filesystem::remove(path);
}
BENCHMARK(BM_FrameSaveDuringPlay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace soiree
