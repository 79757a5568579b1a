// The guest loop of the real main scene at full house, and a fully bought house. A driver keeps the
// door admitting guests and the tables stocked, so about 60 guests are in every state at once
// (queued, walking to a seat, seated, walking out). The guest loop has every placement and both rooms;
// the full house also every bar, both rooms, the cap station with stages bought and all seven staff
// hired, working among the guests. Measured on each: one frame and one frame holding exactly one
// fixed step, with the engine's share (the Box2D step and the crowd update) and the game's share
// (the rest of the frame) side by side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/shared/headless_systems.h"
#include "content/game_session.h"
#include "frame/resource_manager.h"
#include "platform/memory_store.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "production/resource.h"
#include "production/resource_position.h"
#include "staff/cap_attendant.h"
#include "staff/cleaner.h"
#include "staff/doorman.h"
#include "staff/waiter.h"
#include "support/full_house_store.h"
#include "venue/collector.h"
#include "venue/house_manager.h"
#include "venue/stickman.h"

namespace soiree {
namespace {

using testing_support::Bought;

constexpr float kFrame = 1.0f / 60.0f;
// Game time run before measuring, so the house has filled and guests have started leaving.
constexpr int kWarmUpFrames = 60 * 40;
// The driver sends a guest in every this many frames while a seat is free.
constexpr int kFramesPerAdmission = 6;
constexpr uint64_t kSeed = 20241224;

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

struct FullHouse {
    GameContent content;
    MemoryStore store;
    std::unique_ptr<GameSession> session;
    HouseManager* house = nullptr;
    std::vector<Collector*> placements;
    const Template* drink = nullptr;
    int64_t frame = 0;

    Scene& scene() { return session->scene(); }

    // Lets guests in and keeps every table stocked, so the house stays full whatever the staff do.
    void Drive() {
        if (++frame % kFramesPerAdmission == 0)
            house->QueueGo();
        for (Collector* placement : placements) {
            for (const Ref<ResourcePosition>& slot : placement->ResStickPoses) {
                if (!slot || slot->IsFilled())
                    continue;
                slot->Fill(true);
                Resource& item = Resource::Create(session->container(), scene(), *drink, &slot->transform(),
                                                  slot->transform().position(), false);
                item.ResourcePosition = slot;
                placement->ResourcesForStickmans.emplace_back(item);
            }
        }
    }
    void Frame(float seconds) {
        Drive();
        session->RunFrame(seconds);
    }
    void Count(benchmark::State& state) {
        int queued = 0, seated = 0, walking = 0;
        for (const Stickman* guest : scene().Existing<Stickman>()) {
            if (guest->QueueIndex() >= 0) {
                ++queued;
            } else if (guest->IsSeat()) {
                ++seated;
            } else {
                ++walking;
            }
        }
        state.counters["guests"] = queued + seated + walking;
        state.counters["queued"] = queued;
        state.counters["seated"] = seated;
        state.counters["walking"] = walking;
        int hired = 0;
        for (const Officer* waiter : scene().Existing<Officer>()) hired += waiter->IsUnlocked() ? 1 : 0;
        for (const OfficerType2* doorman : scene().Existing<OfficerType2>())
            hired += doorman->IsUnlocked() ? 1 : 0;
        for (const OfficerType3* attendant : scene().Existing<OfficerType3>())
            hired += attendant->IsUnlocked() ? 1 : 0;
        for (const OfficerType4* cleaner : scene().Existing<OfficerType4>())
            hired += cleaner->IsUnlocked() ? 1 : 0;
        state.counters["staff"] = hired;
    }
};

std::unique_ptr<FullHouse> BootFullHouse(benchmark::State& state, Bought bought) {
    GameContentLoadResult loaded = LoadGameContent(SOIREE_CONTENT_DIR);
    if (!loaded.Ok()) {
        state.SkipWithError(loaded.error.c_str());
        return nullptr;
    }
    auto full = std::make_unique<FullHouse>();
    full->content = std::move(*loaded.content);
    testing_support::StoreFullHouse(full->store, bought);
    std::string error;
    full->session = GameSession::Boot(full->content, {.store = &full->store, .seed = kSeed},
                                      InstallHeadlessSystems, error);
    if (!full->session) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    Scene& scene = full->scene();
    full->house = scene.FindObjectOfType<HouseManager>();
    for (const char* path : testing_support::kFullHousePlacements)
        full->placements.push_back(scene.FindByPath(path)->GetComponent<Collector>());
    for (const Template& prefab : scene.FindObjectOfType<ResourceManager>()->Resources()) {
        if (prefab.name == "Drink")
            full->drink = &prefab;
    }
    if (full->house == nullptr || full->drink == nullptr) {
        state.SkipWithError("no guest flow director or no drink template");
        return nullptr;
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) full->Frame(kFrame);
    return full;
}

// Times frames of `seconds` (manual time: the frame alone). After each frame the physics step and
// the crowd update run and are timed once more on the same state: their cost inside the frame is
// read from these, and the game's share is what remains of the frame.
void MeasureFrames(benchmark::State& state, float seconds, Bought bought) {
    std::unique_ptr<FullHouse> full = BootFullHouse(state, bought);
    if (!full)
        return;
    Scene& scene = full->scene();
    PhysicsWorld& physics = *scene.GetSystem<PhysicsWorld>();
    NavigationWorld& navigation = *scene.GetSystem<NavigationWorld>();
    const int64_t fixedBefore = scene.time().fixedStepCount;
    double physicsSeconds = 0.0, crowdSeconds = 0.0, frameSeconds = 0.0;
    for (auto _ : state) {
        const int64_t fixedAt = scene.time().fixedStepCount;
        const Clock::time_point start = Clock::now();
        full->Frame(seconds);
        const Clock::time_point framed = Clock::now();
        const int64_t steps = scene.time().fixedStepCount - fixedAt;
        for (int64_t step = 0; step < steps; ++step) physics.FixedStep(scene, kFixedDeltaTime);
        const Clock::time_point stepped = Clock::now();
        navigation.FrameUpdate(scene, seconds);
        const Clock::time_point crowded = Clock::now();
        frameSeconds += Seconds(start, framed);
        physicsSeconds += Seconds(framed, stepped);
        crowdSeconds += Seconds(stepped, crowded);
        state.SetIterationTime(Seconds(start, framed));
    }
    const double frames = static_cast<double>(state.iterations());
    const double engineSeconds = physicsSeconds + crowdSeconds;
    state.counters["fixed_steps"] = static_cast<double>(scene.time().fixedStepCount - fixedBefore) / frames;
    state.counters["box2d_us"] = 1.0e6 * physicsSeconds / frames;
    state.counters["crowd_us"] = 1.0e6 * crowdSeconds / frames;
    state.counters["engine_us"] = 1.0e6 * engineSeconds / frames;
    state.counters["ours_us"] = 1.0e6 * (frameSeconds - engineSeconds) / frames;
    state.counters["engine_share"] = engineSeconds / frameSeconds;
    full->Count(state);
}

// One frame of 1/60 s (zero or one fixed step).
void BM_GuestLoopFrame(benchmark::State& state) {
    MeasureFrames(state, kFrame, Bought::Placements);
}
BENCHMARK(BM_GuestLoopFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GuestLoopFixedStep(benchmark::State& state) {
    MeasureFrames(state, kFixedDeltaTime, Bought::Placements);
}
BENCHMARK(BM_GuestLoopFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FullHouseFrame(benchmark::State& state) {
    MeasureFrames(state, kFrame, Bought::Everything);
}
BENCHMARK(BM_FullHouseFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FullHouseFixedStep(benchmark::State& state) {
    MeasureFrames(state, kFixedDeltaTime, Bought::Everything);
}
BENCHMARK(BM_FullHouseFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace soiree
