#include "platform/physics.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/authoring.h"
#include "platform/log.h"

namespace soiree {

namespace {
// One bit per layer, all set: a row with this value meets all 32 layers.
constexpr uint32_t kAllLayers = 0xffffffffu;

// True when this object or an ancestor waits for end-of-frame destruction: its colliders are
// leaving for good, so their exits cannot wait for the next fixed step.
bool IsBeingDestroyed(const GameObject& object) {
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        if (at->gameObject().IsDestroyed())
            return true;
    }
    return false;
}

PhysicsWorld* WorldOf(const Component& component) {
    return component.scene().GetSystem<PhysicsWorld>();
}
}  // namespace

// ---- CollisionLayers ----

CollisionLayers::CollisionLayers() {
    _names[kDefaultLayer] = "Default";
    _meets.fill(kAllLayers);
}

std::string CollisionLayers::SetName(int layer, std::string name) {
    if (!IsValid(layer)) {
        return "collision layer " + std::to_string(layer) + " is outside 0.." +
               std::to_string(kMaxLayers - 1);
    }
    const int existing = Find(name);
    if (!name.empty() && existing >= 0 && existing != layer) {
        return "collision layer name \"" + name + "\" is already used by layer " + std::to_string(existing);
    }
    _names[static_cast<size_t>(layer)] = std::move(name);
    return {};
}

const std::string& CollisionLayers::Name(int layer) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNone;
    return IsValid(layer) ? _names[static_cast<size_t>(layer)] : kNone;
}

int CollisionLayers::Find(std::string_view name) const {
    if (name.empty())
        return -1;
    for (int layer = 0; layer < kMaxLayers; ++layer) {
        if (_names[static_cast<size_t>(layer)] == name)
            return layer;
    }
    return -1;
}

void CollisionLayers::SetMeets(int a, int b, bool meets) {
    if (!IsValid(a) || !IsValid(b)) {
        Log::Error("collision layers " + std::to_string(a) + " and " + std::to_string(b) +
                   ": a layer is outside 0.." + std::to_string(kMaxLayers - 1));
        return;
    }
    auto set = [meets](uint32_t& row, int bit) { row = meets ? (row | (1u << bit)) : (row & ~(1u << bit)); };
    set(_meets[static_cast<size_t>(a)], b);
    set(_meets[static_cast<size_t>(b)], a);
    ++_version;
}

bool CollisionLayers::Meets(int a, int b) const {
    if (!IsValid(a) || !IsValid(b))
        return false;
    return (_meets[static_cast<size_t>(a)] >> b) & 1u;
}

// ---- Collider ----

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
        Rigidbody* body = at->gameObject().GetComponent<Rigidbody>();
        if (body != nullptr && body->enabled())
            return body;
    }
    return nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = WorldOf(*this))
        world->ColliderEnabled(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = WorldOf(*this))
        world->ColliderDisabled(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* world = WorldOf(*this))
        world->ColliderDestroyed(*this);
}

// ---- Rigidbody ----

void Rigidbody::MovePosition(const Vector3& position) {
    _movePosition = position;
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
    _moveRotation = rotation;
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = WorldOf(*this))
        world->BodyEnabled(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = WorldOf(*this))
        world->BodyDisabled(*this);
}

// ---- PhysicsWorld ----

PhysicsWorld::~PhysicsWorld() = default;

std::optional<Vector3> PhysicsWorld::TakeMovePosition(Rigidbody& body) {
    return std::exchange(body._movePosition, {});
}
std::optional<Quaternion> PhysicsWorld::TakeMoveRotation(Rigidbody& body) {
    return std::exchange(body._moveRotation, {});
}

void PhysicsWorld::StoreVelocities(Rigidbody& body, const Vector3& linear, const Vector3& angular) {
    body._velocity = linear;
    body._angularVelocity = angular;
}

void PhysicsWorld::AdoptExistingColliders(Scene& scene) {
    if (_adopted)
        return;
    _adopted = true;
    for (Rigidbody* body : scene.Active<Rigidbody>()) BodyEnabled(*body);
    for (Collider* collider : scene.Active<Collider>()) ColliderEnabled(*collider);
}

void PhysicsWorld::BodyEnabled(Rigidbody& body) {
    // Makes the results cached by BodyOf stale: a body enabled on an ancestor changes the answer
    // without the collider having moved.
    ++_bodyChanges;
    AddBody(body);
}

void PhysicsWorld::BodyDisabled(Rigidbody& body) {
    ++_bodyChanges;
    RemoveBody(body);
}

Rigidbody* PhysicsWorld::BodyOf(Collider& collider) const {
    const uint64_t version = collider.transform().version();
    // A body on the collider's own object ends the search there however the object moves or is
    // re-parented, so only a change of bodies makes it look again.
    if (collider._bodyFoundAtChanges == _bodyChanges && collider._bodyFoundAtVersion != version) {
        Rigidbody* found = collider._body.Get();
        if (found != nullptr && &found->gameObject() == &collider.gameObject())
            return found;
    }
    if (collider._bodyFoundAtVersion != version || collider._bodyFoundAtChanges != _bodyChanges) {
        // Finding the same body again keeps the handle rather than making it anew.
        Rigidbody* found = collider.attachedRigidbody();
        if (found != collider._body.Get())
            collider._body = Ref<Rigidbody>(found);
        collider._bodyFoundAtVersion = version;
        collider._bodyFoundAtChanges = _bodyChanges;
    }
    return collider._body.Get();
}

void PhysicsWorld::ColliderEnabled(Collider& collider) {
    if (collider._inWorld)
        return;
    if (collider._serial == 0)
        collider._serial = _nextSerial++;
    collider._inWorld = true;
    AddCollider(collider);
}

void PhysicsWorld::ColliderDisabled(Collider& collider) {
    if (!collider._inWorld)
        return;
    collider._inWorld = false;
    if (IsBeingDestroyed(collider.gameObject()))
        EndPairsOf(collider);
    RemoveCollider(collider);
}

void PhysicsWorld::ColliderDestroyed(Collider& collider) {
    // A collider destroyed on its own (not with its object) arrives here still holding pairs.
    EndPairsOf(collider);
    // A collider that went through ColliderDisabled has already left, and the flag keeps
    // RemoveCollider from being called twice.
    if (collider._inWorld) {
        collider._inWorld = false;
        RemoveCollider(collider);
    }
}

void PhysicsWorld::EndPairsOf(Collider& leaving) {
    const size_t base = _survivors.size();
    std::erase_if(_pairs, [&](const Pair& pair) {
        if (pair.first.Get() != &leaving && pair.second.Get() != &leaving)
            return false;
        _survivors.push_back(pair.first.Get() == &leaving ? pair.second : pair.first);
        return true;
    });
    const size_t end = _survivors.size();
    for (size_t i = base; i < end; ++i) {
        // Only colliders still in the world hear of it: during a scene teardown every collider
        // has already left, and nobody is told. A copy: a handler may end pairs and grow the stack.
        const Ref<Collider> survivor = _survivors[i];
        if (survivor && survivor->_inWorld)
            Notify(TriggerPhase::Exit, *survivor, leaving);
    }
    _survivors.resize(base);
}

void PhysicsWorld::DeliverTriggers(std::vector<Overlap>& overlaps) {
    std::vector<FoundPair>& found = _foundPairs;
    found.clear();
    for (const Overlap& overlap : overlaps) {
        Collider* first = overlap.a;
        Collider* second = overlap.b;
        if (first->_serial > second->_serial)
            std::swap(first, second);
        found.push_back(FoundPair{first->_serial, second->_serial, first, second});
    }
    overlaps.clear();
    auto byKey = [](const auto& x, const auto& y) {
        return std::tie(x.low, x.high) < std::tie(y.low, y.high);
    };
    auto sameKey = [](const FoundPair& x, const FoundPair& y) { return x.low == y.low && x.high == y.high; };
    std::sort(found.begin(), found.end(), byKey);
    found.erase(std::unique(found.begin(), found.end(), sameKey), found.end());

    // The new set replaces the held one before delivering, so a collider destroyed from inside a
    // handler finds the pairs it still has. Pairs that go on keep their handles; only new ones
    // make handles, and ended ones move out for their exits.
    std::vector<Pair>& next = _nextPairs;
    std::vector<Pair>& ended = _endedPairs;
    next.clear();
    ended.clear();
    std::vector<bool>& isNew = _pairIsNew;
    isNew.assign(found.size(), true);
    size_t i = 0;
    size_t j = 0;
    while (i < _pairs.size() || j < found.size()) {
        if (j == found.size() || (i < _pairs.size() && byKey(_pairs[i], found[j]))) {
            ended.push_back(std::move(_pairs[i++]));
        } else if (i == _pairs.size() || byKey(found[j], _pairs[i])) {
            const FoundPair& pair = found[j++];
            next.push_back(Pair{pair.low, pair.high, Ref<Collider>(pair.first), Ref<Collider>(pair.second)});
        } else {
            isNew[j] = false;
            next.push_back(std::move(_pairs[i]));
            ++i;
            ++j;
        }
    }
    _pairs.swap(next);
    next.clear();

    auto deliver = [this](TriggerPhase phase, Collider& first, Collider& second) {
        Notify(phase, first, second);
        Notify(phase, second, first);
    };
    for (const Pair& pair : ended) {
        if (pair.first && pair.second)
            deliver(TriggerPhase::Exit, *pair.first, *pair.second);
    }
    // The backend found these colliders alive, and destruction waits for the frame's end.
    auto bothInWorld = [](const FoundPair& pair) { return pair.first->_inWorld && pair.second->_inWorld; };
    for (size_t k = 0; k < found.size(); ++k) {
        const FoundPair& pair = found[k];
        // A collider that left inside an earlier handler of this step causes no more enters or
        // stays; a pair it never entered is forgotten, one it had entered ends next step.
        if (!bothInWorld(pair)) {
            if (isNew[k])
                Forget(pair.low, pair.high);
            continue;
        }
        if (isNew[k])
            deliver(TriggerPhase::Enter, *pair.first, *pair.second);
        if (bothInWorld(pair))
            deliver(TriggerPhase::Stay, *pair.first, *pair.second);
    }
    // The buffers keep their room for the next step; their handles are let go now.
    ended.clear();
    found.clear();
}

void PhysicsWorld::Forget(uint64_t low, uint64_t high) {
    std::erase_if(_pairs, [&](const Pair& held) { return held.low == low && held.high == high; });
}

void PhysicsWorld::Notify(TriggerPhase phase, Collider& receiver, Collider& other) {
    auto reach = [&](GameObject& object) {
        // Components only join an object inside a step (they leave at the frame's end), so the
        // ones present now are told, by index, however many a handler adds.
        const size_t count = object.components().size();
        for (size_t i = 0; i < count; ++i) {
            Component& component = *object.components()[i];
            if (!component.HearsTriggers() || component.IsDestroyed() || !component.IsAwake() ||
                !component.isActiveAndEnabled())
                continue;
            switch (phase) {
                case TriggerPhase::Enter:
                    component.OnTriggerEnter(other);
                    break;
                case TriggerPhase::Stay:
                    component.OnTriggerStay(other);
                    break;
                case TriggerPhase::Exit:
                    component.OnTriggerExit(other);
                    break;
            }
        }
    };
    GameObject& own = receiver.gameObject();
    reach(own);
    Rigidbody* body = BodyOf(receiver);
    if (body != nullptr && &body->gameObject() != &own)
        reach(body->gameObject());
}

constexpr authored::ChoiceName<ColliderShape> kColliderShapeNames[] = {
    {"box", ColliderShape::Box}, {"circle", ColliderShape::Circle}, {"capsule", ColliderShape::Capsule}};
constexpr authored::ChoiceName<CapsuleDirection> kCapsuleDirectionNames[] = {
    {"x", CapsuleDirection::X}, {"y", CapsuleDirection::Y}, {"z", CapsuleDirection::Z}};

SOIREE_AUTHORED(Collider, Choice("shape", &Collider::shape, kColliderShapeNames),
                Field("center", &Collider::center), Field("size", &Collider::size, Between(0, kMaxBodySize)),
                Field("radius", &Collider::radius, Between(0, kMaxBodySize)),
                Field("height", &Collider::height, Between(0, kMaxBodySize)),
                Choice("direction", &Collider::direction, kCapsuleDirectionNames),
                Field("isTrigger", &Collider::isTrigger), Field("layer", &Collider::layer, Between(0, 31)))

SOIREE_AUTHORED(Rigidbody)

}  // namespace soiree
