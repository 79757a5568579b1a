#pragma once
// Room 2's purchase panel pops in the same way as room 1's (see unlock_room_panel.h).
#include "platform/scene.h"
#include "platform/tween.h"

namespace soiree {

class UnlockRoomPanel2 : public Component {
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
