#pragma once
// Keeps a UI rectangle inside its parent's: when the parent (the safe area, say) is too small for
// it, the rectangle is scaled down evenly about its pivot until it fits, `margin` parent units from
// the edges; when there is room it keeps its own size. So a wide panel laid out for landscape still
// fits a phone whose notch narrows the screen, and only there is drawn smaller. It owns its
// object's scale: do not combine it with a pop-in on the same object.
#include "platform/scene.h"

namespace soiree {

class FitInsideParent : public Component {
public:
    float margin = 0.0f;

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace soiree
