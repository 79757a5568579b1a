#pragma once
// Physics in the ground plane: colliders (solid or trigger), the avatar's body, collision layers
// and trigger notifications. Heights are ignored: a collider is its footprint seen from above,
// on the world's (x, z) plane.
//
// Which colliders move how:
// - A collider on an object with an enabled Rigidbody, or below one, is part of that body. The
//   body moves through MovePosition / velocities during the physics step and stops at, and
//   slides along, solid colliders; its object's transform follows the body after the step.
// - Every other collider follows its object's transform at each fixed step (including moves of
//   its ancestors). It never stops a body-less collider and is never pushed; a Rigidbody meets it
//   as an immovable wall.
// Body-less colliders that have never moved since they first joined meet only colliders that
// have moved or belong to a body, so fixed triggers are silent among themselves. Colliders of one object tree
// without a body never notify each other.
//
// Trigger notifications. For every overlapping pair of a trigger and another collider (solid
// or trigger) whose layers meet, in each fixed step: OnTriggerEnter once when the pair begins,
// OnTriggerStay once in every fixed step in which they overlap (the first one included), and
// OnTriggerExit once when they part. A pair also ends, with its exit, when either collider is
// disabled or deactivated (delivered at the next fixed step) or destroyed (delivered at once, to
// the surviving side only, while the destroyed side can still be read). Notifications are
// delivered inside the fixed step, after the physics step, as Component::OnTriggerEnter /
// Stay / Exit(Collider& other) to every awake, active and enabled component of the collider's
// object and, when different, of the object owning its body. Order: all exits of the step, then
// enters and stays; pairs in the order their colliders first joined the world.
//
// A component may create, destroy, enable, disable or move objects inside a notification; the
// deliveries of that step go on and the changes take effect at the next fixed step, except that
// a collider disabled or deactivated inside a notification takes part in no further enter or
// stay of that step (its exits follow at the next one).
//
// Ownership: components belong to their objects; the PhysicsWorld is a scene system owned by the
// scene (add it before Scene::Load so colliders enabled by the load join at once; colliders
// enabled earlier are picked up at the first fixed step). Main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

class PhysicsWorld;
class Rigidbody;

// Named collision layers and which pairs of them meet. Every pair meets until told otherwise.
class CollisionLayers {
public:
    // Bounds layer numbers: a layer is 0 .. kMaxLayers - 1.
    static constexpr int kMaxLayers = 32;
    static constexpr int kDefaultLayer = 0;

    CollisionLayers();

    // Names a layer. Returns an error text (empty on success) for a number out of range or a name
    // that another layer already has.
    std::string SetName(int layer, std::string name);
    // The layer's name, or an empty string for an unnamed or out-of-range layer.
    const std::string& Name(int layer) const;
    // The layer with this name, or -1.
    int Find(std::string_view name) const;

    // Sets whether colliders on layers a and b meet (symmetric). Out-of-range layers are ignored
    // with an error in the log. Takes effect at the next fixed step.
    void SetMeets(int a, int b, bool meets);
    // False when either layer is out of range.
    bool Meets(int a, int b) const;

    static bool IsValid(int layer) { return layer >= 0 && layer < kMaxLayers; }
    // Incremented at every change, so the world can re-filter its pairs.
    uint64_t version() const { return _version; }

private:
    std::array<std::string, kMaxLayers> _names;
    std::array<uint32_t, kMaxLayers> _meets{};  // bit b of _meets[a]: layers a and b meet
    uint64_t _version = 0;
};

enum class ColliderShape { Box, Circle, Capsule };
// The local axis a capsule runs along. An upright (Y) capsule stands on a circle.
enum class CapsuleDirection { X, Y, Z };

// A footprint that takes part in physics while enabled. Its authored fields are read at every
// fixed step, so changes apply at the next one. Sizes are in the object's local units and scale
// with the transform's lossy scale.
class Collider final : public Component {
public:
    ColliderShape shape = ColliderShape::Box;
    Vector3 center{0.0f};  // local offset of the footprint
    Vector3 size{1.0f};    // box: full extents on local x, y, z (y is ignored)
    float radius = 0.5f;   // circle and capsule
    float height = 2.0f;   // capsule: length end to end along `direction`
    CapsuleDirection direction = CapsuleDirection::Y;
    bool isTrigger = false;
    int layer = CollisionLayers::kDefaultLayer;

    // The enabled body on this object or its nearest ancestor that has one, or nullptr.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    uint64_t _serial = 0;  // order of first joining the world; 0 until then
    bool _inWorld = false;
    bool _moved = false;  // has moved since it first joined
    // attachedRigidbody() as the world last found it, valid while neither the transform's version
    // nor the world's count of body changes has moved on.
    Ref<Rigidbody> _body;
    uint64_t _bodyFoundAtVersion = 0;
    uint64_t _bodyFoundAtChanges = 0;
};

// The avatar's body: a dynamic body moved by the game during the physics step. Solid colliders
// stop it; it slides along them. Motion is in the ground plane; the transform's height is kept.
class Rigidbody final : public Component {
public:
    // Moves the body towards `position` in the next physics step, as far as solid colliders let
    // it. The last call before a step wins; the body's own velocity is not changed.
    void MovePosition(const Vector3& position);
    // Turns the body to `rotation` in the next physics step (only the turn about y collides).
    void MoveRotation(const Quaternion& rotation);

    Vector3 position() const { return transform().position(); }
    Quaternion rotation() const { return transform().rotation(); }

    // World velocity in units per second (y ignored). Solid contacts may change it.
    const Vector3& velocity() const { return _velocity; }
    void SetVelocity(const Vector3& velocity) { _velocity = velocity; }
    // Turn rate in radians per second; only y is used (positive turns +z towards +x).
    const Vector3& angularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const Vector3& angularVelocity) { _angularVelocity = angularVelocity; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::optional<Vector3> _movePosition;
    std::optional<Quaternion> _moveRotation;
    Vector3 _velocity{0.0f};
    Vector3 _angularVelocity{0.0f};
};

// The physics scene system. Backends derive from it and implement the step; this base keeps the
// overlapping pairs and delivers the notifications, so every backend notifies alike.
class PhysicsWorld : public SceneSystem {
public:
    ~PhysicsWorld() override;

    CollisionLayers& layers() { return _layers; }
    const CollisionLayers& layers() const { return _layers; }

    // Number of trigger pairs that overlapped at the last fixed step.
    size_t OverlappingPairCount() const { return _pairs.size(); }

protected:
    // One overlapping pair found by a backend after its step; the order within it is free.
    struct Overlap {
        Collider* a;
        Collider* b;
    };
    enum class TriggerPhase { Enter, Stay, Exit };

    // Called by the backend in every fixed step, after its physics step, with every pair that
    // overlaps now (a trigger involved, layers met). Sorts them, ends the pairs that are gone and
    // delivers this step's notifications. `overlaps` is consumed.
    void DeliverTriggers(std::vector<Overlap>& overlaps);

    // Colliders that joined before the world existed: enabled ones are registered at the first
    // fixed step. The backend calls this at the start of its step.
    void AdoptExistingColliders(Scene& scene);

    // The body's requested motion for this step, taken (cleared) by the backend.
    static std::optional<Vector3> TakeMovePosition(Rigidbody& body);
    static std::optional<Quaternion> TakeMoveRotation(Rigidbody& body);
    // The body's velocities as the backend found them after the step.
    static void StoreVelocities(Rigidbody& body, const Vector3& linear, const Vector3& angular);
    // Whether a body-less collider has moved since it first joined, kept across disabling.
    static bool HasMoved(const Collider& collider) { return collider._moved; }
    static void MarkMoved(Collider& collider) { collider._moved = true; }

    // Backend hooks. Added colliders and bodies join at the next fixed step; removed ones leave
    // then. A destroyed collider has had its exits delivered before RemoveCollider returns to the
    // scene, and the backend must not touch it after its record's Ref reads null.
    virtual void AddCollider(Collider& collider) = 0;
    virtual void RemoveCollider(Collider& collider) = 0;
    virtual void AddBody(Rigidbody& body) = 0;
    virtual void RemoveBody(Rigidbody& body) = 0;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Pair {
        uint64_t low;  // serial of the collider that joined first
        uint64_t high;
        Ref<Collider> first;
        Ref<Collider> second;
    };
    // A pair as the backend found it in this step, before it is held.
    struct FoundPair {
        uint64_t low;
        uint64_t high;
        Collider* first;
        Collider* second;
    };

    void BodyEnabled(Rigidbody& body);
    void BodyDisabled(Rigidbody& body);
    // The collider's attached body, looked up again only after a move or a body change.
    Rigidbody* BodyOf(Collider& collider) const;
    void ColliderEnabled(Collider& collider);
    void ColliderDisabled(Collider& collider);
    void ColliderDestroyed(Collider& collider);
    // Ends every pair of a collider that is going away, delivering the exits to the other side.
    void EndPairsOf(Collider& leaving);
    void Forget(uint64_t low, uint64_t high);
    void Notify(TriggerPhase phase, Collider& receiver, Collider& other);

    CollisionLayers _layers;
    std::vector<Pair> _pairs;  // sorted by (low, high)
    // Buffers of DeliverTriggers, kept between steps so a step allocates nothing.
    std::vector<FoundPair> _foundPairs;
    std::vector<Pair> _nextPairs;
    std::vector<Pair> _endedPairs;
    std::vector<bool> _pairIsNew;
    // Survivors of the pairs being ended, stacked for endings nested inside a handler.
    std::vector<Ref<Collider>> _survivors;
    uint64_t _bodyChanges = 1;  // Rigidbodies enabled or disabled; lookups start stale
    uint64_t _nextSerial = 1;
    bool _adopted = false;
};

}  // namespace soiree
