#include "backends/box2d/box2d_physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "backends/box2d/box2d_overlap.h"
#include "platform/log.h"

namespace soiree {
namespace {

// Solver iterations per step: Box2D's recommended values; contacts here are few and simple.
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// Thinnest footprint extent accepted: Box2D cannot form a polygon much thinner than its skin.
constexpr float kMinimumExtent = 0.01f;
// Density of body-less colliders, so that a Rigidbody pushing one meets what behaves as a wall;
// the collider is put back on its transform after every step anyway.
constexpr float kFollowerDensity = 1.0e5f;
constexpr float kBodyDensity = 1.0f;
// Footprint changes below this (units or radians) keep the fixtures as they are.
constexpr float kGeometryTolerance = 1.0e-4f;

b2Vec2 Plane(const Vector3& v) {
    return b2Vec2(v.x, v.z);
}

// Box2D angle of a rotation: minus its turn about y, in radians.
float PlaneAngle(const Quaternion& rotation) {
    const Vector3 forward = rotation * math::kForward;
    return -std::atan2(forward.x, forward.z);
}

// A collider's footprint in its body's frame: what its fixtures are built from.
struct Footprint {
    ColliderShape shape = ColliderShape::Box;
    CapsuleDirection direction = CapsuleDirection::Y;
    b2Vec2 center{0.0f, 0.0f};
    float angle = 0.0f;
    float halfX = 0.0f;  // box half extents; capsule: half length of the straight part
    float halfY = 0.0f;
    float radius = 0.0f;  // circle and capsule
    bool isTrigger = false;
    int layer = 0;

    bool SameAs(const Footprint& o) const {
        auto near = [](float a, float b) { return std::fabs(a - b) <= kGeometryTolerance; };
        return shape == o.shape && direction == o.direction && isTrigger == o.isTrigger && layer == o.layer &&
               near(center.x, o.center.x) && near(center.y, o.center.y) && near(angle, o.angle) &&
               near(halfX, o.halfX) && near(halfY, o.halfY) && near(radius, o.radius);
    }
};

struct BodyRecord {
    Ref<Rigidbody> rigidbody;
    b2Body* body = nullptr;
    uint64_t version = 0;  // transform version after the world last placed it
    // Transform version the write-back stamped: a carried collider still showing it has not moved
    // on its body since it was measured.
    uint64_t writtenVersion = 0;
    bool removed = false;
    // Filled before the step for the write-back after it.
    bool moved = false;
    std::optional<Quaternion> turnedTo;
    float angleBeforeStep = 0.0f;
};

// The authored fields a footprint is measured from; a change in any of them means measuring again.
struct AuthoredShape {
    ColliderShape shape = ColliderShape::Box;
    CapsuleDirection direction = CapsuleDirection::Y;
    Vector3 center{0.0f};
    Vector3 size{0.0f};
    float radius = 0.0f;
    float height = 0.0f;
    bool isTrigger = false;
    int layer = 0;

    static AuthoredShape Of(const Collider& c) {
        return {c.shape, c.direction, c.center, c.size, c.radius, c.height, c.isTrigger, c.layer};
    }
    // Compared in place: every collider is checked at every step, and nearly all are unchanged.
    bool IsOf(const Collider& c) const {
        return shape == c.shape && direction == c.direction && center == c.center && size == c.size &&
               radius == c.radius && height == c.height && isTrigger == c.isTrigger && layer == c.layer;
    }
};

// What every step reads comes first, so that an unchanged collider costs few cache lines; the
// fixtures and the footprint they were built from follow.
struct ColliderRecord {
    Ref<Collider> collider;
    b2Body* body = nullptr;         // the body holding the fixtures
    BodyRecord* carrier = nullptr;  // the Rigidbody's record when on one, else nullptr
    uint64_t version = 0;
    uint64_t carrierLookup = 0;  // the world's body changes when the carrier was last looked up
    // The last step in which its own body was moved, rebuilt or given a new pair; a dynamic own
    // body sleeps only after a step without any of that.
    uint64_t busyStep = 0;
    bool ownsBody = false;  // a body of its own (no Rigidbody)
    bool hasMoved = false;  // own body turned dynamic after a move
    bool measured = false;
    bool refused = false;  // a bad footprint was reported; waits for a change
    bool removed = false;
    bool hasFootprint = false;
    // What the footprint was last measured from: the authored fields and the body holding it,
    // besides the transform's version. Unchanged, the fixtures are still right.
    AuthoredShape measuredShape;
    b2Body* measuredBody = nullptr;

    std::vector<b2Fixture*> fixtures;
    Footprint built;
    b2Vec2 placedPosition{0.0f, 0.0f};  // own body: where its transform puts it
    float placedAngle = 0.0f;
};

ColliderRecord* RecordOf(b2Fixture* fixture) {
    return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
}

// Colliders of one moving tree without a body belong together and never meet each other.
bool SameBodylessTree(const ColliderRecord& a, const ColliderRecord& b) {
    if (a.carrier != nullptr || b.carrier != nullptr)
        return false;
    const Collider* ca = a.collider.Get();
    const Collider* cb = b.collider.Get();
    if (ca == nullptr || cb == nullptr)
        return true;
    return ca->transform().IsChildOf(cb->transform()) || cb->transform().IsChildOf(ca->transform());
}

class LayerFilter final : public b2ContactFilter {
public:
    LayerFilter(const CollisionLayers& layers, const uint64_t& step) : _layers(layers), _step(step) {}

    bool Meets(const ColliderRecord& a, const ColliderRecord& b) const {
        if (&a == &b)
            return false;
        return _layers.Meets(a.built.layer, b.built.layer) && !SameBodylessTree(a, b);
    }

    // Asked by Box2D before it makes a pair. A sleeping body's contacts are not updated, so both
    // bodies wake for the pair to be tested as it would be between awake ones.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        ColliderRecord* ra = RecordOf(a);
        ColliderRecord* rb = RecordOf(b);
        if (!Meets(*ra, *rb))
            return false;
        for (ColliderRecord* record : {ra, rb}) {
            record->busyStep = _step;
            record->body->SetAwake(true);
        }
        return true;
    }

private:
    const CollisionLayers& _layers;
    const uint64_t& _step;
};

// Solid contacts push only where a Rigidbody takes part: body-less colliders follow their
// transforms and never shove each other.
class ResponseFilter final : public b2ContactListener {
public:
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        const ColliderRecord* ra = RecordOf(contact->GetFixtureA());
        const ColliderRecord* rb = RecordOf(contact->GetFixtureB());
        if (ra->carrier == nullptr && rb->carrier == nullptr)
            contact->SetEnabled(false);
    }
};

class Box2dPhysicsWorld final : public PhysicsWorld {
public:
    Box2dPhysicsWorld() : _world(b2Vec2(0.0f, 0.0f)), _layerFilter(layers(), _step) {
        _world.SetContactFilter(&_layerFilter);
        _world.SetContactListener(&_responseFilter);
        _world.SetAllowSleeping(false);
    }

    ~Box2dPhysicsWorld() override {
        // Fixtures point at records; the world goes first so nothing reads them afterwards.
        _world.SetContactFilter(nullptr);
        _world.SetContactListener(nullptr);
    }

    void FixedStep(Scene& scene, float fixedDelta) override {
        ++_step;
        AdoptExistingColliders(scene);
        Synchronize(fixedDelta);
        _world.Step(fixedDelta, kVelocityIterations, kPositionIterations);
        WriteBack();
        CollectOverlaps();
        DeliverTriggers(_overlaps);
    }

private:
    void AddCollider(Collider& collider) override {
        auto record = std::make_unique<ColliderRecord>();
        record->collider = Ref<Collider>(collider);
        record->version = collider.transform().version();  // a move from here on makes it a mover
        _colliderIndex[&collider] = record.get();
        _colliders.push_back(std::move(record));
    }

    void RemoveCollider(Collider& collider) override {
        auto found = _colliderIndex.find(&collider);
        if (found == _colliderIndex.end())
            return;
        found->second->removed = true;
        _colliderIndex.erase(found);
    }

    void AddBody(Rigidbody& body) override {
        if (_bodyIndex.contains(&body))
            return;
        auto record = std::make_unique<BodyRecord>();
        record->rigidbody = Ref<Rigidbody>(body);
        _bodyIndex[&body] = record.get();
        _bodies.push_back(std::move(record));
        ++_bodyChanges;
    }

    void RemoveBody(Rigidbody& body) override {
        auto found = _bodyIndex.find(&body);
        if (found == _bodyIndex.end())
            return;
        found->second->removed = true;
        _bodyIndex.erase(found);
        ++_bodyChanges;
    }

    // ---- before the step ----

    void Synchronize(float fixedDelta) {
        // Detach colliders whose carrier changes or that left, while every body still exists. The
        // records that stay are closed up in place. Those with anything to prepare are kept, with
        // the live collider and its transform's version, for the preparation below, which then
        // visits neither the rest nor these reads again.
        _toPrepare.clear();
        size_t kept = 0;
        for (size_t i = 0; i < _colliders.size(); ++i) {
            ColliderRecord& record = *_colliders[i];
            Collider* collider = record.collider.Get();
            if (record.removed || collider == nullptr) {
                Detach(record);
                record.removed = true;
                continue;
            }
            const uint64_t version = collider->transform().version();
            // The carrier changes only with a re-parenting (a new transform version) or a body
            // joining or leaving, so the hierarchy walk is skipped otherwise.
            if (record.carrierLookup != _bodyChanges || MovedOnItsOwn(record, version)) {
                record.carrierLookup = _bodyChanges;
                BodyRecord* carrier = CarrierOf(*collider);
                if (carrier != record.carrier) {
                    Detach(record);
                    record.carrier = carrier;
                }
            }
            if (!StandsAsMeasured(record, *collider, version))
                _toPrepare.push_back(PendingCollider{&record, collider, version});
            if (kept != i)
                _colliders[kept] = std::move(_colliders[i]);
            ++kept;
        }
        _colliders.resize(kept);

        for (auto& record : _bodies) {
            if (record->removed || !record->rigidbody) {
                if (record->body != nullptr)
                    _world.DestroyBody(record->body);
                record->body = nullptr;
                record->removed = true;
            }
        }
        std::erase_if(_bodies, [](const std::unique_ptr<BodyRecord>& r) { return r->removed; });

        for (auto& record : _bodies) PrepareBody(*record, fixedDelta);
        for (const PendingCollider& pending : _toPrepare)
            PrepareCollider(*pending.record, *pending.collider, pending.version);
        _toPrepare.clear();

        if (_filteredVersion != layers().version()) {
            _filteredVersion = layers().version();
            for (auto& record : _colliders) {
                for (b2Fixture* fixture : record->fixtures) fixture->Refilter();
            }
            // Pairs that meet again are made only at the end of the step, untested.
            _retestAll = true;
        }
    }

    // Whether the collider's transform changed since it was last placed, other than by its
    // carrier's own write-back (which moves it along with its body).
    static bool MovedOnItsOwn(const ColliderRecord& record, uint64_t version) {
        if (version == record.version)
            return false;
        return record.carrier == nullptr || version != record.carrier->writtenVersion;
    }

    BodyRecord* CarrierOf(const Collider& collider) const {
        Rigidbody* body = collider.attachedRigidbody();
        if (body == nullptr)
            return nullptr;
        auto found = _bodyIndex.find(body);
        return found == _bodyIndex.end() ? nullptr : found->second;
    }

    void PrepareBody(BodyRecord& record, float fixedDelta) {
        Rigidbody& rigidbody = *record.rigidbody;
        Transform& transform = rigidbody.transform();
        if (record.body == nullptr) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = Plane(transform.position());
            def.angle = PlaneAngle(transform.rotation());
            def.fixedRotation = true;
            def.allowSleep = false;
            def.gravityScale = 0.0f;
            record.body = _world.CreateBody(&def);
            record.version = transform.version();
        } else if (transform.version() != record.version) {
            // The game placed the object itself: the body jumps there.
            record.body->SetTransform(Plane(transform.position()), PlaneAngle(transform.rotation()));
        }
        b2Body& body = *record.body;
        record.turnedTo = TakeMoveRotation(rigidbody);
        if (record.turnedTo)
            body.SetTransform(body.GetPosition(), PlaneAngle(*record.turnedTo));
        record.angleBeforeStep = body.GetAngle();
        const std::optional<Vector3> target = TakeMovePosition(rigidbody);
        record.moved = target.has_value();
        if (target) {
            body.SetLinearVelocity((1.0f / fixedDelta) * (Plane(*target) - body.GetPosition()));
        } else {
            body.SetLinearVelocity(Plane(rigidbody.velocity()));
        }
        body.SetAngularVelocity(-rigidbody.angularVelocity().y);
    }

    // Whether a body-less collider is where it was and as it was when its fixtures were last
    // measured, with nothing for the preparation below to do: most colliders at most steps.
    static bool StandsAsMeasured(const ColliderRecord& record, const Collider& collider, uint64_t version) {
        return record.carrier == nullptr && record.measured && version == record.version &&
               record.body != nullptr && record.measuredBody == record.body &&
               (record.hasMoved || !HasMoved(collider)) && record.measuredShape.IsOf(collider);
    }

    // `version` is the collider's transform version, read this step.
    void PrepareCollider(ColliderRecord& record, Collider& collider, uint64_t version) {
        if (record.carrier == nullptr) {
            const Transform& transform = collider.transform();
            if (record.body == nullptr) {
                b2BodyDef def;
                def.type = b2_staticBody;
                def.position = Plane(transform.position());
                def.angle = PlaneAngle(transform.rotation());
                def.allowSleep = false;
                def.fixedRotation = true;
                def.gravityScale = 0.0f;
                record.body = _world.CreateBody(&def);
                record.ownsBody = true;
                record.placedPosition = def.position;
                record.placedAngle = def.angle;
            }
            const bool movedNow = version != record.version;
            if (movedNow) {
                MarkMoved(collider);
                record.placedPosition = Plane(transform.position());
                record.placedAngle = PlaneAngle(transform.rotation());
            }
            if (HasMoved(collider) && !record.hasMoved) {
                record.hasMoved = true;
                ++_movedFollowers;
                record.body->SetType(b2_dynamicBody);
                record.body->SetSleepingAllowed(false);
            }
            if (movedNow && record.hasMoved) {
                record.body->SetTransform(record.placedPosition, record.placedAngle);
                record.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
                Rouse(record);
            }
        } else {
            record.body = record.carrier->body;
        }
        const bool placementStands = !MovedOnItsOwn(record, version);
        record.version = version;

        if (record.measured && placementStands && record.measuredBody == record.body &&
            record.measuredShape.IsOf(collider)) {
            return;
        }
        record.measured = true;
        record.measuredShape = AuthoredShape::Of(collider);
        record.measuredBody = record.body;

        std::string problem;
        std::optional<Footprint> footprint = Measure(collider, record.body->GetTransform(), problem);
        if (!footprint) {
            if (!record.refused) {
                Log::Error("collider on \"" + collider.gameObject().Path() +
                           "\" takes no part in physics: " + problem);
            }
            record.refused = true;
            DestroyFixtures(record);
            return;
        }
        record.refused = false;
        if (record.hasFootprint && footprint->SameAs(record.built))
            return;
        DestroyFixtures(record);
        record.built = *footprint;
        record.hasFootprint = true;
        BuildFixtures(record);
        if (record.ownsBody)
            Rouse(record);
    }

    // Wakes a collider's own body for this step and the next: a body it has been moved or
    // rebuilt on is stepped awake until its contacts have been tested where it stands.
    void Rouse(ColliderRecord& record) {
        record.busyStep = _step;
        record.body->SetAwake(true);
    }

    // The collider's footprint relative to `frame`, or nothing with the `problem` when unusable.
    static std::optional<Footprint> Measure(const Collider& collider, const b2Transform& frame,
                                            std::string& problem) {
        const Transform& transform = collider.transform();
        const Vector3 scale = glm::abs(transform.lossyScale());
        Footprint f;
        f.shape = collider.shape;
        f.direction = collider.direction;
        f.isTrigger = collider.isTrigger;
        f.layer = collider.layer;
        f.center = b2MulT(frame, Plane(transform.TransformPoint(collider.center)));
        f.angle = PlaneAngle(transform.rotation()) - frame.q.GetAngle();
        switch (collider.shape) {
            case ColliderShape::Box:
                f.halfX = 0.5f * collider.size.x * scale.x;
                f.halfY = 0.5f * collider.size.z * scale.z;
                if (!(f.halfX * 2.0f >= kMinimumExtent && f.halfY * 2.0f >= kMinimumExtent)) {
                    problem = "box footprint " + std::to_string(collider.size.x * scale.x) + " x " +
                              std::to_string(collider.size.z * scale.z) + " is thinner than " +
                              std::to_string(kMinimumExtent);
                }
                break;
            case ColliderShape::Circle:
                f.radius = collider.radius * std::max(scale.x, scale.z);
                break;
            case ColliderShape::Capsule:
                if (collider.direction == CapsuleDirection::Y) {
                    f.radius = collider.radius * std::max(scale.x, scale.z);
                } else {
                    const bool alongX = collider.direction == CapsuleDirection::X;
                    f.radius = collider.radius * (alongX ? scale.z : scale.x);
                    f.halfX =
                        std::max(0.0f, 0.5f * collider.height * (alongX ? scale.x : scale.z) - f.radius);
                    if (!(collider.height >= 0.0f))
                        problem = "capsule height must not be negative";
                }
                break;
        }
        if (problem.empty() && collider.shape != ColliderShape::Box && !(f.radius * 2.0f >= kMinimumExtent)) {
            problem = "radius " + std::to_string(f.radius) + " is smaller than " +
                      std::to_string(kMinimumExtent / 2);
        }
        if (problem.empty() &&
            !(std::isfinite(f.center.x) && std::isfinite(f.center.y) && std::isfinite(f.angle))) {
            problem = "its placement is not a finite number";
        }
        if (problem.empty() && !CollisionLayers::IsValid(collider.layer)) {
            problem = "layer " + std::to_string(collider.layer) + " is outside 0.." +
                      std::to_string(CollisionLayers::kMaxLayers - 1);
        }
        if (problem.empty())
            return f;
        return std::nullopt;
    }

    void BuildFixtures(ColliderRecord& record) {
        const Footprint& f = record.built;
        b2FixtureDef def;
        def.isSensor = f.isTrigger;
        def.friction = 0.0f;
        def.restitution = 0.0f;
        def.density = record.carrier != nullptr ? kBodyDensity : kFollowerDensity;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
        auto addCircle = [&](const b2Vec2& at) {
            b2CircleShape circle;
            circle.m_p = at;
            circle.m_radius = f.radius;
            def.shape = &circle;
            record.fixtures.push_back(record.body->CreateFixture(&def));
        };
        auto addBox = [&](float halfX, float halfY) {
            b2PolygonShape box;
            box.SetAsBox(halfX, halfY, f.center, f.angle);
            def.shape = &box;
            record.fixtures.push_back(record.body->CreateFixture(&def));
        };
        switch (f.shape) {
            case ColliderShape::Box:
                addBox(f.halfX, f.halfY);
                break;
            case ColliderShape::Circle:
                addCircle(f.center);
                break;
            case ColliderShape::Capsule: {
                if (f.halfX * 2.0f < kMinimumExtent) {
                    addCircle(f.center);
                    break;
                }
                // A lying capsule seen from above: a box between two round ends.
                const bool alongX = f.direction == CapsuleDirection::X;
                const b2Rot turn(f.angle);
                const b2Vec2 axis = b2Mul(turn, alongX ? b2Vec2(f.halfX, 0.0f) : b2Vec2(0.0f, f.halfX));
                addBox(alongX ? f.halfX : f.radius, alongX ? f.radius : f.halfX);
                addCircle(f.center + axis);
                addCircle(f.center - axis);
                break;
            }
        }
    }

    void DestroyFixtures(ColliderRecord& record) {
        if (record.body != nullptr) {
            for (b2Fixture* fixture : record.fixtures) record.body->DestroyFixture(fixture);
        }
        record.fixtures.clear();
        record.hasFootprint = false;
    }

    // Takes the collider off whatever body holds it (its own body goes with it).
    void Detach(ColliderRecord& record) {
        DestroyFixtures(record);
        if (record.ownsBody && record.body != nullptr)
            _world.DestroyBody(record.body);
        record.ownsBody = false;
        if (record.hasMoved)
            --_movedFollowers;
        record.hasMoved = false;
        record.body = nullptr;
        record.measured = false;
    }

    // ---- after the step ----

    void WriteBack() {
        for (auto& record : _bodies) {
            Rigidbody* rigidbody = record->rigidbody.Get();
            if (rigidbody == nullptr || record->body == nullptr)
                continue;
            Transform& transform = rigidbody->transform();
            const b2Body& body = *record->body;
            transform.SetPosition(Vector3(body.GetPosition().x, HeightOf(transform), body.GetPosition().y));
            const float turned = body.GetAngle() - record->angleBeforeStep;
            // The rotation is read only for a turn: reading it after the move above costs a
            // recomputation of the world placement.
            if (record->turnedTo || std::fabs(turned) > 0.0f) {
                Quaternion rotation = record->turnedTo ? *record->turnedTo : transform.rotation();
                if (std::fabs(turned) > 0.0f)
                    rotation = math::AngleAxis(-turned * math::kRadToDeg, math::kUp) * rotation;
                transform.SetRotation(rotation);
            }
            record->version = transform.version();
            record->writtenVersion = transform.version();
            if (record->moved)
                continue;  // MovePosition leaves the body's own velocity alone
            const b2Vec2 velocity = body.GetLinearVelocity();
            StoreVelocities(*rigidbody, Vector3(velocity.x, 0.0f, velocity.y),
                            Vector3(0.0f, -body.GetAngularVelocity(), 0.0f));
        }
        // A Rigidbody may have nudged a body-less solid; it goes back where its transform is.
        if (_movedFollowers == 0)
            return;
        for (auto& record : _colliders) {
            if (!record->ownsBody || !record->hasMoved || record->body == nullptr)
                continue;
            b2Body& body = *record->body;
            if (!body.IsAwake())
                continue;
            const bool stood = record->busyStep != _step && body.GetLinearVelocity() == b2Vec2(0.0f, 0.0f) &&
                               body.GetAngularVelocity() == 0.0f && !PressesOnAnything(body);
            if (body.GetPosition() != record->placedPosition || body.GetAngle() != record->placedAngle) {
                body.SetTransform(record->placedPosition, record->placedAngle);
            }
            body.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            body.SetAngularVelocity(0.0f);
            // A follower that stood still through a whole step, pushed by nothing, sleeps until it
            // is moved or meets something new: Box2D then spends no island, solver or timers on
            // it, while its contacts with awake bodies are still tested every step.
            if (stood)
                body.SetAwake(false);
        }
    }

    // Whether the body takes part in a solid contact that pushes (one with a Rigidbody).
    static bool PressesOnAnything(b2Body& body) {
        for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) {
            const b2Contact& contact = *edge->contact;
            if (contact.IsEnabled() && contact.IsTouching() && !contact.GetFixtureA()->IsSensor() &&
                !contact.GetFixtureB()->IsSensor()) {
                return true;
            }
        }
        return false;
    }

    // Box2D's own touching flags were set at the start of the step, where body-less colliders
    // already stood where their transforms put them; only a Rigidbody moves during the step, so
    // only pairs with a carried fixture are tested again on the placements after it (and every
    // pair once after a layer change, whose new pairs Box2D makes only after its touch test).
    void CollectOverlaps() {
        for (b2Contact* contact = _world.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
            b2Fixture* fa = contact->GetFixtureA();
            b2Fixture* fb = contact->GetFixtureB();
            if (!fa->IsSensor() && !fb->IsSensor())
                continue;
            // Box2D's fat boxes enclose each fixture where its body stands after the step (and
            // stood when Box2D set its touching flag, for a pair without a Rigidbody), so a pair
            // whose boxes lie well apart is ruled out before its records are read.
            const int32 childA = contact->GetChildIndexA();
            const int32 childB = contact->GetChildIndexB();
            if (BoxesFarApart(fa->GetAABB(childA), fb->GetAABB(childB)))
                continue;
            const ColliderRecord* ra = RecordOf(fa);
            const ColliderRecord* rb = RecordOf(fb);
            if (!_retestAll && ra->carrier == nullptr && rb->carrier == nullptr) {
                if (!contact->IsTouching())
                    continue;
            } else if (!ShapesOverlap(*fa->GetShape(), childA, fa->GetBody()->GetTransform(), *fb->GetShape(),
                                      childB, fb->GetBody()->GetTransform())) {
                continue;
            }
            // Re-parenting can join two trees after their contact was made, so the tree rule is
            // checked again on the few pairs that touch.
            if (!_layerFilter.Meets(*ra, *rb))
                continue;
            Collider* a = ra->collider.Get();
            Collider* b = rb->collider.Get();
            if (a != nullptr && b != nullptr)
                _overlaps.push_back(Overlap{a, b});
        }
        _retestAll = false;
    }

    // The transform's world height. A root's is its local one, read without recomputing the world
    // placement; adding zero turns a negative zero into zero, as the world matrix does.
    static float HeightOf(const Transform& transform) {
        if (transform.parent() == nullptr)
            return transform.localPosition().y + 0.0f;
        return transform.position().y;
    }

    b2World _world;
    LayerFilter _layerFilter;
    ResponseFilter _responseFilter;
    std::vector<std::unique_ptr<ColliderRecord>> _colliders;  // in the order they joined
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    std::unordered_map<const Collider*, ColliderRecord*> _colliderIndex;
    std::unordered_map<const Rigidbody*, BodyRecord*> _bodyIndex;
    std::vector<Overlap> _overlaps;
    // The colliders of _colliders, alive at this step's start, that have something to prepare in
    // it, in their order; for the step's preparation only.
    struct PendingCollider {
        ColliderRecord* record;
        Collider* collider;
        uint64_t version;
    };
    std::vector<PendingCollider> _toPrepare;
    size_t _movedFollowers = 0;  // records with a body of their own turned dynamic (hasMoved)
    uint64_t _filteredVersion = 0;
    bool _retestAll = false;    // the layer matrix changed: every pair is tested after this step
    uint64_t _bodyChanges = 1;  // bodies joined or left; records start at 0 so all look up once
    uint64_t _step = 0;         // fixed steps taken, counting this one
};

}  // namespace

std::unique_ptr<PhysicsWorld> CreateBox2dPhysicsWorld() {
    return std::make_unique<Box2dPhysicsWorld>();
}

}  // namespace soiree
