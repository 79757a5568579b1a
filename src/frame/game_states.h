#pragma once
#include <cstdint>

namespace soiree {

// The coarse state of the game. Only Menu is ever set; nothing reads it.
enum class GameStates : int32_t { None = 0, Menu = 1, Game = 2, Win = 3, Lost = 4 };

}  // namespace soiree
