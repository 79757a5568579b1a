#include "platform/store.h"

#include "platform/debug_assert.h"
#include "platform/memory_store.h"

namespace soiree {
namespace {

KeyValueStore* installedStore = nullptr;

}  // namespace

KeyValueStore& PlayerStore() {
    if (installedStore == nullptr) {
        // Keeps the game running on a throw-away store after the report, so no write is lost
        // into nowhere without a trace.
        static MemoryStore fallback;
        DebugAssertFailed("PlayerStore() used with no store installed");
        return fallback;
    }
    return *installedStore;
}

bool HasPlayerStore() { return installedStore != nullptr; }

ScopedPlayerStore::ScopedPlayerStore(KeyValueStore& store) : _previous(installedStore) { installedStore = &store; }

ScopedPlayerStore::~ScopedPlayerStore() { installedStore = _previous; }

}  // namespace soiree
