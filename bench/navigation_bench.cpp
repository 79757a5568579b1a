// Navigation costs: one crowd update with 60 walking agents (without avoidance and with high
// quality avoidance) and the mesh build of a house-sized level.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "backends/recast/recast_navigation_world.h"
#include "platform/navigation.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace soiree {
namespace {

// The step given to every crowd update here; 30 of them make half a second of game time.
constexpr float kFrame = 1.0f / 60.0f;

// The house of the level plan: a 24 x 18 main room, two 12 x 12 rooms behind it, the street in
// front; inner walls with doorways and the furniture as obstacles.
void AuthorHouse(Scene& scene) {
    // Floors and obstacles are both given by centre and full size, the second size number running
    // along z: the main room at z = 9 with depth 18 covers z from 0 to 18, so it meets the street
    // at 0 and the back rooms at 18.
    auto floor = [&](const std::string& name, Vector3 centre, Vector2 size) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetPosition(centre);
        object.AddComponent<NavFloorArea>().size = size;
    };
    auto obstacle = [&](const std::string& name, Vector3 centre, Vector2 size) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetPosition(centre);
        object.AddComponent<NavObstacle>().size = size;
    };
    floor("Street", Vector3(0.0f, 0.0f, -8.0f), Vector2(32.0f, 16.0f));
    floor("MainRoom", Vector3(0.0f, 0.0f, 9.0f), Vector2(24.0f, 18.0f));
    floor("RoomB", Vector3(-6.0f, 0.0f, 24.0f), Vector2(12.0f, 12.0f));
    floor("RoomC", Vector3(6.0f, 0.0f, 24.0f), Vector2(12.0f, 12.0f));
    // Front wall with the entrance at x = -8 and the exit at x = 8.
    obstacle("FrontWallLeft", Vector3(-10.75f, 0.0f, 0.0f), Vector2(2.5f, 0.3f));
    // Spans x from -7 to 7. The side pieces end at -9.5 and 9.5, which leaves two openings 2.5
    // wide.
    obstacle("FrontWallMiddle", Vector3(0.0f, 0.0f, 0.0f), Vector2(14.0f, 0.3f));
    obstacle("FrontWallRight", Vector3(10.75f, 0.0f, 0.0f), Vector2(2.5f, 0.3f));
    // Back wall with doorways dB1 (-9), dB2 (-3) and dC (6).
    obstacle("BackWall1", Vector3(-11.0f, 0.0f, 18.0f), Vector2(2.0f, 0.3f));
    // Spans x from -8 to -4. With its neighbours ending at -10 and starting at -2, the doorways on
    // both sides are 2 wide.
    obstacle("BackWall2", Vector3(-6.0f, 0.0f, 18.0f), Vector2(4.0f, 0.3f));
    obstacle("BackWall3", Vector3(1.5f, 0.0f, 18.0f), Vector2(7.0f, 0.3f));
    obstacle("BackWall4", Vector3(9.5f, 0.0f, 18.0f), Vector2(5.0f, 0.3f));
    // Runs the full depth of the back rooms, z from 18 to 30, so the way from one to the other
    // leads through the main room.
    obstacle("RoomDivider", Vector3(0.0f, 0.0f, 24.0f), Vector2(0.3f, 12.0f));
    for (int i = 0; i < 4; ++i)
        obstacle("Sofa" + std::to_string(i), Vector3(-8.0f + 5.0f * i, 0.0f, 10.0f), Vector2(2.4f, 1.0f));
    for (int i = 0; i < 2; ++i)
        obstacle("Bar" + std::to_string(i), Vector3(-9.0f + 18.0f * i, 0.0f, 5.0f), Vector2(1.0f, 3.0f));
    for (int i = 0; i < 3; ++i)
        obstacle("BeerPong" + std::to_string(i), Vector3(-9.0f + 3.0f * i, 0.0f, 25.0f), Vector2(1.0f, 2.4f));
    for (int i = 0; i < 2; ++i)
        obstacle("Pool" + std::to_string(i), Vector3(4.0f + 4.0f * i, 0.0f, 25.0f), Vector2(1.4f, 2.6f));
    obstacle("CapStation", Vector3(7.0f, 0.0f, 13.0f), Vector2(2.0f, 1.0f));
    obstacle("Dump", Vector3(10.0f, 0.0f, 7.0f), Vector2(1.2f, 1.2f));
}

// Spots lie on the street, in the main room and in both back rooms, so walks between them have to
// pass the doorways.
const std::vector<Vector3>& Spots() {
    static const std::vector<Vector3> spots = {
        {-8, 0, -10}, {-8, 0, -1.2f}, {-3, 0, 3}, {6, 0, 2},  {8, 0, -2},  {14, 0, -8}, {-9, 0, 22},
        {-3, 0, 27},  {6, 0, 21},     {9, 0, 28}, {0, 0, 14}, {-10, 0, 8}, {10, 0, 12}, {0, 0, 6}};
    return spots;
}

// Keeps every agent walking: an agent that has arrived gets the next spot.
void Redirect(const std::vector<NavAgent*>& agents, size_t& next) {
    // The caller keeps `next` between calls, so spots are handed out in turn. Sending off 60
    // agents over 14 spots gives the first four spots five agents each and the others four; the
    // next agent to arrive then gets spot 60 % 14 = 4.
    for (NavAgent* agent : agents) {
        if (agent->hasDestination() && agent->remainingDistance() > 0.2f)
            continue;
        agent->SetDestination(Spots()[next++ % Spots().size()]);
    }
}

void BM_CrowdUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto avoidance = static_cast<ObstacleAvoidance>(state.range(1));
    Scene scene("Bench");
    NavigationWorld& world = scene.AdoptSystem(CreateRecastNavigationWorld(NavMeshSettings{}));
    AuthorHouse(scene);
    std::vector<NavAgent*> agents;
    // Starts lie in the main room, 2 units in from its edges.
    for (int i = 0; i < count; ++i) {
        GameObject& object = scene.CreateObject("Agent" + std::to_string(i));
        object.transform().SetPosition(Vector3(RandomRange(-10.0f, 10.0f), 0.0f, RandomRange(2.0f, 16.0f)));
        NavAgent& agent = object.AddComponent<NavAgent>();
        agent.obstacleAvoidance = avoidance;
        agents.push_back(&agent);
    }
    // The scene has to load before the mesh is built from it; if loading reports an error, the
    // build is not tried.
    if (!scene.Load(nullptr).empty() || !world.Build(scene).empty()) {
        state.SkipWithError("level did not build");
        return;
    }
    size_t next = 0;
    Redirect(agents, next);
    // Half a second untimed, so the agents are already under way when measuring starts.
    for (int i = 0; i < 30; ++i) world.FrameUpdate(scene, kFrame);
    int frames = 0;
    for (auto _ : state) {
        world.FrameUpdate(scene, kFrame);
        // Arrivals are looked for only every 30th frame, inside the timed loop, so an agent may
        // stand for up to half a second.
        if (++frames % 30 == 0)
            Redirect(agents, next);
    }
}
BENCHMARK(BM_CrowdUpdate)
    ->Args({60, static_cast<int>(ObstacleAvoidance::None)})
    ->Args({60, static_cast<int>(ObstacleAvoidance::High)})
    ->Unit(benchmark::kMicrosecond);

void BM_MeshBuildHouse(benchmark::State& state) {
    Scene scene("Bench");
    NavigationWorld& world = scene.AdoptSystem(CreateRecastNavigationWorld(NavMeshSettings{}));
    AuthorHouse(scene);
    if (!scene.Load(nullptr).empty()) {
        state.SkipWithError("level did not load");
        return;
    }
    // Loading stays outside the timing; each iteration builds the mesh again from the same
    // unchanged scene.
    for (auto _ : state) {
        const std::string error = world.Build(scene);
        if (!error.empty()) {
            // SkipWithError does not leave the loop by itself, hence the return.
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["polygons"] = static_cast<double>(world.MeshPolygons().size());
}
BENCHMARK(BM_MeshBuildHouse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace soiree
