#pragma once
// The marker on each of the cap station's stage purchase buttons: it hides the button's panel (its
// parent) on wake, so every panel waits until the avatar steps into the service zone or a purchase
// opens the next one.
#include "platform/scene.h"

namespace soiree {

class CapsButton : public Component {
public:
    void Awake() override;
};

}  // namespace soiree
