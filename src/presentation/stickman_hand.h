#pragma once
// The hand marker of a guest look: a served drink is attached here.
#include "platform/scene.h"

namespace soiree {

class StickmanHand : public Component {};

}  // namespace soiree
