#pragma once
// Pop-in animations for objects that appear: each time the object is enabled it shrinks to almost
// nothing, swells past its size and settles. TriggerAnimation settles at scale 1 with the tweens'
// own ease; ViewAnimation settles at `endScale` and eases the whole pop-in with a sine curve that
// starts slowly. Times are seconds of scaled game time, so a pop-in stands still while the game is
// paused. Disabling the object stops its pop-in where it is; the next enable starts over.
#include "platform/scene.h"
#include "platform/tween.h"

namespace soiree {

// The scale an object pops in from (uniform; zero would make its rectangle degenerate).
constexpr float kPopInStartScale = 0.01f;

class TriggerAnimation : public Component {
public:
    float maxScale = 1.25f;
    float maxScaleTime = 1.0f;
    float endScaleTime = 0.25f;

    void OnEnable() override;
    void OnDisable() override { _popIn.Kill(); }

private:
    Chain _popIn;
};

class ViewAnimation : public Component {
public:
    float maxScale = 1.25f;
    float endScale = 1.0f;
    float maxScaleTime = 1.0f;
    float endScaleTime = 0.25f;

    void OnEnable() override;
    void OnDisable() override { _popIn.Kill(); }

private:
    Chain _popIn;
};

}  // namespace soiree
