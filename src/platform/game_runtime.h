#pragma once
// The runtime of one running game: the key-value store in use, the random engine, the haptics and
// analytics records, the log sinks with their warn-once memory, and the tween pools. GameSession
// makes one at boot and binds it and its parts in the project container; code that can be given a
// part is given it, and the static facades (PlayerStore(), RandomRange, Uid::New, Haptics::,
// Analytics::, Log::, Tween and Chain handles) reach the current runtime's parts.
//
// The current runtime is the newest one alive. A runtime made while another lives (a test's own
// runtime around a booted game) becomes current until it ends, then the one before is current
// again; a runtime that ends early is simply taken out of that order. With none alive the facades
// reach the idle runtime, which has no store and serves code that runs outside any game (start-up
// errors, benchmarks). So a restarted game and every repeat of a test start on fresh state, and
// nothing of one game is seen by the next.
//
// Ownership: the store and the haptic device are the caller's and must outlive the runtime; the
// runtime owns everything else. Make and destroy runtimes outside any callback of the game they
// would replace (never inside a frame). Main thread only.
#include <cstdint>
#include <memory>

#include "platform/analytics.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "platform/random.h"
#include "platform/store.h"

namespace soiree {

namespace detail {
class TweenPoolRegistry;
}  // namespace detail

struct GameRuntimeDef {
    KeyValueStore* store = nullptr;  // the caller's; nullptr: a runtime without a store
    uint64_t seed = kDefaultRandomSeed;
    HapticDevice hapticDevice = {};  // plays delivered pulses; empty: none
};

class GameRuntime {
public:
    explicit GameRuntime(const GameRuntimeDef& def);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    bool HasStore() const { return _store != nullptr; }
    // The caller's store. Without one, the use is reported (log and debug assertion) and a
    // throw-away store of this runtime is returned, so a write is never lost without a trace.
    KeyValueStore& store();
    RandomEngine& random() { return _random; }
    HapticsService& haptics() { return _haptics; }
    AnalyticsRecord& analytics() { return _analytics; }
    LogSinks& log() { return _log; }
    detail::TweenPoolRegistry& tweenPools() { return *_tweenPools; }

private:
    struct Idle {};
    explicit GameRuntime(Idle);
    friend GameRuntime& CurrentRuntime();
    void Unlink();

    GameRuntime* _outer = nullptr;  // current before this one; nullptr for the idle runtime
    bool _linked = false;
    KeyValueStore* _store;
    MemoryStore _throwAwayStore;
    RandomEngine _random;
    HapticsService _haptics;
    AnalyticsRecord _analytics;
    LogSinks _log;
    std::unique_ptr<detail::TweenPoolRegistry> _tweenPools;
};

// The newest live runtime, or the idle one.
GameRuntime& CurrentRuntime();

}  // namespace soiree
