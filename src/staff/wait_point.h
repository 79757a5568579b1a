#pragma once
// Marks the trigger volume of a waiter's wait point.
#include "platform/scene.h"

namespace soiree {

class WaitPoint final : public Component {};

}  // namespace soiree
