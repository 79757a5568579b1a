// Cost of one fixed step of the booted main scene while the avatar stands at a bar with a full
// stack and 200 items lie in slots elsewhere, and proof that it allocates nothing: every allocation
// made while the benchmark loop runs is counted.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "app/shared/headless_systems.h"
#include "content/game_content.h"
#include "content/game_session.h"
#include "frame/resource_manager.h"
#include "platform/cameras.h"
#include "platform/memory_store.h"
#include "platform/tween.h"
#include "player/player_resource_collector.h"
#include "production/generator.h"
#include "production/resource.h"
#include "support/allocation_counter.h"

namespace soiree {
namespace {

constexpr int kItemsElsewhere = 200;
constexpr int kTopStackLevel = 5;  // 12 drinks

void BM_FixedStepWithAFullStackAtABar(benchmark::State& state) {
    GameContentLoadResult loaded = LoadGameContent(SOIREE_CONTENT_DIR);
    if (!loaded.Ok()) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    MemoryStore store;
    std::string error;
    // The session is handed the address of store, which is declared first and so is destroyed only
    // after the session.
    std::unique_ptr<GameSession> session =
        GameSession::Boot(*loaded.content, {.store = &store, .seed = 1}, InstallHeadlessSystems, error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    Scene& scene = session->scene();
    // Set before the fill loop below, which waits for a stack of 12.
    session->container().Resolve<UpgradeConfigs>().SetPlayerStackLevel(kTopStackLevel);
    const Template& drink = scene.FindObjectOfType<ResourceManager>()->Resources().front();
    for (int item = 0; item < kItemsElsewhere; ++item) {
        GameObject& slot = scene.CreateObject("Slot" + std::to_string(item));
        // The slots form a row at z = -14, from x = -10 to x = 9.9 for item 199, so they lie 20.4
        // units in z from where the avatar is put.
        slot.transform().SetPosition({-10.0f + 0.1f * static_cast<float>(item), 0.0f, -14.0f});
        Resource::Create(session->container(), scene, drink, &slot.transform(), slot.transform().position(),
                         false);
    }
    scene.FindByPath("Player")->transform().SetPosition({-8.0f, 0.0f, 6.4f});
    PlayerResourceCollector& stack = *scene.FindObjectOfType<PlayerResourceCollector>();
    // Gives the stack at most 1200 frames, 20 seconds of play, to fill, and stops early once it
    // holds 12.
    for (int frame = 0; frame < 60 * 20 && stack.Resources.size() < 12; ++frame)
        session->RunFrame(1.0f / 60.0f);
    for (int frame = 0; frame < 120; ++frame) session->RunFrame(kFixedDeltaTime);  // indicators come and go

    // Both baselines are read after the setup and the settling frames, so only the measured loop
    // counts.
    const int64_t stepsBefore = scene.time().fixedStepCount;
    const int64_t allocationsBefore = bench::AllocationCount();
    // Each frame advances by exactly one fixed delta, to pair one frame with one fixed step.
    for (auto _ : state) session->RunFrame(kFixedDeltaTime);
    const auto frames = static_cast<double>(state.iterations());
    // The right side of an assignment is evaluated first, so the count is read before the counters
    // map allocates an entry for this key.
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / frames;
    // A value of 1 confirms that pairing; otherwise the time per iteration is not the cost of one
    // step.
    state.counters["fixed_steps_per_frame"] =
        static_cast<double>(scene.time().fixedStepCount - stepsBefore) / frames;
    // Below 12 means the run did not end with a full stack.
    state.counters["stack"] = static_cast<double>(stack.Resources.size());
}
BENCHMARK(BM_FixedStepWithAFullStackAtABar);

}  // namespace
}  // namespace soiree
