// The cost of the frame loop itself: many plain objects, each with per-frame or fixed-step work.
#include <benchmark/benchmark.h>

#include "platform/scene.h"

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

}  // namespace
}  // namespace soiree
