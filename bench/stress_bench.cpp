// The stress scene of bench/stress_content (a full house: 38 props with trigger zones, 66 walking
// guests, 300 bobbing items) against the engine floors in the same run: one physics fixed step
// against raw Box2D on the same shapes walking the same pairs, one crowd update against a bare
// DetourCrowd on the same mesh and agents, and one whole frame. Each run reports the floor and the
// ratio as counters (engine time is the benchmark's own time).
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "app/shared/headless_systems.h"
#include "backends/recast/recast_navigation_world.h"
#include "content/game_session.h"
#include "platform/memory_store.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/random.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames run before measuring, so every Start is behind us and the guests are on their way.
constexpr int kWarmUpFrames = 60;
// Fixed steps of motion recorded and replayed by the physics comparison.
constexpr int kRecordedSteps = 200;
constexpr uint64_t kSeed = 20240607;

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

struct Stress {
    GameContent content;
    MemoryStore store;
    std::unique_ptr<GameSession> session;
};

std::unique_ptr<Stress> BootStress(benchmark::State& state) {
    GameContentLoadResult loaded = LoadGameContent(SOIREE_STRESS_CONTENT_DIR);
    if (!loaded.Ok()) {
        state.SkipWithError(loaded.error.c_str());
        return nullptr;
    }
    auto stress = std::make_unique<Stress>();
    stress->content = std::move(*loaded.content);
    std::string error;
    stress->session = GameSession::Boot(stress->content, {.store = &stress->store, .seed = kSeed},
                                        InstallHeadlessSystems, error);
    if (!stress->session) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) stress->session->RunFrame(kFrame);
    return stress;
}

void BM_StressFrame(benchmark::State& state) {
    std::unique_ptr<Stress> stress = BootStress(state);
    if (!stress)
        return;
    for (auto _ : state) stress->session->RunFrame(kFrame);
    state.counters["objects"] = static_cast<double>(stress->session->scene().ObjectCount());
}
BENCHMARK(BM_StressFrame)->Unit(benchmark::kMicrosecond);

// ---- physics ----

// Where each moving collider's object stood after each recorded step.
struct Placement {
    Vector3 position;
    Quaternion rotation;
};

b2Vec2 Plane(const Vector3& v) {
    return b2Vec2(v.x, v.z);
}
float PlaneAngle(const Quaternion& rotation) {
    const Vector3 forward = rotation * math::kForward;
    return -std::atan2(forward.x, forward.z);
}

// The engine's own rule for solid contacts: only a Rigidbody pushes (the stress scene has none).
class NoPush final : public b2ContactListener {
public:
    void PreSolve(b2Contact* contact, const b2Manifold*) override { contact->SetEnabled(false); }
};

// Raw Box2D holding the scene's colliders as the engine builds them: never-moving ones on static
// bodies, moving ones on dynamic bodies that never sleep.
struct RawPhysics {
    b2World world{b2Vec2(0.0f, 0.0f)};
    NoPush noPush;
    std::vector<b2Body*> movers;
    std::vector<std::pair<b2Fixture*, b2Fixture*>> pairs;

    RawPhysics() {
        world.SetContactListener(&noPush);
        world.SetAllowSleeping(false);
    }

    void Add(const Collider& collider, bool moves) {
        const Transform& transform = collider.transform();
        b2BodyDef def;
        def.type = moves ? b2_dynamicBody : b2_staticBody;
        def.position = Plane(transform.position());
        def.angle = PlaneAngle(transform.rotation());
        def.allowSleep = false;
        def.fixedRotation = true;
        def.gravityScale = 0.0f;
        b2Body* body = world.CreateBody(&def);
        const Vector3 scale = glm::abs(transform.lossyScale());
        const b2Vec2 center = b2MulT(body->GetTransform(), Plane(transform.TransformPoint(collider.center)));
        b2FixtureDef fixture;
        fixture.isSensor = collider.isTrigger;
        fixture.density = 1.0e5f;
        b2PolygonShape box;
        b2CircleShape circle;
        if (collider.shape == ColliderShape::Circle) {
            circle.m_p = center;
            circle.m_radius = collider.radius * std::max(scale.x, scale.z);
            fixture.shape = &circle;
        } else {
            box.SetAsBox(0.5f * collider.size.x * scale.x, 0.5f * collider.size.z * scale.z, center, 0.0f);
            fixture.shape = &box;
        }
        body->CreateFixture(&fixture);
        if (moves)
            movers.push_back(body);
    }

    void Step(const std::vector<b2Transform>& placements) {
        for (size_t i = 0; i < movers.size(); ++i) {
            movers[i]->SetTransform(placements[i].p, placements[i].q.GetAngle());
            movers[i]->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        }
        world.Step(kFixedDeltaTime, 8, 3);
        pairs.clear();
        for (b2Contact* contact = world.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
            b2Fixture* a = contact->GetFixtureA();
            b2Fixture* b = contact->GetFixtureB();
            if ((a->IsSensor() || b->IsSensor()) && contact->IsTouching())
                pairs.emplace_back(a, b);
        }
    }
};

void BM_StressFixedStep(benchmark::State& state) {
    std::unique_ptr<Stress> stress = BootStress(state);
    if (!stress)
        return;
    Scene& scene = stress->session->scene();
    PhysicsWorld& physics = *scene.GetSystem<PhysicsWorld>();
    const std::span<Collider* const> colliders = scene.Active<Collider>();

    // Record the motion of a stretch of play; whatever moved in it is a mover.
    std::vector<uint64_t> versions;
    for (const Collider* collider : colliders) versions.push_back(collider->transform().version());
    std::vector<std::vector<Placement>> recorded(kRecordedSteps);
    for (auto& step : recorded) {
        stress->session->RunFrame(kFixedDeltaTime);
        for (const Collider* collider : colliders) {
            step.push_back({collider->transform().position(), collider->transform().rotation()});
        }
    }
    std::vector<size_t> movers;
    RawPhysics raw;
    for (size_t i = 0; i < colliders.size(); ++i) {
        const bool moves = colliders[i]->transform().version() != versions[i];
        if (moves)
            movers.push_back(i);
        raw.Add(*colliders[i], moves);
    }
    std::vector<std::vector<b2Transform>> rawPlacements(kRecordedSteps);
    for (int s = 0; s < kRecordedSteps; ++s) {
        for (size_t i : movers) {
            const Placement& at = recorded[static_cast<size_t>(s)][i];
            rawPlacements[static_cast<size_t>(s)].emplace_back(Plane(at.position),
                                                               b2Rot(PlaneAngle(at.rotation)));
        }
    }

    double engineSeconds = 0.0;
    double rawSeconds = 0.0;
    size_t enginePairs = 0;
    size_t rawPairs = 0;
    int step = 0;
    for (auto _ : state) {
        const size_t s = static_cast<size_t>(step++ % kRecordedSteps);
        const Clock::time_point start = Clock::now();
        for (size_t i : movers) {
            Transform& transform = colliders[i]->transform();
            transform.SetPositionAndRotation(recorded[s][i].position, recorded[s][i].rotation);
        }
        physics.FixedStep(scene, kFixedDeltaTime);
        const Clock::time_point middle = Clock::now();
        raw.Step(rawPlacements[s]);
        const Clock::time_point end = Clock::now();
        engineSeconds += Seconds(start, middle);
        rawSeconds += Seconds(middle, end);
        state.SetIterationTime(Seconds(start, middle));
        enginePairs += physics.OverlappingPairCount();
        rawPairs += raw.pairs.size();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["colliders"] = static_cast<double>(colliders.size());
    state.counters["movers"] = static_cast<double>(movers.size());
    state.counters["pairs"] = static_cast<double>(enginePairs) / steps;
    state.counters["raw_pairs"] = static_cast<double>(rawPairs) / steps;
    state.counters["raw_us"] = 1.0e6 * rawSeconds / steps;
    state.counters["ratio"] = engineSeconds / rawSeconds;
}
BENCHMARK(BM_StressFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- crowd ----

// Agents closer than the sum of their radii, counted over pairs.
int CountCloseAgents(dtCrowd& crowd) {
    int close = 0;
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        const dtCrowdAgent* a = crowd.getAgent(i);
        if (!a->active)
            continue;
        for (int j = i + 1; j < crowd.getAgentCount(); ++j) {
            const dtCrowdAgent* b = crowd.getAgent(j);
            if (!b->active)
                continue;
            const float dx = a->npos[0] - b->npos[0];
            const float dz = a->npos[2] - b->npos[2];
            const float reach = a->params.radius + b->params.radius;
            if (dx * dx + dz * dz < reach * reach)
                ++close;
        }
    }
    return close;
}

// A bare crowd on the world's mesh with the same avoidance slots and the same agents.
struct RawCrowd {
    dtCrowd* crowd = dtAllocCrowd();
    dtNavMeshQuery* query = nullptr;
    std::vector<int> slots;
    ~RawCrowd() { dtFreeCrowd(crowd); }

    bool Copy(dtCrowd& engine) {
        if (!crowd->init(engine.getAgentCount(), 0.3f,
                         const_cast<dtNavMesh*>(engine.getNavMeshQuery()->getAttachedNavMesh())))
            return false;
        for (int slot = 0; slot < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++slot) {
            crowd->setObstacleAvoidanceParams(slot, engine.getObstacleAvoidanceParams(slot));
        }
        for (int i = 0; i < engine.getAgentCount(); ++i) {
            const dtCrowdAgent* agent = engine.getAgent(i);
            if (agent->active)
                slots.push_back(crowd->addAgent(agent->npos, &agent->params));
        }
        query = const_cast<dtNavMeshQuery*>(crowd->getNavMeshQuery());
        return true;
    }
};

// Sends every crowd agent that has no target or has arrived to a random point of the house.
void Redirect(dtCrowd& crowd, const dtNavMeshQuery& query, RandomEngine& random) {
    const float extents[3] = {2.0f, 2.0f, 2.0f};
    dtQueryFilter filter;
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        const dtCrowdAgent* agent = crowd.getAgent(i);
        if (!agent->active)
            continue;
        const bool walking =
            agent->targetState == DT_CROWDAGENT_TARGET_VALID &&
            std::hypot(agent->npos[0] - agent->targetPos[0], agent->npos[2] - agent->targetPos[2]) > 0.5f;
        if (walking)
            continue;
        const float point[3] = {random.Range(-11.0f, 11.0f), 0.0f, random.Range(1.0f, 29.0f)};
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusSucceed(query.findNearestPoly(point, extents, &filter, &ref, nearest)) && ref != 0) {
            crowd.requestMoveTarget(i, ref, nearest);
        }
    }
}

// Engine crowd update (FrameUpdate of the navigation world) against the bare crowd. range(0):
// the guests' avoidance quality; range(1): guests switched off (standing), which must cost nothing.
void BM_StressCrowd(benchmark::State& state) {
    std::unique_ptr<Stress> stress = BootStress(state);
    if (!stress)
        return;
    Scene& scene = stress->session->scene();
    NavigationWorld& navigation = *scene.GetSystem<NavigationWorld>();
    const auto quality = static_cast<ObstacleAvoidance>(state.range(0));
    const int standing = static_cast<int>(state.range(1));
    std::vector<NavAgent*> agents(scene.Active<NavAgent>().begin(), scene.Active<NavAgent>().end());
    for (size_t i = 0; i < agents.size(); ++i) {
        agents[i]->obstacleAvoidance = quality;
        if (static_cast<int>(i) < standing)
            agents[i]->SetEnabled(false);
    }
    navigation.FrameUpdate(scene, kFrame);  // applies the quality and the removals
    dtCrowd& engine = *RecastCrowdOf(navigation);
    RawCrowd raw;
    if (!raw.Copy(engine)) {
        state.SkipWithError("bare crowd did not start");
        return;
    }
    // Both crowds are driven straight through Detour's targets by the same seeded draws.
    RandomEngine engineRandom(kSeed);
    RandomEngine rawRandom(kSeed);
    double engineSeconds = 0.0;
    double rawSeconds = 0.0;
    long long closePairs = 0;
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 30 == 0) {
            Redirect(engine, *engine.getNavMeshQuery(), engineRandom);
            Redirect(*raw.crowd, *raw.query, rawRandom);
        }
        const Clock::time_point start = Clock::now();
        navigation.FrameUpdate(scene, kFrame);
        const Clock::time_point middle = Clock::now();
        raw.crowd->update(kFrame, nullptr);
        const Clock::time_point end = Clock::now();
        engineSeconds += Seconds(start, middle);
        rawSeconds += Seconds(middle, end);
        state.SetIterationTime(Seconds(start, middle));
        closePairs += CountCloseAgents(engine);
    }
    const double steps = static_cast<double>(state.iterations());
    int walking = 0;
    for (int i = 0; i < engine.getAgentCount(); ++i) walking += engine.getAgent(i)->active ? 1 : 0;
    state.counters["walking"] = walking;
    state.counters["close_pairs_per_update"] = static_cast<double>(closePairs) / steps;
    state.counters["raw_us"] = 1.0e6 * rawSeconds / steps;
    state.counters["ratio"] = engineSeconds / rawSeconds;
}
BENCHMARK(BM_StressCrowd)
    ->ArgNames({"quality", "standing"})
    ->Args({static_cast<int>(ObstacleAvoidance::None), 6})
    ->Args({static_cast<int>(ObstacleAvoidance::Low), 6})
    ->Args({static_cast<int>(ObstacleAvoidance::Medium), 6})
    ->Args({static_cast<int>(ObstacleAvoidance::Good), 6})
    ->Args({static_cast<int>(ObstacleAvoidance::High), 6})
    ->Args({static_cast<int>(ObstacleAvoidance::Medium), 36})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace soiree
