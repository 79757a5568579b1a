#pragma once
// Pulls a virtual camera back on a landscape screen once a room beyond the first is open, so the
// wide view frames the open rooms together rather than the first one alone: while the screen is
// wider than tall and `room` or `room2` is active (the rooms' open looks), the camera on the same
// object follows at `landscapeFollowOffset`; otherwise at the offset it was authored with (taken on
// wake), and likewise looks at `landscapeLookAtOffset` from its target. The camera brain blends the
// change like any other move of the camera.
#include "platform/cameras.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

class LandscapeFraming : public Component {
public:
    Ref<GameObject> room;
    Ref<GameObject> room2;
    Vector3 landscapeFollowOffset{0.0f};
    Vector3 landscapeLookAtOffset{0.0f};

    void Awake() override;
    void LateUpdate() override;

private:
    Ref<VirtualCamera> _camera;
    Vector3 _authoredFollowOffset{0.0f};
    Vector3 _authoredLookAtOffset{0.0f};
};

}  // namespace soiree
