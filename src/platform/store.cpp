#include "platform/store.h"

#include "platform/game_runtime.h"

namespace soiree {

KeyValueStore& PlayerStore() { return CurrentRuntime().store(); }

bool HasPlayerStore() { return CurrentRuntime().HasStore(); }

}  // namespace soiree
