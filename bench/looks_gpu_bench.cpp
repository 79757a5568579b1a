// What the looks cost the GPU: one frame of the main scene at a full house (everything bought, the
// doorman letting guests in for 40 s of game time) drawn into a real 540 x 960 window and waited
// for, with and without multisampling and with the floors, walls and ground detailed or plain.
// The figures' rounded bodies are in every variant. Run under Xvfb
// (`xvfb-run -a build/bench/looks_gpu_bench`), where Mesa's software rasteriser does the drawing on
// the CPU, so the times read as a phone's GPU load only relatively.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "app/shared/headless_systems.h"
#include "app/window/frame_painter.h"
#include "backends/gl/gl_renderer.h"
#include "backends/imgui/ui_renderer.h"
#include "backends/sdl/sdl_window.h"
#include "content/game_session.h"
#include "platform/memory_store.h"
#include "platform/render.h"
#include "platform/ui_screen.h"
#include "support/full_house_store.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60 * 40;

// Arguments: samples per pixel (0 or 4), detailed surfaces (1) or all plain (0).
void BM_FullHouseDrawn(benchmark::State& state) {
    sdl::WindowOptions options;
    options.samples = static_cast<int>(state.range(0));
    std::string error;
    auto window = sdl::SdlWindow::Open(options, error);
    gl::GlRenderer renderer;
    UiRenderer ui;
    if (!window || !renderer.Initialize(error) || !ui.Initialize(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameContentLoadResult loaded = LoadGameContent(SOIREE_CONTENT_DIR);
    if (!loaded.Ok()) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    const GameContent content = std::move(*loaded.content);
    MemoryStore store;
    testing_support::StoreFullHouse(store, testing_support::Bought::Everything);
    std::unique_ptr<GameSession> session =
        GameSession::Boot(content, {.store = &store}, InstallHeadlessSystems, error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    const sdl::PixelSize pixels = window->DrawableSize();
    Scene& scene = session->scene();
    Screen::Of(scene).SetSize(pixels.width, pixels.height);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) session->RunFrame(kFrame);
    if (state.range(1) == 0) {
        for (MeshRenderer* mesh : scene.Active<MeshRenderer>()) mesh->surface = Surface::Plain;
    }
    FramePainter painter;
    painter.Build(scene, pixels.height);
    for (auto _ : state) {
        painter.Draw(renderer, ui, pixels.width, pixels.height);
        glFinish();
    }
    state.counters["samples"] = static_cast<double>(window->Samples());
    state.counters["instances"] = static_cast<double>(painter.batch().InstanceCount());
}
BENCHMARK(BM_FullHouseDrawn)
    ->ArgsProduct({{0, 4}, {0, 1}})
    ->ArgNames({"samples", "surfaces"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace soiree
