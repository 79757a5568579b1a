#pragma once
// The joystick of the game's screen: its base appears under the finger where a touch starts and
// hides when the finger lifts. A forced release (OnFingerUp, the tutorial's control lock) also
// ignores the rest of the ongoing drag until the next touch. Every release resets the avatar's
// animation speed, which the avatar slows while the stick is barely tilted.
#include "platform/animation.h"
#include "player/joystick.h"

namespace soiree {

class FloatingJoystick : public Joystick {
public:
    int32_t c = 0;
    // The animation controller of the avatar's model (the object tagged "Stickman").
    Ref<Animator> PlayerAnimator;

    void Start() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    // A release without an event.
    void OnFingerUp();

private:
    void Release();
};

}  // namespace soiree
