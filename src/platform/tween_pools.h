#pragma once
// Inside the tween library: pooled tween and chain slots, their timelines, and what each kind of
// tween reads and writes. Only the tween library's own sources include this header.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/tween.h"

namespace soiree::detail {

constexpr uint32_t kNoSlot = UINT32_MAX;
constexpr uint8_t kAllAxes = 0b111;

enum class TweenKind : uint8_t { Position, Scale, Rotation, EulerRotation, Jump, Fade, Float, Callback };
enum class TweenSpace : uint8_t { World, Local };
// What a rotation tween was given; its start and end rotations are worked out when it starts.
enum class RotationGoal : uint8_t { ToEuler, ByEuler, ToQuaternion, LookAt };

struct TweenRecord {
    uint32_t generation = 1;
    bool alive = false;
    bool started = false;   // start values read
    bool silenced = false;  // a chain member killed or completed on its own
    TweenKind kind = TweenKind::Position;
    TweenSpace space = TweenSpace::World;
    RotationGoal goal = RotationGoal::ToEuler;
    RotateMode mode = RotateMode::Fast;
    uint8_t axisMask = kAllAxes;  // position tweens: bit n set = axis n moves
    Ease ease = kDefaultTweenEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;  // a free tween's time since it started, delay included

    Transform* transform = nullptr;
    Graphic* graphic = nullptr;
    const GameObject* object = nullptr;  // what KillTweensOf matches
    LifeWatch watch;

    Vector3 goalVector{0.0f};  // the given end, angles, amount or look-at point
    Quaternion goalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    Quaternion fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Quaternion toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fromValue = 0.0f;
    float toValue = 0.0f;
    float power = 0.0f;
    int jumps = 1;

    Uid tag;
    TweenCallback onComplete;  // for a chain callback: the callback itself
    TweenFunction<float()> get;
    TweenFunction<void(float)> set;

    // Chain membership: the chain's member list is kept in order of start time.
    uint32_t chain = kNoSlot;
    uint32_t prev = kNoSlot;
    uint32_t next = kNoSlot;
    float insertTime = 0.0f;
    float localTime = -1.0f;  // where the chain last put this member, from its place; -1: not reached

    float Span() const { return delay + duration * static_cast<float>(loops); }
    float StartInChain() const { return insertTime + delay; }
};

struct ChainRecord {
    uint32_t generation = 1;
    bool alive = false;
    const GameObject* owner = nullptr;
    LifeWatch watch;
    uint32_t first = kNoSlot;
    uint32_t last = kNoSlot;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    float position = 0.0f;  // where the members were last put on the timeline
    int loops = 1;
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultChainEase;
    Uid tag;
    TweenCallback onComplete;
};

// Where a tween stands for a time t since it began (after its delay): linear progress of the current
// loop, and whether it has played all its loops.
struct LoopPoint {
    float progress;
    bool done;
};
// True when the last of a finite number of yoyo loops plays backwards, so the end state is the start.
inline bool EndsBackwards(LoopType type, int loops) {
    return type == LoopType::Yoyo && loops != kEndlessLoops && loops % 2 == 0;
}
LoopPoint LocateInLoops(float duration, int loops, LoopType type, float t);

// Reads the start and end values of a tween; false when its target is gone.
bool CaptureStart(TweenRecord& record);
// Writes the value at eased progress `eased` (jump arcs follow the linear `progress`); false when
// the target is gone. May run a float tween's setter.
bool ApplyValue(TweenRecord& record, float eased, float progress);

class TweenPools;

// The live pools of one running game (its GameRuntime owns it), found by the system id that Tween
// and Chain handles carry. Pools still registered when it ends are let go: they keep playing, and
// their handles find nothing.
class TweenPoolRegistry {
public:
    TweenPoolRegistry() = default;
    ~TweenPoolRegistry();
    TweenPoolRegistry(const TweenPoolRegistry&) = delete;
    TweenPoolRegistry& operator=(const TweenPoolRegistry&) = delete;

    void Add(TweenPools& pools);
    void Remove(const TweenPools& pools);
    TweenPools* Find(uint32_t id) const;

private:
    std::vector<TweenPools*> _pools;
};

class TweenPools {
public:
    // Registers with the current game's registry.
    TweenPools();
    ~TweenPools();
    TweenPools(const TweenPools&) = delete;
    TweenPools& operator=(const TweenPools&) = delete;

    // The pools of a live system of the current game by its id, or nullptr.
    static TweenPools* Find(uint32_t id);
    uint32_t id() const { return _id; }

    void SetCapacity(size_t tweens, size_t chains);
    // A fresh tween slot, filled by the maker, then Tween handle for it.
    TweenRecord& NewTween(uint32_t& slot);
    Tween HandleOf(uint32_t slot) const { return Tween(_id, slot, _tweens[slot].generation); }
    Chain NewChain(GameObject& owner);

    // Handle operations; a stale handle finds nothing and changes nothing.
    TweenRecord* Lookup(const Tween& tween);
    ChainRecord* Lookup(const Chain& chain);
    void SetTweenDelay(TweenRecord& record, float seconds);
    void SetTweenLoops(TweenRecord& record, int count, LoopType type);
    void KillTween(uint32_t slot);
    void CompleteTween(uint32_t slot);
    void Insert(const Chain& chain, float atTime, const Tween& tween);
    void InsertCallback(const Chain& chain, float atTime, TweenCallback callback);
    void KillChain(uint32_t slot);
    void CompleteChain(uint32_t slot);

    void KillTagged(const Uid& tag);
    void CompleteTagged(const Uid& tag);
    void KillTweensOf(const GameObject& object);
    void CompleteTweensOf(const GameObject& object);

    size_t liveTweens() const { return _liveTweens; }
    size_t liveChains() const { return _liveChains; }

    void Step(float deltaTime);

private:
    // A free tween or a chain in play order.
    struct Entry {
        uint32_t slot;
        uint32_t generation;
        bool chain;
    };

    bool IsCurrent(const Entry& entry) const;
    uint32_t TakeTweenSlot();
    uint32_t TakeChainSlot();
    void ReleaseTween(uint32_t slot);
    void ReleaseChain(uint32_t slot);
    void Link(uint32_t chainSlot, uint32_t memberSlot);

    void StepTween(uint32_t slot, float deltaTime);
    void StepChain(uint32_t slot, float deltaTime);
    void FinishChain(uint32_t slot);
    // Puts every member at chain time `position`, forwards or backwards from where they stand.
    // Returns false if the chain ended meanwhile (a callback killed or completed it).
    bool MoveChainTo(uint32_t slot, float position, bool runCallbacks);
    bool MoveMemberForward(uint32_t chainSlot, uint32_t memberSlot, float position, bool runCallbacks);
    void MoveMemberBackward(uint32_t memberSlot, float position);
    void RewindChain(uint32_t slot);
    void RearmCallbacks(uint32_t slot);
    // Puts one tween at its end state, unless its target is gone.
    void JumpToEnd(TweenRecord& record);
    // Runs a stored callback without letting the callback destroy itself while it runs; puts it back
    // afterwards if its slot still holds the same record.
    void RunStoredCallback(uint32_t slot);

    template <class Match>
    void ForEachMatch(Match&& matches, bool complete);

    friend class TweenPoolRegistry;
    uint32_t _id;
    TweenPoolRegistry* _registry;  // nullptr once the registry has ended
    std::deque<TweenRecord> _tweens;
    std::deque<ChainRecord> _chains;
    std::vector<uint32_t> _freeTweens;
    std::vector<uint32_t> _freeChains;
    std::vector<Entry> _playOrder;
    size_t _tweenCapacity = 0;
    size_t _chainCapacity = 0;
    size_t _liveTweens = 0;
    size_t _liveChains = 0;
    bool _tweensGrew = false;
    bool _chainsGrew = false;
};

}  // namespace soiree::detail
