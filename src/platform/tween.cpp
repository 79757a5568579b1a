// Tween makers, the Tween and Chain handles, and the TweenSystem face of the pools.
#include "platform/tween.h"

#include <string>

#include "platform/debug_assert.h"
#include "platform/graphic.h"
#include "platform/log.h"
#include "platform/tween_pools.h"

namespace soiree {

namespace detail {
// How PoolsFor gets from a TweenSystem to its pools. The system owns them, so the reference must
// not outlive it.
struct TweenAccess {
    static TweenPools& Pools(TweenSystem& system) { return *system._pools; }
};
}  // namespace detail

using detail::ChainRecord;
using detail::TweenPools;
using detail::TweenRecord;

// ---- Tween handle ----

bool Tween::IsActive() const {
    // The handle keeps no pointer to its record: Find turns `_system` into the pools or null, and
    // Lookup turns the handle into a record or null. A handle that fails either step counts as
    // inactive.
    TweenPools* pools = TweenPools::Find(_system);
    const TweenRecord* record = pools ? pools->Lookup(*this) : nullptr;
    // A silenced record still resolves through Lookup, so the setters, Kill and Complete can reach
    // a tween that is reported inactive here.
    return record != nullptr && !record->silenced;
}

// Returns the handle even when no record was found, so setters can be strung after a maker that
// gave an empty one.
Tween& Tween::SetEase(Ease ease) {
    TweenPools* pools = TweenPools::Find(_system);
    if (TweenRecord* record = pools ? pools->Lookup(*this) : nullptr)
        record->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenPools* pools = TweenPools::Find(_system);
    if (TweenRecord* record = pools ? pools->Lookup(*this) : nullptr)
        pools->SetTweenDelay(*record, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    TweenPools* pools = TweenPools::Find(_system);
    if (TweenRecord* record = pools ? pools->Lookup(*this) : nullptr)
        pools->SetTweenLoops(*record, count, type);
    return *this;
}

Tween& Tween::SetTag(Uid tag) {
    TweenPools* pools = TweenPools::Find(_system);
    if (TweenRecord* record = pools ? pools->Lookup(*this) : nullptr)
        record->tag = tag;
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    TweenPools* pools = TweenPools::Find(_system);
    if (TweenRecord* record = pools ? pools->Lookup(*this) : nullptr)
        record->onComplete = std::move(callback);
    return *this;
}

// KillTween takes a bare slot, so Lookup must first confirm that this handle still names what the
// slot holds. Without it, a stale handle could kill another tween.
void Tween::Kill() {
    TweenPools* pools = TweenPools::Find(_system);
    if (pools != nullptr && pools->Lookup(*this) != nullptr)
        pools->KillTween(_slot);
}

void Tween::Complete() {
    TweenPools* pools = TweenPools::Find(_system);
    if (pools != nullptr && pools->Lookup(*this) != nullptr)
        pools->CompleteTween(_slot);
}

// ---- Chain handle ----

bool Chain::IsActive() const {
    // Unlike for a tween there is no silenced check: a chain is active as long as its handle
    // resolves.
    TweenPools* pools = TweenPools::Find(_system);
    return pools != nullptr && pools->Lookup(*this) != nullptr;
}

// The duration is read before the insert, so the tween is placed at the chain's present end: at
// 1.5 when Duration() is 1.5.
Chain& Chain::Append(Tween tween) {
    return Insert(Duration(), tween);
}

Chain& Chain::Insert(float atTime, Tween tween) {
    // The tween's own system is looked up here, not the chain's. A live tween of another system is
    // reported and left out, and a stale one is left out quietly. If the tween's system cannot be
    // found, the handle still goes on to this chain's pools below.
    if (TweenPools* pools = TweenPools::Find(tween._system); pools != nullptr && tween._system != _system) {
        if (pools->Lookup(tween) != nullptr)
            DebugAssertFailed("Chain insert: the tween belongs to another scene's TweenSystem");
        return *this;
    }
    if (TweenPools* pools = TweenPools::Find(_system))
        pools->Insert(*this, atTime, tween);
    return *this;
}

Chain& Chain::AppendCallback(TweenCallback callback) {
    return InsertCallback(Duration(), std::move(callback));
}

Chain& Chain::InsertCallback(float atTime, TweenCallback callback) {
    if (TweenPools* pools = TweenPools::Find(_system))
        pools->InsertCallback(*this, atTime, std::move(callback));
    return *this;
}

Chain& Chain::SetEase(Ease ease) {
    TweenPools* pools = TweenPools::Find(_system);
    if (ChainRecord* chain = pools ? pools->Lookup(*this) : nullptr)
        chain->ease = ease;
    return *this;
}

Chain& Chain::SetDelay(float seconds) {
    TweenPools* pools = TweenPools::Find(_system);
    ChainRecord* chain = pools ? pools->Lookup(*this) : nullptr;
    if (chain == nullptr)
        return *this;
    // The negated comparison also catches NaN: -0.5 and NaN both become 0, while `seconds < 0`
    // would let NaN through.
    if (!(seconds >= 0.0f)) {
        Log::Error("Chain SetDelay: delay " + std::to_string(seconds) + " taken as 0");
        seconds = 0.0f;
    }
    chain->delay = seconds;
    return *this;
}

Chain& Chain::SetLoops(int count, LoopType type) {
    TweenPools* pools = TweenPools::Find(_system);
    ChainRecord* chain = pools ? pools->Lookup(*this) : nullptr;
    if (chain == nullptr)
        return *this;
    // A stale handle has already returned, so a bad count is logged only when there is a chain to
    // store it in. The loop type is kept as given even when the count is replaced.
    if (count < 1 && count != kEndlessLoops) {
        Log::Error("Chain SetLoops: loop count " + std::to_string(count) +
                   " is neither positive nor kEndlessLoops; it plays once");
        count = 1;
    }
    chain->loops = count;
    chain->loopType = type;
    return *this;
}

Chain& Chain::SetTag(Uid tag) {
    TweenPools* pools = TweenPools::Find(_system);
    if (ChainRecord* chain = pools ? pools->Lookup(*this) : nullptr)
        chain->tag = tag;
    return *this;
}

Chain& Chain::OnComplete(TweenCallback callback) {
    TweenPools* pools = TweenPools::Find(_system);
    if (ChainRecord* chain = pools ? pools->Lookup(*this) : nullptr)
        chain->onComplete = std::move(callback);
    return *this;
}

// Gives the stored length, with neither delay nor loops added. A handle that does not resolve
// gives 0, just like a chain whose stored duration is 0; IsActive tells them apart.
float Chain::Duration() const {
    TweenPools* pools = TweenPools::Find(_system);
    const ChainRecord* chain = pools ? pools->Lookup(*this) : nullptr;
    return chain ? chain->duration : 0.0f;
}

void Chain::Kill() {
    TweenPools* pools = TweenPools::Find(_system);
    if (pools != nullptr && pools->Lookup(*this) != nullptr)
        pools->KillChain(_slot);
}

// CompleteChain sees only the slot, so the handle is checked first, as in Tween::Kill.
void Chain::Complete() {
    TweenPools* pools = TweenPools::Find(_system);
    if (pools != nullptr && pools->Lookup(*this) != nullptr)
        pools->CompleteChain(_slot);
}

// ---- TweenSystem ----

TweenSystem::TweenSystem() : _pools(std::make_unique<TweenPools>()) {}
TweenSystem::~TweenSystem() = default;

void TweenSystem::SetCapacity(size_t tweens, size_t chains) {
    _pools->SetCapacity(tweens, chains);
}
void TweenSystem::KillTagged(const Uid& tag) {
    _pools->KillTagged(tag);
}
void TweenSystem::CompleteTagged(const Uid& tag) {
    _pools->CompleteTagged(tag);
}
void TweenSystem::KillTweensOf(const GameObject& object) {
    _pools->KillTweensOf(object);
}
void TweenSystem::CompleteTweensOf(const GameObject& object) {
    _pools->CompleteTweensOf(object);
}
size_t TweenSystem::ActiveTweenCount() const {
    return _pools->liveTweens();
}
size_t TweenSystem::ActiveChainCount() const {
    return _pools->liveChains();
}
void TweenSystem::TweenStep(Scene&, float deltaTime) {
    _pools->Step(deltaTime);
}

// ---- makers ----

namespace tween {
namespace {

using detail::kAllAxes;
using detail::RotationGoal;
using detail::TweenKind;
using detail::TweenSpace;

// The system comes from the object's scene, so a tween belongs to the scene its target is in when
// the maker runs. Null means that scene has no TweenSystem; this is reported here, and the makers
// then return an empty handle.
TweenPools* PoolsFor(const GameObject& object, const char* maker) {
    TweenSystem* system = object.scene().GetSystem<TweenSystem>();
    if (system == nullptr) {
        DebugAssertFailed(std::string("tween::") + maker + " on '" + object.Path() + "': scene '" +
                          object.scene().name() + "' has no TweenSystem");
        return nullptr;
    }
    return &detail::TweenAccess::Pools(*system);
}

// What Start hands to a maker: the handle to return and the new record to fill in. Without a
// TweenSystem `record` is null and the handle empty. The pointer is for filling in the goal at
// once; later access goes through the handle.
struct Made {
    Tween handle;
    TweenRecord* record = nullptr;
};

// Takes a record and sets the fields that all kinds share; the caller must add those of its own
// kind before it returns the handle. `watch` belongs to the animated target, which may be a
// component of `object` and not `object` itself.
Made Start(TweenKind kind, const GameObject& object, LifeWatch watch, float duration, const char* maker) {
    TweenPools* pools = PoolsFor(object, maker);
    if (pools == nullptr)
        return {};
    // Also true for NaN, which would fail a plain `< 0` test; a duration of 0 is accepted without
    // a log line.
    if (!(duration >= 0.0f)) {
        Log::Error(std::string("tween::") + maker + " on '" + object.Path() + "': duration " +
                   std::to_string(duration) + " taken as 0");
        duration = 0.0f;
    }
    uint32_t slot = 0;
    TweenRecord& record = pools->NewTween(slot);
    record.kind = kind;
    record.object = &object;
    record.watch = std::move(watch);
    record.duration = duration;
    return {pools->HandleOf(slot), &record};
}

// Stores a plain pointer beside the Transform's own watch, so the pointer may be followed only
// while that watch is alive.
Made StartOn(TweenKind kind, Transform& target, float duration, const char* maker) {
    Made made = Start(kind, target.gameObject(), target.Watch(), duration, maker);
    if (made.record != nullptr)
        made.record->transform = &target;
    return made;
}

Tween MovePosition(Transform& target, TweenSpace space, uint8_t axisMask, const Vector3& to, float duration,
                   const char* maker) {
    Made made = StartOn(TweenKind::Position, target, duration, maker);
    if (made.record != nullptr) {
        made.record->space = space;
        made.record->axisMask = axisMask;
        made.record->goalVector = to;
    }
    return made.handle;
}

Tween Turn(Transform& target, TweenSpace space, RotationGoal goal, const Vector3& angles, RotateMode mode,
           float duration, const char* maker) {
    // Fast shares the Rotation kind with the quaternion and LookAt tweens, and any other mode gets
    // EulerRotation. The mode is stored as well, since the kind alone does not say which of the
    // others was asked for.
    const TweenKind kind = mode == RotateMode::Fast ? TweenKind::Rotation : TweenKind::EulerRotation;
    Made made = StartOn(kind, target, duration, maker);
    if (made.record != nullptr) {
        made.record->space = space;
        made.record->goal = goal;
        made.record->mode = mode;
        made.record->goalVector = angles;
    }
    return made.handle;
}

// ToQuaternion says that the target is in `goalRotation`; `goalVector` is not set on this path.
Tween TurnTo(Transform& target, TweenSpace space, const Quaternion& to, float duration, const char* maker) {
    Made made = StartOn(TweenKind::Rotation, target, duration, maker);
    if (made.record != nullptr) {
        made.record->space = space;
        made.record->goal = RotationGoal::ToQuaternion;
        made.record->goalRotation = to;
    }
    return made.handle;
}

Tween Hop(Transform& target, TweenSpace space, const Vector3& to, float power, int jumps, float duration,
          const char* maker) {
    Made made = StartOn(TweenKind::Jump, target, duration, maker);
    if (made.record == nullptr)
        return made.handle;
    // Comes after the record check, so a scene without a TweenSystem gets only the report from
    // PoolsFor. A count of 0 or -2 is logged and stored as 1.
    if (jumps < 1) {
        Log::Error(std::string("tween::") + maker + " on '" + target.gameObject().Path() +
                   "': " + std::to_string(jumps) + " jumps taken as 1");
        jumps = 1;
    }
    made.record->space = space;
    made.record->goalVector = to;
    made.record->power = power;
    made.record->jumps = jumps;
    return made.handle;
}

// One bit per axis, at the position of its enum value: 0 gives 1, 1 gives 2 and 2 gives 4.
uint8_t AxisBit(Axis axis) {
    return static_cast<uint8_t>(1u << static_cast<int>(axis));
}

// The zeros on the other axes are not goals, so the result must travel with the AxisBit mask of
// the same axis. For the axis with value 1 and a goal of 5 this gives (0, 5, 0), and the mask is
// 2.
Vector3 OnAxis(Axis axis, float value) {
    Vector3 goal{0.0f};
    goal[static_cast<int>(axis)] = value;
    return goal;
}

}  // namespace

Tween Move(Transform& target, const Vector3& to, float duration) {
    return MovePosition(target, TweenSpace::World, kAllAxes, to, duration, "Move");
}

Tween MoveLocal(Transform& target, const Vector3& to, float duration) {
    return MovePosition(target, TweenSpace::Local, kAllAxes, to, duration, "MoveLocal");
}

Tween MoveAxis(Transform& target, Axis axis, float to, float duration) {
    return MovePosition(target, TweenSpace::World, AxisBit(axis), OnAxis(axis, to), duration, "MoveAxis");
}

Tween MoveLocalAxis(Transform& target, Axis axis, float to, float duration) {
    return MovePosition(target, TweenSpace::Local, AxisBit(axis), OnAxis(axis, to), duration,
                        "MoveLocalAxis");
}

Tween Rotate(Transform& target, const Vector3& eulerTo, float duration, RotateMode mode) {
    return Turn(target, TweenSpace::World, RotationGoal::ToEuler, eulerTo, mode, duration, "Rotate");
}

Tween RotateLocal(Transform& target, const Vector3& eulerTo, float duration, RotateMode mode) {
    return Turn(target, TweenSpace::Local, RotationGoal::ToEuler, eulerTo, mode, duration, "RotateLocal");
}

Tween Rotate(Transform& target, const Quaternion& to, float duration) {
    return TurnTo(target, TweenSpace::World, to, duration, "Rotate");
}

Tween RotateLocal(Transform& target, const Quaternion& to, float duration) {
    return TurnTo(target, TweenSpace::Local, to, duration, "RotateLocal");
}

// Differs from Rotate only in ByEuler, which marks the angles as an amount to turn by and not an
// orientation to end at.
Tween RotateBy(Transform& target, const Vector3& eulerBy, float duration, RotateMode mode) {
    return Turn(target, TweenSpace::World, RotationGoal::ByEuler, eulerBy, mode, duration, "RotateBy");
}

Tween RotateLocalBy(Transform& target, const Vector3& eulerBy, float duration, RotateMode mode) {
    return Turn(target, TweenSpace::Local, RotationGoal::ByEuler, eulerBy, mode, duration, "RotateLocalBy");
}

// The point is copied into the record, so the tween does not follow something that moves after the
// call. `goalVector` holds a position here and not angles; only `goal` tells the two apart.
Tween LookAt(Transform& target, const Vector3& worldPoint, float duration, const Vector3& up) {
    Made made = StartOn(TweenKind::Rotation, target, duration, "LookAt");
    if (made.record != nullptr) {
        made.record->goal = RotationGoal::LookAt;
        made.record->goalVector = worldPoint;
        made.record->up = up;
    }
    return made.handle;
}

Tween Scale(Transform& target, float to, float duration) {
    return Scale(target, Vector3(to), duration);
}

Tween Scale(Transform& target, const Vector3& to, float duration) {
    Made made = StartOn(TweenKind::Scale, target, duration, "Scale");
    if (made.record != nullptr)
        made.record->goalVector = to;
    return made.handle;
}

Tween Jump(Transform& target, const Vector3& to, float power, int jumps, float duration) {
    return Hop(target, TweenSpace::World, to, power, jumps, duration, "Jump");
}

Tween JumpLocal(Transform& target, const Vector3& to, float power, int jumps, float duration) {
    return Hop(target, TweenSpace::Local, to, power, jumps, duration, "JumpLocal");
}

// Uses Start and not StartOn because the target is a Graphic: the record carries the graphic's own
// watch and leaves `transform` unset.
Tween Fade(Graphic& target, float alpha, float duration) {
    Made made = Start(TweenKind::Fade, target.gameObject(), target.Watch(), duration, "Fade");
    if (made.record != nullptr) {
        made.record->graphic = &target;
        made.record->toValue = alpha;
    }
    return made.handle;
}

// The owner supplies the scene and the watch, and nothing else guards the two functions, so
// whatever they capture by reference must last as long as the tween can run.
Tween Float(GameObject& owner, TweenFunction<float()> get, TweenFunction<void(float)> set, float to,
            float duration) {
    // Checked before Start, so no record is taken for a tween that could not read or write its
    // value.
    if (!get || !set) {
        DebugAssertFailed("tween::Float on '" + owner.Path() + "': needs both a getter and a setter");
        return {};
    }
    Made made = Start(TweenKind::Float, owner, owner.Watch(), duration, "Float");
    if (made.record != nullptr) {
        made.record->get = std::move(get);
        made.record->set = std::move(set);
        made.record->toValue = to;
    }
    return made.handle;
}

// Takes the owner's scene as the tween makers do, so the chain and tweens made on objects of that
// scene share one system, which Chain::Insert requires.
Chain NewChain(GameObject& owner) {
    TweenPools* pools = PoolsFor(owner, "NewChain");
    return pools ? pools->NewChain(owner) : Chain();
}

}  // namespace tween
}  // namespace soiree
