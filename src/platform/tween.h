#pragma once
// Tweens: transform, alpha and float values animated over scaled game time, and chains that play
// several tweens and callbacks on one timeline.
//
//   tween::MoveLocal(item, rest, 0.2f).SetDelay(0.003f * floor).SetEase(Ease::OutQuad);
//   Chain chain = tween::NewChain(gameObject());
//   chain.Insert(0.0f, tween::JumpLocal(item, slot, 1.0f, 1, 0.3f)).AppendCallback([&scene, object] {...});
//   scene().GetSystem<TweenSystem>()->CompleteTagged(_settleTag);
//
// Contract:
// - A scene animates only with a TweenSystem (scene.AddSystem<TweenSystem>()). Creating a tween or
//   chain on an object whose scene has none is reported (Log::Error and DebugAssertFailed) and gives
//   an empty handle on which every call does nothing.
// - A new tween or chain starts at the next tween step (this frame's when made before it). Set its
//   ease, delay, loops, tag and callbacks, and build a chain, in the frame it is made; an empty chain
//   finishes at its first step. Start values are read when a tween begins to run (after its delay),
//   so a tween that follows another on the same value starts where that one ended.
// - Each frame the TweenSystem advances tweens and chains by the scaled delta time, in the order they
//   were made. A step with no time (time scale 0) changes nothing; zero-length and very short tweens
//   reach their end at the next step that has time.
// - Tween and Chain are small handles (system id, slot, generation), never pointers. Once their tween
//   or chain has finished or been killed, every call on them does nothing, even after the scene is gone.
// - Kill stops a tween where it is. Complete jumps it to its end state (the state after its last loop).
//   Neither runs any callback.
// - A tween stops silently once its target is destroyed (the transform's object, the Graphic, the
//   owner of a float tween); inside a chain only that tween stops and the chain plays on. A chain stops
//   silently once its owner object is destroyed.
// - Callbacks (OnComplete, chain callbacks, float getters and setters) run inside the tween step. They
//   may create, kill and complete tweens and chains, their own included, and destroy objects.
// - Tags are Uid; the empty Uid names nothing. A chain's tag covers the whole chain.
// - SetCapacity sizes the pools. Within capacity, making and running tweens allocates nothing (callbacks
//   live inline in the pooled slots); past it the pools grow and a warning is logged once per pool.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/math.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/tween_function.h"

namespace soiree {

class Graphic;

namespace detail {
class TweenPools;
struct TweenAccess;
}  // namespace detail

// Progress curves: In curves start slowly, Out curves end slowly, Back curves overshoot a little.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack
};
// Eased progress for a linear progress t: exactly 0 at t <= 0 and 1 at t >= 1.
float EaseValue(Ease ease, float t);
// Ease of a tween that sets none: it settles softly into its end value.
constexpr Ease kDefaultTweenEase = Ease::OutQuad;
// Ease of a chain's own timeline when it sets none.
constexpr Ease kDefaultChainEase = Ease::Linear;

// How a rotation tween travels between its start and end.
enum class RotateMode {
    Fast,          // along the shorter arc between the two rotations
    ShortestPath,  // through Euler angles, each turning the shorter way round (at most 180 degrees)
    Beyond360,     // through Euler angles exactly as given, so a turn by 720 degrees about y spins twice
};

enum class LoopType {
    Restart,  // every loop starts again from the start values
    Yoyo,     // every second loop plays backwards
};
constexpr int kEndlessLoops = -1;

// Handle of one tween. Setters return the handle for chaining calls.
class Tween {
public:
    Tween() = default;

    // True while the tween waits to start, waits its delay or runs (inside a chain: while the chain
    // lives and this tween has not been killed or completed on its own).
    bool IsActive() const;
    Tween& SetEase(Ease ease);
    // Seconds before the tween begins. Not on a tween already in a chain.
    Tween& SetDelay(float seconds);
    // Plays `count` times (kEndlessLoops: forever). Not on a tween already in a chain; a chain takes
    // only tweens with a finite count.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetTag(Uid tag);
    // Runs once the tween reaches its end by playing (inside a chain: each time the chain's time passes
    // its end going forward). Not after Kill or Complete, nor when its target is destroyed.
    Tween& OnComplete(TweenCallback callback);
    void Kill();
    void Complete();

private:
    friend class Chain;
    friend class detail::TweenPools;
    Tween(uint32_t system, uint32_t slot, uint32_t generation)
        : _system(system), _slot(slot), _generation(generation) {}
    uint32_t _system = 0;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// Handle of a chain: tweens and callbacks placed on one timeline, which can loop, ease and carry a tag.
class Chain {
public:
    Chain() = default;

    bool IsActive() const;
    // Places a tween at the chain's current end. The tween must be new (made this frame, not yet
    // started), belong to the same scene and be in no chain; it then plays only as part of this chain.
    // Its own delay counts from its place. Into a chain that has ended, the tween is dropped.
    Chain& Append(Tween tween);
    // Places a tween at `atTime` seconds of the chain's timeline (same rules as Append). A chain that
    // is already past that time catches the tween up at its next step.
    Chain& Insert(float atTime, Tween tween);
    // Callbacks run once each time the chain's time passes them going forward.
    Chain& AppendCallback(TweenCallback callback);
    Chain& InsertCallback(float atTime, TweenCallback callback);
    Chain& SetEase(Ease ease);
    Chain& SetDelay(float seconds);
    Chain& SetLoops(int count, LoopType type = LoopType::Restart);
    Chain& SetTag(Uid tag);
    // Runs once when the chain ends by playing.
    Chain& OnComplete(TweenCallback callback);
    // Seconds of one loop, without the start delay; 0 for an ended chain.
    float Duration() const;
    void Kill();
    void Complete();

private:
    friend class detail::TweenPools;
    Chain(uint32_t system, uint32_t slot, uint32_t generation)
        : _system(system), _slot(slot), _generation(generation) {}
    uint32_t _system = 0;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// The per-scene tween player. Owned by the scene; its tween step runs after routines, before LateUpdate.
class TweenSystem : public SceneSystem {
public:
    // Pool sizes before SetCapacity is called.
    static constexpr size_t kDefaultTweenCapacity = 256;
    static constexpr size_t kDefaultChainCapacity = 64;

    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Pre-sizes the pools for this many simultaneous tweens (chain members and chain callbacks count
    // as tweens) and chains. Never shrinks them.
    void SetCapacity(size_t tweens, size_t chains);

    // Every tween and chain carrying `tag` (chain members included): Kill stops them where they are,
    // Complete jumps them to their end states; no callbacks run. An empty tag matches nothing.
    void KillTagged(const Uid& tag);
    void CompleteTagged(const Uid& tag);
    // Every tween whose target is `object` (its transform, a Graphic on it, a float tween it owns).
    // Inside a chain only those tweens stop (or jump to their ends, in chain order); the chain plays on.
    void KillTweensOf(const GameObject& object);
    void CompleteTweensOf(const GameObject& object);

    // Live tweens (chain members and callbacks included) and live chains.
    size_t ActiveTweenCount() const;
    size_t ActiveChainCount() const;

    void TweenStep(Scene& scene, float deltaTime) override;

private:
    friend struct detail::TweenAccess;
    std::unique_ptr<detail::TweenPools> _pools;
};

// Makers. Each starts a tween on the target's scene (see the contract above). Durations are seconds of
// scaled time; a negative duration is reported and taken as 0.
namespace tween {

// World position (Move) or position in the parent's space (MoveLocal).
Tween Move(Transform& target, const Vector3& to, float duration);
Tween MoveLocal(Transform& target, const Vector3& to, float duration);
// One axis alone; the other two stay free for other tweens or code.
enum class Axis { X, Y, Z };
Tween MoveAxis(Transform& target, Axis axis, float to, float duration);
Tween MoveLocalAxis(Transform& target, Axis axis, float to, float duration);
inline Tween MoveX(Transform& target, float to, float duration) {
    return MoveAxis(target, Axis::X, to, duration);
}
inline Tween MoveY(Transform& target, float to, float duration) {
    return MoveAxis(target, Axis::Y, to, duration);
}
inline Tween MoveZ(Transform& target, float to, float duration) {
    return MoveAxis(target, Axis::Z, to, duration);
}
inline Tween MoveLocalX(Transform& target, float to, float duration) {
    return MoveLocalAxis(target, Axis::X, to, duration);
}
inline Tween MoveLocalY(Transform& target, float to, float duration) {
    return MoveLocalAxis(target, Axis::Y, to, duration);
}
inline Tween MoveLocalZ(Transform& target, float to, float duration) {
    return MoveLocalAxis(target, Axis::Z, to, duration);
}

// To world (Rotate) or local (RotateLocal) Euler angles in degrees.
Tween Rotate(Transform& target, const Vector3& eulerTo, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateLocal(Transform& target, const Vector3& eulerTo, float duration,
                  RotateMode mode = RotateMode::Fast);
// To a rotation, along the shorter arc.
Tween Rotate(Transform& target, const Quaternion& to, float duration);
Tween RotateLocal(Transform& target, const Quaternion& to, float duration);
// Adds Euler angles to the angles the tween starts from.
Tween RotateBy(Transform& target, const Vector3& eulerBy, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateLocalBy(Transform& target, const Vector3& eulerBy, float duration,
                    RotateMode mode = RotateMode::Fast);
// Turns until +z looks at a world point, with +y as close to `up` as possible; the facing is chosen
// when the tween starts.
Tween LookAt(Transform& target, const Vector3& worldPoint, float duration, const Vector3& up = math::kUp);

// Local scale, uniform or per axis.
Tween Scale(Transform& target, float to, float duration);
Tween Scale(Transform& target, const Vector3& to, float duration);

// Hops to an end point: x, z and the base height move with the tween's ease while the height adds
// `jumps` equal arcs, each `power` high, over linear time. World (Jump) or parent space (JumpLocal).
// Fewer than one jump is reported and taken as one.
Tween Jump(Transform& target, const Vector3& to, float power, int jumps, float duration);
Tween JumpLocal(Transform& target, const Vector3& to, float power, int jumps, float duration);

// The alpha of an image or a text label.
Tween Fade(Graphic& target, float alpha, float duration);

// Any float, read once at start through `get` and written each step through `set`. `owner` is the
// object whose state they reach: the tween stops when it is destroyed.
Tween Float(GameObject& owner, TweenFunction<float()> get, TweenFunction<void(float)> set, float to,
            float duration);

// A chain whose life is bound to `owner` (usually the object of the component that starts it).
Chain NewChain(GameObject& owner);

}  // namespace tween
}  // namespace soiree
