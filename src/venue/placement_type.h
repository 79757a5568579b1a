#pragma once
// The kind of placement a seat belongs to; guests sit, stand or jump onto the table by it.
#include <cstdint>

namespace soiree {

enum class PlacementType : int32_t { None = 0, Sofa = 1, BeerPong = 2, Pool = 3 };

}  // namespace soiree
