#pragma once
// An object that removes itself a moment after it first runs (a short-lived effect or label):
// 1.5 seconds of scaled time after its first frame it is destroyed. Hiding it before then stops
// the countdown for good.
#include "platform/routines.h"
#include "platform/scene.h"

namespace soiree {

class DestroyerIE : public Component {
public:
    static constexpr float kLifetimeSeconds = 1.5f;

    void Start() override;

private:
    SteppedRoutine DestroyLater();
};

}  // namespace soiree
