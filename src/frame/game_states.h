#pragma once
// The game's coarse state, kept by the wallet (`GameManager`) for the design's call shapes. Only Menu
// is ever set and nothing reads it; it stays so that the state keeps its design name and values.
#include <cstdint>

namespace soiree {

enum class GameStates : int32_t { None = 0, Menu = 1, Game = 2, Win = 3, Lost = 4 };

}  // namespace soiree
