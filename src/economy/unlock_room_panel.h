#pragma once
// Room 1's purchase panels pop in: hidden on the first frame, and each time one is shown it grows
// from almost nothing past its size and settles back, with sine-in easing.
#include "platform/scene.h"
#include "platform/tween.h"

namespace soiree {

// The pop-in both room panels play on `panel`: from scale 0.01 to `maxScale` over `maxScaleTime`
// seconds, then to `endScale` over `endScaleTime`. A pop-in still running on `running` is stopped.
void PopInRoomPanel(GameObject& panel, Chain& running, float maxScale, float endScale, float maxScaleTime,
                    float endScaleTime);

class UnlockRoomPanel : public Component {
public:
    float maxScale = 1.25f;
    float endScale = 1.0f;
    float maxScaleTime = 1.0f;
    float endScaleTime = 0.25f;

    void Start() override;
    void OnEnable() override;

private:
    Chain _popIn;
};

}  // namespace soiree
