// The cost of the frame loop itself: many plain objects, each with per-frame or fixed-step work;
// and a frame whose per-frame readers (cameras, canvases, stick figures) share the scene with many
// components of other types.
#include <benchmark/benchmark.h>

#include "platform/animation.h"
#include "platform/cameras.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_screen.h"
#include "presentation/stick_figure.h"

namespace soiree {
namespace {

constexpr int kObjects = 1000;

class Counter : public Component {
public:
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    int updates = 0;
    int fixedUpdates = 0;
};

void FillScene(Scene& scene) {
    for (int index = 0; index < kObjects; ++index) {
        scene.CreateObject("Object" + std::to_string(index)).AddComponent<Counter>();
    }
    scene.Load(nullptr);
    scene.RunFrame(0.0f);  // runs every Start once
}

// A frame too short for a fixed step: Update of every object and the other frame phases.
void BM_FrameWithUpdateHooks(benchmark::State& state) {
    Scene scene("Bench");
    FillScene(scene);
    for (auto _ : state) {
        scene.RunFrame(0.001f);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FrameWithUpdateHooks);

// A frame of exactly one fixed step (1/50 s): FixedUpdate and Update of every object.
void BM_FrameWithOneFixedStep(benchmark::State& state) {
    Scene scene("Bench");
    FillScene(scene);
    for (auto _ : state) {
        scene.RunFrame(kFixedDeltaTime);
    }
    const auto* counter = scene.FindObjectOfType<Counter>();
    state.counters["fixed_steps_per_frame"] =
        static_cast<double>(counter->fixedUpdates) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FrameWithOneFixedStep);

// Components with no hooks at all: the bulk of a big scene that per-frame code must not pay for.
class Inert : public Component {};

constexpr int kObjectsWithInertComponents = 1000;
constexpr int kInertComponentsPerObject = 5;
// A few dozen of each type the frame's per-frame code reads.
constexpr int kReadComponentsPerType = 24;

void FillSceneWithInertComponents(Scene& scene, int inertComponents) {
    CameraBrain::Of(scene);
    Screen::Of(scene);
    scene.CreateObject("Camera").AddComponent<Camera>();
    for (int index = 0; index < kReadComponentsPerType; ++index) {
        GameObject& look = scene.CreateObject("Look" + std::to_string(index));
        look.AddComponent<MeshRenderer>();
        look.AddComponent<StickFigure>();
        look.AddComponent<Animator>();
        scene.CreateObject("VirtualCamera" + std::to_string(index)).AddComponent<VirtualCamera>();
        scene.CreateObject("Canvas" + std::to_string(index)).AddComponent<Canvas>();
    }
    const int perObject = kInertComponentsPerObject;
    for (int index = 0; index * perObject < inertComponents; ++index) {
        GameObject& object = scene.CreateObject("Inert" + std::to_string(index));
        for (int slot = 0; slot < perObject && index * perObject + slot < inertComponents; ++slot) {
            object.AddComponent<Inert>();
        }
    }
    scene.Load(nullptr);
    scene.RunFrame(0.0f);
}

// One frame of the scene plus the stick-figure poses; the argument is the number of inert
// components. The time should not grow with it.
void BM_FrameAmongInertComponents(benchmark::State& state) {
    Scene scene("Bench");
    FillSceneWithInertComponents(scene, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
        UpdateStickFigures(scene);
    }
}
BENCHMARK(BM_FrameAmongInertComponents)->Arg(0)->Arg(kObjectsWithInertComponents* kInertComponentsPerObject);

}  // namespace
}  // namespace soiree
