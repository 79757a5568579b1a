// The CPU side of one window frame of the real main scene, without a window: the game frame, the
// stick-figure poses, painting the scene into a draw batch and building the UI draw list.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/shared/headless_systems.h"
#include "app/window/frame_painter.h"
#include "content/game_session.h"
#include "platform/memory_store.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames run before measuring, so every Start and the wallet's start-up are behind us.
constexpr int kWarmUpFrames = 10;
// The window's default drawable height, for the mesh detail.
constexpr int kWindowHeight = 960;

void BM_MainSceneWindowFrame(benchmark::State& state) {
    GameContentLoadResult loaded = LoadGameContent(SOIREE_CONTENT_DIR);
    if (!loaded.Ok()) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    const GameContent content = std::move(*loaded.content);
    MemoryStore store;
    std::string error;
    std::unique_ptr<GameSession> session =
        GameSession::Boot(content, {.store = &store}, InstallHeadlessSystems, error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) session->RunFrame(kFrame);
    Scene& scene = session->scene();
    FramePainter painter;
    for (auto _ : state) {
        session->RunFrame(kFrame);
        painter.Build(scene, kWindowHeight);
        benchmark::DoNotOptimize(painter.uiCommands().data());
    }
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
BENCHMARK(BM_MainSceneWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace soiree
