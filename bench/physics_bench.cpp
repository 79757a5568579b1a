// One fixed step of the physics world with the venue's load: 100 moving bodies among 300 fixed
// triggers, each trigger notification reaching a listening component. Raw Box2D runs the same
// world in the same iterations, walking the same pairs, and the ratio of the two is a counter
// (engine time is the benchmark's own time).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "backends/box2d/box2d_physics_world.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace soiree {
namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

b2Vec2 Plane(const Vector3& v) {
    return b2Vec2(v.x, v.z);
}

// Counts what it hears, so delivery does real work.
class Listener : public Component {
public:
    int heard = 0;
    void OnTriggerEnter(Collider&) override { ++heard; }
    void OnTriggerStay(Collider&) override { ++heard; }
    void OnTriggerExit(Collider&) override { ++heard; }
};

// Raw Box2D holding the same world: walls and triggers on static bodies, the movers on dynamic
// bodies that never sleep. Each touching pair with a sensor is told to both sides, as the
// engine's listeners are: enters and exits through the contact listener, stays from the list.
class RawPlainWorld final : public b2ContactListener {
public:
    RawPlainWorld() {
        _world.SetContactListener(this);
        _world.SetAllowSleeping(false);
    }

    void AddStatic(const Collider& collider) {
        b2BodyDef def;
        def.position = Plane(collider.transform().position());
        b2PolygonShape box;
        box.SetAsBox(0.5f * collider.size.x, 0.5f * collider.size.z);
        AddFixture(*_world.CreateBody(&def), box, collider.isTrigger, 1.0e5f);
    }

    b2Body& AddMover(const Collider& collider) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = Plane(collider.transform().position());
        def.fixedRotation = true;
        def.allowSleep = false;
        def.gravityScale = 0.0f;
        b2Body& body = *_world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = collider.radius;
        AddFixture(body, circle, collider.isTrigger, 1.0f);
        return body;
    }

    // Not inlined, so that an instruction profile can collect exactly this step.
    [[gnu::noinline]] void Step() {
        _world.Step(kFixedDeltaTime, 8, 3);
        pairs = 0;
        for (b2Contact* contact = _world.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
            if (IsTriggerPair(*contact) && contact->IsTouching()) {
                Tell(*contact);
                ++pairs;
            }
        }
    }

    size_t pairs = 0;
    int heard = 0;

private:
    void BeginContact(b2Contact* contact) override {
        if (IsTriggerPair(*contact))
            Tell(*contact);
    }
    void EndContact(b2Contact* contact) override {
        if (IsTriggerPair(*contact))
            Tell(*contact);
    }

    static bool IsTriggerPair(b2Contact& contact) {
        return contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    }
    void Tell(b2Contact& contact) {
        ++*reinterpret_cast<int*>(contact.GetFixtureA()->GetUserData().pointer);
        ++*reinterpret_cast<int*>(contact.GetFixtureB()->GetUserData().pointer);
    }

    void AddFixture(b2Body& body, const b2Shape& shape, bool isSensor, float density) {
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = isSensor;
        def.friction = 0.0f;
        def.restitution = 0.0f;
        def.density = density;
        _heard.push_back(0);
        def.userData.pointer = reinterpret_cast<uintptr_t>(&_heard.back());
        body.CreateFixture(&def);
    }

    b2World _world{b2Vec2(0.0f, 0.0f)};
    std::deque<int> _heard;  // one listener count per fixture, at a stable address
};

void BM_PhysicsFixedStep(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    const int triggers = static_cast<int>(state.range(1));
    Scene scene("Bench");
    PhysicsWorld& world = scene.AdoptSystem(CreateBox2dPhysicsWorld());
    RawPlainWorld raw;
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
        Collider& collider = object.AddComponent<Collider>();
        collider.size = wall.size;
        raw.AddStatic(collider);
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
        raw.AddStatic(collider);
    }
    std::vector<Rigidbody*> movers;
    std::vector<b2Body*> rawMovers;
    for (int i = 0; i < bodies; ++i) {
        GameObject& object = scene.CreateObject("Body" + std::to_string(i));
        object.transform().SetPosition(Vector3(RandomRange(-13.0f, 13.0f), 0.0f, RandomRange(-13.0f, 13.0f)));
        Collider& collider = object.AddComponent<Collider>();
        collider.shape = ColliderShape::Circle;
        collider.radius = 0.3f;
        movers.push_back(&object.AddComponent<Rigidbody>());
        object.AddComponent<Listener>();
        rawMovers.push_back(&raw.AddMover(collider));
    }
    if (!scene.Load(nullptr).empty()) {
        state.SkipWithError("scene did not load");
        return;
    }
    // Both worlds take the same headings.
    auto newHeadings = [&] {
        for (size_t i = 0; i < movers.size(); ++i) {
            const Vector3 velocity(RandomRange(-4.0f, 4.0f), 0.0f, RandomRange(-4.0f, 4.0f));
            movers[i]->SetVelocity(velocity);
            rawMovers[i]->SetLinearVelocity(Plane(velocity));
        }
    };
    newHeadings();
    for (int i = 0; i < 10; ++i) {  // bodies and fixtures are made
        world.FixedStep(scene, kFixedDeltaTime);
        raw.Step();
    }

    double engineSeconds = 0.0;
    double rawSeconds = 0.0;
    size_t pairs = 0;
    size_t rawPairs = 0;
    int steps = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        world.FixedStep(scene, kFixedDeltaTime);
        const Clock::time_point middle = Clock::now();
        raw.Step();
        const Clock::time_point end = Clock::now();
        engineSeconds += Seconds(start, middle);
        rawSeconds += Seconds(middle, end);
        state.SetIterationTime(Seconds(start, middle));
        pairs += world.OverlappingPairCount();
        rawPairs += raw.pairs;
        // New headings now and then, so bodies do not all end up resting against the walls.
        if (++steps % 100 == 0)
            newHeadings();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["pairs"] = static_cast<double>(pairs) / iterations;
    state.counters["raw_pairs"] = static_cast<double>(rawPairs) / iterations;
    state.counters["raw_us"] = 1.0e6 * rawSeconds / iterations;
    state.counters["ratio"] = engineSeconds / rawSeconds;
}
BENCHMARK(BM_PhysicsFixedStep)->Args({100, 300})->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace soiree
