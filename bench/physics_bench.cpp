// One fixed step of the physics world with the venue's load: 100 moving bodies among 300 fixed
// triggers, each trigger notification reaching a listening component.
#include <benchmark/benchmark.h>

#include <string>

#include "backends/box2d/box2d_physics_world.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace soiree {
namespace {

// Counts what it hears, so delivery does real work.
class Listener : public Component {
public:
    int heard = 0;
    void OnTriggerEnter(Collider&) override { ++heard; }
    void OnTriggerStay(Collider&) override { ++heard; }
    void OnTriggerExit(Collider&) override { ++heard; }
};

void BM_PhysicsFixedStep(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    const int triggers = static_cast<int>(state.range(1));
    Scene scene("Bench");
    PhysicsWorld& world = scene.AdoptSystem(CreateBox2dPhysicsWorld());
    // A 30 x 30 hall closed by solid walls, triggers on a grid inside.
    const float half = 15.0f;
    const struct {
        Vector3 position;
        Vector3 size;
    } walls[] = {{{0, 0, -half}, {32, 1, 1}},
                 {{0, 0, half}, {32, 1, 1}},
                 {{-half, 0, 0}, {1, 1, 32}},
                 {{half, 0, 0}, {1, 1, 32}}};
    int index = 0;
    for (const auto& wall : walls) {
        GameObject& object = scene.CreateObject("Wall" + std::to_string(index++));
        object.transform().SetPosition(wall.position);
        object.AddComponent<Collider>().size = wall.size;
    }
    const int columns = 20;
    for (int i = 0; i < triggers; ++i) {
        GameObject& object = scene.CreateObject("Trigger" + std::to_string(i));
        object.transform().SetPosition(
            Vector3(-14.0f + 1.4f * (i % columns), 0.0f, -14.0f + 1.4f * (i / columns) * 1.3f));
        Collider& collider = object.AddComponent<Collider>();
        collider.size = Vector3(0.8f);
        collider.isTrigger = true;
        object.AddComponent<Listener>();
    }
    std::vector<Rigidbody*> movers;
    for (int i = 0; i < bodies; ++i) {
        GameObject& object = scene.CreateObject("Body" + std::to_string(i));
        object.transform().SetPosition(Vector3(RandomRange(-13.0f, 13.0f), 0.0f, RandomRange(-13.0f, 13.0f)));
        Collider& collider = object.AddComponent<Collider>();
        collider.shape = ColliderShape::Circle;
        collider.radius = 0.3f;
        movers.push_back(&object.AddComponent<Rigidbody>());
        object.AddComponent<Listener>();
    }
    if (!scene.Load(nullptr).empty()) {
        state.SkipWithError("scene did not load");
        return;
    }
    for (Rigidbody* body : movers)
        body->SetVelocity(Vector3(RandomRange(-4.0f, 4.0f), 0.0f, RandomRange(-4.0f, 4.0f)));
    for (int i = 0; i < 10; ++i) world.FixedStep(scene, kFixedDeltaTime);  // bodies and fixtures are made

    size_t pairs = 0;
    int steps = 0;
    for (auto _ : state) {
        world.FixedStep(scene, kFixedDeltaTime);
        pairs += world.OverlappingPairCount();
        // New headings now and then, so bodies do not all end up resting against the walls.
        if (++steps % 100 == 0) {
            for (Rigidbody* body : movers) {
                body->SetVelocity(Vector3(RandomRange(-4.0f, 4.0f), 0.0f, RandomRange(-4.0f, 4.0f)));
            }
        }
    }
    state.counters["pairs"] =
        benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsFixedStep)->Args({100, 300})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace soiree
