#include "platform/game_runtime.h"

#include "platform/debug_assert.h"
#include "platform/tween_pools.h"

namespace soiree {
namespace {

// The newest live runtime; each one links to the runtime that was current before it.
GameRuntime* g_newest = nullptr;

}  // namespace

GameRuntime& CurrentRuntime() {
    if (g_newest != nullptr)
        return *g_newest;
    // Lives for the whole process: log lines and tween handles work before the first game and
    // after the last one.
    static GameRuntime idle{GameRuntime::Idle{}};
    return idle;
}

GameRuntime::GameRuntime(Idle)
    : _store(nullptr),
      _random(kDefaultRandomSeed),
      _tweenPools(std::make_unique<detail::TweenPoolRegistry>()) {}

GameRuntime::GameRuntime(const GameRuntimeDef& def)
    : _outer(&CurrentRuntime()),
      _linked(true),
      _store(def.store),
      _random(def.seed),
      _haptics(def.hapticDevice),
      _log(&_outer->_log),
      _tweenPools(std::make_unique<detail::TweenPoolRegistry>()) {
    g_newest = this;
}

GameRuntime::~GameRuntime() {
    Unlink();
}

void GameRuntime::Unlink() {
    if (!_linked)
        return;
    _linked = false;
    if (g_newest == this) {
        g_newest = _outer->_linked ? _outer : nullptr;
        return;
    }
    // Ended before a newer runtime: the one that links to this one links past it.
    for (GameRuntime* newer = g_newest; newer != nullptr; newer = newer->_outer) {
        if (newer->_outer == this) {
            newer->_outer = _outer;
            newer->_log.SetOuter(&_outer->_log);
            return;
        }
    }
}

KeyValueStore& GameRuntime::store() {
    if (_store == nullptr) {
        DebugAssertFailed("PlayerStore() used in a game runtime that has no store");
        return _throwAwayStore;
    }
    return *_store;
}

}  // namespace soiree
