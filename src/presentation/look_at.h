#pragma once
// A billboard for world-space badges: after every frame's late step its object turns to face the
// camera (+z towards it, world up kept), sits at its parent's origin, and its two text children
// keep the local positions they had on the first frame, so the badge reads the same from wherever
// its carrier turns or walks.
#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

class LookAt : public Component {
public:
    Ref<Transform> MainCamera;
    Ref<Transform> TextTransform;   // optional
    Ref<Transform> TextTransform2;  // optional

    void Start() override;
    void LateUpdate() override;

private:
    Vector3 _textTransformVector{0.0f};
    Vector3 _textTransformVector2{0.0f};
};

}  // namespace soiree
