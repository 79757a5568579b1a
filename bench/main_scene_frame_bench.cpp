// The CPU side of one window frame of the real main scene, without a window: the game frame, the
// stick-figure poses, painting the scene into a draw batch and building the UI draw list.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/shared/headless_systems.h"
#include "backends/gl/draw_batch.h"
#include "backends/gl/scene_painter.h"
#include "backends/imgui/ui_draw_list.h"
#include "content/game_session.h"
#include "platform/cameras.h"
#include "platform/memory_store.h"
#include "presentation/stick_figure.h"
#include "presentation/stick_figure_look.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames run before measuring, so every Start and the wallet's start-up are behind us.
constexpr int kWarmUpFrames = 10;

void BM_MainSceneWindowFrame(benchmark::State& state) {
    GameContentLoadResult loaded = LoadGameContent(SOIREE_CONTENT_DIR);
    if (!loaded.Ok()) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    const GameContent content = std::move(*loaded.content);
    MemoryStore store;
    std::string error;
    std::unique_ptr<GameSession> session = GameSession::Boot(content, {.store = &store}, InstallHeadlessSystems, error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) session->RunFrame(kFrame);
    Scene& scene = session->scene();
    gl::DrawBatch batch;
    PrimitiveList figures;
    ui_draw::UiDrawListBuilder uiDrawList;
    for (auto _ : state) {
        session->RunFrame(kFrame);
        UpdateStickFigures(scene);
        const Camera* camera = scene.FirstActive<Camera>();
        const Vector3 right = camera ? camera->transform().right() : math::kRight;
        const Vector3 up = camera ? camera->transform().up() : math::kUp;
        batch.Clear();
        gl::PaintScene(scene, batch, right, up);
        figures.clear();
        AppendStickFigures(scene, figures);
        gl::PaintPrimitives(figures, batch);
        benchmark::DoNotOptimize(uiDrawList.Build(scene).data());
    }
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
BENCHMARK(BM_MainSceneWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace soiree
