// Cost of the tween step at the game's load, and proof that playing allocates nothing: every
// allocation made while the benchmark loops run is counted.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/tween.h"
#include "support/allocation_counter.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The game's start-up pool sizes.
constexpr size_t kGameTweenCapacity = 1000;
constexpr size_t kGameChainCapacity = 200;

struct Stage {
    Scene scene{"Bench"};
    TweenSystem& tweens = scene.AddSystem<TweenSystem>();
    std::vector<GameObject*> objects;

    Stage(size_t objectCount, size_t tweenCapacity, size_t chainCapacity) {
        tweens.SetCapacity(tweenCapacity, chainCapacity);
        GameObject& parent = scene.CreateObject("Parent");
        parent.transform().SetPosition({3.0f, 0.0f, 1.0f});
        for (size_t i = 0; i < objectCount; ++i) {
            objects.push_back(&scene.CreateObject("Item" + std::to_string(i), &parent.transform()));
        }
        scene.Load(nullptr);
    }
};

// A free tween of a kind picked by `i`, so every kind of value is in the mix.
Tween AnyTween(Transform& target, size_t i, float duration) {
    switch (i % 5) {
        case 0:
            return tween::MoveLocal(target, {1.0f, 2.0f, 3.0f}, duration);
        case 1:
            return tween::Move(target, {-1.0f, 0.5f, 2.0f}, duration);
        case 2:
            return tween::JumpLocal(target, {0.0f, 0.0f, 2.0f}, 1.0f, 2, duration);
        case 3:
            return tween::RotateLocalBy(target, {10.0f, 90.0f, 0.0f}, duration, RotateMode::ShortestPath);
        default:
            return tween::Scale(target, 1.25f, duration);
    }
}

// 1000 free tweens and 200 chains (each a move, a turn and a callback) playing endlessly; one tween
// step per iteration.
void BM_TweenStepAtGameLoad(benchmark::State& state) {
    constexpr size_t kFreeTweens = 1000;
    constexpr size_t kChains = 200;
    constexpr size_t kSlotsPerChain = 3;
    Stage stage(kFreeTweens + kChains, kFreeTweens + kChains * kSlotsPerChain, kChains);
    int64_t callbacks = 0;
    for (size_t i = 0; i < kFreeTweens; ++i) {
        AnyTween(stage.objects[i]->transform(), i, 0.5f + 0.001f * static_cast<float>(i))
            .SetEase(Ease::InOutSine)
            .SetLoops(kEndlessLoops, LoopType::Yoyo);
    }
    for (size_t i = 0; i < kChains; ++i) {
        GameObject& item = *stage.objects[kFreeTweens + i];
        tween::NewChain(item)
            .Insert(0.0f, tween::MoveLocalY(item.transform(), 1.0f, 0.4f))
            .Insert(0.1f, tween::RotateLocal(item.transform(), {0.0f, 0.0f, 90.0f}, 0.3f))
            .AppendCallback([&callbacks] { ++callbacks; })
            .SetEase(Ease::InSine)
            .SetLoops(kEndlessLoops, LoopType::Restart);
    }
    for (int warm = 0; warm < 10; ++warm) stage.tweens.TweenStep(stage.scene, kFrame);

    const int64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        stage.tweens.TweenStep(stage.scene, kFrame);
        benchmark::DoNotOptimize(callbacks);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / frames;
    state.counters["tweens"] = static_cast<double>(stage.tweens.ActiveTweenCount());
    state.counters["chains"] = static_cast<double>(stage.tweens.ActiveChainCount());
}
BENCHMARK(BM_TweenStepAtGameLoad);

// Play as the game plays it at the start-up capacity: every frame 20 short item tweens and 4 money
// flights (a jump, a shrink and a callback in a chain) start and earlier ones finish.
void BM_ShortTweensStartingAndEndingEachFrame(benchmark::State& state) {
    constexpr size_t kTweensPerFrame = 20;
    constexpr size_t kFlightsPerFrame = 4;
    Stage stage(256, kGameTweenCapacity, kGameChainCapacity);
    size_t next = 0;
    int64_t landed = 0;
    auto frame = [&] {
        for (size_t i = 0; i < kTweensPerFrame; ++i, ++next) {
            AnyTween(stage.objects[next % stage.objects.size()]->transform(), next, 0.1f);
        }
        for (size_t i = 0; i < kFlightsPerFrame; ++i, ++next) {
            GameObject& item = *stage.objects[next % stage.objects.size()];
            tween::NewChain(item)
                .Insert(0.0f, tween::Jump(item.transform(), {1.0f, 0.0f, 1.0f}, 2.0f, 1, 0.3f))
                .Insert(0.25f, tween::Scale(item.transform(), 0.0001f, 0.1f))
                .AppendCallback([&landed] { ++landed; });
        }
        stage.tweens.TweenStep(stage.scene, kFrame);
    };
    for (int warm = 0; warm < 60; ++warm) frame();

    const int64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) frame();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / frames;
    state.counters["live_tweens"] = static_cast<double>(stage.tweens.ActiveTweenCount());
    state.counters["live_chains"] = static_cast<double>(stage.tweens.ActiveChainCount());
}
BENCHMARK(BM_ShortTweensStartingAndEndingEachFrame);

}  // namespace
}  // namespace soiree
