#pragma once
// The kinds of upgrade. The numbers are stable: upgrade rows of the scene refer to them.
#include <cstdint>

namespace soiree {

enum class UpgradeTypes : int32_t {
    None = 0,  // not a real upgrade; a row configured with it only reports an error
    GarbageOfficerSpeed = 1,
    GarbageOfficerStack = 2,
    OfficerSpeed = 3,
    OfficerStack = 4,
    PlayerSpeed = 5,
    PlayerStack = 6,
    PlayerGarbageStack = 7,
    DrinksValue = 8,
    CapsValue = 9,
};

}  // namespace soiree
