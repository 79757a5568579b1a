#pragma once
// Behaviours of the stress scene (bench/stress_content), a full house used for measuring: guests
// that keep walking to random destinations and items that bob on their stacks. Both programs and
// the benchmarks carry them, so the window, the runner and the benchmarks can all open that
// content; the game's own content never names them.
#include "platform/math.h"
#include "platform/navigation.h"
#include "platform/scene.h"

namespace soiree {

// Sends its object's NavAgent to a random point of the area (drawn from the game's seeded random
// numbers) whenever it has arrived, after a short pause.
class StressWalker final : public Component {
public:
    Vector3 areaMin{-1.0f, 0.0f, -1.0f};
    Vector3 areaMax{1.0f, 0.0f, 1.0f};
    float pause = 0.5f;  // seconds standing at each destination

    void Start() override;
    void Update() override;

private:
    Ref<NavAgent> _agent;
    float _waited = 0.0f;
};

// Bobs its object up and down by `height` over `period` seconds, for ever, with a looping tween.
class StressBob final : public Component {
public:
    float height = 0.03f;
    float period = 1.0f;

    void Start() override;
};

}  // namespace soiree
