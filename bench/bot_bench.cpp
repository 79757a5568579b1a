// The bot of soiree-sim playing a whole game from a fresh store in memory to a full house, on the
// calling thread: how many seconds of game time pass per second of wall time (counter
// game_s_per_wall_s), with the game time the house took (game_s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/runner.h"

namespace soiree {
namespace {

void BM_BotFullHouse(benchmark::State& state) {
    const std::vector<std::string> args{"--bot", "--seed", std::to_string(state.range(0))};
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        const auto start = std::chrono::steady_clock::now();
        const int code = RunSim(args, in, out, err);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != kExitOk) {
            state.SkipWithError(("no full house: " + err.str()).c_str());
            return;
        }
        gameSeconds += nlohmann::json::parse(out.str())["time"].get<double>();
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_BotFullHouse)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace soiree
