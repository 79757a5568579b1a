#pragma once
// The game's coarse state, kept by the wallet (`GameManager`), which dumps it by name. Only Menu is
// ever set and nothing else reads it.
#include <cstdint>

namespace soiree {

enum class GameStates : int32_t { None = 0, Menu = 1, Game = 2, Win = 3, Lost = 4 };

}  // namespace soiree
