// The CPU side of drawing a frame: posing the stick figures, turning them into primitives and
// painting those, the scene's meshes and their shadows into the frame's instance lists. Measured on
// a built scene of 66 figures and 300 small meshes, on the stress house of bench/stress_content
// after its game frame, and on a frame whose particle effects use up the shared pool. No GL;
// uploading and drawing the lists is the renderer's part.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/shared/headless_systems.h"
#include "backends/gl/draw_batch.h"
#include "backends/gl/scene_painter.h"
#include "content/game_session.h"
#include "platform/audio.h"
#include "platform/memory_store.h"
#include "platform/render.h"
#include "presentation/stick_figure.h"
#include "presentation/stick_figure_look.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFigures = 66;
constexpr int kItems = 300;

// What one window frame does between the game frame and the GL calls.
void BuildInstanceLists(const Scene& scene, PrimitiveList& figures, gl::DrawBatch& batch) {
    UpdateStickFigures(scene);
    figures.clear();
    AppendStickFigures(scene, figures);
    batch.Clear();
    gl::PaintScene(scene, batch, math::kRight, math::kUp);
    gl::PaintPrimitives(figures, batch);
}

void ReportLists(benchmark::State& state, const PrimitiveList& figures, const gl::DrawBatch& batch) {
    state.counters["primitives"] = static_cast<double>(figures.size());
    state.counters["instances"] = static_cast<double>(batch.InstanceCount());
}

// 66 figures in every action and accessory, walking their poses on, among 300 small boxes,
// cylinders and spheres with shadows, as a full house looks.
std::unique_ptr<Scene> BuildCrowdScene() {
    auto scene = std::make_unique<Scene>("DrawBench");
    const StickAction actions[] = {StickAction::Walk, StickAction::Idle, StickAction::Dance, StickAction::Sit,
                                   StickAction::Cheer};
    const Accessory accessories[] = {Accessory::None, Accessory::Cap,        Accessory::Hat,
                                     Accessory::Bow,  Accessory::Headphones, Accessory::Crown};
    for (int i = 0; i < kFigures; ++i) {
        GameObject& guest = scene->CreateObject("Guest" + std::to_string(i));
        guest.transform().SetPosition(
            {static_cast<float>(i % 11) * 2.0f, 0.0f, static_cast<float>(i / 11) * 2.0f});
        auto& figure = guest.AddComponent<StickFigure>();
        figure.state.action = actions[i % std::size(actions)];
        figure.state.time = 0.1f * static_cast<float>(i);
        figure.accessory = accessories[i % std::size(accessories)];
    }
    const MeshShape shapes[] = {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere};
    for (int i = 0; i < kItems; ++i) {
        GameObject& item = scene->CreateObject("Item" + std::to_string(i));
        item.transform().SetPosition({static_cast<float>(i % 20), 0.9f, static_cast<float>(i / 20)});
        auto& mesh = item.AddComponent<MeshRenderer>();
        mesh.shape = shapes[i % std::size(shapes)];
        mesh.size = Vector3(0.25f);
        mesh.color = Color::FromHex(0xE0A030FF);
    }
    scene->Load(nullptr);
    return scene;
}

void BM_CrowdInstanceLists(benchmark::State& state) {
    std::unique_ptr<Scene> scene = BuildCrowdScene();
    scene->RunFrame(kFrame);
    PrimitiveList figures;
    gl::DrawBatch batch;
    for (auto _ : state) {
        BuildInstanceLists(*scene, figures, batch);
        benchmark::DoNotOptimize(batch.InstanceCount());
        // Figures without an animator keep their action; their clocks move on so every pose differs.
        for (StickFigure* figure : scene->Active<StickFigure>()) figure->state.time += kFrame;
    }
    ReportLists(state, figures, batch);
}
BENCHMARK(BM_CrowdInstanceLists)->Unit(benchmark::kMicrosecond);

// The stress house: the game frame runs outside the timed part, then its lists are built.
void BM_StressContentInstanceLists(benchmark::State& state) {
    GameContentLoadResult loaded = LoadGameContent(SOIREE_STRESS_CONTENT_DIR);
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
    for (int frame = 0; frame < 60; ++frame) session->RunFrame(kFrame);
    PrimitiveList figures;
    gl::DrawBatch batch;
    for (auto _ : state) {
        state.PauseTiming();
        session->RunFrame(kFrame);
        state.ResumeTiming();
        BuildInstanceLists(session->scene(), figures, batch);
        benchmark::DoNotOptimize(batch.InstanceCount());
    }
    ReportLists(state, figures, batch);
}
BENCHMARK(BM_StressContentInstanceLists)->Unit(benchmark::kMicrosecond);

// Every playing effect's particles at once: one looping effect per style at the largest count,
// then one more of each, so the frame's shared pool of particles runs out and the rest are left
// out. Counter instances: what the particles added to the lists (a heart is three, a star three).
void BM_ParticlePool(benchmark::State& state) {
    Scene scene("ParticleBench");
    const ParticleStyle styles[] = {ParticleStyle::Glow, ParticleStyle::Confetti, ParticleStyle::Sparkle,
                                    ParticleStyle::Dust, ParticleStyle::Hearts,   ParticleStyle::Coins,
                                    ParticleStyle::Notes};
    for (int copy = 0; copy < 2; ++copy) {
        for (ParticleStyle style : styles) {
            GameObject& object =
                scene.CreateObject("Effect" + std::to_string(copy) + std::to_string(static_cast<int>(style)));
            object.transform().SetPosition(
                {static_cast<float>(style) * 2.0f, 1.0f, static_cast<float>(copy) * 3.0f});
            auto& effect = object.AddComponent<ParticleEffect>();
            effect.style = style;
            effect.loop = true;
            effect.playOnAwake = true;
            effect.duration = 2.0f;
            effect.particleCount = kMaximumParticlesPerEffect;
        }
    }
    scene.Load(nullptr);
    scene.RunFrame(0.1f);
    gl::DrawBatch batch;
    for (auto _ : state) {
        batch.Clear();
        gl::PaintScene(scene, batch, math::kRight, math::kUp);
        benchmark::DoNotOptimize(batch.InstanceCount());
        state.PauseTiming();
        scene.RunFrame(kFrame);
        state.ResumeTiming();
    }
    state.counters["instances"] = static_cast<double>(batch.InstanceCount());
}
BENCHMARK(BM_ParticlePool)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace soiree
