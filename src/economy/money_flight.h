#pragma once
// A collected banknote's flight to the wallet: the note is hidden where it lay, and a money icon
// jumps from its place on screen (scattered a little) to the money counter's icon. Piles of the
// house and of the cap station fly this way when the avatar collects them.
#include <vector>

#include "platform/cameras.h"
#include "platform/container.h"
#include "platform/scene.h"

namespace soiree {

class MoneyCounter;
class Resource;

struct MoneyFlight {
    Scene& scene;
    Container* container;   // injects the icon
    const Camera* camera;   // turns the note's place into a screen point
    MoneyCounter* counter;  // the target; without it the note is only hidden
    const Template& icon;   // the on-screen money icon
    float maxJumpPower;     // the jump's power is drawn from 1 to this
    // Receives the hidden note and, once it has landed, the hidden icon, to be destroyed later.
    // It must live as long as the scene.
    std::vector<Ref<GameObject>>& spent;
};

void FlyToMoneyCounter(const MoneyFlight& flight, Resource& note);

}  // namespace soiree
