#pragma once
// The rooms' purchase panels pop in: hidden on the first frame, and each time one is shown it grows
// from almost nothing past its size and settles back, with sine-in easing. Room B's panels are
// UnlockRoomPanel, room C's is UnlockRoomPanel2: one behaviour under two types, so that each
// entrance zone finds its own room's panel by type.
#include "platform/scene.h"
#include "platform/tween.h"

namespace soiree {

// The pop-in the room panels play on `panel`: from scale 0.01 to `maxScale` over `maxScaleTime`
// seconds, then to `endScale` over `endScaleTime`. A pop-in still running on `running` is stopped.
void PopInRoomPanel(GameObject& panel, Chain& running, float maxScale, float endScale, float maxScaleTime,
                    float endScaleTime);

// What both room panel types are; content names one of the two types below.
class RoomPurchasePanel : public Component {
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

class UnlockRoomPanel final : public RoomPurchasePanel {};
class UnlockRoomPanel2 final : public RoomPurchasePanel {};

}  // namespace soiree
