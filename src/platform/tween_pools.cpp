// The pools behind every TweenSystem, the play order, and the timelines of free tweens and chains.
//
// Slots live in deques, so a reference to a slot stays valid while callbacks make new tweens; a
// slot is recognised as the same tween by its generation, which changes each time it is released.
// Any call into game code (callbacks, float getters and setters) may end the tween or chain being
// played, so every step re-checks the generation after such a call before it goes on.
#include "platform/tween_pools.h"

#include <algorithm>
#include <string>

#include "platform/debug_assert.h"
#include "platform/game_runtime.h"
#include "platform/log.h"

namespace soiree::detail {
namespace {

// Ids are never reused within the process, so a handle kept from an earlier game or scene can
// never reach the pools of a later one.
uint32_t g_nextPoolsId = 1;

}  // namespace

// Pools can outlive the registry. Clearing their back pointer keeps ~TweenPools from calling
// Remove on a registry that no longer exists.
TweenPoolRegistry::~TweenPoolRegistry() {
    for (TweenPools* pools : _pools) pools->_registry = nullptr;
}

void TweenPoolRegistry::Add(TweenPools& pools) {
    _pools.push_back(&pools);
}

void TweenPoolRegistry::Remove(const TweenPools& pools) {
    std::erase(_pools, &pools);
}

// An id whose pools are gone gives nullptr, which is how a handle from an ended system comes to
// find nothing.
TweenPools* TweenPoolRegistry::Find(uint32_t id) const {
    for (TweenPools* pools : _pools) {
        if (pools->id() == id)
            return pools;
    }
    return nullptr;
}

// Ids start at 1, which leaves 0 free to mean "no system" in Find. The registry pointer is kept so
// that the destructor leaves the same registry it joined, whichever runtime is current by then.
TweenPools::TweenPools() : _id(g_nextPoolsId++), _registry(&CurrentRuntime().tweenPools()) {
    _registry->Add(*this);
    SetCapacity(TweenSystem::kDefaultTweenCapacity, TweenSystem::kDefaultChainCapacity);
}

TweenPools::~TweenPools() {
    if (_registry != nullptr)
        _registry->Remove(*this);
}

TweenPools* TweenPools::Find(uint32_t id) {
    if (id == 0)
        return nullptr;
    return CurrentRuntime().tweenPools().Find(id);
}

// Capacities only go up: a smaller request changes nothing, and slots in use stay where they are.
void TweenPools::SetCapacity(size_t tweens, size_t chains) {
    _tweenCapacity = std::max(_tweenCapacity, tweens);
    _chainCapacity = std::max(_chainCapacity, chains);
    _freeTweens.reserve(_tweenCapacity);
    _freeChains.reserve(_chainCapacity);
    _playOrder.reserve(_tweenCapacity + _chainCapacity);
    // New slots go on the free lists highest first, so the lowest is handed out first.
    const size_t firstNewTween = _tweens.size();
    _tweens.resize(std::max(_tweens.size(), _tweenCapacity));
    // From an empty pool and a capacity of 4 this pushes 3, 2, 1, 0, and TakeTweenSlot pops from
    // the back. If the pool has already grown past the capacity asked for, the resize adds nothing
    // and the loop does not run.
    for (size_t slot = _tweens.size(); slot > firstNewTween; --slot) {
        _freeTweens.push_back(static_cast<uint32_t>(slot - 1));
    }
    const size_t firstNewChain = _chains.size();
    _chains.resize(std::max(_chains.size(), _chainCapacity));
    for (size_t slot = _chains.size(); slot > firstNewChain; --slot) {
        _freeChains.push_back(static_cast<uint32_t>(slot - 1));
    }
}

// The generation is not touched here, because ReleaseTween has already moved it on. With no free
// slot the deque gets one more, and the warning is logged once for the life of the pools, not once
// per tween.
uint32_t TweenPools::TakeTweenSlot() {
    uint32_t slot = 0;
    if (_freeTweens.empty()) {
        if (!_tweensGrew) {
            _tweensGrew = true;
            Log::Warning("Tween pool past its capacity of " + std::to_string(_tweenCapacity) +
                         " tweens; it grows now (raise TweenSystem::SetCapacity)");
        }
        slot = static_cast<uint32_t>(_tweens.size());
        _tweens.emplace_back();
    } else {
        slot = _freeTweens.back();
        _freeTweens.pop_back();
    }
    _tweens[slot].alive = true;
    ++_liveTweens;
    return slot;
}

uint32_t TweenPools::TakeChainSlot() {
    uint32_t slot = 0;
    if (_freeChains.empty()) {
        if (!_chainsGrew) {
            _chainsGrew = true;
            Log::Warning("Tween chain pool past its capacity of " + std::to_string(_chainCapacity) +
                         " chains; it grows now (raise TweenSystem::SetCapacity)");
        }
        slot = static_cast<uint32_t>(_chains.size());
        _chains.emplace_back();
    } else {
        slot = _freeChains.back();
        _freeChains.pop_back();
    }
    _chains[slot].alive = true;
    ++_liveChains;
    return slot;
}

// Assigning a fresh record drops the callbacks, the watch and the chain links at once, so the
// generation has to be carried over by hand. The alive check matters too: a second release would
// put the slot on the free list twice and hand it to two tweens.
void TweenPools::ReleaseTween(uint32_t slot) {
    TweenRecord& record = _tweens[slot];
    if (!record.alive)
        return;
    const uint32_t generation = record.generation + 1;
    record = TweenRecord{};
    record.generation = generation;
    _freeTweens.push_back(slot);
    --_liveTweens;
}

void TweenPools::ReleaseChain(uint32_t slot) {
    ChainRecord& chain = _chains[slot];
    if (!chain.alive)
        return;
    // The next link is read before the release, which resets it to kNoSlot and would end the walk
    // after one member.
    for (uint32_t member = chain.first; member != kNoSlot;) {
        const uint32_t next = _tweens[member].next;
        ReleaseTween(member);
        member = next;
    }
    const uint32_t generation = chain.generation + 1;
    chain = ChainRecord{};
    chain.generation = generation;
    _freeChains.push_back(slot);
    --_liveChains;
}

// The play order entry is what makes Step play the tween. It stays behind when the tween is
// inserted into a chain; IsCurrent turns it away from then on.
TweenRecord& TweenPools::NewTween(uint32_t& slot) {
    slot = TakeTweenSlot();
    _playOrder.push_back({slot, _tweens[slot].generation, false});
    return _tweens[slot];
}

Chain TweenPools::NewChain(GameObject& owner) {
    const uint32_t slot = TakeChainSlot();
    ChainRecord& chain = _chains[slot];
    chain.owner = &owner;
    chain.watch = owner.Watch();
    _playOrder.push_back({slot, chain.generation, true});
    return Chain(_id, slot, chain.generation);
}

TweenRecord* TweenPools::Lookup(const Tween& tween) {
    if (tween._system != _id || tween._slot >= _tweens.size())
        return nullptr;
    TweenRecord& record = _tweens[tween._slot];
    return record.alive && record.generation == tween._generation ? &record : nullptr;
}

ChainRecord* TweenPools::Lookup(const Chain& chain) {
    if (chain._system != _id || chain._slot >= _chains.size())
        return nullptr;
    ChainRecord& record = _chains[chain._slot];
    return record.alive && record.generation == chain._generation ? &record : nullptr;
}

// A tween's entry also goes stale when the tween joins a chain. The chain steps its members
// itself, so playing the entry as well would advance the tween twice.
bool TweenPools::IsCurrent(const Entry& entry) const {
    if (entry.chain) {
        const ChainRecord& chain = _chains[entry.slot];
        return chain.alive && chain.generation == entry.generation;
    }
    const TweenRecord& record = _tweens[entry.slot];
    return record.alive && record.generation == entry.generation && record.chain == kNoSlot;
}

namespace {
// The watch is asked before the object's path, since the pointer may dangle once the target is
// gone.
std::string Describe(const TweenRecord& record) {
    if (record.object == nullptr || record.watch.expired())
        return "a tween whose target is gone";
    return "a tween on '" + record.object->Path() + "'";
}
}  // namespace

// Link sorted the members by insert time plus delay and worked out the chain's duration from their
// spans. A later change of delay would upset both, so it is refused for members.
void TweenPools::SetTweenDelay(TweenRecord& record, float seconds) {
    if (record.chain != kNoSlot) {
        DebugAssertFailed("SetDelay on " + Describe(record) +
                          " that is already in a chain; set it before inserting");
        return;
    }
    // The negated comparison also catches NaN, which fails every ordered comparison.
    if (!(seconds >= 0.0f)) {
        Log::Error("SetDelay on " + Describe(record) + ": delay " + std::to_string(seconds) + " taken as 0");
        seconds = 0.0f;
    }
    record.delay = seconds;
}

void TweenPools::SetTweenLoops(TweenRecord& record, int count, LoopType type) {
    if (record.chain != kNoSlot) {
        DebugAssertFailed("SetLoops on " + Describe(record) +
                          " that is already in a chain; set it before inserting");
        return;
    }
    if (count < 1 && count != kEndlessLoops) {
        Log::Error("SetLoops on " + Describe(record) + ": loop count " + std::to_string(count) +
                   " is neither positive nor kEndlessLoops; it plays once");
        count = 1;
    }
    record.loops = count;
    record.loopType = type;
}

// A chain member is only silenced. It stays linked, so a walk in progress can still follow its
// next link, and its slot is released with the chain. A free tween gives its slot back at once.
// Neither path runs onComplete.
void TweenPools::KillTween(uint32_t slot) {
    TweenRecord& record = _tweens[slot];
    if (record.chain != kNoSlot) {
        record.silenced = true;
    } else {
        ReleaseTween(slot);
    }
}

// Sets the end value and then ends the tween the way KillTween does, without running onComplete. A
// float setter may have ended the tween already, and the slot may belong to another one by then,
// hence the generation check.
void TweenPools::CompleteTween(uint32_t slot) {
    TweenRecord& record = _tweens[slot];
    const uint32_t generation = record.generation;
    if (record.silenced)
        return;
    JumpToEnd(record);
    if (record.alive && record.generation == generation)
        KillTween(slot);
}

void TweenPools::JumpToEnd(TweenRecord& record) {
    const uint32_t generation = record.generation;
    if (!record.started && !CaptureStart(record))
        return;
    if (!record.alive || record.generation != generation)
        return;
    // A yoyo of 2 loops ends where it began, so progress is 0. With 3 loops, or with Restart, it
    // is 1.
    const float progress = EndsBackwards(record.loopType, record.loops) ? 0.0f : 1.0f;
    ApplyValue(record, EaseValue(record.ease, progress), progress);
}

// The place is searched from the tail, so adding members in order of time needs no walk at all.
void TweenPools::Link(uint32_t chainSlot, uint32_t memberSlot) {
    ChainRecord& chain = _chains[chainSlot];
    TweenRecord& member = _tweens[memberSlot];
    member.chain = chainSlot;
    member.localTime = -1.0f;
    // Members stay sorted by start time; equal starts keep the order they were placed in.
    uint32_t before = chain.last;
    while (before != kNoSlot && _tweens[before].StartInChain() > member.StartInChain())
        before = _tweens[before].prev;
    member.prev = before;
    member.next = before == kNoSlot ? chain.first : _tweens[before].next;
    if (member.next != kNoSlot) {
        _tweens[member.next].prev = memberSlot;
    } else {
        chain.last = memberSlot;
    }
    if (before != kNoSlot) {
        _tweens[before].next = memberSlot;
    } else {
        chain.first = memberSlot;
    }
    // A member placed at 1 s with delay 0.5, duration 2 and 2 loops has a span of 4.5, so the
    // chain lasts at least 5.5 s. Killing the member later does not shorten the chain.
    chain.duration = std::max(chain.duration, member.insertTime + member.Span());
}

void TweenPools::Insert(const Chain& chainHandle, float atTime, const Tween& tweenHandle) {
    TweenRecord* record = Lookup(tweenHandle);
    if (record == nullptr)
        return;
    ChainRecord* chain = Lookup(chainHandle);
    // With the chain gone, a free tween is released too; otherwise Step would play it on its own.
    // A member of another chain is left alone.
    if (chain == nullptr) {
        if (record->chain == kNoSlot)
            ReleaseTween(tweenHandle._slot);
        return;
    }
    if (record->chain != kNoSlot) {
        DebugAssertFailed("Chain insert: " + Describe(*record) + " is already in a chain");
        return;
    }
    // The elapsed test catches a tween that is still in its delay but has already been stepped as
    // a free tween.
    if (record->started || record->elapsed > 0.0f) {
        DebugAssertFailed("Chain insert: " + Describe(*record) +
                          " has already started; insert tweens in the frame they are made");
        return;
    }
    if (record->loops == kEndlessLoops) {
        DebugAssertFailed("Chain insert: " + Describe(*record) +
                          " loops endlessly; in a chain it plays once");
        record->loops = 1;
    }
    if (!(atTime >= 0.0f)) {
        Log::Error("Chain insert: " + Describe(*record) + " placed at " + std::to_string(atTime) +
                   " s, taken as 0");
        atTime = 0.0f;
    }
    record->insertTime = atTime;
    Link(chainHandle._slot, tweenHandle._slot);
}

// A callback is a member without delay or duration, so its span is 0, yet it can still lengthen
// the chain up to its own time. It takes a slot directly, not through NewTween, because a member
// needs no play order entry.
void TweenPools::InsertCallback(const Chain& chainHandle, float atTime, TweenCallback callback) {
    if (Lookup(chainHandle) == nullptr)
        return;
    if (!(atTime >= 0.0f)) {
        Log::Error("Chain callback placed at " + std::to_string(atTime) + " s, taken as 0");
        atTime = 0.0f;
    }
    const uint32_t slot = TakeTweenSlot();
    TweenRecord& record = _tweens[slot];
    record.kind = TweenKind::Callback;
    record.onComplete = std::move(callback);
    record.insertTime = atTime;
    Link(chainHandle._slot, slot);
}

void TweenPools::KillChain(uint32_t slot) {
    ReleaseChain(slot);
}

// Callbacks are switched off for the move, and the chain's own onComplete is dropped with the
// record. An even yoyo goes to the end and then back to 0, so members that had not begun are
// started first and then returned to their start values.
void TweenPools::CompleteChain(uint32_t slot) {
    ChainRecord& chain = _chains[slot];
    if (!chain.alive)
        return;
    const bool endsBackwards = EndsBackwards(chain.loopType, chain.loops);
    if (!MoveChainTo(slot, chain.duration, false))
        return;
    if (endsBackwards && !MoveChainTo(slot, 0.0f, false))
        return;
    ReleaseChain(slot);
}

// A chain that matches ends as a whole; otherwise its members are tested one by one. The count is
// taken first, so tweens made by setters during the walk are left alone, and entries are copied
// because the vector may reallocate.
template <class Match>
void TweenPools::ForEachMatch(Match&& matches, bool complete) {
    const size_t count = _playOrder.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry entry = _playOrder[i];
        if (!IsCurrent(entry))
            continue;
        if (!entry.chain) {
            if (!matches(_tweens[entry.slot]))
                continue;
            if (complete) {
                CompleteTween(entry.slot);
            } else {
                KillTween(entry.slot);
            }
            continue;
        }
        if (matches(_chains[entry.slot])) {
            if (complete) {
                CompleteChain(entry.slot);
            } else {
                KillChain(entry.slot);
            }
            continue;
        }
        for (uint32_t member = _chains[entry.slot].first; member != kNoSlot && IsCurrent(entry);) {
            TweenRecord& record = _tweens[member];
            if (!record.silenced && record.kind != TweenKind::Callback && matches(record)) {
                if (complete) {
                    CompleteTween(member);
                } else {
                    KillTween(member);
                }
            }
            // A killed or completed member keeps its links, so next can still be read. If a setter
            // ended the whole chain, the links are reset and the walk must stop.
            member = IsCurrent(entry) ? _tweens[member].next : kNoSlot;
        }
    }
}

namespace {
struct TagMatch {
    const Uid& tag;
    bool operator()(const TweenRecord& record) const { return record.tag == tag; }
    bool operator()(const ChainRecord& chain) const { return chain.tag == tag; }
};

// A chain does not match a target, even when the object owns it. Only the members acting on the
// object end, and the rest of the chain plays on.
struct TargetMatch {
    const GameObject* object;
    bool operator()(const TweenRecord& record) const { return record.object == object; }
    bool operator()(const ChainRecord&) const { return false; }
};
}  // namespace

// The guard keeps an empty tag from matching records whose tag is empty as well.
void TweenPools::KillTagged(const Uid& tag) {
    if (!tag.IsEmpty())
        ForEachMatch(TagMatch{tag}, false);
}

void TweenPools::CompleteTagged(const Uid& tag) {
    if (!tag.IsEmpty())
        ForEachMatch(TagMatch{tag}, true);
}

void TweenPools::KillTweensOf(const GameObject& object) {
    ForEachMatch(TargetMatch{&object}, false);
}

void TweenPools::CompleteTweensOf(const GameObject& object) {
    ForEachMatch(TargetMatch{&object}, true);
}

// The callback is moved out first: if it kills its own chain, the release would otherwise destroy
// the function while it runs. It is put back because a looping chain runs it again on a later
// pass, unless it has set a new onComplete meanwhile.
void TweenPools::RunStoredCallback(uint32_t slot) {
    TweenRecord& record = _tweens[slot];
    const uint32_t generation = record.generation;
    TweenCallback callback = std::move(record.onComplete);
    if (!callback)
        return;
    callback();
    if (record.alive && record.generation == generation && !record.onComplete)
        record.onComplete = std::move(callback);
}

void TweenPools::Step(float deltaTime) {
    // Stale entries are dropped here and not inside the loop, so indexes stay put while game code
    // runs. This happens even for a step of zero; a zero, negative or NaN step then plays nothing.
    std::erase_if(_playOrder, [this](const Entry& entry) { return !IsCurrent(entry); });
    if (!(deltaTime > 0.0f))
        return;
    // Tweens and chains made during this step wait for the next one.
    const size_t count = _playOrder.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry entry = _playOrder[i];
        if (!IsCurrent(entry))
            continue;
        if (entry.chain) {
            StepChain(entry.slot, deltaTime);
        } else {
            StepTween(entry.slot, deltaTime);
        }
    }
}

void TweenPools::StepTween(uint32_t slot, float deltaTime) {
    TweenRecord& record = _tweens[slot];
    const uint32_t generation = record.generation;
    auto current = [&] { return record.alive && record.generation == generation; };
    if (record.watch.expired()) {
        ReleaseTween(slot);
        return;
    }
    record.elapsed += deltaTime;
    if (record.elapsed < record.delay)
        return;
    // Start values are read when the delay is over, not when the tween is made, so it sets off
    // from wherever the target is by then.
    if (!record.started) {
        if (!CaptureStart(record)) {
            ReleaseTween(slot);
            return;
        }
        if (!current())
            return;
    }
    // With a delay of 0.5 and 0.6 elapsed, t is 0.1: the time past the delay is not lost.
    float t = record.elapsed - record.delay;
    const LoopPoint point = LocateInLoops(record.duration, record.loops, record.loopType, t);
    if (!ApplyValue(record, EaseValue(record.ease, point.progress), point.progress)) {
        ReleaseTween(slot);
        return;
    }
    if (!current())
        return;
    if (point.done) {
        // The slot is released before the callback runs, so the callback finds this tween ended
        // and may reuse the slot for a new one.
        TweenCallback callback = std::move(record.onComplete);
        ReleaseTween(slot);
        if (callback)
            callback();
        return;
    }
    // Endless loops keep their clock within two loops, so it never loses precision.
    const float cycle = 2.0f * record.duration;
    // Two loops are the period of a yoyo. With a duration of 1, t = 2.25 becomes 0.25, the same
    // point in the same direction; folding by one loop could flip the direction.
    if (record.loops == kEndlessLoops && t >= cycle) {
        t = std::fmod(t, cycle);
        record.elapsed = record.delay + t;
    }
}

void TweenPools::StepChain(uint32_t slot, float deltaTime) {
    ChainRecord& chain = _chains[slot];
    const uint32_t generation = chain.generation;
    auto current = [&] { return chain.alive && chain.generation == generation; };
    auto forwardPass = [&] { return chain.loopType == LoopType::Restart || chain.completedLoops % 2 == 0; };
    if (chain.watch.expired()) {
        ReleaseChain(slot);
        return;
    }
    if (chain.delay > 0.0f) {
        chain.delay -= deltaTime;
        if (chain.delay > 0.0f)
            return;
        // A delay of 0.1 and a step of 0.25 leave -0.15, so 0.15 s of the step go into the
        // timeline.
        deltaTime = -chain.delay;
        chain.delay = 0.0f;
    }
    // A chain without length plays once, whatever its loop count. In the loop below, subtracting a
    // duration of 0 would get nowhere.
    if (chain.duration <= 0.0f) {
        if (MoveChainTo(slot, 0.0f, true) && current())
            FinishChain(slot);
        return;
    }
    chain.elapsed += deltaTime;
    // A long step can pass several loop ends. Each pass is first moved to its very end, so members
    // reach their last values and callbacks run. With a duration of 1 and 2.5 elapsed, two passes
    // finish and 0.5 remains.
    while (chain.elapsed >= chain.duration) {
        if (!MoveChainTo(slot, forwardPass() ? chain.duration : 0.0f, true) || !current())
            return;
        chain.elapsed -= chain.duration;
        ++chain.completedLoops;
        if (chain.loops != kEndlessLoops && chain.completedLoops >= chain.loops) {
            FinishChain(slot);
            return;
        }
        // Restart puts the start values back. A yoyo needs nothing when it turns back, but when it
        // turns forwards again its callbacks still count as run and must be rearmed.
        if (chain.loopType == LoopType::Restart) {
            RewindChain(slot);
            if (!current())
                return;
        } else if (forwardPass()) {
            RearmCallbacks(slot);
        }
    }
    // The chain's ease bends its time, on top of each member's own ease. On a backward pass with
    // duration 4, elapsed 1 and a linear ease, u is 0.25 and the position is 0.75 * 4 = 3.
    const float u = chain.elapsed / chain.duration;
    MoveChainTo(slot, chain.duration * EaseValue(chain.ease, forwardPass() ? u : 1.0f - u), true);
}

void TweenPools::FinishChain(uint32_t slot) {
    TweenCallback callback = std::move(_chains[slot].onComplete);
    ReleaseChain(slot);
    if (callback)
        callback();
}

bool TweenPools::MoveChainTo(uint32_t slot, float position, bool runCallbacks) {
    ChainRecord& chain = _chains[slot];
    const uint32_t generation = chain.generation;
    auto current = [&] { return chain.alive && chain.generation == generation; };
    // The direction comes from the last position, not from the pass, so an ease that swings back
    // also moves the members backwards.
    const bool forward = position >= chain.position;
    chain.position = position;
    if (forward) {
        for (uint32_t member = chain.first; member != kNoSlot;) {
            // The list is sorted by start, so the first member that starts later ends the walk.
            if (_tweens[member].StartInChain() > position)
                break;
            if (!MoveMemberForward(slot, member, position, runCallbacks))
                return false;
            member = _tweens[member].next;
        }
        return current();
    }
    // Going from last to first lets the earlier of two members on the same value write last, so
    // its value stands.
    for (uint32_t member = chain.last; member != kNoSlot;) {
        MoveMemberBackward(member, position);
        if (!current())
            return false;
        member = _tweens[member].prev;
    }
    return true;
}

bool TweenPools::MoveMemberForward(uint32_t chainSlot, uint32_t memberSlot, float position,
                                   bool runCallbacks) {
    const ChainRecord& chain = _chains[chainSlot];
    const uint32_t chainGeneration = chain.generation;
    auto chainCurrent = [&] { return chain.alive && chain.generation == chainGeneration; };
    TweenRecord& record = _tweens[memberSlot];
    const float span = record.Span();
    // A member that has reached its span is finished for this pass and must not run its callback
    // again. For callbacks the span is 0, so -1 means not yet run and 0 means run.
    if (record.silenced || record.localTime >= span)
        return true;
    // The cap holds a member at its end: inserted at 1 with a span of 2.5, it gets 2.5 at position
    // 9, not 8.
    const float local = std::min(position - record.insertTime, span);
    record.localTime = local;
    if (record.kind == TweenKind::Callback) {
        if (runCallbacks)
            RunStoredCallback(memberSlot);
        return chainCurrent();
    }
    if (!record.started) {
        // A lost target silences this member only; the chain goes on with the others.
        if (!CaptureStart(record)) {
            record.silenced = true;
            return true;
        }
        if (!chainCurrent())
            return false;
    }
    const LoopPoint point =
        LocateInLoops(record.duration, record.loops, record.loopType, local - record.delay);
    if (!ApplyValue(record, EaseValue(record.ease, point.progress), point.progress)) {
        record.silenced = true;
        return true;
    }
    if (!chainCurrent())
        return false;
    if (point.done && runCallbacks) {
        RunStoredCallback(memberSlot);
        return chainCurrent();
    }
    return true;
}

void TweenPools::MoveMemberBackward(uint32_t memberSlot, float position) {
    TweenRecord& record = _tweens[memberSlot];
    if (record.silenced || record.kind == TweenKind::Callback || !record.started)
        return;
    const float local = std::max(position - record.insertTime, 0.0f);
    // A member inserted at 1 with a span of 2 rests at localTime 2. When the chain goes back from
    // 5 to 4, local is 3, so the member is left alone until the position drops below 3.
    if (record.localTime <= local)
        return;
    record.localTime = local;
    const float t = local - record.delay;
    const LoopPoint point =
        t <= 0.0f ? LoopPoint{0.0f, false} : LocateInLoops(record.duration, record.loops, record.loopType, t);
    if (!ApplyValue(record, EaseValue(record.ease, point.progress), point.progress))
        record.silenced = true;
}

// Runs from last to first: after moves from 0 to 1 and from 1 to 2, the second writes 1 and then
// the first writes 0. The started flag stays set, so later loops reuse the start values already
// read.
void TweenPools::RewindChain(uint32_t slot) {
    ChainRecord& chain = _chains[slot];
    const uint32_t generation = chain.generation;
    for (uint32_t member = chain.last; member != kNoSlot;) {
        TweenRecord& record = _tweens[member];
        if (!record.silenced && record.kind != TweenKind::Callback && record.started &&
            record.localTime >= 0.0f) {
            if (!ApplyValue(record, 0.0f, 0.0f))
                record.silenced = true;
            if (!chain.alive || chain.generation != generation)
                return;
        }
        record.localTime = -1.0f;
        member = record.prev;
    }
    chain.position = 0.0f;
}

// Tweens need no such reset, because the backward pass has already lowered their localTime.
void TweenPools::RearmCallbacks(uint32_t slot) {
    for (uint32_t member = _chains[slot].first; member != kNoSlot; member = _tweens[member].next) {
        if (_tweens[member].kind == TweenKind::Callback)
            _tweens[member].localTime = -1.0f;
    }
}

}  // namespace soiree::detail
