#pragma once
// The kinds of item passed from hand to hand. Stored as signed 32-bit integers.
#include <cstdint>

namespace soiree {

enum class ResourceTypes : int32_t {
    None = 0,
    Money = 1,    // a banknote, collected into the wallet
    Glass = 2,    // a drink, served to a seated guest
    Garbage = 3,  // garbage left at a seat
};

}  // namespace soiree
