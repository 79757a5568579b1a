#pragma once
// Marks where a seated guest looks: the guest turns to face this point when it sits.
#include "platform/scene.h"

namespace soiree {

class SeatRotatePoint : public Component {};

}  // namespace soiree
