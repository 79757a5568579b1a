#pragma once
// Authors the scene's camera brain: put on the object of the camera the brain drives, it hands
// that camera and the default blend time to the brain when it wakes.
#include "platform/scene.h"

namespace soiree {

class CameraBrainSettings : public Component {
public:
    float defaultBlendTime = 1.0f;  // seconds of scaled time; 0 cuts

    void Awake() override;
};

}  // namespace soiree
